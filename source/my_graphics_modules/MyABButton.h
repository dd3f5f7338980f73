#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

//==============================================================================
/** A slot selector: up to ten slot buttons "A" to "J", of which the one clicked
    last is lit, and a "=" button that opens a menu of copy commands.

    It stores nothing per slot and its copy commands do nothing: it shows which
    slot is current and tells its listeners when that changes. It neither lays
    out nor paints; its buttons keep the bounds the owner gives them.
*/
class MyABButton : public juce::Component,
                   public juce::Button::Listener
{
public:
    //==============================================================================
    /** Receives the choice of a slot. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A slot button was clicked; getCurrentSlot() holds its index. */
        virtual void ABChanged (MyABButton*) = 0;
    };

    //==============================================================================
    static constexpr int maxSlots = 10;

    /** Two slots shown, none lit. */
    MyABButton();
    ~MyABButton() override;

    //==============================================================================
    /** Shows the first count slots (limited to 2..10); the current slot is kept. */
    void setNumButtons (int count);

    /** Adds a listener unless it is already registered. */
    void addListener (Listener*);

    /** The number of slots in use. */
    int getNumButtons() const noexcept          { return numButtons; }

    /** The index of the slot chosen last, or -1 while none has been chosen. */
    int getCurrentSlot() const noexcept         { return currentSlot; }

    /** Slot button 0 to 9, for the owner to place. */
    juce::TextButton& getSlotButton (int index)  { return slotButtons[(size_t) index]; }

    /** The "=" button, for the owner to place. */
    juce::TextButton& getCopyButton() noexcept  { return copyButton; }

    /** The copy menu for the current slot and count, as the "=" button shows it. */
    juce::PopupMenu createCopyMenu();

    //==============================================================================
    /** @internal */
    void buttonClicked (juce::Button*) override;

private:
    //==============================================================================
    juce::ListenerList<Listener> listeners;
    std::array<juce::TextButton, maxSlots> slotButtons;
    int numButtons = 2;
    int currentSlot = -1;
    juce::TextButton copyButton { "=" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyABButton)
};
