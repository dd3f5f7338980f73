/*
 * Wraps juce::AsyncUpdater: post() triggers an update, and the message thread later runs the
 * stored function through handleAsyncUpdate().
 */
#include "MessageThreadCall.h"

MessageThreadCall::MessageThreadCall (std::function<void()> functionToCall)
    : function (std::move (functionToCall))
{
}

MessageThreadCall::~MessageThreadCall()
{
    cancelPendingUpdate();
}

void MessageThreadCall::post()                      { triggerAsyncUpdate(); }
void MessageThreadCall::cancel()                    { cancelPendingUpdate(); }
bool MessageThreadCall::isPending() const noexcept  { return isUpdatePending(); }

void MessageThreadCall::handleAsyncUpdate()
{
    // An empty std::function would throw when called, so it is skipped.
    if (function != nullptr)
        function();
}
