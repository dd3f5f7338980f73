#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads the built VST binary through JUCE's own VST hosting, as a DAW would. */
namespace TestHost
{
    /** The VST binary that this build produced. */
    juce::File pluginFile();

    /** A fresh instance of the built plug-in, or nullptr with the reason in error. */
    std::unique_ptr<juce::AudioPluginInstance> load (juce::String& error,
                                                     double sampleRate = 48000.0,
                                                     int blockSize = 512);

    /** Calls the plug-in's own dispatcher, bypassing JUCE's hosting layer. */
    juce::pointer_sized_int dispatch (juce::AudioPluginInstance&, int opcode, int index,
                                      juce::pointer_sized_int value, void* ptr, float opt);

    /** The plug-in's own set-parameter and get-parameter calls. JUCE's hosting layer
        holds one lock around both, which a host need not: these take none, so that
        two threads can meet inside the plug-in.
    */
    void setParameter (juce::AudioPluginInstance&, int index, float value);
    float getParameter (juce::AudioPluginInstance&, int index);

    /** The plug-in's state chunk, asked for as a host does: index 0 asks for the
        bank, 1 for the program. Empty when the plug-in gives none.
    */
    juce::MemoryBlock getChunk (juce::AudioPluginInstance&, int index = 0);

    /** Hands the plug-in a state chunk as a host restoring a project does. */
    void setChunk (juce::AudioPluginInstance&, const juce::MemoryBlock&);

    /** A chunk read back as a value tree, with the framework's reader. */
    juce::ValueTree treeOf (const juce::MemoryBlock&);

    /** The plug-in descriptor that the entry function returned. */
    struct Descriptor
    {
        int magic, numPrograms, numParams, numInputs, numOutputs;
        juce::pointer_sized_int flags;
        int initialDelay, uniqueID, version;
    };
    Descriptor descriptor (juce::AudioPluginInstance&);

    /** The four-character code as the 32-bit number a VST host sees. */
    int fourCharCode (const char* code);
}
