/*
 * Checks the geometry and the drawing of MyLookAndFeelV2 for buttons, labels, linear sliders and
 * knobs. The geometry functions are called directly and compared with worked coordinates. The
 * drawing methods paint into a RecordingGraphics, whose ops keep colours, bounds and order, or
 * into an OffscreenImage, whose pixels are probed. Each part of a component usually gets a colour
 * of its own, so a recorded colour tells which colour id was used. Tests build their own
 * look-and-feel and component, so changed fields do not carry over from one test to another.
 */
#include "DrawingAssertions.h"
#include "KeyboardFocus.h"
#include "MessagePump.h"
#include "MyLookAndFeelV2.h"
#include "OffscreenImage.h"
#include "RecordingGraphics.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
    using juce::Colour;

    // Opaque primaries cannot be mistaken for each other when a test asks which colour id was
    // used. Grey has no saturation, so a fill that scales saturation leaves it as it is.
    const Colour red (0xFFFF0000u), green (0xFF00FF00u), blue (0xFF0000FFu), grey (0xFF808080u);

    using namespace DrawingAssertions;

    ::testing::AssertionResult sameLine (const std::optional<juce::Line<float>>& actual, juce::Line<float> expected)
    {
        // Callers pass the optional straight from the geometry, so an absent line must fail here
        // before the pointer access below.
        if (! actual.has_value())
            return ::testing::AssertionFailure() << "no line";

        // Start is compared with start and end with end, so a line with its ends swapped fails.
        // That is how the vertical cases can check that a track runs from the bottom up.
        if (actual->getStart().getDistanceFrom (expected.getStart()) < 1.0e-4f
            && actual->getEnd().getDistanceFrom (expected.getEnd()) < 1.0e-4f)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << actual->getStart().toString() << " - " << actual->getEnd().toString();
    }

    /** How fitted text came out: its line count (distinct baselines), its narrowest
        horizontal scale and its font heights. */
    struct FittedText
    {
        // With no glyphs the heights keep their start values, 1.0e9 and 0, so callers assert that
        // glyphs is above zero before they trust the rest.
        size_t glyphs = 0, lines = 0;
        float narrowest = 1.0f, lowest = 1.0e9f, highest = 0.0f;
    };

    FittedText fittedText (const RecordingGraphics& rec)
    {
        FittedText t;
        // Rounding lets glyphs whose positions differ by a tiny fraction count as one baseline, so
        // the size of the set is the number of lines.
        std::set<int> baselines;

        for (const auto& glyph : rec.glyphs())
        {
            ++t.glyphs;
            baselines.insert (juce::roundToInt (glyph.bounds.getY()));
            t.narrowest = std::min (t.narrowest, glyph.font.getHorizontalScale());
            t.lowest = std::min (t.lowest, glyph.font.getHeight());
            t.highest = std::max (t.highest, glyph.font.getHeight());
        }

        t.lines = baselines.size();
        return t;
    }

    // Fitted text may be squeezed horizontally down to this factor. The long caption and the long
    // knob name are expected to reach it before they are cut.
    const auto defaultMinimumScale = juce::Font::getDefaultMinimumHorizontalScaleFactor();

    /** The filled outline a context receives for a 1 px tab outline. */
    juce::Path strokedTab (float w, float h, float cs)
    {
        // The stroke type has to match the one used for drawing, because the tests compare whole
        // paths with ==. A different joint or end style would change the outline's points.
        return RecordingGraphics::strokeOf (MyLookAndFeelV2::createTabOutline (w, h, cs),
                                            juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered,
                                                                  juce::PathStrokeType::butt));
    }
}

//==============================================================================
TEST (MyLookAndFeelV2, FieldDefaultsThumbRadiusAndInheritedSetUp)
{
    MyLookAndFeelV2 laf;
    EXPECT_FLOAT_EQ (laf.cornerSize, 12.0f);
    EXPECT_FLOAT_EQ (laf.trackWidth, 5.0f);
    EXPECT_FLOAT_EQ (laf.lineThickness, 2.0f);
    EXPECT_FLOAT_EQ (laf.thumbSize, 6.0f);
    // The id belongs to MyLookAndFeel, so finding its colour here shows that the base class set-up
    // also applies to the derived one.
    EXPECT_EQ (laf.findColour (MyLookAndFeel::vectorButtonOnOverColourId).getARGB(), 0xFFC8C814u);

    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setSize (100, 20);
    EXPECT_EQ (laf.getSliderThumbRadius (slider), 6);
    // The thumb radius is taken off both ends of the track: 100 - 2 * 6 leaves 88, starting at x =
    // 6.
    EXPECT_EQ (laf.getSliderLayout (slider).sliderBounds, juce::Rectangle<int> (6, 0, 88, 20));

    // A value just below 7 tells truncation from rounding: 6.9 must give 6.
    laf.thumbSize = 6.9f;
    EXPECT_EQ (laf.getSliderThumbRadius (slider), 6);
}

//==============================================================================
TEST (MyLookAndFeelV2, TabOutlineRunsDownAcrossAndUpWithoutATopEdge)
{
    // 100 x 30, corner 12: k = 5.4.
    const auto p = MyLookAndFeelV2::createTabOutline (100.0f, 30.0f, 12.0f);

    using It = juce::Path::Iterator;
    // x2 to y3 are compared for cubicTo only, so the zeros in the other rows are fillers and not
    // expected values.
    struct Element { It::PathElementType type; float x1, y1, x2, y2, x3, y3; };
    // The outline lies 1 px inside the 100 x 30 area, between 1 and 99 across and down to 29. The
    // right side stops a corner above the bottom, 29 - 12 = 17, and the curve ends a corner in, 99
    // - 12 = 87. Its control points lie k from the lines it joins: 29 - 5.4 = 23.6 and 99 - 5.4 =
    // 93.6.
    const Element expected[] = {
        { It::startNewSubPath, 99, 1,     0, 0,     0, 0 },
        { It::lineTo,          99, 17,    0, 0,     0, 0 },
        { It::cubicTo,         99, 23.6f, 93.6f, 29, 87, 29 },
        { It::lineTo,          13, 29,    0, 0,     0, 0 },
        { It::cubicTo,         6.4f, 29,  1, 23.6f, 1, 17 },
        { It::lineTo,          1, 1,      0, 0,     0, 0 },
    };

    // The iterator refers to the path and does not copy it, so p has to outlive it.
    It it (p);
    size_t i = 0;

    while (it.next())
    {
        // Must stay ahead of the array access. A closing element would arrive as a seventh one and
        // read past the table.
        ASSERT_LT (i, std::size (expected)) << "extra element (a closed path?)";
        const auto& e = expected[i];
        EXPECT_EQ (it.elementType, e.type) << i;
        EXPECT_NEAR (it.x1, e.x1, 1.0e-4f) << i;
        EXPECT_NEAR (it.y1, e.y1, 1.0e-4f) << i;

        // The iterator sets the second and third points for a cubic only, so after a line they
        // hold nothing worth comparing.
        if (e.type == It::cubicTo)
        {
            EXPECT_NEAR (it.x2, e.x2, 1.0e-4f) << i;
            EXPECT_NEAR (it.y2, e.y2, 1.0e-4f) << i;
            EXPECT_NEAR (it.x3, e.x3, 1.0e-4f) << i;
            EXPECT_NEAR (it.y3, e.y3, 1.0e-4f) << i;
        }

        ++i;
    }

    // Catches a path that ends early, which the loop alone would let pass.
    EXPECT_EQ (i, std::size (expected));
}

TEST (MyLookAndFeelV2, UnconnectedButtonIsOnlyTheTabOutlineInItsToggleColour)
{
    MyLookAndFeelV2 laf;
    juce::TextButton button;
    button.setSize (100, 30);
    button.setColour (juce::TextButton::buttonColourId, red);
    button.setColour (juce::TextButton::buttonOnColourId, green);

    // Every call records into a fresh context, so the returned list holds the ops of one drawing.
    // Blue is passed as the background colour and must not turn up, since an unconnected button
    // takes its colour from its own colour ids.
    const auto draw = [&] (bool over, bool down)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawButtonBackground (g, button, blue, over, down);
        return rec.ops;
    };

    // Normal, hovered and pressed must give the same single op.
    for (auto state : { std::pair (false, false), std::pair (true, false), std::pair (true, true) })
    {
        const auto ops = draw (state.first, state.second);
        ASSERT_EQ (ops.size(), 1u);
        EXPECT_EQ (ops[0].colour, red);
        EXPECT_TRUE (ops[0].path == strokedTab (100, 30, 12));
    }

    // Setting the toggle state without a notification changes what is drawn and runs no click or
    // state callbacks.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (draw (false, false)[0].colour, green);
}

TEST (MyLookAndFeelV2, CornerSizeIsCappedAtHalfTheWidthNarrowerForButtons)
{
    // At a width of 20 the default corner of 12 is more than half, so the cap takes effect. The
    // two components measure that half differently: (20 - 1) / 2 = 9.5 for the button and 20 / 2 =
    // 10 for the label.
    MyLookAndFeelV2 laf;
    juce::TextButton button;
    button.setSize (20, 20);
    juce::Label label;
    label.setSize (20, 20);

    RecordingGraphics buttonRec, labelRec;
    {
        juce::Graphics g (buttonRec);
        laf.drawButtonBackground (g, button, blue, false, false);
    }
    {
        juce::Graphics g (labelRec);
        laf.drawLabel (g, label);
    }

    const auto buttonShapes = buttonRec.shapes();
    const auto labelShapes = labelRec.shapes();
    ASSERT_EQ (buttonShapes.size(), 1u);
    ASSERT_EQ (labelShapes.size(), 1u);

    // A button measures from w' = 19 (corner 9.5), a label from its full width (corner 10).
    EXPECT_TRUE (buttonShapes[0].path == strokedTab (20, 20, 9.5f));
    // Shows that the path comparison is fine enough to notice half a pixel of corner, so the match
    // with 9.5 means something.
    EXPECT_FALSE (buttonShapes[0].path == strokedTab (20, 20, 10.0f));
    EXPECT_TRUE (labelShapes[0].path == strokedTab (20, 20, 10.0f));
}

//==============================================================================
struct ConnectedCase
{
    // One combination of connected sides and the corners expected to be filled to the tip. A
    // corner is square as soon as either of the two sides that meet in it is connected: left and
    // bottom together square three corners and leave the top right one round.
    const char* name;
    int edges;
    bool squareTopLeft, squareTopRight, squareBottomLeft, squareBottomRight;
};

class MyLookAndFeelV2Connected : public ::testing::TestWithParam<ConnectedCase> {};

TEST_P (MyLookAndFeelV2Connected, FilledRoundedRectangleSquareOnConnectedSides)
{
    const auto& c = GetParam();
    MyLookAndFeelV2 laf;
    juce::TextButton button;
    button.setSize (100, 30);
    button.setConnectedEdges (c.edges);
    // A transparent outline keeps the corner probes from picking up anything but the fill.
    button.setColour (juce::ComboBox::outlineColourId, Colour (0x00000000u));

    // The inner scope destroys the Graphics before any pixel is read, so a renderer that defers
    // its work has finished by then.
    OffscreenImage img (100, 30);
    {
        juce::Graphics g (img.image);
        laf.drawButtonBackground (g, button, grey, false, false);
    }

    EXPECT_TRUE (near (img.at (50, 15), grey, 2));

    // A square corner must show the fill colour, while a round one must be fully transparent and
    // not just lighter. The probes lie one pixel in from each edge, near enough to the tip for a
    // rounded corner to miss them.
    const auto expectCorner = [&] (int x, int y, bool square)
    {
        if (square)
            EXPECT_TRUE (near (img.at (x, y), grey, 2)) << x << ", " << y;
        else
            EXPECT_EQ (img.at (x, y).getAlpha(), 0) << x << ", " << y;
    };

    expectCorner (1, 1, c.squareTopLeft);
    expectCorner (98, 1, c.squareTopRight);
    expectCorner (1, 28, c.squareBottomLeft);
    expectCorner (98, 28, c.squareBottomRight);
}

// The last argument turns each case's name into the test's name, so names have to be unique and
// made of characters GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P (Edges, MyLookAndFeelV2Connected, ::testing::Values (
    ConnectedCase { "left",        juce::Button::ConnectedOnLeft,   true,  false, true,  false },
    ConnectedCase { "right",       juce::Button::ConnectedOnRight,  false, true,  false, true },
    ConnectedCase { "top",         juce::Button::ConnectedOnTop,    true,  true,  false, false },
    ConnectedCase { "bottom",      juce::Button::ConnectedOnBottom, false, false, true,  true },
    ConnectedCase { "leftAndBottom", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom,
                    true, false, true, true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeelV2, ConnectedButtonFillStatesAndOutline)
{
    MyLookAndFeelV2 laf;
    juce::TextButton button;
    button.setSize (100, 30);
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    button.setColour (juce::ComboBox::outlineColourId, blue);

    // The ops come back in drawing order: index 0 is the fill and index 1 the outline on top of
    // it.
    const auto draw = [&] (bool over, bool down)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawButtonBackground (g, button, grey, over, down);
        return rec.ops;
    };

    auto ops = draw (false, false);
    ASSERT_EQ (ops.size(), 2u);
    EXPECT_EQ (ops[0].colour, grey);    // no saturation to lose
    EXPECT_EQ (ops[1].colour, blue);

    EXPECT_EQ (draw (true, false)[0].colour, grey.contrasting (0.05f));
    // Both flags are set here, as with a real press, so this also checks that the pressed contrast
    // of 0.2 wins over the hover contrast of 0.05.
    EXPECT_EQ (draw (true, true)[0].colour, grey.contrasting (0.2f));

    button.setEnabled (false);
    ops = draw (false, false);
    // Disabling halves the alpha of the fill, 255 / 2 giving 0x80, but leaves the outline opaque.
    EXPECT_EQ (ops[0].colour, grey.withAlpha ((juce::uint8) 0x80));
    EXPECT_EQ (ops[1].colour, blue);
}

//==============================================================================
TEST (MyLookAndFeelV2, ButtonCaptionUsesTheWholeButton)
{
    MyLookAndFeel base;
    MyLookAndFeelV2 laf;
    // With both captions at the top of their areas, a difference in height between them can only
    // come from where the areas start. Centred text could hide it.
    base.buttonTextJustification = laf.buttonTextJustification = juce::Justification::centredTop;

    juce::TextButton button ("Go");
    button.setSize (100, 40);
    button.setColour (juce::TextButton::textColourOffId, red);
    button.setColour (juce::TextButton::textColourOnId, green);

    // Takes the base class by reference, so the same code draws with either look-and-feel through
    // the virtual drawButtonText.
    const auto glyphsOf = [&] (MyLookAndFeel& lf)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        lf.drawButtonText (g, button, false, false);
        return rec.glyphs();
    };

    const auto v2 = glyphsOf (laf);
    const auto v1 = glyphsOf (base);
    ASSERT_EQ (v2.size(), 2u);
    ASSERT_EQ (v1.size(), 2u);
    // A recorded glyph's y is its baseline. Taking off the ascent gives the top of the line, which
    // must be the button's top edge.
    EXPECT_NEAR (v2[0].bounds.getY() - v2[0].font.getAscent(), 0.0f, 0.01f);
    EXPECT_NEAR (v1[0].bounds.getY() - v2[0].bounds.getY(), 4.0f, 0.01f);    // the base indents by 4
    // 24 is 0.6 of the button's height of 40. The 4 px difference above also relies on both
    // classes using the same font, as the ascent is part of each baseline.
    EXPECT_FLOAT_EQ (v2[0].font.getHeight(), 24.0f);
    EXPECT_TRUE (v2[0].font.isBold());
    EXPECT_EQ (v2[0].colour, red);

    button.setToggleState (true, juce::dontSendNotification);
    button.setEnabled (false);
    // Two effects at once: the toggled button switches to the green text colour, and disabling it
    // halves the alpha to 0x80.
    EXPECT_EQ (glyphsOf (laf)[0].colour.getARGB(), 0x8000FF00u);

    // A button without width must give no glyphs at all, not text squeezed into nothing.
    button.setSize (0, 40);
    EXPECT_TRUE (glyphsOf (laf).empty());
}

TEST (MyLookAndFeelV2, LongButtonCaptionWrapsIntoTwoLinesOfTheWholeHeight)
{
    MyLookAndFeelV2 laf;
    const juce::String text ("Save the current settings as a new preset in the folder");
    juce::TextButton button (text);
    // A single line would use a 24 px font, and two such lines need 48 px, more than the 40
    // available. The font therefore shrinks to 40 / 2 = 20 for both lines.
    button.setSize (100, 40);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawButtonText (g, button, false, false);
    }

    const auto t = fittedText (rec);
    ASSERT_GT (t.glyphs, 0u);
    EXPECT_EQ (t.lines, 2u);
    EXPECT_FLOAT_EQ (t.lowest, 20.0f);
    EXPECT_FLOAT_EQ (t.highest, 20.0f);
    EXPECT_NEAR (t.narrowest, defaultMinimumScale, 1.0e-4f);
    // Comparing with the length without spaces keeps the check strict: spaces missing from the
    // recording cannot pass for cut text.
    EXPECT_LT (t.glyphs, (size_t) text.removeCharacters (" ").length()) << "the rest is cut";
}

//==============================================================================
TEST (MyLookAndFeelV2, LabelTextInItsBorderedAreaAndAFullAlphaOutline)
{
    MyLookAndFeelV2 laf;
    juce::Label label ("l", "Text");
    label.setSize (100, 20);
    // The order is top, left, bottom, right. The text area is therefore 20 - 2 = 18 high and
    // starts at x = 5, which the font height and the first glyph's position confirm below.
    label.setBorderSize ({ 1, 5, 1, 5 });
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::backgroundColourId, blue);
    label.setColour (juce::Label::textColourId, red);
    label.setColour (juce::Label::outlineColourId, green);

    // The second pass differs only in the enabled state: the text fades to half alpha, while the
    // outline keeps its colour and shape.
    for (auto enabled : { true, false })
    {
        label.setEnabled (enabled);
        RecordingGraphics rec;
        {
            juce::Graphics g (rec);
            laf.drawLabel (g, label);
        }

        const auto shapes = rec.shapes();
        ASSERT_EQ (shapes.size(), 1u);               // nothing filled: the background colour is unused
        EXPECT_EQ (shapes[0].colour, green);         // full alpha even when disabled
        EXPECT_TRUE (shapes[0].path == strokedTab (100, 20, 12));

        const auto glyphs = rec.glyphs();
        ASSERT_EQ (glyphs.size(), 4u);
        EXPECT_EQ (glyphs[0].colour, enabled ? red : red.withAlpha ((juce::uint8) 0x80));
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 0.6f * 18.0f);    // the text area is 18 high
        EXPECT_NEAR (glyphs[0].bounds.getX(), 5.0f, 0.01f);
    }
}

TEST (MyLookAndFeelV2, LabelBeingEditedShowsOnlyItsOutline)
{
    MyLookAndFeelV2 laf;
    juce::Label label ("l", "Text");
    label.setSize (100, 20);
    label.setEditable (true);
    label.setColour (juce::Label::outlineColourId, green);
    label.showEditor();
    // Guards the premise. If no editor had opened, the label's text would be drawn and the failure
    // below would point at the wrong cause.
    ASSERT_TRUE (label.isBeingEdited());

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawLabel (g, label);
    }

    EXPECT_TRUE (rec.glyphs().empty());
    ASSERT_EQ (rec.ops.size(), 1u);
    EXPECT_EQ (rec.ops[0].colour, green);
}

//==============================================================================
TEST (MyLookAndFeelV2, SingleValueTrackBreaksAroundTheDot)
{
    MyLookAndFeelV2 laf;
    using S = juce::Slider;

    // The track lies at half the height, y = 10, and runs from 6 to 6 + 88 = 94. Each line stops 6
    // px short of the position, at 50 - 6 = 44 and 50 + 6 = 56. The dot is 6 px across, 47 to 53,
    // which leaves 3 px clear on either side of it.
    auto shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 50.0f, 0, 0, S::LinearHorizontal);
    EXPECT_TRUE (sameLine (shapes.valueLine, { 6, 10, 44, 10 }));
    EXPECT_TRUE (sameLine (shapes.restLine, { 56, 10, 94, 10 }));
    ASSERT_EQ (shapes.dots.size(), 1);
    EXPECT_TRUE (sameRect (shapes.dots[0], { 47, 7, 6, 6 }));
    EXPECT_FALSE (shapes.fullTrack.has_value());

    shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 10.0f, 0, 0, S::LinearHorizontal);
    EXPECT_FALSE (shapes.valueLine.has_value());                 // 10 - 6 is not beyond 6
    EXPECT_TRUE (sameLine (shapes.restLine, { 16, 10, 94, 10 }));

    shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 88.0f, 0, 0, S::LinearHorizontal);
    EXPECT_FALSE (shapes.restLine.has_value());                  // 94 is not beyond 88 + 6

    // Vertical: from the bottom up.
    shapes = laf.getLinearSliderShapes (0, 6, 20, 88, 50.0f, 0, 0, S::LinearVertical);
    // The value grows upwards, so its line starts at the bottom, 6 + 88 = 94, and stops at 50 + 6
    // = 56. The rest goes on from 50 - 6 = 44 to the top.
    EXPECT_TRUE (sameLine (shapes.valueLine, { 10, 94, 10, 56 }));
    EXPECT_TRUE (sameLine (shapes.restLine, { 10, 44, 10, 6 }));
    EXPECT_TRUE (sameRect (shapes.dots[0], { 7, 47, 6, 6 }));

    // 90 + 6 = 96 lies below the track's end at 94, so no room is left for a value line.
    shapes = laf.getLinearSliderShapes (0, 6, 20, 88, 90.0f, 0, 0, S::LinearVertical);
    EXPECT_FALSE (shapes.valueLine.has_value());

    // Bars fill from the start to the position.
    shapes = laf.getLinearSliderShapes (0, 0, 100, 20, 40.0f, 0, 0, S::LinearBar);
    ASSERT_TRUE (shapes.bar.has_value());
    // The bar is inset by half a pixel across its direction only: 20 - 2 * 0.5 = 19 high, while
    // its length is the full 40.
    EXPECT_TRUE (sameRect (*shapes.bar, { 0, 0.5f, 40, 19 }));
    EXPECT_TRUE (shapes.dots.isEmpty());

    // A vertical bar hangs from the position down to the bottom: from 60 to 100, so 40 high.
    shapes = laf.getLinearSliderShapes (0, 0, 20, 100, 60.0f, 0, 0, S::LinearBarVertical);
    EXPECT_TRUE (sameRect (*shapes.bar, { 0.5f, 60, 19, 40 }));
}

TEST (MyLookAndFeelV2, TwoValueTrackWithDotsAndAGappedSegment)
{
    MyLookAndFeelV2 laf;
    using S = juce::Slider;

    // The dots sit on the minimum and maximum positions, 30 and 70, and the segment between them
    // runs from 30 + 6 = 36 to 70 - 6 = 64. One full track lies under everything in place of a
    // remaining line.
    auto shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 50.0f, 30.0f, 70.0f, S::TwoValueHorizontal);
    EXPECT_TRUE (sameLine (shapes.fullTrack, { 6, 10, 94, 10 }));
    ASSERT_EQ (shapes.dots.size(), 2);
    EXPECT_TRUE (sameRect (shapes.dots[0], { 27, 7, 6, 6 }));
    EXPECT_TRUE (sameRect (shapes.dots[1], { 67, 7, 6, 6 }));
    EXPECT_TRUE (sameLine (shapes.valueLine, { 36, 10, 64, 10 }));
    EXPECT_FALSE (shapes.restLine.has_value());

    shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 50.0f, 30.0f, 40.0f, S::TwoValueHorizontal);
    EXPECT_FALSE (shapes.valueLine.has_value());                 // 10 apart is not more than 12

    // Three values: still only the two outer dots.
    shapes = laf.getLinearSliderShapes (6, 0, 88, 20, 50.0f, 30.0f, 70.0f, S::ThreeValueHorizontal);
    // The current position, 50, gets no dot of its own.
    EXPECT_EQ (shapes.dots.size(), 2);

    // Vertical: the minimum is the lower point; the segment stops y inside each dot.
    shapes = laf.getLinearSliderShapes (0, 6, 20, 88, 50.0f, 70.0f, 30.0f, S::TwoValueVertical);
    EXPECT_TRUE (sameLine (shapes.fullTrack, { 10, 94, 10, 6 }));
    EXPECT_TRUE (sameRect (shapes.dots[0], { 7, 67, 6, 6 }));
    EXPECT_TRUE (sameRect (shapes.dots[1], { 7, 27, 6, 6 }));
    // The gaps point inwards from both dots: 70 - 6 = 64 at the lower one and 30 + 6 = 36 at the
    // upper one.
    EXPECT_TRUE (sameLine (shapes.valueLine, { 10, 64, 10, 36 }));
}

TEST (MyLookAndFeelV2, LinearSliderStrokesAndColoursInDrawingOrder)
{
    MyLookAndFeelV2 laf;
    juce::Slider slider;
    // Background colours the remaining or full track, track the value line and thumb the dots, so
    // the colours below give the drawing order.
    slider.setColour (juce::Slider::backgroundColourId, blue);
    slider.setColour (juce::Slider::trackColourId, green);
    slider.setColour (juce::Slider::thumbColourId, red);

    const auto draw = [&] (float pos, float minPos, float maxPos, juce::Slider::SliderStyle style)
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawLinearSlider (g, 6, 0, 88, 20, pos, minPos, maxPos, style, slider);
        return rec.shapes();
    };

    // Remaining line 2 px (lineThickness), value line 2.5 px (trackWidth / 2), flat ends.
    auto ops = draw (50.0f, 0, 0, juce::Slider::LinearHorizontal);
    ASSERT_EQ (ops.size(), 3u);
    EXPECT_EQ (ops[0].colour, blue);
    // A 2 px stroke round y = 10 covers 9 to 11. The width is exactly 94 - 56 = 38, as flat ends
    // add nothing to the length.
    EXPECT_TRUE (sameRect (ops[0].bounds, { 56, 9, 38, 2 }, 1.0e-3f));
    EXPECT_EQ (ops[1].colour, green);
    // Half of the 2.5 px stroke lies above y = 10, hence 8.75.
    EXPECT_TRUE (sameRect (ops[1].bounds, { 6, 8.75f, 38, 2.5f }, 1.0e-3f));
    EXPECT_EQ (ops[2].colour, red);
    EXPECT_TRUE (sameRect (ops[2].bounds, { 47, 7, 6, 6 }, 1.0e-3f));

    ops = draw (50.0f, 30.0f, 70.0f, juce::Slider::TwoValueHorizontal);
    ASSERT_EQ (ops.size(), 4u);
    EXPECT_EQ (ops[0].colour, blue);
    // The full track is in the background colour but has the value line's 2.5 px thickness, not
    // the 2 px of a remaining line.
    EXPECT_TRUE (sameRect (ops[0].bounds, { 6, 8.75f, 88, 2.5f }, 1.0e-3f));
    EXPECT_EQ (ops[1].colour, red);
    EXPECT_EQ (ops[2].colour, red);
    // With two values the segment comes last, after both dots, whereas with one value the dot
    // comes last.
    EXPECT_EQ (ops[3].colour, green);
    EXPECT_TRUE (sameRect (ops[3].bounds, { 36, 8.75f, 28, 2.5f }, 1.0e-3f));

    ops = draw (40.0f, 0, 0, juce::Slider::LinearBar);
    ASSERT_EQ (ops.size(), 1u);
    // A bar is one plain rectangle fill, with no track, dot or outline around it.
    EXPECT_EQ (ops[0].kind, RecordingGraphics::Kind::rect);
    EXPECT_EQ (ops[0].colour, green);
}

//==============================================================================
TEST (MyLookAndFeelV2, KnobGeometryLargeAndSmall)
{
    MyLookAndFeelV2 laf;

    // The inner radius is 0.425 of the size, 42.5, and half the 2 px line comes off it to give
    // 41.5. Halfway between -2.5 and 2.5 is angle 0, twelve o'clock, so the dot's centre is at
    // (50, 50 - 41.5 = 8.5).
    auto k = laf.getKnobGeometry (0, 100, 100, 0.5f, -2.5f, 2.5f);
    EXPECT_TRUE (k.large);
    EXPECT_FLOAT_EQ (k.arcRadius, 41.5f);
    EXPECT_FLOAT_EQ (k.centre.x, 50.0f);
    EXPECT_FLOAT_EQ (k.centre.y, 50.0f);
    EXPECT_FLOAT_EQ (k.fontHeight, 18.0f);
    EXPECT_EQ (k.nameArea, juce::Rectangle<int> (0, 41, 100, 18));
    // Along a radius of 41.5, 0.144 rad is about 6 px, so each arc stops roughly that far from the
    // dot's centre.
    EXPECT_FLOAT_EQ (k.gap, 0.144f);
    ASSERT_TRUE (k.restArc.has_value() && k.valueArc.has_value() && k.dot.has_value());
    EXPECT_FLOAT_EQ (k.restArc->getStart(), 0.144f);
    EXPECT_FLOAT_EQ (k.restArc->getEnd(), 2.5f);
    EXPECT_FLOAT_EQ (k.valueArc->getStart(), -2.5f);
    EXPECT_FLOAT_EQ (k.valueArc->getEnd(), -0.144f);
    EXPECT_FLOAT_EQ (k.restWidth, 2.0f);
    EXPECT_FLOAT_EQ (k.valueWidth, 2.5f);
    EXPECT_TRUE (sameRect (*k.dot, { 47, 5.5f, 6, 6 }, 1.0e-4f));

    // 35 and 36 sit on either side of the switch between the two styles. The small one has a
    // thicker value arc, 0.35 * 14.875 = 5.20625, and lets both arcs meet at the value angle.
    k = laf.getKnobGeometry (0, 35, 35, 0.5f, -2.5f, 2.5f);
    EXPECT_FALSE (k.large);
    EXPECT_FLOAT_EQ (k.inner, 14.875f);
    EXPECT_FLOAT_EQ (k.fontHeight, 7.0f);
    EXPECT_EQ (k.nameArea, juce::Rectangle<int> (0, 12, 35, 8));
    EXPECT_FLOAT_EQ (k.valueWidth, 5.20625f);
    EXPECT_FLOAT_EQ (k.restWidth, 2.0f);
    EXPECT_FLOAT_EQ (k.restArc->getStart(), 0.0f);     // no gap
    EXPECT_FLOAT_EQ (k.valueArc->getEnd(), 0.0f);
    EXPECT_FALSE (k.dot.has_value());

    k = laf.getKnobGeometry (0, 36, 36, 0.5f, -2.5f, 2.5f);
    EXPECT_TRUE (k.large);
    EXPECT_FLOAT_EQ (k.inner, 15.3f);

    // A wide area puts the knob at its right end; x plays no part, y does.
    k = laf.getKnobGeometry (10, 200, 100, 0.5f, -2.5f, 2.5f);
    // The knob's centre is half its size in from the right edge, 200 - 50 = 150, and y shifts it
    // down to 10 + 50 = 60.
    EXPECT_FLOAT_EQ (k.centre.x, 150.0f);
    EXPECT_FLOAT_EQ (k.centre.y, 60.0f);
    // The font height follows the width and not the knob's size: 0.18 * 200 = 36.
    EXPECT_FLOAT_EQ (k.fontHeight, 36.0f);
    EXPECT_EQ (k.nameArea, juce::Rectangle<int> (0, 32, 200, 36));

    // Ends of the range: one of the two arcs is left out.
    k = laf.getKnobGeometry (0, 100, 100, 0.0f, -2.5f, 2.5f);
    EXPECT_FALSE (k.valueArc.has_value());
    EXPECT_FLOAT_EQ (k.restArc->getStart(), -2.5f + 0.144f);
    // Angles run clockwise from twelve o'clock, so x takes the sine and y the negated cosine of
    // the start angle.
    EXPECT_TRUE (sameRect (*k.dot, juce::Rectangle<float> (6, 6).withCentre ({ 50.0f + 41.5f * std::sin (-2.5f),
                                                                              50.0f - 41.5f * std::cos (-2.5f) }), 1.0e-4f));

    k = laf.getKnobGeometry (0, 100, 100, 1.0f, -2.5f, 2.5f);
    EXPECT_FALSE (k.restArc.has_value());
    EXPECT_TRUE (k.valueArc.has_value());
}

TEST (MyLookAndFeelV2, KnobDrawsNameFirstAndDimsOnlyValueAndDotWhenDisabled)
{
    MyLookAndFeelV2 laf;
    juce::Slider slider;
    slider.setName ("Mix");
    slider.setColour (juce::Slider::thumbColourId, red);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, blue);
    slider.setColour (juce::Slider::rotarySliderFillColourId, green);
    slider.setColour (juce::Slider::trackColourId, grey);     // not used by the knob

    for (auto enabled : { true, false })
    {
        slider.setEnabled (enabled);
        RecordingGraphics rec;
        {
            juce::Graphics g (rec);
            laf.drawRotarySlider (g, 0, 0, 100, 100, 0.5f, -2.5f, 2.5f, slider);
        }

        // Three glyphs for "Mix", then the remaining arc, the value arc and the dot.
        ASSERT_EQ (rec.ops.size(), 6u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (rec.ops[(size_t) i].kind, RecordingGraphics::Kind::glyph);
            // The name shares the thumb colour with the dot but stays opaque when the slider is
            // disabled, so the two must be checked separately.
            EXPECT_EQ (rec.ops[(size_t) i].colour, red);
            EXPECT_FLOAT_EQ (rec.ops[(size_t) i].font.getHeight(), 18.0f);
        }

        const auto alpha = (juce::uint8) (enabled ? 0xFF : 0x80);
        EXPECT_EQ (rec.ops[3].colour, blue);
        EXPECT_EQ (rec.ops[4].colour, green.withAlpha (alpha));
        EXPECT_EQ (rec.ops[5].colour, red.withAlpha (alpha));
        EXPECT_TRUE (sameRect (rec.ops[5].bounds, { 47, 5.5f, 6, 6 }, 1.0e-3f));
    }

    // The small style: name, then the remaining and the value arc, no dot.
    slider.setEnabled (true);
    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawRotarySlider (g, 0, 0, 35, 35, 0.5f, -2.5f, 2.5f, slider);
    }

    const auto glyphs = rec.glyphs();
    ASSERT_EQ (glyphs.size(), 3u);
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 7.0f);
    const auto shapes = rec.shapes();
    ASSERT_EQ (shapes.size(), 2u);
    EXPECT_EQ (shapes[0].colour, blue);
    EXPECT_EQ (shapes[1].colour, green);
}

TEST (MyLookAndFeelV2, LongKnobNameStaysOnOneLineSqueezedThenCut)
{
    MyLookAndFeelV2 laf;
    juce::Slider slider;
    slider.setName ("Balance of the processed and the dry signal");

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawRotarySlider (g, 0, 0, 100, 100, 0.5f, -2.5f, 2.5f, slider);
    }

    const auto t = fittedText (rec);
    ASSERT_GT (t.glyphs, 0u);
    // Unlike a button caption, the name may not wrap, and its height stays at 18 px. Only the
    // horizontal squeeze and then cutting make it fit.
    EXPECT_EQ (t.lines, 1u);
    EXPECT_FLOAT_EQ (t.lowest, 18.0f);
    EXPECT_FLOAT_EQ (t.highest, 18.0f);
    EXPECT_NEAR (t.narrowest, defaultMinimumScale, 1.0e-4f);
    EXPECT_LT (t.glyphs, (size_t) slider.getName().removeCharacters (" ").length()) << "the rest is cut";
}

TEST (MyLookAndFeelV2, KnobLeavesAGapEitherSideOfTheDot)
{
    MyLookAndFeelV2 laf;
    laf.lineThickness = 4.0f;     // wider strokes for clean probes: R = 85 - 2 = 83
    laf.trackWidth = 8.0f;
    juce::Slider slider;
    slider.setColour (juce::Slider::thumbColourId, red);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, blue);
    slider.setColour (juce::Slider::rotarySliderFillColourId, green);

    OffscreenImage img (200, 200);
    {
        juce::Graphics g (img.image);
        laf.drawRotarySlider (g, 0, 0, 200, 200, 0.5f, -2.5f, 2.5f, slider);
    }

    // Dot at twelve o'clock (100, 17); the arcs resume 0.072 rad (6 px) to either side.
    EXPECT_TRUE (near (img.at (99, 16), red, 2));
    // The dot covers 97 to 103 and the arcs begin about 6 px from x = 100, so pixels 104 and 95
    // lie in the gaps.
    EXPECT_EQ (img.at (104, 17).getAlpha(), 0);
    EXPECT_EQ (img.at (95, 17).getAlpha(), 0);

    // Turns an angle on the arc into the pixel that holds that point. At 0.3 rad either way the
    // probes are well clear of the 0.072 rad gap.
    const auto at = [] (float angle) { return juce::Point<int> ((int) (100.0f + 83.0f * std::sin (angle)),
                                                                (int) (100.0f - 83.0f * std::cos (angle))); };
    const auto rest = at (0.3f), value = at (-0.3f);
    EXPECT_TRUE (near (img.at (rest.x, rest.y), blue, 8));
    EXPECT_TRUE (near (img.at (value.x, value.y), green, 8));
}

//==============================================================================
// Both look-and-feels fill a button with the keyboard focus more saturated; the
// second one draws connected buttons in a way of its own, so it draws one here.
TEST (FocusedButton, BothLookAndFeelsFillItMoreSaturated)
{
    MyLookAndFeel first;
    MyLookAndFeelV2 second;
    // The colour needs some saturation for the factors to show. Its saturation is 0.75, so 0.9
    // gives 0.675 and 1.3 gives 0.975, which is still below the limit of 1.
    const Colour colour (0xFF3366CCu);

    // The casts give both pointers one type, which the braced list needs.
    for (auto* laf : { static_cast<MyLookAndFeel*> (&first), static_cast<MyLookAndFeel*> (&second) })
    {
        SCOPED_TRACE (laf == &first ? "MyLookAndFeel" : "MyLookAndFeelV2");

        juce::Component window;
        juce::TextButton button;

        if (laf == &second)
            button.setConnectedEdges (juce::Button::ConnectedOnLeft);

        window.setSize (60, 40);
        window.addAndMakeVisible (button);
        button.setBounds (0, 0, 40, 20);

        // Reads the middle of the button, away from its outline and corners.
        const auto draw = [&]
        {
            OffscreenImage img (40, 20);
            {
                juce::Graphics g (img.image);
                laf->drawButtonBackground (g, button, colour, false, false);
            }
            return img.at (20, 10);
        };

        EXPECT_TRUE (near (draw(), colour.withMultipliedSaturation (0.9f), 2));

        // A component can take the keyboard focus only while it is showing, so the window goes on
        // the desktop first. Being declared after window, this object is also destroyed before it.
        const SyntheticMouse::OnDesktop onDesktop (window);
        ASSERT_TRUE (focus (button));

        EXPECT_TRUE (near (draw(), colour.withMultipliedSaturation (1.3f), 2));
    }
}
