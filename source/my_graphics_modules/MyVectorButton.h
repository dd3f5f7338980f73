#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "MyLookAndFeel.h"

#include <functional>

//==============================================================================
/** A button that shows only a filled vector icon, fitted into it with a margin
    and coloured by its toggle and mouse state.

    Call this class's own setBounds() for the icon to follow the button's size;
    any other way of resizing leaves the paths as they are.
*/
class MyVectorButton : public juce::TextButton
{
public:
    //==============================================================================
    /** The icon colours, 3 x toggle state + (0 normal, 1 over, 2 pressed); the
        look-and-feel holds the IDs and their defaults.
    */
    enum ColourIds
    {
        offColourId      = MyLookAndFeel::vectorButtonOffColourId,
        offOverColourId  = MyLookAndFeel::vectorButtonOffOverColourId,
        offDownColourId  = MyLookAndFeel::vectorButtonOffDownColourId,
        onColourId       = MyLookAndFeel::vectorButtonOnColourId,
        onOverColourId   = MyLookAndFeel::vectorButtonOnOverColourId,
        onDownColourId   = MyLookAndFeel::vectorButtonOnDownColourId
    };

    //==============================================================================
    MyVectorButton() = default;
    ~MyVectorButton() override;

    //==============================================================================
    /** Stores the two icons; an empty on-icon means both states show the off-icon.
        The icons are fitted at the next setBounds().
    */
    void setPath (juce::Path off, juce::Path on);

    /** Sets the bounds, then fits pathOff and pathOn into the new size.
        Hides Component::setBounds (int, int, int, int) on purpose.
    */
    void setBounds (int x, int y, int width, int height);

    //==============================================================================
    /** The area an icon is fitted into, in the button's own coordinates. */
    static juce::Rectangle<int> getIconArea (int width, int height, float margin) noexcept;

    /** Fits the path in place, proportionally and centred, into a button of the
        given size; a path or area without extent is left alone.
    */
    static void fitPath (juce::Path& path, int width, int height, float margin);

    /** The colour ID used to paint a button in the given state. */
    static int getColourIdFor (bool toggledOn, bool enabled, bool highlighted, bool down) noexcept;

    //==============================================================================
    /** Called when the mouse enters the button, before its own state changes. */
    std::function<void()> onMouseEnter;
    /** Called when the mouse leaves the button, before its own state changes. */
    std::function<void()> onMouseExit;

    /** Icon drawn while the toggle state is off. */
    juce::Path pathOff;
    /** Icon drawn while the toggle state is on. */
    juce::Path pathOn;

    /** Margin on each side, as a fraction of the width (left, right) and height (top, bottom). */
    float pathMargin = 0.15f;

    //==============================================================================
    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;
    /** @internal */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyVectorButton)
};
