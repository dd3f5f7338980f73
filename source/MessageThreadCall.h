#pragma once

#include <juce_events/juce_events.h>

#include <functional>

//==============================================================================
/** A call that any thread can post to the message thread. Posting again
    before it has run posts nothing more; it runs once. Destroying the object
    cancels a call that has not run yet, so an owner that dies first is never
    called back.
*/
class MessageThreadCall : private juce::AsyncUpdater
{
public:
    /** Makes a call that runs the given function on the message thread. */
    explicit MessageThreadCall (std::function<void()> functionToCall);
    ~MessageThreadCall() override;

    /** Posts the call to the message thread; safe from any thread. */
    void post();

    /** Cancels the call if it was posted and has not run yet. */
    void cancel();

    /** True while a posted call has not run yet. */
    bool isPending() const noexcept;

private:
    void handleAsyncUpdate() override;

    std::function<void()> function;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadCall)
};
