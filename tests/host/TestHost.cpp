/*
 * Gives the tests a host's view of the built plug-in. JUCE finds and instantiates the binary in
 * load; the calls that take an instance then fetch its AEffect through effectOf and use its
 * entries directly. Chunks pass through dispatch as raw bytes, which treeOf can parse. The AEffect
 * belongs to the instance, so it must not be used after the instance is gone.
 */
#include "TestHost.h"

#include <pluginterfaces/vst2.x/aeffect.h>

namespace
{
    /** The plug-in's own descriptor, whose entries a host calls. */
    AEffect& effectOf (juce::AudioPluginInstance& instance)
    {
        // The pointer arrives untyped, so this holds only for instances made by the VST format, as
        // in load.
        return *static_cast<AEffect*> (instance.getPlatformSpecificData());
    }
}

namespace TestHost
{
    juce::File pluginFile()
    {
        return juce::File (TRAMBLEVORT_VST_PATH);
    }

    std::unique_ptr<juce::AudioPluginInstance> load (juce::String& error, double sampleRate, int blockSize)
    {
        juce::VSTPluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, pluginFile().getFullPathName());

        if (found.isEmpty())
        {
            error = "no plug-in found in " + pluginFile().getFullPathName();
            return nullptr;
        }

        // Uses the first description found; if creation fails, JUCE fills in error.
        return format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    }

    juce::pointer_sized_int dispatch (juce::AudioPluginInstance& instance, int opcode, int index,
                                      juce::pointer_sized_int value, void* ptr, float opt)
    {
        auto& effect = effectOf (instance);
        // The entries are plain function pointers, so the effect itself goes in as the first
        // argument.
        return effect.dispatcher (&effect, opcode, index, value, ptr, opt);
    }

    void setParameter (juce::AudioPluginInstance& instance, int index, float value)
    {
        auto& effect = effectOf (instance);
        effect.setParameter (&effect, index, value);
    }

    float getParameter (juce::AudioPluginInstance& instance, int index)
    {
        auto& effect = effectOf (instance);
        return effect.getParameter (&effect, index);
    }

    juce::MemoryBlock getChunk (juce::AudioPluginInstance& plugin, int index)
    {
        void* data = nullptr;
        const auto size = dispatch (plugin, effGetChunk, index, 0, &data, 0.0f);
        // MemoryBlock copies the bytes, so the result doesn't depend on the plug-in's buffer
        // staying alive.
        return data != nullptr && size > 0 ? juce::MemoryBlock (data, static_cast<size_t> (size)) : juce::MemoryBlock();
    }

    void setChunk (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
    {
        // The byte count travels in the value argument, and index 0 means a bank is restored.
        dispatch (plugin, effSetChunk, 0, static_cast<juce::pointer_sized_int> (block.getSize()),
                  const_cast<void*> (block.getData()), 0.0f);
    }

    juce::ValueTree treeOf (const juce::MemoryBlock& block)
    {
        return juce::ValueTree::readFromData (block.getData(), block.getSize());
    }

    Descriptor descriptor (juce::AudioPluginInstance& instance)
    {
        const auto& effect = effectOf (instance);
        // The order must match Descriptor's fields, as swapped ints would still compile.
        return { effect.magic, effect.numPrograms, effect.numParams, effect.numInputs,
                 effect.numOutputs, effect.flags, effect.initialDelay, effect.uniqueID, effect.version };
    }

    int fourCharCode (const char* code)
    {
        // The first character becomes the top byte: "abcd" gives 0x61626364. Four bytes are read,
        // so code must hold at least that many.
        return (int) juce::ByteOrder::bigEndianInt (code);
    }
}
