/*
 * Saves the plug-in's state as a chunk and restores it, first intact and then damaged. A chunk is
 * a serialised value tree, so the tests decode it, edit it and encode it again, or write malformed
 * bytes by hand. The first test carries the state from one instance to another and expects
 * identical bytes back. The second feeds every damaged block to a single instance, then shows that
 * it still processes audio and accepts a good chunk.
 */
#include "TestHost.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using TestHost::getChunk;
    using TestHost::setChunk;
    using TestHost::treeOf;

    juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        return block;
    }

    std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
    {
        juce::String error;
        auto plugin = TestHost::load (error);
        // ASSERT_NE returns without a value and so cannot be used in this function. The failure is
        // only recorded, and callers must test the pointer before using it.
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // Normalised host values in host-index order, none of them the default.
    const float hostValues[] = { 0.0f, 0.63f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f };
}

TEST (StateHost, ChunkRoundTripsEveryParameterTheSizeAndTheName)
{
    auto first = loadPlugin();
    auto second = loadPlugin();
    ASSERT_TRUE (first != nullptr && second != nullptr);

    // The stored size and the last preset name come in through a restored chunk.
    auto tree = treeOf (getChunk (*first));
    ASSERT_TRUE (tree.getChildWithName ("editor").isValid());
    tree.getChildWithName ("editor").setProperty ("size-x", 1111, nullptr).setProperty ("size-y", 488, nullptr);
    tree.getChildWithName ("lastpreset").setProperty ("name", "Host Preset", nullptr);
    setChunk (*first, bytesOf (tree));

    auto& parameters = first->getParameters();
    ASSERT_EQ (parameters.size(), 11);

    // Set after the chunk above is restored, since restoring would overwrite them. The values lie
    // on steps the parameters keep, such as 0.63 for a Mix of whole percents; one between steps
    // would read back changed.
    for (int i = 0; i < 11; ++i)
        parameters[i]->setValue (hostValues[i]);

    const auto chunk = getChunk (*first);
    EXPECT_TRUE (getChunk (*first, 1) == chunk) << "the program chunk is the same block";

    setChunk (*second, chunk);

    for (int i = 0; i < 11; ++i)
        EXPECT_FLOAT_EQ (second->getParameters()[i]->getValue(), hostValues[i]) << i;

    const auto restored = treeOf (getChunk (*second));
    EXPECT_EQ (static_cast<int> (restored.getChildWithName ("editor")["size-x"]), 1111);
    EXPECT_EQ (static_cast<int> (restored.getChildWithName ("editor")["size-y"]), 488);
    EXPECT_EQ (restored.getChildWithName ("lastpreset")["name"].toString(), "Host Preset");
    EXPECT_TRUE (getChunk (*second) == chunk);
}

TEST (StateHost, DamagedChunksLeaveTheInstanceAliveAndWorking)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    plugin->getParameters()[1]->setValue (0.4f);
    const auto good = getChunk (*plugin);

    std::vector<juce::MemoryBlock> damaged;

    {
        juce::MemoryOutputStream s;   // root claims 0x7FFFFFFF properties
        // The length counts the terminating zero that ends a name in the stream: ten letters plus
        // one. The block stops right after the property count, so none of the claimed properties
        // exist.
        s.write ("Parameters", 11);
        s.writeCompressedInt (0x7fffffff);
        damaged.push_back (s.getMemoryBlock());
    }
    {
        juce::MemoryOutputStream s;   // hundreds of millions of children, then one
        s.write ("Parameters", 11);
        s.writeCompressedInt (0);
        s.writeCompressedInt (300000000);
        s.write ("PARAM", 6);
        s.writeCompressedInt (0);
        s.writeCompressedInt (0);
        damaged.push_back (s.getMemoryBlock());
    }
    {
        juce::MemoryOutputStream s;   // an array value claiming 0x7FFFFFFF elements
        s.write ("Parameters", 11);
        s.writeCompressedInt (1);
        s.write ("v", 2);
        // The value's size in bytes: one for the type and five for the compressed count, which is
        // a length byte followed by the four bytes of 0x7fffffff.
        s.writeCompressedInt (6);
        s.writeByte (7);
        s.writeCompressedInt (0x7fffffff);
        damaged.push_back (s.getMemoryBlock());
    }
    {
        juce::MemoryOutputStream s;   // a million nested levels
        for (int i = 0; i < 1000000; ++i)
        {
            // Each level takes five bytes: two for the name, one for zero properties and two for a
            // count of one child. The whole block is 5,000,000 bytes, and a reader that recurses
            // per child would go down a level for every five.
            s.write ("n", 2);
            s.writeCompressedInt (0);
            s.writeCompressedInt (1);
        }
        damaged.push_back (s.getMemoryBlock());
    }

    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    juce::Random random (99);

    for (int i = 0; i < 50; ++i)
    {
        auto block = good;

        // Overwrites one to eight bytes at random positions; the length stays that of the good
        // chunk.
        for (int n = 1 + random.nextInt (8); --n >= 0;)
            static_cast<char*> (block.getData())[random.nextInt (static_cast<int> (block.getSize()))]
                = static_cast<char> (random.nextInt (256));

        damaged.push_back (block);
        // Keeps the first 1 to getSize() bytes, so the block is never empty and may at most be the
        // whole chunk.
        damaged.push_back (juce::MemoryBlock (good.getData(), static_cast<size_t> (random.nextInt (static_cast<int> (good.getSize())) + 1)));
    }

    // One instance takes all 104 blocks in turn, so whatever one leaves behind is still there for
    // the next. Nothing is asserted here: a crash would end the test process.
    for (const auto& block : damaged)
        setChunk (*plugin, block);

    // Still working: it processes audio, writes a whole chunk and restores a good one.
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.01f * static_cast<float> (i)));

    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));

    // A damaged block may still decode and change stored values, so only the number of children is
    // checked here. Equality with the good chunk has to wait until that chunk is restored.
    EXPECT_GE (treeOf (getChunk (*plugin)).getNumChildren(), 13);

    setChunk (*plugin, good);
    EXPECT_FLOAT_EQ (plugin->getParameters()[1]->getValue(), 0.4f);
    EXPECT_TRUE (getChunk (*plugin) == good);
    plugin->releaseResources();
}
