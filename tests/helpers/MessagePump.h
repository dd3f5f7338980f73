#pragma once

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

//==============================================================================
/** Runs the message loop until every message posted before the call has been
    delivered. The queue is delivered in order, so a marker posted last has run
    only once everything ahead of it has; a fixed wait instead loses the race on
    a loaded machine.

    Fails when the marker is not delivered in time (a blocked or lost message);
    use it as ASSERT_TRUE (dispatchPendingMessages()), so the failure points here
    and not at a later check that the message would have made true.
*/
[[nodiscard]] inline ::testing::AssertionResult dispatchPendingMessages (int timeoutMs = 10000)
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { delivered->store (true); });

    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! delivered->load())
    {
        if (juce::Time::getMillisecondCounter() >= giveUpAt)
            return ::testing::AssertionFailure() << "the messages posted before this wait were not delivered within "
                                                 << timeoutMs << " ms";

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return ::testing::AssertionSuccess();
}

/** Runs the message loop until a condition holds, for work that a timer does
    rather than a posted message. Returns whether it held in time.
*/
template <typename Condition>
bool dispatchMessagesUntil (Condition&& condition, int timeoutMs = 10000)
{
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= giveUpAt)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
