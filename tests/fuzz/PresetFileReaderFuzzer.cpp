// Feeds arbitrary bytes to the preset reader, as a downloaded preset file would
// hold them. Whatever it accepts must come back from the framework's writer as
// a document that it accepts again, as the plug-in's own presets do.
#include "PresetFileReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto document = PresetFileReader::parse (data, size);

    if (document == nullptr)
        return 0;

    // The same walk the validity check makes.
    for (auto* child : document->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Extras"))
            (void) child->getStringAttribute ("PluginID").getIntValue();

    const auto written = document->toString().toStdString();

    if (written.size() <= PresetFileReader::maxFileSize
        && PresetFileReader::parse (written.data(), written.size()) == nullptr)
        std::abort();

    return 0;
}
