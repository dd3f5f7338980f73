// Feeds arbitrary blocks to setStateInformation, as a host would hand over a
// damaged project, then checks that the chunk saved afterwards reads back the
// same through our reader and the framework's.
#include "PluginProcessor.h"
#include "SafeValueTreeReader.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdio>
#include <limits>

namespace
{
    struct Instance
    {
        juce::ScopedJuceInitialiser_GUI juce;
        Tramblevort2AudioProcessor processor;
    };

    juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        return block;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Instance instance;
    auto& processor = instance.processor;

    // The framework passes only blocks of at least one byte.
    if (size == 0 || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return 0;

    processor.setStateInformation (data, static_cast<int> (size));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // What we write is well-formed, so both readers must agree on it exactly.
    const auto ours = SafeValueTreeReader::read (saved.getData(), saved.getSize());
    const auto framework = juce::ValueTree::readFromData (saved.getData(), saved.getSize());

    if (! ours.isValid() || bytesOf (ours) != bytesOf (framework) || bytesOf (ours) != saved)
    {
        std::fprintf (stderr, "saved chunk reads back differently\nours:\n%s\nframework:\n%s\n",
                      ours.toXmlString().toRawUTF8(), framework.toXmlString().toRawUTF8());
        __builtin_trap();
    }

    return 0;
}
