/*
 * Checks a slider with a fine drag mode, the enter and exit hooks it shares with a combo box, and
 * a rounded rectangle that is painted and read back pixel by pixel. The slider cases send
 * synthetic mouse events through the framework and compare values with hand-computed ones, since a
 * drag's effect depends on its origin, the sensitivity and the shift key together. Each event acts
 * on state left by the one before, so the order of moves, presses and drags within a case matters.
 */
#include "MyComboBox.h"
#include "MyRoundedRectangle.h"
#include "MySlider.h"
#include "OffscreenImage.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    /** A Mix-style knob: vertical drag over 0..100, continuous. */
    struct Knob : public juce::Slider::Listener
    {
        Knob()
        {
            slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // No interval is given, so values are not snapped and the expected results can be
            // compared almost exactly.
            slider.setRange (0.0, 100.0);
            slider.setValue (20.0, juce::dontSendNotification);
            // The height of 600 keeps the drag positions, with y up to 500, inside the component.
            slider.setBounds (100, 100, 60, 600);
            slider.addListener (this);
        }

        // Runs before the slider member is destroyed, so the slider is never left holding a
        // pointer to a dead listener.
        ~Knob() override { slider.removeListener (this); }

        void sliderValueChanged (juce::Slider*) override {}
        // Counted because a change of fine mode ends the current drag and starts another, which
        // shows up here as an extra pair.
        void sliderDragStarted (juce::Slider*) override { ++started; }
        void sliderDragEnded (juce::Slider*) override { ++ended; }

        MySlider slider;
        int started = 0, ended = 0;
    };

    constexpr auto shift = juce::ModifierKeys::shiftModifier;
}

//==============================================================================
TEST (MySlider, PlainDragMovesHalfTheRangeIn125Pixels)
{
    Knob k;
    SyntheticMouse::OnDesktop mouse (k.slider);

    // The second pass repeats the gesture on the same knob, to show that a finished drag leaves
    // nothing behind that alters the next.
    for (int pass = 0; pass < 2; ++pass)
    {
        k.started = k.ended = 0;
        k.slider.setValue (20.0, juce::dontSendNotification);

        mouse.move ({ 30, 500 });
        mouse.down ({ 30, 500 });
        mouse.drag ({ 30, 450 });
        mouse.drag ({ 30, 375 });
        mouse.up ({ 30, 375 });

        // The drag covers 500 - 375 = 125 pixels. At 250 pixels for the full range that is 125 /
        // 250 x 100 = 50, added to the starting 20.
        EXPECT_NEAR (k.slider.getValue(), 70.0, 1.0e-9);
        EXPECT_EQ (k.started, 1);
        EXPECT_EQ (k.ended, 1);
        EXPECT_FALSE (k.slider.isFineDragActive());
        EXPECT_EQ (k.slider.getMouseDragSensitivity(), 250);
    }
}

TEST (MySlider, ShiftMidDragContinuesFromWhereItIsAtAQuarterOfTheSpeed)
{
    Knob k;
    SyntheticMouse::OnDesktop mouse (k.slider);

    mouse.move ({ 30, 500 });
    mouse.down ({ 30, 500 });
    mouse.drag ({ 30, 450 });                       // 50 px at 250: +20
    EXPECT_NEAR (k.slider.getValue(), 40.0, 1.0e-9);

    // Changing the key alone does nothing yet. The slider notices it at the next drag event, which
    // becomes the new origin.
    mouse.setKeys (shift);
    mouse.drag ({ 30, 449 });                       // restart here: no jump
    EXPECT_NEAR (k.slider.getValue(), 40.0, 1.0e-9);
    EXPECT_TRUE (k.slider.isFineDragActive());
    // Four times the normal 250, so the same distance moves the value a quarter as far.
    EXPECT_EQ (k.slider.getMouseDragSensitivity(), 1000);

    mouse.drag ({ 30, 349 });                       // 100 px at 1000: +10
    EXPECT_NEAR (k.slider.getValue(), 50.0, 1.0e-9);

    mouse.setKeys ({});
    mouse.drag ({ 30, 339 });                       // restart here: no jump
    EXPECT_NEAR (k.slider.getValue(), 50.0, 1.0e-9);
    EXPECT_FALSE (k.slider.isFineDragActive());

    mouse.drag ({ 30, 329 });                       // 10 px at 250: +4
    EXPECT_NEAR (k.slider.getValue(), 54.0, 1.0e-9);

    mouse.up ({ 30, 329 });

    // One pair for the drag itself, one more per change of shift.
    EXPECT_EQ (k.started, 3);
    // The press opens the first pair, and turning shift on and off adds one each: 1 + 2 = 3.
    EXPECT_EQ (k.ended, 3);
}

TEST (MySlider, DragStartedWithShiftRestartsOnceWithoutAJump)
{
    Knob k;
    SyntheticMouse::OnDesktop mouse (k.slider);

    mouse.setKeys (shift);
    mouse.move ({ 30, 500 });
    mouse.down ({ 30, 500 });
    mouse.drag ({ 30, 400 });                       // the restart takes this point as origin
    EXPECT_NEAR (k.slider.getValue(), 20.0, 1.0e-9);
    // Measured from the new origin at 400, not from the press at 500: 100 pixels at 1000 add 10.
    mouse.drag ({ 30, 300 });
    EXPECT_NEAR (k.slider.getValue(), 30.0, 1.0e-9);
    mouse.up ({ 30, 300 });

    EXPECT_EQ (k.started, 2);
    EXPECT_EQ (k.ended, 2);
    EXPECT_TRUE (k.slider.isFineDragActive()) << "kept until the next drag event";

    // The next drag without shift restarts once at its first drag event.
    k.started = k.ended = 0;
    mouse.setKeys ({});
    mouse.move ({ 30, 500 });
    mouse.down ({ 30, 500 });
    mouse.drag ({ 30, 475 });
    EXPECT_NEAR (k.slider.getValue(), 30.0, 1.0e-9);
    // The event at 475 served as the origin, so 25 pixels at 250 add 10 and the value goes from 30
    // to 40.
    mouse.drag ({ 30, 450 });
    EXPECT_NEAR (k.slider.getValue(), 40.0, 1.0e-9);
    mouse.up ({ 30, 450 });

    EXPECT_EQ (k.started, 2);
    EXPECT_EQ (k.ended, 2);
}

TEST (MySlider, EveryDragEventRewritesTheFrameworkSensitivity)
{
    Knob k;
    k.slider.dragSensitivity = 100;
    // A value set straight on the framework does not last: each drag event writes the slider's own
    // dragSensitivity over it.
    k.slider.setMouseDragSensitivity (7);

    SyntheticMouse::OnDesktop mouse (k.slider);
    mouse.move ({ 30, 500 });
    mouse.down ({ 30, 500 });
    mouse.drag ({ 30, 490 });
    EXPECT_EQ (k.slider.getMouseDragSensitivity(), 100);
    // 10 pixels at a sensitivity of 100 are a tenth of the range, so 20 becomes 30.
    EXPECT_NEAR (k.slider.getValue(), 30.0, 1.0e-9);
    mouse.up ({ 30, 490 });
}

//==============================================================================
TEST (MySlider, WheelDetailsAreQuarteredVerticallyWithShiftOnly)
{
    auto w = SyntheticMouse::wheel (0.3f, 0.4f);
    w.isReversed = true;
    w.isSmooth = true;
    w.isInertial = true;

    // Shift divides the vertical delta by four, 0.4 / 4 = 0.1. The horizontal delta and the three
    // flags must pass through unchanged.
    const auto fine = MySlider::getWheelDetails (w, true);
    EXPECT_FLOAT_EQ (fine.deltaY, 0.1f);
    EXPECT_FLOAT_EQ (fine.deltaX, 0.3f);
    EXPECT_TRUE (fine.isReversed && fine.isSmooth && fine.isInertial);

    const auto plain = MySlider::getWheelDetails (w, false);
    EXPECT_FLOAT_EQ (plain.deltaY, 0.4f);
}

TEST (MySlider, WheelThroughTheFramework)
{
    struct Case { const char* name; bool shiftDown; float dx, dy; double expected; };

    // The framework moves 0.15 of the range per unit of delta.
    const Case cases[] = {
        { "plain", false, 0.0f, 0.4f, 56.0 },
        { "shift", true, 0.0f, 0.4f, 51.5 },
        { "shiftHorizontal", true, -0.4f, 0.0f, 56.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Knob k;
        k.slider.setValue (50.0, juce::dontSendNotification);
        SyntheticMouse::OnDesktop mouse (k.slider);

        // Both branches need the same type, hence the explicit conversion of the enum value.
        mouse.setKeys (c.shiftDown ? juce::ModifierKeys (shift) : juce::ModifierKeys());
        mouse.move ({ 30, 30 });
        mouse.wheel ({ 30, 30 }, SyntheticMouse::wheel (c.dx, c.dy));

        // Plain: 0.4 x 0.15 x 100 = 6. With shift the delta is 0.1, which gives 1.5. In the last
        // row the vertical delta is zero, so the framework takes the negated horizontal one, which
        // shift does not reduce, and the result is 6 again.
        EXPECT_NEAR (k.slider.getValue(), c.expected, 1.0e-6);
    }
}

//==============================================================================
TEST (MySlider, HooksRunThroughTheFrameworksEnterAndExit)
{
    Knob k;
    std::vector<juce::String> seen;
    k.slider.onMouseEnter = [&] { seen.push_back ("enter"); };
    k.slider.onMouseExit = [&] { seen.push_back ("exit"); };

    MyComboBox box;
    box.setBounds (0, 0, 80, 20);
    SyntheticMouse::OnDesktop onBox (box);
    onBox.move ({ 10, 10 });
    // x = 200 is outside the 80-pixel box, so this move causes the exit. Unset hooks must be
    // skipped, because calling an empty std::function throws.
    onBox.move ({ 200, 10 });      // no hooks set: nothing happens

    box.onMouseEnter = [&] { seen.push_back ("box enter"); };
    box.onMouseExit = [&] { seen.push_back ("box exit"); };
    onBox.move ({ 10, 10 });
    onBox.move ({ 200, 10 });

    SyntheticMouse::OnDesktop mouse (k.slider);
    mouse.move ({ 30, 30 });
    mouse.move ({ 200, 30 });

    EXPECT_EQ (seen, (std::vector<juce::String> { "box enter", "box exit", "enter", "exit" }));
}

//==============================================================================
TEST (MyRoundedRectangle, DefaultsFillBlackWithAnInsetWhiteOutline)
{
    MyRoundedRectangle r;
    r.setBounds (0, 0, 100, 40);

    // The outline is inset by its own thickness on each side: 100 - 2 x 3 = 94 and 40 - 2 x 3 =
    // 34.
    EXPECT_EQ (MyRoundedRectangle::getOutlineRectangle (100, 40, 3.0f), juce::Rectangle<float> (3, 3, 94, 34));

    const auto img = OffscreenImage::of (r);
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;

    // The stroke covers 1.5 to 4.5 pixels from the edge: pixels 2 and 3 are fully inside it.
    for (int x : { 2, 3 })
        EXPECT_EQ (img.at (x, 20), white) << x;
    EXPECT_EQ (img.at (20, 2), white);
    // The outline's right edge lies at x = 97, so its stroke covers 95.5 to 98.5 and pixel 97 is
    // fully inside. The bottom edge at 37 works the same way.
    EXPECT_EQ (img.at (97, 20), white);
    EXPECT_EQ (img.at (20, 37), white);
    // The fill reaches the component's edge, so a thin black rim remains outside the white
    // outline.
    EXPECT_EQ (img.at (0, 20), black);
    EXPECT_EQ (img.at (5, 20), black);
    EXPECT_EQ (img.at (50, 20), black);

    // 12-pixel corners: the very corner stays clear.
    EXPECT_TRUE (img.at (0, 0).isTransparent());
    EXPECT_TRUE (img.at (99, 39).isTransparent());
}

TEST (MyRoundedRectangle, ZeroThicknessOrClearFillLeavesOnlyTheOtherPart)
{
    const auto white = juce::Colours::white;

    MyRoundedRectangle fillOnly;
    fillOnly.setBounds (0, 0, 100, 40);
    fillOnly.lineThickness = 0.0f;
    EXPECT_EQ (OffscreenImage::of (fillOnly).count (white), 0);

    MyRoundedRectangle outlineOnly;
    outlineOnly.setBounds (0, 0, 100, 40);
    outlineOnly.fillColour = juce::Colours::transparentBlack;
    const auto img = OffscreenImage::of (outlineOnly);
    EXPECT_TRUE (img.at (50, 20).isTransparent());
    // This rim pixel is black with the default fill, so finding it clear shows that the outline
    // does not paint there.
    EXPECT_TRUE (img.at (0, 20).isTransparent());
    EXPECT_EQ (img.at (3, 20), white);
}
