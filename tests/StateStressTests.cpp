/*
 * Puts one processor under load from three threads at once, then checks that it still ends in an
 * exact, known state. The chunks are prepared first by other instances, so the threads meet only
 * in the processor under test. What happens during the load is not checked, since its timing
 * varies; after both threads are joined, one last restore without rivals must fix every value.
 */
#include "MessagePump.h"
#include "ScopedDataHome.h"
#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    struct ChunkContent
    {
        // In real units and in the order of getParameters(), which is not the order of the
        // children in a chunk.
        float values[11];
        int width, height;
        const char* name;
    };

    /** A chunk written by an instance that holds the given content. */
    juce::MemoryBlock chunkWith (const ChunkContent& content)
    {
        Tramblevort2AudioProcessor source;
        auto& parameters = source.getParameters();

        for (int i = 0; i < 11; ++i)
        {
            // The conversion from real units belongs to the ranged type, so every parameter has to
            // be one; the result of the cast is not checked.
            auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (content.values[i]));
        }

        {
            const juce::ScopedLock lock (source.editorStateLock);
            source.editorWidth = content.width;
            source.editorHeight = content.height;
            source.lastPresetName = content.name;
        }

        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    }

    void restore (Tramblevort2AudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }
}

// One thread restores and saves chunks, another changes parameters as host
// automation would, and the message thread runs the parameter set's timer and
// an open editor with the resizes that the restores post to it.
TEST (StateStress, RestoresSavesTimerAndParameterChangesRunTogether)
{
    // All three sizes lie within the limits set on the editor below, so each posted resize is one
    // that it can carry out.
    const ChunkContent cycle[] = {
        { { 1, 10, 0, 1, 0, 1, 0, 1, 0, 2, 1 }, 800, 400, "A" },
        { { 0, 90, 1, 0, 1, 0, 1, 0, 2, 0, 2 }, 1000, 450, "Bb" },
        { { 1, 50, 1, 1, 1, 1, 1, 1, 1, 1, 0 }, 1600, 700, "Ccc" },
    };

    std::vector<juce::MemoryBlock> chunks;

    for (const auto& content : cycle)
        chunks.push_back (chunkWith (content));

    ScopedDataHome dataHome; // the editor lists presets of its own
    Tramblevort2AudioProcessor processor;
    // Declared after the processor, so that it is destroyed first even if a failed assertion
    // leaves the test early.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setResizeLimits (750, 329, 1920, 844);

    std::atomic<bool> stop { false };
    std::atomic<int> restores { 0 }, changes { 0 };

    std::thread restorer ([&]
    {
        for (size_t i = 0; ! stop.load(); ++i)
        {
            // Walks through the chunks in turn: A, Bb, Ccc, then A again.
            restore (processor, chunks[i % chunks.size()]);

            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            ++restores;
        }
    });

    std::thread automation ([&]
    {
        // The fixed seed repeats the sequence of changes from run to run, though not how it
        // interleaves with the restores.
        juce::Random random (1234);
        auto& parameters = processor.getParameters();

        while (! stop.load())
        {
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
            ++changes;
        }
    });

    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    // Both threads use locals of this test by reference, so they must be joined before any
    // assertion can return from it.
    stop = true;
    restorer.join();
    automation.join();

    // Guards against a run in which a thread hardly got going and nothing was really tested.
    EXPECT_GT (restores.load(), 10);
    EXPECT_GT (changes.load(), 10);

    const ChunkContent last { { 0, 27, 1, 1, 0, 0, 1, 0, 2, 0, 1 }, 1200, 527, "Last" };
    restore (processor, chunkWith (last));
    // Resizes posted by the restoring thread may still be queued. They have to run before the
    // editor is measured, and must not bring back an older size.
    ASSERT_TRUE (dispatchPendingMessages());

    auto& parameters = processor.getParameters();

    for (int i = 0; i < 11; ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), last.values[i]) << parameter->paramID;
    }

    EXPECT_FLOAT_EQ (processor.mixAmount.load(), 0.27f);
    EXPECT_TRUE (processor.isMono.load());
    EXPECT_FALSE (processor.isEnabled.load());

    {
        const juce::ScopedLock lock (processor.editorStateLock);
        EXPECT_EQ (processor.editorWidth, 1200);
        EXPECT_EQ (processor.editorHeight, 527);
        EXPECT_EQ (processor.lastPresetName, "Last");
    }

    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 527);
    editor.reset();
}
