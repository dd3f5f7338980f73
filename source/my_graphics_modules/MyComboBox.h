#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** A combo box that reports the mouse entering and leaving it. */
class MyComboBox : public juce::ComboBox
{
public:
    //==============================================================================
    MyComboBox();
    ~MyComboBox() override;

    //==============================================================================
    /** Called when the mouse enters the box. */
    std::function<void()> onMouseEnter;
    /** Called when the mouse leaves the box. */
    std::function<void()> onMouseExit;

    //==============================================================================
    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyComboBox)
};
