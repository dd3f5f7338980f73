/*
 * Loads the built plug-in through TestHost and feeds it out-of-range, infinite and NaN parameter
 * values. The first test runs the shared odd-value steps with audio, then restores the resulting
 * chunk into a second instance. The second sends NaN to a fresh instance, and the third writes on
 * one thread while reading on another. Each test loads its own instance and stops there if loading
 * fails.
 */
#include "OddParameterValues.h"

#include <atomic>
#include <thread>

TEST (HostedParameterValues, OddValuesLeaveTheAudioFiniteAndEveryParameterWithinItsRange)
{
    juce::String error;
    auto plugin = TestHost::load (error, 48000.0, 256);
    ASSERT_NE (plugin, nullptr) << error;

    // The LoFi filters run too, unlinked, so that they meet whatever the mix lets through.
    plugin->getParameters()[6]->setValue (1.0f);
    plugin->getParameters()[7]->setValue (0.0f);
    plugin->prepareToPlay (48000.0, 256);

    OddParameterValues::giveEveryParameter (*plugin);
    // The last steps, -1.0e30 then NaN, should leave each parameter at 0, so the chunk differs
    // from a fresh instance's defaults at least where a parameter starts on.
    OddParameterValues::expectChunkRestoresIntoASecondInstance (*plugin);

    plugin->releaseResources();
}

TEST (HostedParameterValues, ANaNAsTheFirstValueOfAFreshInstanceKeepsEveryDefault)
{
    juce::String error;
    auto plugin = TestHost::load (error);
    ASSERT_NE (plugin, nullptr) << error;

    for (int index = 0; index < plugin->getParameters().size(); ++index)
    {
        const auto before = TestHost::getParameter (*plugin, index);
        TestHost::setParameter (*plugin, index, OddParameterValues::notANumber);
        // A stored NaN would fail here too, since NaN equals nothing.
        EXPECT_EQ (TestHost::getParameter (*plugin, index), before) << index;
    }

    // "Plugin Enable" and "Lofi Link" start on.
    EXPECT_EQ (TestHost::getParameter (*plugin, 0), 1.0f);
    EXPECT_EQ (TestHost::getParameter (*plugin, 7), 1.0f);
}

TEST (HostedParameterValues, OddValuesWrittenOnOneThreadAreNeverReadOnAnother)
{
    // A host's automation writes through the set-parameter call while its interface
    // reads through the get-parameter call, with no lock between them.
    juce::String error;
    auto plugin = TestHost::load (error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto numParameters = plugin->getParameters().size();
    std::atomic<bool> writing { true };

    std::thread automation ([&]
    {
        const float values[] = { OddParameterValues::notANumber, 2.0f, 0.0f, -1.0f, OddParameterValues::infinity, 1.0f };

        for (int round = 0; round < 20000; ++round)
            for (int index = 0; index < numParameters; ++index)
                for (const auto v : values)
                    TestHost::setParameter (*plugin, index, v);

        writing = false;
    });

    long reads = 0, oddReads = 0;

    while (writing)
    {
        for (int index = 0; index < numParameters; ++index)
        {
            const auto value = TestHost::getParameter (*plugin, index);
            // NaN fails both comparisons, so it counts as odd; testing for below 0 or above 1
            // would miss it.
            oddReads += (value >= 0.0f && value <= 1.0f) ? 0 : 1;
            ++reads;
        }
    }

    // The thread uses this function's locals by reference, and destroying it unjoined would end
    // the process.
    automation.join();
    EXPECT_EQ (oddReads, 0) << "of " << reads << " reads";
}
