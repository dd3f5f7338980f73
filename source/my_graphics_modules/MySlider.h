#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** A slider with a fine mode: with shift held, a drag moves four times more
    slowly and the wheel a quarter as fast. Pressing or releasing shift during a
    drag restarts the drag where it is, so the value never jumps.
*/
class MySlider : public juce::Slider
{
public:
    //==============================================================================
    MySlider() = default;
    ~MySlider() override;

    //==============================================================================
    /** Called when the mouse enters the slider, before the slider's own handling. */
    std::function<void()> onMouseEnter;
    /** Called when the mouse leaves the slider, before the slider's own handling. */
    std::function<void()> onMouseExit;

    /** Mouse travel in pixels for the whole range without shift; 4 x this with shift.
        Written into the framework's drag sensitivity at every drag event.
    */
    int dragSensitivity = 250;

    /** The vertical wheel delta passed on while shift is held. */
    static juce::MouseWheelDetails getWheelDetails (const juce::MouseWheelDetails& wheel, bool shiftDown) noexcept;

    /** Whether shift was held at the last drag event. */
    bool isFineDragActive() const noexcept      { return fineDragActive; }

    //==============================================================================
    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;
    /** @internal */
    void mouseDrag (const juce::MouseEvent&) override;
    /** @internal */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    bool fineDragActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MySlider)
};
