/*
 * Builds the row of slot buttons and answers their clicks. Every button reports to buttonClicked,
 * which either opens the copy menu or makes the clicked slot the current one, lights it alone and
 * then tells the listeners. The slot count decides which buttons are visible and how many entries
 * the menu has.
 */
#include "MyABButton.h"

//==============================================================================
MyABButton::MyABButton()
{
    for (size_t i = 0; i < slotButtons.size(); ++i)
    {
        auto& slot = slotButtons[i];
        slot.setButtonText (juce::String::charToString ((juce::juce_wchar) ('A' + (int) i)));
        slot.addListener (this);
        addChildComponent (slot);
    }

    copyButton.setButtonText ("=");
    copyButton.addListener (this);
    addAndMakeVisible (copyButton);

    currentSlot = -1;
    // Slots were added hidden, so this call is what makes A and B appear.
    setNumButtons (2);
}

MyABButton::~MyABButton()
{
    for (auto& slot : slotButtons)
        slot.removeListener (this);

    copyButton.removeListener (this);
}

//==============================================================================
void MyABButton::setNumButtons (int count)
{
    numButtons = juce::jlimit (2, maxSlots, count);

    slotButtons[0].setVisible (true);

    for (int i = 1; i < maxSlots; ++i)
        slotButtons[(size_t) i].setVisible (i < numButtons);
}

void MyABButton::addListener (Listener* listener)
{
    listeners.add (listener);
}

juce::PopupMenu MyABButton::createCopyMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    // Both groups use IDs 1..numButtons: the result is never acted on.
    const auto addGroup = [this, &menu] (const juce::String& prefix)
    {
        // With three slots and B current, A and C can be picked and B is greyed out; while no slot
        // is chosen, all entries are greyed.
        for (int i = 0; i < numButtons; ++i)
            menu.addItem (i + 1, prefix + slotButtons[(size_t) i].getButtonText(),
                          currentSlot != -1 && i != currentSlot);
    };

    addGroup ("Copy to ");
    menu.addSeparator();
    addGroup ("Copy From ");

    return menu;
}

//==============================================================================
void MyABButton::buttonClicked (juce::Button* button)
{
    if (button == &copyButton)
    {
        // Returns at once, and no callback is passed, so the picked ID is dropped.
        createCopyMenu().showMenuAsync (juce::PopupMenu::Options()
                                            .withTargetComponent (&slotButtons[0])
                                            .withMinimumWidth (getWidth())
                                            .withMaximumNumColumns (1));
        return;
    }

    for (int clicked = 0; clicked < maxSlots; ++clicked)
    {
        if (button != &slotButtons[(size_t) clicked])
            continue;

        for (int i = 0; i < numButtons; ++i)
            slotButtons[(size_t) i].setToggleState (i == clicked, juce::dontSendNotification);

        // Set before the listeners run, because they read the new index through getCurrentSlot().
        currentSlot = clicked;

        // A listener may delete this component; the checker then ends the round before the next
        // listener is called.
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, [this] (Listener& l) { l.ABChanged (this); });
        return;
    }
}
