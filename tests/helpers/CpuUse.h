#pragma once

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

#include <time.h>

//==============================================================================
/** The share of one core that this process used, all its threads together, while
    run ran: about 1 while a message loop keeps posting itself new work, about 0
    while it is idle. A busy machine can only lower it, never raise it.
*/
template <typename Run>
double processCpuShareDuring (Run&& run)
{
    const auto now = [] (clockid_t clock)
    {
        timespec t {};
        clock_gettime (clock, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    };

    const auto wallStart = now (CLOCK_MONOTONIC);
    const auto cpuStart = now (CLOCK_PROCESS_CPUTIME_ID);
    run();
    return (now (CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (now (CLOCK_MONOTONIC) - wallStart);
}

/** Runs the message loop until the process has a quarter of a second with less
    than half a core busy, for at most five seconds. Work that ends (a repaint,
    which a sanitizer build makes slow) passes once done; a loop that keeps
    posting itself new work, in this thread or another, never does.
*/
[[nodiscard]] inline ::testing::AssertionResult processGoesIdle()
{
    double share = 0.0;

    for (int window = 0; window < 20; ++window)
    {
        share = processCpuShareDuring ([] { juce::MessageManager::getInstance()->runDispatchLoopUntil (250); });

        if (share < 0.5)
            return ::testing::AssertionSuccess();
    }

    return ::testing::AssertionFailure() << "the process stayed busy for 5 s (" << share
                                         << " of a core in the last quarter of a second)";
}
