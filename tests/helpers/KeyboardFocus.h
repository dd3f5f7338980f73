#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <functional>

//==============================================================================
/** Gives the keyboard focus to a component on the desktop. Its window gets the
    focus from the X server a while after it asks, so this asks again while it
    runs the message loop until the component has it.
*/
[[nodiscard]] inline ::testing::AssertionResult focus (juce::Component& component)
{
    const auto focused = dispatchMessagesUntil ([&]
    {
        if (auto* peer = component.getPeer())
            peer->grabFocus();

        component.grabKeyboardFocus();
        return component.hasKeyboardFocus (false);
    });

    if (focused)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "component \"" << component.getName()
                                         << "\" got no keyboard focus within 10 s";
}

//==============================================================================
/** Gives the keyboard focus to the text editor of a label that is being edited,
    so that keys sent through the label's window reach it. The window gets the
    focus from the X server a while after it asks, so this asks again while it
    runs the message loop until the editor has it.

    startEditing, if given, opens the editor again whenever the label is no longer
    being edited (the label ends the editing when its window loses the focus).
*/
[[nodiscard]] inline ::testing::AssertionResult focusTextEditorOf (juce::Label& label,
                                                                   const std::function<void()>& startEditing = {})
{
    const auto focused = dispatchMessagesUntil ([&]
    {
        if (startEditing && ! label.isBeingEdited())
            startEditing();

        if (auto* peer = label.getPeer())
            peer->grabFocus();

        auto* editing = label.getCurrentTextEditor();

        if (editing == nullptr)
            return false;

        editing->grabKeyboardFocus();
        return editing->hasKeyboardFocus (false);
    });

    if (focused)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "the text editor of label \"" << label.getName()
                                         << "\" got no keyboard focus within 10 s"
                                         << (label.isBeingEdited() ? "" : " (the label is not being edited)");
}
