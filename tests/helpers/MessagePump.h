#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

//==============================================================================
/** Runs the message loop until every message posted before the call has been
    delivered. The queue is delivered in order, so a marker posted last has run
    only once everything ahead of it has; a fixed wait instead loses the race on
    a loaded machine.
*/
inline void dispatchPendingMessages()
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { delivered->store (true); });

    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;

    while (! delivered->load() && juce::Time::getMillisecondCounter() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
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
