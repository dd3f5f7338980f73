/*
 * Pins down the colours, fonts, geometry and drawing of a custom look-and-feel. Static geometry
 * functions are tested with plain numbers, while the draw methods run against one of two targets:
 * a recording context that lists rectangles, paths and glyphs, or an offscreen image whose pixels
 * are probed. Recorded operations suit exact bounds, fonts and colours; pixels suit what ends up
 * on top after shapes overlap. Tests give the roles strongly different colours, so a wrong colour
 * ID shows at once. Tables of cases drive the parameterised tests, and each test builds its own
 * look-and-feel, so no state passes between them.
 */
#include "DrawingAssertions.h"
#include "MyLookAndFeel.h"
#include "OffscreenImage.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace
{
    using juce::Colour;

    constexpr juce::uint32 transparent = 0x00000000u;

    using namespace DrawingAssertions;

    /** The point at a radius and an angle (clockwise from twelve o'clock) around a centre. */
    juce::Point<int> polar (juce::Point<float> centre, float radius, float angle)
    {
        // Screen y grows downwards, hence the minus before the cosine. Flooring picks the pixel
        // that contains the point: around (100, 100), radius 97 at -halfPi gives pixel (3, 100).
        return { (int) std::floor (centre.x + radius * std::sin (angle)),
                 (int) std::floor (centre.y - radius * std::cos (angle)) };
    }

    // Each colour fills a single channel, so a mix-up or an unwanted blend is visible in the value
    // itself.
    const Colour red (0xFFFF0000u), green (0xFF00FF00u), blue (0xFF0000FFu);
    constexpr float halfPi = juce::MathConstants<float>::halfPi;
}

//==============================================================================
TEST (MyLookAndFeel, StartsWithTheDarkSchemeAndTheFieldDefaults)
{
    MyLookAndFeel laf;
    // A plain framework object serves as the reference, so the test does not repeat the scheme's
    // colour values.
    juce::LookAndFeel_V4 dark;

    EXPECT_EQ (laf.findColour (juce::ResizableWindow::backgroundColourId),
               dark.findColour (juce::ResizableWindow::backgroundColourId));
    EXPECT_EQ (laf.findColour (juce::Slider::trackColourId), dark.findColour (juce::Slider::trackColourId));

    EXPECT_EQ (laf.sliderTextBoxFont.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ (laf.sliderTextBoxFont.getStyleFlags(), (int) juce::Font::plain);
    EXPECT_EQ (laf.tooltipHeight, 0);
    EXPECT_EQ (laf.sliderTextBoxJustification, 0);
    EXPECT_EQ (laf.headerColour.getARGB(), transparent);
    EXPECT_EQ (laf.headerBackgroundColour.getARGB(), transparent);
    EXPECT_TRUE (laf.boldButtonText);
    EXPECT_EQ (laf.buttonTextJustification, 36);
    EXPECT_FLOAT_EQ (laf.buttonFontScale, 0.6f);
    EXPECT_FLOAT_EQ (laf.comboBoxFontScale, 0.6f);
    EXPECT_FLOAT_EQ (laf.labelFontScale, 0.6f);
    EXPECT_FLOAT_EQ (laf.popupItemHeightScale, 1.3f);
}

TEST (MyLookAndFeel, VectorButtonColoursBeforeAndAfterSetHeaderColor)
{
    MyLookAndFeel laf;

    // The IDs are written as numbers and then compared with the named constants, so renumbering a
    // constant fails here.
    const int ids[] = { 0x36020, 0x36021, 0x36022, 0x36023, 0x36024, 0x36025 };
    // In ID order: off, off-over, off-down, on, on-over, on-down.
    const juce::uint32 initial[] = { 0xFF646464u, 0xFFC8C8C8u, 0xFF505050u, 0xFFFFFFFFu, 0xFFC8C814u, 0xFF323232u };

    EXPECT_EQ (MyLookAndFeel::vectorButtonOffColourId, 0x36020);
    EXPECT_EQ (MyLookAndFeel::vectorButtonOffOverColourId, 0x36021);
    EXPECT_EQ (MyLookAndFeel::vectorButtonOffDownColourId, 0x36022);
    EXPECT_EQ (MyLookAndFeel::vectorButtonOnColourId, 0x36023);
    EXPECT_EQ (MyLookAndFeel::vectorButtonOnOverColourId, 0x36024);
    EXPECT_EQ (MyLookAndFeel::vectorButtonOnDownColourId, 0x36025);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (laf.findColour (ids[i]).getARGB(), initial[i]) << std::hex << ids[i];

    // Black brightens to 0xCC on every channel: 255 - 0.2 x 255, truncated.
    laf.setHeaderColor (Colour (0xFF000000u), Colour (0xFF202020u));
    // Off and on get the same three colours: the header colour, its lighter form and white. The
    // background argument, 0x202020, appears in none of them.
    const juce::uint32 fromBlack[] = { 0xFF000000u, 0xFFCCCCCCu, 0xFFFFFFFFu, 0xFF000000u, 0xFFCCCCCCu, 0xFFFFFFFFu };

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (laf.findColour (ids[i]).getARGB(), fromBlack[i]) << std::hex << ids[i];
}

//==============================================================================
TEST (MyLookAndFeel, SetHeaderColorDerivesTheWholeTableFromATranslucentHeader)
{
    using namespace juce;

    MyLookAndFeel laf;
    // The header's alpha of 0x40 is deliberately not opaque: the table then tells apart colours
    // that keep the alpha, replace it or drop it. The background is opaque.
    const Colour h (0x40336699u), b (0xFF102030u);
    laf.setHeaderColor (h, b);

    EXPECT_EQ (laf.headerColour, h);
    EXPECT_EQ (laf.headerBackgroundColour, b);

    // L(h): 204 + c / 5 per channel, alpha kept.
    const juce::uint32 lighter = 0x40D6E0EAu;

    // The lighter colour worked through: 0x33 is 51, and 204 + 51 / 5 = 214 = 0xD6; 0x66 gives 204
    // + 20 = 0xE0; 0x99 gives 204 + 30 = 0xEA.
    struct Expected { int id; juce::uint32 argb; };
    // The leading byte shows the rule for each ID: 0x40 keeps the header's alpha, 0x80 and 0xCC
    // are fixed alphas of about a half and 0.8, 0xFF is opaque and 0x00 fully transparent. A fixed
    // alpha replaces the header's own instead of multiplying it; a product with 0x40 would be far
    // smaller.
    const Expected table[] = {
        { Slider::trackColourId,                  0x40336699u },
        { Slider::thumbColourId,                  0x40336699u },
        { Slider::rotarySliderFillColourId,       0x40336699u },
        { Slider::textBoxOutlineColourId,         0x80336699u },
        { Slider::textBoxTextColourId,            0xFF336699u },
        { ComboBox::outlineColourId,              0x00336699u },
        { ComboBox::backgroundColourId,           0x00000000u },
        { ComboBox::textColourId,                 0x40336699u },
        { ComboBox::arrowColourId,                0x40336699u },
        { ComboBox::buttonColourId,               0x40336699u },
        { Label::textColourId,                    0x40336699u },
        { Label::outlineColourId,                 0x80336699u },
        { TextEditor::backgroundColourId,         0xFF102030u },
        { TextEditor::outlineColourId,            0x40336699u },
        { TextEditor::focusedOutlineColourId,     0x40336699u },
        { TextEditor::textColourId,               0x40336699u },
        { PopupMenu::textColourId,                0x40336699u },
        { PopupMenu::highlightedBackgroundColourId, 0x80336699u },
        { PopupMenu::backgroundColourId,          0xCC102030u },
        { TooltipWindow::textColourId,            0x40336699u },
        { TooltipWindow::backgroundColourId,      0xFF000000u },
        { TextButton::buttonOnColourId,           0x40336699u },
        { TextButton::buttonColourId,             0x80336699u },
        { TextButton::textColourOnId,             0xFF000000u },
        { TextButton::textColourOffId,            0x40336699u },
        { 0x36020, 0x40336699u }, { 0x36021, lighter }, { 0x36022, 0xFFFFFFFFu },
        { 0x36023, 0x40336699u }, { 0x36024, lighter }, { 0x36025, 0xFFFFFFFFu },
    };

    for (const auto& e : table)
        EXPECT_EQ (laf.findColour (e.id).getARGB(), e.argb) << "colour ID 0x" << std::hex << e.id;

    // Brightness 0.6 halved to 0.5 with hue and saturation kept; the header alpha is 0xB2
    // after a round trip through the hue-saturation-brightness form.
    EXPECT_TRUE (near (laf.findColour (Label::outlineWhenEditingColourId), Colour (0x402A557Fu)));
    // Compared with a tolerance because the conversion to hue, saturation and brightness and back
    // can shift a channel by rounding.
    EXPECT_TRUE (near (laf.findColour (PopupMenu::headerTextColourId), Colour (0xB2336699u)));
}

TEST (MyLookAndFeel, SecondSetHeaderColorReplacesItsColoursAndKeepsOthers)
{
    using namespace juce;

    MyLookAndFeel laf;
    laf.setHeaderColor (Colour (0xFF336699u), Colour (0xFF102030u));
    // This colour and the slider background are set between the two header calls; both must
    // survive the second one, as neither belongs to the derived table.
    laf.setColour (ResizableWindow::backgroundColourId, Colour (0xFF123456u));
    laf.setColour (Slider::backgroundColourId, Colour (0xFF654321u));
    laf.setHeaderColor (Colour (0xFFAA0000u), Colour (0xFF000011u));

    EXPECT_EQ (laf.findColour (Slider::trackColourId).getARGB(), 0xFFAA0000u);
    EXPECT_EQ (laf.findColour (TextEditor::backgroundColourId).getARGB(), 0xFF000011u);
    EXPECT_EQ (laf.findColour (PopupMenu::backgroundColourId).getARGB(), 0xCC000011u);
    // The lighter form of the new header: 0xAA is 170, so 204 + 170 / 5 = 238 = 0xEE, while the
    // zero channels give 204 = 0xCC.
    EXPECT_EQ (laf.findColour (0x36021).getARGB(), 0xFFEECCCCu);
    EXPECT_EQ (laf.findColour (ComboBox::outlineColourId).getAlpha(), 0);
    EXPECT_EQ (laf.findColour (ComboBox::backgroundColourId).getARGB(), 0u);
    EXPECT_EQ (laf.findColour (ResizableWindow::backgroundColourId).getARGB(), 0xFF123456u);
    EXPECT_EQ (laf.findColour (Slider::backgroundColourId).getARGB(), 0xFF654321u);
}

//==============================================================================
TEST (MyLookAndFeel, TickShapeIsADotOfRadiusHeightAroundHalfHeight)
{
    MyLookAndFeel laf;

    // Two sizes show that the shape scales with the height and has no fixed dimension; the
    // tolerance scales along with it.
    for (auto h : { 1.0f, 10.0f })
    {
        const auto tick = laf.getTickShape (h);
        // For h = 10 the bounds run from -5 to 15 on both axes: a circle of radius 10 around (5,
        // 5).
        EXPECT_TRUE (sameRect (tick.getBounds(), { -0.5f * h, -0.5f * h, 2.0f * h, 2.0f * h }, 1.0e-3f * h));
        EXPECT_TRUE (tick.contains (0.5f * h, 0.5f * h));
        // For h = 10 this is the point (5, 14), 9 below the centre: outside the nominal height of
        // 10 but still inside the dot.
        EXPECT_TRUE (tick.contains (0.5f * h, 1.4f * h));
    }
}

//==============================================================================
struct ButtonBackgroundCase
{
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // free of spaces and punctuation.
    const char* name;
    bool enabled, highlighted, down;
    float contrast;       // 0: none
    // Multiplies the alpha of the fill; the outline is expected at full strength whatever this
    // value is.
    float fillAlpha;
};

class MyLookAndFeelButtonBackground : public ::testing::TestWithParam<ButtonBackgroundCase> {};

TEST_P (MyLookAndFeelButtonBackground, SquareFillWithCrispOutlineInTheOnColour)
{
    const auto& c = GetParam();
    MyLookAndFeel laf;
    juce::TextButton button;
    button.setSize (40, 20);
    button.setEnabled (c.enabled);
    // The button stays toggled off, yet the outline is expected in the on colour, so the outline
    // does not follow the toggle state.
    button.setColour (juce::TextButton::buttonOnColourId, red);

    const Colour fill (0xFF3366CCu);
    OffscreenImage img (40, 20);
    {
        juce::Graphics g (img.image);
        laf.drawButtonBackground (g, button, fill, c.highlighted, c.down);
    }

    // Rebuilds the expected fill in steps: saturation and alpha are reduced first, and the
    // contrast is applied to that result. Swapping the steps would give a different colour for
    // translucent or strongly coloured fills.
    auto base = fill.withMultipliedSaturation (0.9f).withMultipliedAlpha (c.fillAlpha);

    if (c.contrast > 0.0f)
        base = base.contrasting (c.contrast);

    // The fill is compared with a small tolerance, as blending into the image rounds the channels.
    EXPECT_TRUE (near (img.at (20, 10), base, 2));
    EXPECT_TRUE (near (img.at (1, 1), base, 2));     // square corner: filled up to the outline

    // The 1 px outline lies on the outermost pixels, at full alpha even when disabled.
    for (auto p : { juce::Point<int> (0, 10), { 39, 10 }, { 20, 0 }, { 20, 19 }, { 0, 0 }, { 39, 19 } })
        EXPECT_TRUE (near (img.at (p.x, p.y), red, 3)) << p.toString();
}

// Holding the button down outweighs hovering: with both flags set the contrast is 0.2, not the sum
// 0.25. Disabling changes the alpha and adds no contrast.
INSTANTIATE_TEST_SUITE_P (States, MyLookAndFeelButtonBackground, ::testing::Values (
    ButtonBackgroundCase { "normal",      true,  false, false, 0.0f,  1.0f },
    ButtonBackgroundCase { "over",        true,  true,  false, 0.05f, 1.0f },
    ButtonBackgroundCase { "down",        true,  false, true,  0.2f,  1.0f },
    ButtonBackgroundCase { "overAndDown", true,  true,  true,  0.2f,  1.0f },
    ButtonBackgroundCase { "disabled",    false, false, false, 0.0f,  0.5f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeel, ButtonFillIsLessSaturatedThanTheGivenColour)
{
    MyLookAndFeel laf;
    juce::TextButton button;
    button.setSize (40, 20);

    OffscreenImage img (40, 20);
    {
        juce::Graphics g (img.image);
        laf.drawButtonBackground (g, button, Colour (0xFF3366CCu), false, false);
    }

    // The given colour has saturation (204 - 51) / 204 = 0.75, and 0.9 of it is 0.675. The drop of
    // 0.075 clears the margin of 0.05, which leaves room for rounding.
    EXPECT_LT (img.at (20, 10).getSaturation(), Colour (0xFF3366CCu).getSaturation() - 0.05f);
}

//==============================================================================
TEST (MyLookAndFeel, ButtonTextAreaHasAVerticalIndentOfAtMostFour)
{
    // The indent is taken off at the top and the bottom, so a height of 11 with an indent of 3
    // leaves 11 - 6 = 5. The width is passed through unchanged.
    struct Case { int w, h; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { 100, 10, { 0, 3, 100, 4 } },     // 0.3 x 10 = 3
        { 100, 12, { 0, 4, 100, 4 } },     // 3.6 rounds to 4
        { 100, 11, { 0, 3, 100, 5 } },     // 3.3 rounds to 3
        { 100, 40, { 0, 4, 100, 32 } },    // 12, capped at 4
        { 50,  0,  { 0, 0, 50, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MyLookAndFeel::getButtonTextArea (c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST (MyLookAndFeel, ButtonTextFontColourAndPlacement)
{
    MyLookAndFeel laf;
    // Top justification ties the glyph position to the upper edge of the text area, which makes
    // the indent measurable.
    laf.buttonTextJustification = juce::Justification::centredTop;

    juce::TextButton button ("Go");
    button.setSize (100, 40);
    button.setColour (juce::TextButton::textColourOffId, red);
    button.setColour (juce::TextButton::textColourOnId, green);

    // Records afresh on each call, so a change to the button or the look-and-feel between calls
    // shows up in the next result.
    const auto draw = [&]
    {
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawButtonText (g, button, false, false);
        return rec.glyphs();
    };

    auto glyphs = draw();
    ASSERT_EQ (glyphs.size(), 2u);
    // 40 x 0.6 = 24, the button's height times the default buttonFontScale.
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 24.0f);
    EXPECT_TRUE (glyphs[0].font.isBold());
    EXPECT_EQ (glyphs[0].colour, red);
    // Top-justified text starts at the 4 px indent.
    EXPECT_NEAR (glyphs[0].bounds.getY() - glyphs[0].font.getAscent(), 4.0f, 0.01f);
    // The font getter returns the plain style even while boldButtonText is set; the bold style
    // seen above is added when the text is drawn.
    EXPECT_FLOAT_EQ (laf.getTextButtonFont (button, 40).getHeight(), 24.0f);
    EXPECT_FALSE (laf.getTextButtonFont (button, 40).isBold());

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (draw()[0].colour, green);

    button.setEnabled (false);
    // The button is still toggled on, so the on colour stays and its alpha is halved, 0xFF to
    // 0x80.
    EXPECT_EQ (draw()[0].colour.getARGB(), 0x8000FF00u);

    laf.boldButtonText = false;
    // The public fields take effect at the next drawing without a setter: 40 x 0.5 = 20.
    laf.buttonFontScale = 0.5f;
    glyphs = draw();
    EXPECT_FALSE (glyphs[0].font.isBold());
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 20.0f);

    button.setSize (0, 40);
    // With no width there is no text area, and the method must cope with that by drawing nothing.
    EXPECT_TRUE (draw().empty());
}

TEST (MyLookAndFeel, LongButtonTextWrapsIntoTwoLinesSqueezedNoFurtherThanTheDefault)
{
    MyLookAndFeel laf;
    juce::TextButton button ("Save the current settings as a new preset in the folder");
    button.setSize (100, 40);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawButtonText (g, button, false, false);
    }

    const auto glyphs = rec.glyphs();
    ASSERT_FALSE (glyphs.empty());

    // The y values are rounded before they go into the set, so tiny differences between glyphs of
    // one line do not count as further lines.
    std::set<int> baselines;
    // Starts at the unsqueezed scale of 1, so the minimum also comes out right if no glyph was
    // squeezed.
    auto narrowest = 1.0f;

    for (const auto& glyph : glyphs)
    {
        baselines.insert (juce::roundToInt (glyph.bounds.getY()));
        narrowest = std::min (narrowest, glyph.font.getHorizontalScale());
        // The 40 px button loses 4 px at the top and bottom, which leaves 32, or 16 for each of
        // two lines. A single line would have the scaled height of 24.
        EXPECT_FLOAT_EQ (glyph.font.getHeight(), 16.0f) << "half the 32 px text area per line";
    }

    EXPECT_EQ (baselines.size(), 2u);
    EXPECT_NEAR (narrowest, juce::Font::getDefaultMinimumHorizontalScaleFactor(), 1.0e-4f)
        << "the last line is squeezed to the framework's minimum, then cut";
    // Spaces are left out of the count, so fewer glyphs than remaining characters means that the
    // end of the text was cut off.
    EXPECT_LT (glyphs.size(), (size_t) button.getButtonText().removeCharacters (" ").length());
}

//==============================================================================
TEST (MyLookAndFeel, ComboBoxShowsOnlyItsCentredFullSizeLabel)
{
    // Overrides the font getter with a value that the scaling would not give for this box, which
    // proves that positionComboBoxText() asks the virtual method.
    struct SmallFont : MyLookAndFeel
    {
        juce::Font getComboBoxFont (juce::ComboBox&) override { return juce::Font (9.0f); }
    };

    MyLookAndFeel laf;
    juce::ComboBox box;
    box.setSize (200, 100);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawComboBox (g, 200, 100, true, 170, 0, 30, 100, box);
    }
    // The box paints neither a background nor an arrow, even when drawn as pressed; the label is
    // left to show the text.
    EXPECT_TRUE (rec.ops.empty());

    // 100 x 0.6 = 60 exceeds the limit of 42; the height of 50 below gives 30 and stays under it.
    EXPECT_FLOAT_EQ (laf.getComboBoxFont (box).getHeight(), 42.0f);    // 60, capped
    box.setSize (200, 50);
    EXPECT_FLOAT_EQ (laf.getComboBoxFont (box).getHeight(), 30.0f);

    SmallFont derived;
    juce::Label label;
    // Starts from another justification, so that the centred one found below must have been set by
    // the call.
    label.setJustificationType (juce::Justification::topLeft);
    derived.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 0, 200, 50));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 9.0f);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
}

//==============================================================================
TEST (MyLookAndFeel, LabelDrawsBackgroundTextAndOutlineWithDisabledAlpha)
{
    MyLookAndFeel laf;
    juce::Label label ("l", "Text");
    label.setSize (100, 20);
    // The height of 30 is meant to be replaced while the bold style is kept: the expected font is
    // the label's own, resized.
    label.setFont (juce::Font (30.0f, juce::Font::bold));
    label.setColour (juce::Label::backgroundColourId, blue);
    label.setColour (juce::Label::textColourId, red);
    label.setColour (juce::Label::outlineColourId, green);

    // The same label is drawn in both states. Text and outline lose half their alpha when
    // disabled, but the background is expected in full blue both times.
    for (auto enabled : { true, false })
    {
        label.setEnabled (enabled);
        RecordingGraphics rec;
        {
            juce::Graphics g (rec);
            laf.drawLabel (g, label);
        }

        const auto alpha = enabled ? 0xFF : 0x80;
        const auto shapes = rec.shapes();
        const auto glyphs = rec.glyphs();

        ASSERT_FALSE (shapes.empty());
        EXPECT_EQ (shapes.front().colour, blue);
        // One glyph for each letter of "Text".
        ASSERT_EQ (glyphs.size(), 4u);
        EXPECT_EQ (glyphs[0].colour, red.withAlpha ((juce::uint8) alpha));
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 12.0f);    // 20 x 0.6, the label's own style
        EXPECT_TRUE (glyphs[0].font.isBold());

        // The outline: the last shapes, 1 px inside the label's edge.
        ASSERT_EQ (shapes.size(), 5u);
        // Five shapes are one background and four outline edges. The edges are united into one
        // rectangle, which must match the label's full bounds.
        juce::Rectangle<float> outline;

        for (size_t i = 1; i < shapes.size(); ++i)
        {
            EXPECT_EQ (shapes[i].colour, green.withAlpha ((juce::uint8) alpha));
            outline = outline.isEmpty() ? shapes[i].bounds : outline.getUnion (shapes[i].bounds);
        }

        EXPECT_TRUE (sameRect (outline, { 0, 0, 100, 20 }));
    }
}

TEST (MyLookAndFeel, LabelBeingEditedDrawsOnlyBackgroundAndFullOutline)
{
    MyLookAndFeel laf;
    juce::Label label ("l", "Text");
    label.setSize (100, 20);
    label.setEditable (true);
    label.setColour (juce::Label::backgroundColourId, blue);
    // A translucent outline colour shows that it is used exactly as set during editing; a further
    // reduction would change the 0x80.
    label.setColour (juce::Label::outlineColourId, green.withAlpha ((juce::uint8) 0x80));
    label.showEditor();
    // Fatal, because without an open editor the drawing below would take the ordinary path and the
    // later failures would mislead.
    ASSERT_TRUE (label.isBeingEdited());

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawLabel (g, label);
    }

    // While the editor is open it shows the text itself, so drawing the label's text as well would
    // double it.
    EXPECT_TRUE (rec.glyphs().empty());
    const auto shapes = rec.shapes();
    ASSERT_EQ (shapes.size(), 5u);
    EXPECT_EQ (shapes[0].colour, blue);

    for (size_t i = 1; i < shapes.size(); ++i)
        EXPECT_EQ (shapes[i].colour.getARGB(), 0x8000FF00u);
}

//==============================================================================
struct IdealSizeCase
{
    const char* name;
    bool separator;
    // The height asked for by the caller; 0 means that none was given, and the minimum row height
    // of 15 results.
    int standardHeight;
    float scale;
    int expectedHeight;
    float fontHeight;      // of the measured text; 0 for a separator
};

class MyLookAndFeelPopupSize : public ::testing::TestWithParam<IdealSizeCase> {};

TEST_P (MyLookAndFeelPopupSize, IdealItemSize)
{
    const auto& c = GetParam();
    MyLookAndFeel laf;
    laf.popupItemHeightScale = c.scale;

    const juce::String text ("Preset name");
    // Both outputs start at an impossible value, so a method that leaves one of them unset fails
    // the test.
    int w = -1, h = -1;
    laf.getIdealPopupMenuItemSize (text, c.separator, c.standardHeight, w, h);

    EXPECT_EQ (h, c.expectedHeight);

    if (c.separator)
        EXPECT_EQ (w, 50);
    else
        EXPECT_EQ (w, juce::Font (c.fontHeight).getStringWidth (text) + 2 * c.expectedHeight);
}

// Heights are multiplied by the scale and truncated, with a minimum of 15: 20 x 1.3 = 26. A
// separator takes half the item's height in whole pixels, so 15 gives 7 and 26 gives 13. The font
// is the row height / 1.3 but at most 17: 15 / 1.3 is about 11.5, while 26 / 1.3 = 20 is cut to
// 17.
INSTANTIATE_TEST_SUITE_P (Items, MyLookAndFeelPopupSize, ::testing::Values (
    IdealSizeCase { "noStandardHeight",          false, 0,  1.3f, 15, 15.0f / 1.3f },
    IdealSizeCase { "noStandardHeightSeparator", true,  0,  1.3f, 7,  0.0f },
    IdealSizeCase { "standardTwenty",            false, 20, 1.3f, 26, 17.0f },
    IdealSizeCase { "standardTwentySeparator",   true,  20, 1.3f, 13, 0.0f },
    IdealSizeCase { "productBelowMinimum",       false, 11, 1.3f, 15, 15.0f / 1.3f },   // 14.3
    IdealSizeCase { "productTruncated",          false, 23, 1.3f, 29, 17.0f },          // 29.9
    IdealSizeCase { "ownScale",                  false, 20, 2.0f, 40, 17.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeel, PopupFontItemHeightAndSeparatorLine)
{
    EXPECT_EQ (MyLookAndFeel::getPopupItemHeight (0, 1.3f), 15);
    EXPECT_EQ (MyLookAndFeel::getPopupItemHeight (20, 1.3f), 26);
    EXPECT_EQ (MyLookAndFeel::getPopupItemHeight (23, 1.3f), 29);
    // 20 x 0.5 = 10 falls below the minimum and is raised to 15, so a small scale cannot make the
    // rows unusably low.
    EXPECT_EQ (MyLookAndFeel::getPopupItemHeight (20, 0.5f), 15);

    MyLookAndFeel laf;
    EXPECT_FLOAT_EQ (laf.getPopupMenuFont().getHeight(), 17.0f);
    EXPECT_FALSE (laf.getPopupMenuFont().isBold());

    EXPECT_EQ (MyLookAndFeel::getPopupSeparatorLine ({ 0, 0, 100, 7 }), juce::Rectangle<int> (5, 3, 90, 1));
    // Inset by 5 at both ends and placed at half the height, truncated: y = 20 + 13 / 2 = 26 and
    // the width is 100 - 10 = 90.
    EXPECT_EQ (MyLookAndFeel::getPopupSeparatorLine ({ 10, 20, 100, 13 }), juce::Rectangle<int> (15, 26, 90, 1));
    // An area narrower than the two insets gives width 0, not -2, and one without height gives a
    // line without height.
    EXPECT_EQ (MyLookAndFeel::getPopupSeparatorLine ({ 0, 0, 8, 0 }), juce::Rectangle<int> (5, 0, 0, 0));

    laf.setColour (juce::PopupMenu::textColourId, green);
    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        // The other flags are switched on together with the separator flag: the separator must
        // win, and neither text, tick nor arrow may appear.
        laf.drawPopupMenuItem (g, { 0, 0, 100, 7 }, true, true, true, true, true, "x", "y", nullptr, nullptr);
    }

    ASSERT_EQ (rec.ops.size(), 1u);
    EXPECT_TRUE (sameRect (rec.ops[0].bounds, { 5, 3, 90, 1 }));
    // 0x4C is the menu's text colour at an alpha of 0.3.
    EXPECT_EQ (rec.ops[0].colour.getARGB(), 0x4C00FF00u);
}

//==============================================================================
struct PopupItemCase
{
    const char* name;
    // The three flags are varied together because they interact: highlighting an inactive item has
    // no effect, and a tick tints the row unless it is highlighted.
    bool active, highlighted, ticked;
    juce::uint32 rowFill;       // 0: no row fill
    juce::uint32 textColour;
    // Whether the round tick mark is expected; it shares the colour of the text.
    bool dot;
};

class MyLookAndFeelPopupItem : public ::testing::TestWithParam<PopupItemCase> {};

TEST_P (MyLookAndFeelPopupItem, RowTintTextColourAndDot)
{
    const auto& c = GetParam();
    MyLookAndFeel laf;
    laf.setColour (juce::PopupMenu::textColourId, green);
    laf.setColour (juce::PopupMenu::highlightedBackgroundColourId, Colour (0x80FF0000u));
    laf.setColour (juce::PopupMenu::highlightedTextColourId, blue);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        // The flag before the text is the sub-menu flag. It is off here, so a recorded path can
        // come only from the tick mark.
        laf.drawPopupMenuItem (g, { 0, 0, 200, 26 }, false, c.active, c.highlighted, c.ticked, false,
                               "Item", {}, nullptr, nullptr);
    }

    const auto rects = rec.ofKind (RecordingGraphics::Kind::rect);
    const auto paths = rec.ofKind (RecordingGraphics::Kind::path);
    const auto glyphs = rec.glyphs();

    if (c.rowFill != 0)
    {
        // Exactly one fill: a row that is both ticked and highlighted must not be tinted twice.
        ASSERT_EQ (rects.size(), 1u);
        EXPECT_EQ (rects[0].colour.getARGB(), c.rowFill);
        // The row is drawn 1 px inside its area: 200 x 26 becomes 198 x 24, starting at (1, 1).
        EXPECT_TRUE (sameRect (rects[0].bounds, { 1, 1, 198, 24 }));
    }
    else
    {
        EXPECT_TRUE (rects.empty());
    }

    ASSERT_EQ (glyphs.size(), 4u);
    EXPECT_EQ (glyphs[0].colour.getARGB(), c.textColour);
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 17.0f);    // 24 / 1.3 leaves room for 17
    // The column starts at 6 and is 18 wide, so the text may begin at 24 at the earliest. It stays
    // there for rows without a mark, which keeps the texts aligned.
    EXPECT_GE (glyphs[0].bounds.getX(), 24.0f);             // after the 18 px icon column

    if (c.dot)
    {
        // A circle in the icon column (6, 1, 18, 24) narrowed by a quarter each side.
        ASSERT_EQ (paths.size(), 1u);
        EXPECT_EQ (paths[0].colour.getARGB(), c.textColour);
        // Taking 4.5 off each side of the 18 px column leaves a 9 px circle from x = 10.5. The
        // column's vertical centre is 1 + 12 = 13, so the circle starts at 13 - 4.5 = 8.5.
        EXPECT_TRUE (sameRect (paths[0].bounds, { 10.5f, 8.5f, 9.0f, 9.0f }, 0.05f));
    }
    else
    {
        EXPECT_TRUE (paths.empty());
    }
}

// The tick tint is the highlight colour with its alpha reduced to about 0.4, 0x80 to 0x33.
// Inactive items draw their text at half alpha, and the tick mark follows, as "tickedInactive"
// shows.
INSTANTIATE_TEST_SUITE_P (States, MyLookAndFeelPopupItem, ::testing::Values (
    PopupItemCase { "plain",                   true,  false, false, 0,           0xFF00FF00u, false },
    PopupItemCase { "highlighted",             true,  true,  false, 0x80FF0000u, 0xFF0000FFu, false },
    PopupItemCase { "highlightedInactive",     false, true,  false, 0,           0x8000FF00u, false },
    PopupItemCase { "tickedInactive",          false, false, true,  0x33FF0000u, 0x8000FF00u, true },
    PopupItemCase { "tickedActive",            true,  false, true,  0x33FF0000u, 0xFF00FF00u, true },
    PopupItemCase { "tickedAndHighlighted",    true,  true,  true,  0x80FF0000u, 0xFF0000FFu, true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeel, PopupItemIconIsItsFaintOutlineAndTextKeepsThePlainColour)
{
    MyLookAndFeel laf;
    laf.setColour (juce::PopupMenu::textColourId, green);
    laf.setColour (juce::PopupMenu::highlightedBackgroundColourId, Colour (0x80FF0000u));
    laf.setColour (juce::PopupMenu::highlightedTextColourId, blue);

    // The icon has no colour of its own set here, so the colours found below come from the
    // look-and-feel.
    juce::DrawablePath icon;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 50.0f, 50.0f);
    icon.setPath (square);

    // A tick on an item with an icon adds no dot: there is still one path, and the icon is drawn
    // at full strength instead of faintly.
    for (auto ticked : { false, true })
    {
        RecordingGraphics rec;
        {
            juce::Graphics g (rec);
            laf.drawPopupMenuItem (g, { 0, 0, 200, 26 }, false, true, true, ticked, false,
                                   "Item", {}, &icon, nullptr);
        }

        const auto paths = rec.ofKind (RecordingGraphics::Kind::path);
        // The column loses 18 / 9 = 2 on each side, which leaves (8, 3, 14, 20). The square is
        // scaled to 14 x 14 and centred in the height, so its y is 3 + (20 - 14) / 2 = 6.
        ASSERT_EQ (paths.size(), 1u);
        EXPECT_EQ (paths[0].colour.getARGB(), ticked ? 0xFF00FF00u : 0x4C00FF00u);   // 0.3 x 255, rounded
        // Icon column (6, 1, 18, 24) less a ninth of its width each side, the square centred.
        EXPECT_TRUE (sameRect (paths[0].bounds, { 8.0f, 6.0f, 14.0f, 14.0f }, 0.05f));

        const auto glyphs = rec.glyphs();
        ASSERT_FALSE (glyphs.empty());
        // The item is highlighted and blue is the highlighted text colour, yet the text stays
        // green: an item with an icon keeps the plain colour.
        EXPECT_EQ (glyphs[0].colour, green);
    }

    // A given text colour replaces the menu's.
    const Colour own (0xFF123456u);
    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawPopupMenuItem (g, { 0, 0, 200, 26 }, false, true, false, false, false, "Item", {}, &icon, &own);
    }
    // The given colour passes through the same fading as the menu's: the icon gets 0.3 of its
    // alpha, and the text below gets it in full.
    EXPECT_EQ (rec.ofKind (RecordingGraphics::Kind::path)[0].colour, own.withMultipliedAlpha (0.3f));
    EXPECT_EQ (rec.glyphs()[0].colour, own);
}

TEST (MyLookAndFeel, PopupItemFontShrinksWithTheRowAndShortcutAndArrowFollow)
{
    MyLookAndFeel laf;
    laf.setColour (juce::PopupMenu::textColourId, green);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        // A row of 15 is the lowest that getPopupItemHeight() returns, so this is the smallest
        // font a menu gets by that route.
        laf.drawPopupMenuItem (g, { 0, 0, 200, 15 }, false, true, false, false, true,
                               "Ab", "K", nullptr, nullptr);
    }

    const auto glyphs = rec.glyphs();
    // Two glyphs for "Ab" followed by one for the shortcut "K", which is why the shortcut is read
    // at index 2.
    ASSERT_EQ (glyphs.size(), 3u);
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 10.0f);          // 13 / 1.3
    // Derived from the shrunken item font, 10 x 0.75 = 7.5, so the shortcut gets smaller together
    // with the text.
    EXPECT_FLOAT_EQ (glyphs[2].font.getHeight(), 7.5f);           // shortcut at 0.75
    EXPECT_FLOAT_EQ (glyphs[2].font.getHorizontalScale(), 0.95f);

    // The sub-menu arrow sits at the right end of the row, in the text colour.
    const auto paths = rec.ofKind (RecordingGraphics::Kind::path);
    ASSERT_EQ (paths.size(), 1u);
    EXPECT_EQ (paths[0].colour, green);
    EXPECT_GT (paths[0].bounds.getX(), 180.0f);
    // At least 5 px of the 200 px row remain free to the right of the arrow.
    EXPECT_LE (paths[0].bounds.getRight(), 195.0f);
    // The shortcut has to begin to the left of the arrow when a row shows both.
    EXPECT_LT (glyphs[2].bounds.getX(), paths[0].bounds.getX());
}

TEST (MyLookAndFeel, PopupSectionHeaderIsBoldSixteenIndentedTwelve)
{
    MyLookAndFeel laf;
    laf.setColour (juce::PopupMenu::headerTextColourId, red);

    RecordingGraphics rec;
    {
        juce::Graphics g (rec);
        laf.drawPopupMenuSectionHeader (g, { 0, 0, 200, 20 }, "Factory");
    }

    const auto glyphs = rec.glyphs();
    // One glyph for each letter of "Factory", so the title is drawn in full and not shortened.
    ASSERT_EQ (glyphs.size(), 7u);
    EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 16.0f);
    EXPECT_TRUE (glyphs[0].font.isBold());
    EXPECT_EQ (glyphs[0].colour, red);
    EXPECT_NEAR (glyphs[0].bounds.getX(), 12.0f, 0.01f);
}

//==============================================================================
TEST (MyLookAndFeel, RotaryArcGeometryForLargeAndSmallKnobs)
{
    const auto large = MyLookAndFeel::getRotaryArcs (0, 0, 200, 200, 0.25f, -2.0f, 2.0f);
    EXPECT_TRUE (large.large);
    // Half the smaller side less 1 px: 200 / 2 - 1 = 99.
    EXPECT_FLOAT_EQ (large.radius, 99.0f);
    EXPECT_FLOAT_EQ (large.centre.x, 100.0f);
    EXPECT_FLOAT_EQ (large.centre.y, 100.0f);
    // The radii name the middle of a stroke. A 4 px ring centred on 97 covers 95 to 99 and so ends
    // exactly at the knob's radius.
    EXPECT_FLOAT_EQ (large.outlineRadius, 97.0f);
    EXPECT_FLOAT_EQ (large.outlineWidth, 4.0f);
    EXPECT_FLOAT_EQ (large.outlineStart, -2.0f);
    EXPECT_FLOAT_EQ (large.outlineEnd, 2.0f);
    // A 24 px band centred on 77 covers 65 to 89, which leaves a 6 px gap to the ring.
    EXPECT_FLOAT_EQ (large.valueRadius, 77.0f);
    EXPECT_FLOAT_EQ (large.valueWidth, 24.0f);
    EXPECT_FLOAT_EQ (large.valueStart, -2.0f);
    // A quarter of the sweep from -2 to 2: -2 + 0.25 x 4 = -1.
    EXPECT_FLOAT_EQ (large.valueEnd, -1.0f);

    const auto small = MyLookAndFeel::getRotaryArcs (0, 0, 40, 40, 0.25f, -2.0f, 2.0f);
    EXPECT_FALSE (small.large);
    EXPECT_FLOAT_EQ (small.radius, 19.0f);
    // In the small style the ring and the value share one radius: 19 - 0.8 / 2 = 18.6. That is why
    // the ring starts where the value ends, while the large style draws it over the whole range.
    EXPECT_FLOAT_EQ (small.outlineRadius, 18.6f);     // lineW = min (9.5, 0.8)
    EXPECT_FLOAT_EQ (small.outlineWidth, 2.0f);
    EXPECT_FLOAT_EQ (small.outlineStart, -1.0f);      // only the part not yet covered
    EXPECT_FLOAT_EQ (small.outlineEnd, 2.0f);
    EXPECT_FLOAT_EQ (small.valueRadius, 18.6f);
    // 0.35 of the radius: 19 x 0.35 = 6.65, much wider than the 2 px remainder.
    EXPECT_FLOAT_EQ (small.valueWidth, 6.65f);

    // The border between the styles: r = 25 is small, r = 25.5 large.
    EXPECT_FALSE (MyLookAndFeel::getRotaryArcs (10, 20, 52, 52, 0.0f, 0.0f, 1.0f).large);
    // Half of 53 less 1 is 25.5, the first whole size above the limit; 52 gives exactly 25, which
    // still counts as small.
    EXPECT_TRUE (MyLookAndFeel::getRotaryArcs (10, 20, 53, 53, 0.0f, 0.0f, 1.0f).large);

    // A wide area: the knob is centred in it, sized by its height.
    const auto wide = MyLookAndFeel::getRotaryArcs (10, 20, 300, 100, 0.0f, 0.0f, 1.0f);
    // 10 + 300 / 2 = 160; the offset of the area has to be added, not just half its size.
    EXPECT_FLOAT_EQ (wide.centre.x, 160.0f);
    EXPECT_FLOAT_EQ (wide.centre.y, 70.0f);
    EXPECT_FLOAT_EQ (wide.radius, 49.0f);
}

struct RotaryPixelCase
{
    const char* name;
    // The side of the square image, which the knob fills completely.
    int size;
    // The value as a share of the sweep, from 0 at its start to 1 at its end.
    float pos;
    // probes: radius, angle, expected colour (0 = untouched)
    struct Probe { float radius, angle; juce::uint32 colour; };
    std::vector<Probe> probes;
};

class MyLookAndFeelRotaryPixels : public ::testing::TestWithParam<RotaryPixelCase> {};

TEST_P (MyLookAndFeelRotaryPixels, RingAndValueBandWhereTheyBelong)
{
    const auto& c = GetParam();
    MyLookAndFeel laf;
    juce::Slider slider;
    // The fill colour gets a value of its own even though it is not expected in the picture; the
    // last check relies on that.
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, red);
    slider.setColour (juce::Slider::trackColourId, green);
    slider.setColour (juce::Slider::rotarySliderFillColourId, blue);

    OffscreenImage img (c.size, c.size);
    {
        juce::Graphics g (img.image);
        // The sweep is symmetric around twelve o'clock: a position of 0.5 ends the value arc at
        // angle 0, so the left half is covered and the right half is not.
        laf.drawRotarySlider (g, 0, 0, c.size, c.size, c.pos, -2.5f, 2.5f, slider);
    }

    const juce::Point<float> centre ((float) c.size / 2.0f, (float) c.size / 2.0f);

    for (const auto& p : c.probes)
    {
        const auto at = polar (centre, p.radius, p.angle);
        // The tolerance is wide enough for the blending of antialiased edges but far too small to
        // confuse two of the colours.
        EXPECT_TRUE (near (img.at (at.x, at.y), Colour (p.colour), 8))
            << "radius " << p.radius << " angle " << p.angle;
    }

    EXPECT_EQ (img.count ([] (Colour col) { return col.getBlue() > 0x40; }), 0);   // the fill colour is not used
}

// The probes at -2.9 and 2.9 lie beyond the sweep's ends at -2.5 and 2.5, in the gap at the
// bottom, where nothing may be drawn. In the small case the value stroke reaches inwards to 15.3,
// so radius 16.5 is coloured on the left but empty on the right, where the thin remainder starts
// at 17.6.
INSTANTIATE_TEST_SUITE_P (Knobs, MyLookAndFeelRotaryPixels, ::testing::Values (
    // Probes at nine and three o'clock (the value reaches twelve), where pixels line up with radii.
    RotaryPixelCase { "large", 200, 0.5f, {
        { 97.0f, -halfPi, 0xFFFF0000u }, { 97.0f, halfPi, 0xFFFF0000u },      // the range ring, 95..99
        { 92.0f, -halfPi, 0 },                                                 // between ring and band
        { 77.0f, -halfPi, 0xFF00FF00u }, { 67.0f, -halfPi, 0xFF00FF00u },      // the value band, 65..89
        { 87.0f, -halfPi, 0xFF00FF00u },
        { 62.0f, -halfPi, 0 }, { 77.0f, halfPi, 0 }, { 77.0f, -2.9f, 0 }, { 97.0f, 2.9f, 0 } } },
    RotaryPixelCase { "small", 40, 0.5f, {
        { 18.6f, -halfPi, 0xFF00FF00u }, { 16.5f, -halfPi, 0xFF00FF00u },      // value, 15.3..21.9
        { 18.6f, halfPi, 0xFFFF0000u }, { 16.5f, halfPi, 0 },                   // remainder, 17.6..19.6
        { 12.0f, -halfPi, 0 } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeel, RotaryEndPositionsLeaveOneArcEmpty)
{
    MyLookAndFeel laf;
    juce::Slider slider;
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, red);
    slider.setColour (juce::Slider::trackColourId, green);

    // Compares colours with their alpha removed, so antialiased edge pixels count too and even a
    // hairline of the wrong arc would be found.
    const auto countOf = [&] (int size, float pos, Colour colour)
    {
        OffscreenImage img (size, size);
        juce::Graphics g (img.image);
        laf.drawRotarySlider (g, 0, 0, size, size, pos, -2.5f, 2.5f, slider);
        return img.count ([colour] (Colour col) { return col.getAlpha() > 0 && col.withAlpha (1.0f) == colour; });
    };

    // At position 0 the value arc has no length, but the large style still draws its complete
    // ring.
    EXPECT_EQ (countOf (200, 0.0f, green), 0);
    EXPECT_GT (countOf (200, 0.0f, red), 0);
    // At position 1 the small style's remainder has no length, and the value arc covers the whole
    // sweep.
    EXPECT_EQ (countOf (40, 1.0f, red), 0);
    EXPECT_GT (countOf (40, 1.0f, green), 0);
}

//==============================================================================
struct LayoutCase
{
    const char* name;
    int w, h;
    juce::Slider::TextEntryBoxPosition position;
    // The size asked for; the layout may reduce it to leave room for the slider.
    int boxW, boxH;
    juce::Slider::SliderStyle style;
    juce::Rectangle<int> textBox, slider;
};

class MyLookAndFeelSliderLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (MyLookAndFeelSliderLayout, BoundsOfSliderAndTextBox)
{
    const auto& c = GetParam();
    // The last argument is the thumb radius. It is fixed at 6, so the numbers do not depend on the
    // framework's own choice.
    const auto layout = MyLookAndFeel::computeSliderLayout (c.w, c.h, c.position, c.boxW, c.boxH, c.style, 6);
    EXPECT_EQ (layout.textBoxBounds, c.textBox);
    EXPECT_EQ (layout.sliderBounds, c.slider);
}

// A box beside the slider leaves it 15 px: min (90, 100 - 15) = 85. A linear slider is inset by
// the thumb radius at both ends, so "rightBox" gives 50 - 12 = 38; rotary styles and buttons are
// not inset. "aboveBoxLeavesFifteen" reduces the box to 40 - 15 = 25, then starts the slider at 25
// + 6 = 31 with 15 - 12 = 3 left. Bars give the box the whole area and shrink by 1 px. In
// "tooNarrowForABox" 10 - 15 is negative, so the box has width 0.
INSTANTIATE_TEST_SUITE_P (Layouts, MyLookAndFeelSliderLayout, ::testing::Values (
    LayoutCase { "leftBoxLeavesFifteen", 100, 40, juce::Slider::TextBoxLeft, 90, 20, juce::Slider::RotaryHorizontalVerticalDrag,
                 { 0, 10, 85, 20 }, { 85, 0, 15, 40 } },
    LayoutCase { "rightBox", 100, 40, juce::Slider::TextBoxRight, 50, 20, juce::Slider::LinearHorizontal,
                 { 50, 10, 50, 20 }, { 6, 0, 38, 40 } },
    LayoutCase { "aboveBoxLeavesFifteen", 100, 40, juce::Slider::TextBoxAbove, 60, 30, juce::Slider::LinearVertical,
                 { 20, 0, 60, 25 }, { 0, 31, 100, 3 } },
    LayoutCase { "belowBox", 101, 40, juce::Slider::TextBoxBelow, 60, 20, juce::Slider::Rotary,
                 { 20, 20, 60, 20 }, { 0, 0, 101, 20 } },
    LayoutCase { "noBox", 100, 40, juce::Slider::NoTextBox, 60, 20, juce::Slider::TwoValueHorizontal,
                 { 0, 0, 0, 0 }, { 6, 0, 88, 40 } },
    LayoutCase { "bar", 100, 40, juce::Slider::TextBoxLeft, 60, 20, juce::Slider::LinearBar,
                 { 0, 0, 100, 40 }, { 1, 1, 98, 38 } },
    LayoutCase { "barWithoutBox", 100, 40, juce::Slider::NoTextBox, 60, 20, juce::Slider::LinearBarVertical,
                 { 0, 0, 0, 0 }, { 1, 1, 98, 38 } },
    LayoutCase { "oddCentring", 100, 41, juce::Slider::TextBoxRight, 20, 20, juce::Slider::IncDecButtons,
                 { 80, 10, 20, 20 }, { 0, 0, 80, 41 } },
    LayoutCase { "tooNarrowForABox", 10, 40, juce::Slider::TextBoxLeft, 90, 20, juce::Slider::Rotary,
                 { 0, 10, 0, 20 }, { 0, 0, 10, 40 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyLookAndFeel, SliderLayoutAsksForTheThumbRadiusVirtually)
{
    // A radius that differs from the 6 used in the table, so the inset below can come only from
    // this override.
    struct SevenPixelThumb : MyLookAndFeel
    {
        int getSliderThumbRadius (juce::Slider&) override { return 7; }
    };

    SevenPixelThumb laf;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 90, 20);
    slider.setSize (120, 20);

    const auto layout = laf.getSliderLayout (slider);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 0, 90, 20));
    // The box takes 90 of 120 px. The slider starts at 90 + 7 = 97, and the remaining 30 px lose 7
    // at both ends, which leaves 16.
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (97, 0, 16, 20));
}

TEST (MyLookAndFeel, SliderTextBoxTakesFieldsAndTextBoxHeight)
{
    MyLookAndFeel laf;
    laf.sliderTextBoxJustification = juce::Justification::centredRight;
    // The height of 5 is a decoy: typeface and style are taken from the field, but the height must
    // come from the text box.
    laf.sliderTextBoxFont = juce::Font (juce::Font::getDefaultMonospacedFontName(), 5.0f, juce::Font::italic);

    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 22);
    slider.setColour (juce::Slider::textBoxTextColourId, red);

    // The method returns a raw pointer that the caller owns, so it is wrapped at once and released
    // even if a check fails.
    std::unique_ptr<juce::Label> label (laf.createSliderTextBox (slider));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centredRight));
    EXPECT_EQ (label->getFont().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    EXPECT_TRUE (label->getFont().isItalic());
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 22.0f);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), red);    // the framework's text-box colours
}

//==============================================================================
TEST (MyLookAndFeel, TooltipBoundsFillTheBandWhateverTheTipAndMouse)
{
    MyLookAndFeel laf;
    // The height comes from this field alone, not from the length of the tip, and it starts at 0,
    // so it has to be set first.
    laf.tooltipHeight = 40;

    // The width is the parent's less 40, 800 - 40 = 760, starting at 10, and the band is centred
    // vertically: (60 - 40) / 2 = 10.
    EXPECT_EQ (laf.getTooltipBounds ("tip", { 500, 500 }, { 0, 0, 800, 60 }), juce::Rectangle<int> (10, 10, 760, 40));
    EXPECT_EQ (laf.getTooltipBounds ("a much longer tip text", { -3, 7 }, { 100, 200, 800, 61 }),
               juce::Rectangle<int> (10, 10, 760, 40));   // 10.5 truncated; the parent's x and y unused

    // A band taller than its parent is not clamped and starts above it: (30 - 41) / 2 = -5.5,
    // truncated towards zero to -5.
    EXPECT_EQ (MyLookAndFeel::getTooltipBand ({ 0, 0, 300, 30 }, 41), juce::Rectangle<int> (10, -5, 260, 41));
    EXPECT_EQ (MyLookAndFeel::getTooltipBand ({ 0, 0, 1920, 44 }, 44), juce::Rectangle<int> (10, 0, 1880, 44));
}

TEST (MyLookAndFeel, TooltipIsLeftAlignedTextOnly)
{
    MyLookAndFeel laf;
    laf.setColour (juce::TooltipWindow::textColourId, green);

    struct Case { int h; float fontHeight; };

    // The font is 0.6 of the height in whole pixels: 47 x 0.6 = 28.2 gives 28.
    for (const auto& c : { Case { 40, 24.0f }, Case { 47, 28.0f }, Case { 60, 36.0f } })
    {
        RecordingGraphics rec;
        {
            juce::Graphics g (rec);
            laf.drawTooltip (g, "Tip", 760, c.h);
        }

        // Neither a background nor a border is drawn, so whatever lies behind the tooltip stays
        // visible.
        EXPECT_TRUE (rec.shapes().empty());
        const auto glyphs = rec.glyphs();
        ASSERT_EQ (glyphs.size(), 3u);
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), c.fontHeight);
        EXPECT_EQ (glyphs[0].colour, green);
        EXPECT_NEAR (glyphs[0].bounds.getX(), 0.0f, 0.01f);
        // Justification::left carries no vertical flag, which the framework's drawText centres.
        EXPECT_NEAR (glyphs[0].bounds.getY(),
                     ((float) c.h - glyphs[0].font.getHeight()) / 2.0f + glyphs[0].font.getAscent(), 0.01f);
    }
}

//==============================================================================
TEST (MyLookAndFeel, CornerResizerTriangleAndEdgeLines)
{
    MyLookAndFeel laf;
    // Starts out transparent, so an alpha of 0 in the checks below marks a pixel that was not
    // drawn.
    OffscreenImage img (16, 16);
    {
        juce::Graphics g (img.image);
        laf.drawCornerResizer (g, 16, 16, true, true);
    }

    const Colour grey (0xFF808080u), lightgrey (0xFFD3D3D3u);
    // The filled half is the lower right one: its long side runs from (13, 3) to (3, 13). (11, 11)
    // and (12, 5) lie inside, (5, 5) lies on the empty side and (2, 12) is left of the triangle.
    EXPECT_TRUE (near (img.at (11, 11), grey));
    EXPECT_TRUE (near (img.at (12, 5), grey));
    EXPECT_EQ (img.at (5, 5).getAlpha(), 0);
    EXPECT_EQ (img.at (2, 12).getAlpha(), 0);
    EXPECT_TRUE (near (img.at (8, 15), lightgrey, 3));
    // Rows 14 and 15 both carry the line colour, so the bottom line is 2 px thick. It also reaches
    // the left corner, which the triangle does not.
    EXPECT_TRUE (near (img.at (8, 14), lightgrey, 3));
    EXPECT_TRUE (near (img.at (15, 8), lightgrey, 3));
    EXPECT_TRUE (near (img.at (0, 15), lightgrey, 3));
    EXPECT_TRUE (near (img.at (8, 12), grey));

    const auto triangle = MyLookAndFeel::createResizerTriangle (16, 16);
    EXPECT_TRUE (sameRect (triangle.getBounds(), { 3, 3, 10, 10 }));
    // Two points just inside the bounds at the top tell the orientation: the right one is covered,
    // the left one is not.
    EXPECT_TRUE (triangle.contains (12.9f, 3.2f));
    EXPECT_FALSE (triangle.contains (3.2f, 3.2f));
}

//==============================================================================
TEST (MyLookAndFeel, SpinnerArcGrowsThenItsTailCatchesUp)
{
    // One turn takes 3600 ms, so the base angle is ms / 10 degrees and n is its share of 360. At
    // 1200 ms the base is 120, and the end lies 22.5 + 105 = 127.5 further on. Up to n = 1/2 the
    // end runs ahead; after that the start catches up.
    struct Case { juce::uint32 ms; float start, end; };
    const Case cases[] = {
        { 0,     0.0f,   22.5f },
        { 1200,  120.0f, 247.5f },     // n = 1/3: 22.5 + 315 x (4n - 1)
        { 2700,  427.5f, 607.5f },     // n = 3/4: end 22.5 + 315 on, start behind by 315 x (1 - (2n - 1))
        { 1800,  180.0f, 517.5f },     // n = 1/2
        { 3600,  0.0f,   22.5f },      // wraps after 360 degrees
        { 3609,  0.0f,   22.5f },      // whole tens of milliseconds only
    };

    for (const auto& c : cases)
    {
        const auto arc = MyLookAndFeel::getSpinnerArc (c.ms);
        // The end may exceed 360 degrees, as in 607.5 at 2700 ms, so that it stays behind no start
        // and the arc keeps its direction.
        EXPECT_NEAR (arc.startDegrees, c.start, 1.0e-3f) << c.ms;
        EXPECT_NEAR (arc.endDegrees, c.end, 1.0e-3f) << c.ms;
    }

    // The extra rotation at a quarter of the period: n = 0.25 times 2.25 pi.
    EXPECT_NEAR (MyLookAndFeel::getSpinnerArc (900).rotation, 0.25f * juce::MathConstants<float>::pi * 2.25f, 1.0e-5f);
}

TEST (MyLookAndFeel, ProgressStripesAreSpacedByTwiceTheHeight)
{
    // Each stripe is a closed shape of its own, so counting the starts of sub-paths counts the
    // stripes.
    const auto countSubPaths = [] (const juce::Path& p)
    {
        int n = 0;

        for (juce::Path::Iterator it (p); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                ++n;

        return n;
    };

    // 150 ms: moved by 10 px.
    const auto stripes = MyLookAndFeel::createProgressStripes (100, 30, 150);
    EXPECT_EQ (countSubPaths (stripes), 3);            // x = -10, 50, 110 (< 100 + 60)
    // Each stripe is 30 wide at the top and leans 30 to the left at the bottom. The first
    // therefore reaches -10 - 30 = -40 and the last 110 + 30 = 140, a width of 180. The overhang
    // at both ends keeps the slanted corners filled.
    EXPECT_TRUE (sameRect (stripes.getBounds(), { -40, 0, 180, 30 }));
    EXPECT_TRUE (stripes.contains (5.0f, 1.0f));
    // Near the top the first stripe spans about -10 to 20 and the next begins at 50, so 30 falls
    // in the gap and 55 in the second stripe.
    EXPECT_FALSE (stripes.contains (30.0f, 1.0f));
    EXPECT_TRUE (stripes.contains (55.0f, 1.0f));

    // A full stripe period (60 px = 900 ms) later the stripes are back in place.
    EXPECT_EQ (MyLookAndFeel::createProgressStripes (100, 30, 0).toString(),
               MyLookAndFeel::createProgressStripes (100, 30, 900).toString());

    // With no height the spacing of twice the height would be 0 and could not advance across the
    // width, so the result has to be an empty path.
    EXPECT_TRUE (MyLookAndFeel::createProgressStripes (100, 0, 150).isEmpty());
}

TEST (MyLookAndFeel, ProgressBarShapeChoosesSpinnerOrBar)
{
    MyLookAndFeel laf;
    // The bar refers to this variable instead of copying it, so the variable is declared first and
    // outlives the bar. The drawn share comes from the argument passed to the drawing method.
    double value = 0.5;
    juce::ProgressBar bar (value);
    bar.setColour (juce::ProgressBar::backgroundColourId, blue);
    bar.setColour (juce::ProgressBar::foregroundColourId, red);

    // Sets the bar's size along with the passed width and height, so that both describe the same
    // shape.
    const auto record = [&] (int w, int h, double progress)
    {
        bar.setSize (w, h);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawProgressBar (g, bar, w, h, progress, {});
        return rec;
    };

    // Square: the spinner, whatever the progress: two stroked arcs, no rectangles.
    const auto spinner = record (30, 30, 0.5);
    // The background arc comes first and the moving foreground arc is drawn over it. The count
    // also rules out a separate fill behind them.
    ASSERT_EQ (spinner.ops.size(), 2u);
    EXPECT_EQ (spinner.ops[0].kind, RecordingGraphics::Kind::path);
    EXPECT_EQ (spinner.ops[0].colour, blue);
    EXPECT_EQ (spinner.ops[1].colour, red);
    EXPECT_TRUE (sameRect (spinner.ops[0].bounds, { 0, 0, 30, 30 }, 0.05f));  // radius 13 stroked 4 wide

    // Determinate: square background and a square bar of the progress' share.
    const auto determinate = record (100, 30, 0.25);
    ASSERT_EQ (determinate.ops.size(), 2u);
    EXPECT_TRUE (sameRect (determinate.ops[0].bounds, { 0, 0, 100, 30 }));
    EXPECT_EQ (determinate.ops[0].colour, blue);
    // 0.25 x 100 = 25; the bar fills the full height without an inset.
    EXPECT_TRUE (sameRect (determinate.ops[1].bounds, { 0, 0, 25, 30 }));
    EXPECT_EQ (determinate.ops[1].colour, red);

    // Indeterminate (out of range or not a number): stripes through an image at 0.85.
    for (auto progress : { -1.0, 1.5, std::numeric_limits<double>::quiet_NaN() })
    {
        const auto stripes = record (100, 30, progress);
        ASSERT_EQ (stripes.ops.size(), 2u) << progress;
        EXPECT_EQ (stripes.ops[0].colour, blue);
        // The stripes arrive as an image fill, not as a path, so their own colour is not recorded;
        // the opacity is what can be checked.
        EXPECT_TRUE (stripes.ops[1].isTiledImageFill);
        EXPECT_NEAR (stripes.ops[1].opacity, 0.85f, 0.005f);
    }
}

TEST (MyLookAndFeel, DeterminateBarHasSquareCorners)
{
    MyLookAndFeel laf;
    double value = 0.5;
    juce::ProgressBar bar (value);
    bar.setSize (100, 30);
    bar.setColour (juce::ProgressBar::backgroundColourId, blue);
    bar.setColour (juce::ProgressBar::foregroundColourId, red);

    OffscreenImage img (100, 30);
    {
        juce::Graphics g (img.image);
        laf.drawProgressBar (g, bar, 100, 30, 0.5, {});
    }

    // The corner pixels at the left must have the bar's colour and the one at the right the
    // background's; rounded corners would leave them uncovered or blended.
    EXPECT_TRUE (near (img.at (0, 0), red));
    EXPECT_TRUE (near (img.at (0, 29), red));
    // Half of 100 puts the edge at exactly x = 50: pixel 49 is the last of the bar and pixel 50
    // the first of the background.
    EXPECT_TRUE (near (img.at (49, 15), red));
    EXPECT_TRUE (near (img.at (50, 15), blue));
    EXPECT_TRUE (near (img.at (99, 0), blue));
}

TEST (MyLookAndFeel, ProgressTextFontsAndColours)
{
    MyLookAndFeel laf;
    // Differs from the default of 0.6, so the test shows that text on a bar follows this field.
    laf.labelFontScale = 0.5f;
    double value = 0.5;
    juce::ProgressBar bar (value);
    // Both bar colours are dark, and the text on a bar has to stand out against the two of them
    // together.
    bar.setColour (juce::ProgressBar::backgroundColourId, Colour (0xFF000000u));
    bar.setColour (juce::ProgressBar::foregroundColourId, Colour (0xFF202020u));
    bar.setColour (juce::TextButton::textColourOffId, green);

    {
        bar.setSize (100, 30);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawProgressBar (g, bar, 100, 30, 0.5, "50%");
        const auto glyphs = rec.glyphs();
        ASSERT_EQ (glyphs.size(), 3u);
        // 30 x 0.5 = 15, the bar's height times labelFontScale.
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 15.0f);
        EXPECT_EQ (glyphs[0].colour, Colour::contrasting (Colour (0xFF000000u), Colour (0xFF202020u)));
    }

    {
        // A square size selects the spinner, which has its own text style: italic, in the button
        // text colour.
        bar.setSize (40, 40);
        RecordingGraphics rec;
        juce::Graphics g (rec);
        laf.drawProgressBar (g, bar, 40, 40, 0.5, "50%");
        const auto glyphs = rec.glyphs();
        ASSERT_EQ (glyphs.size(), 3u);
        // 0.3 of the height, 40 x 0.3 = 12. The label scale would have given 20, so it plays no
        // part here.
        EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), 12.0f);
        EXPECT_TRUE (glyphs[0].font.isItalic());
        EXPECT_EQ (glyphs[0].colour, green);
    }
}
