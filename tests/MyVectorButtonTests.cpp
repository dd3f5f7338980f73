/*
 * Checks a button that draws one of two icon paths in one of six colours. A test hands over the
 * paths with setPath and then calls the button's own setBounds, which scales both into an inner
 * area, so that order matters throughout. Paths that must stay untouched are compared by their
 * full text, fitted ones by their bounds. Colour tests render into a small off-screen image and
 * sample single pixels, and the last test sends synthetic mouse events to the hooks.
 */
#include "MyVectorButton.h"
#include "OffscreenImage.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    juce::Path rectanglePath (juce::Rectangle<float> r)
    {
        juce::Path p;
        p.addRectangle (r);
        return p;
    }

    // Allows a small tolerance because a fitted path has been through float scaling and
    // translation. Only the extent is compared, so a distorted shape with the right bounds would
    // pass.
    void expectBounds (const juce::Path& p, juce::Rectangle<float> expected)
    {
        const auto b = p.getBounds();
        EXPECT_NEAR (b.getX(), expected.getX(), 1.0e-4f);
        EXPECT_NEAR (b.getY(), expected.getY(), 1.0e-4f);
        EXPECT_NEAR (b.getWidth(), expected.getWidth(), 1.0e-4f);
        EXPECT_NEAR (b.getHeight(), expected.getHeight(), 1.0e-4f);
    }
}

//==============================================================================
TEST (MyVectorButton, EmptyOnPathMeansBothStatesShowTheOffIcon)
{
    const auto icon = rectanglePath ({ 0, 0, 10, 20 });

    // A start point without a line still counts as empty for juce::Path::isEmpty, although the
    // path does hold data. It must be treated like a default-made path.
    juce::Path onlyStart;
    onlyStart.startNewSubPath (3.0f, 4.0f);

    for (const auto& second : { juce::Path(), onlyStart })
    {
        MyVectorButton b;
        b.setPath (icon, second);
        EXPECT_EQ (b.pathOn.toString(), icon.toString());
        EXPECT_EQ (b.pathOff.toString(), icon.toString());
    }

    // The counterpart: a second path with real lines is kept, so the off icon is a fallback and
    // not a fixed copy.
    MyVectorButton b;
    const auto other = rectanglePath ({ 1, 1, 2, 2 });
    b.setPath (icon, other);
    EXPECT_EQ (b.pathOn.toString(), other.toString());
}

//==============================================================================
struct FitCase
{
    const char* name;
    int width, height;
    // Fraction of the width and of the height taken off at both ends, cut down to whole pixels:
    // 0.15 x 40 leaves 6 free on each side.
    float margin;
    juce::Rectangle<float> pathBounds;
    juce::Rectangle<float> expected;      // equal to pathBounds when the path is left alone
};

class MyVectorButtonFit : public ::testing::TestWithParam<FitCase> {};

TEST_P (MyVectorButtonFit, SetBoundsFitsBothIcons)
{
    const auto& c = GetParam();

    MyVectorButton b;
    b.pathMargin = c.margin;
    // The on icon has the same size but starts at (100, 100). Both must land on the same
    // rectangle, which shows that the starting position drops out of the fit.
    b.setPath (rectanglePath (c.pathBounds), rectanglePath (c.pathBounds.withPosition (100.0f, 100.0f)));
    b.setBounds (7, 9, c.width, c.height);     // the position plays no part

    expectBounds (b.pathOff, c.expected);

    // When nothing is fitted, the on icon remains at (100, 100) and the expected rectangle
    // describes the off icon alone.
    if (c.expected != c.pathBounds)
        expectBounds (b.pathOn, c.expected);
}

// The smaller of the two side ratios sets the scale, so proportions are kept: "tall40x40" takes
// min (28 / 10, 28 / 20) = 1.4, and its left edge is 20 - 14 / 2 = 13. The names become part of
// the GoogleTest names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Sizes, MyVectorButtonFit, ::testing::Values (
    // Area (6, 6, 28, 28): 10 x 20 becomes 14 x 28 centred on (20, 20).
    FitCase { "tall40x40", 40, 40, 0.15f, { 3, -7, 10, 20 }, { 13, 6, 14, 28 } },
    // Area (15, 3, 70, 14): a square becomes 14 x 14 centred on (50, 10).
    FitCase { "square100x20", 100, 20, 0.15f, { -5, -5, 10, 10 }, { 43, 3, 14, 14 } },
    // 0.15 x 45 = 6.75 truncates to 6: area (6, 6, 33, 33).
    FitCase { "margin45", 45, 45, 0.15f, { 0, 0, 1, 1 }, { 6, 6, 33, 33 } },
    // A wide path in a tall area is limited by the width.
    FitCase { "wide45", 45, 45, 0.15f, { 0, 0, 20, 10 }, { 6, 14.25f, 33, 16.5f } },
    // 1 to 6 pixels wide: no horizontal margin, the icon fills the width.
    FitCase { "narrow5", 5, 40, 0.15f, { 0, 0, 10, 10 }, { 0, 17.5f, 5, 5 } },
    FitCase { "narrow6", 6, 40, 0.15f, { 0, 0, 10, 10 }, { 0, 17, 6, 6 } },
    // No area: the path stays as it is.
    FitCase { "halfMargin", 40, 40, 0.5f, { 3, 4, 10, 20 }, { 3, 4, 10, 20 } },
    FitCase { "widthZero", 0, 40, 0.15f, { 3, 4, 10, 20 }, { 3, 4, 10, 20 } },
    FitCase { "negativeSize", -10, 40, 0.15f, { 3, 4, 10, 20 }, { 3, 4, 10, 20 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (MyVectorButton, IconAreaTruncatesSinglePrecisionMargins)
{
    EXPECT_EQ (MyVectorButton::getIconArea (45, 45, 0.15f), juce::Rectangle<int> (6, 6, 33, 33));
    EXPECT_EQ (MyVectorButton::getIconArea (40, 40, 0.15f), juce::Rectangle<int> (6, 6, 28, 28));
    EXPECT_EQ (MyVectorButton::getIconArea (100, 20, 0.15f), juce::Rectangle<int> (15, 3, 70, 14));
    // 0.15 x 6 = 0.9 truncates to 0, so the whole square is left. From 7 pixels on (1.05) there is
    // a margin of 1.
    EXPECT_EQ (MyVectorButton::getIconArea (6, 6, 0.15f), juce::Rectangle<int> (0, 0, 6, 6));
    // 20 pixels go from each side, and 40 - 2 x 20 leaves no width.
    EXPECT_EQ (MyVectorButton::getIconArea (40, 40, 0.5f).getWidth(), 0);
}

TEST (MyVectorButton, PathsWithoutExtentAreNeverMoved)
{
    juce::Path horizontal;
    horizontal.startNewSubPath (2.0f, 5.0f);
    horizontal.lineTo (30.0f, 5.0f);

    juce::Path vertical;
    vertical.startNewSubPath (5.0f, 2.0f);
    vertical.lineTo (5.0f, 30.0f);

    // No scale can be worked out from a side of length 0: the horizontal line has height 5 - 5 =
    // 0, the vertical one width 0. Comparing the text form also shows that the points were not
    // merely shifted.
    for (const auto& p : { horizontal, vertical, juce::Path() })
    {
        MyVectorButton b;
        b.setPath (p, p);
        b.setBounds (0, 0, 40, 40);
        EXPECT_EQ (b.pathOff.toString(), p.toString());
        EXPECT_EQ (b.pathOn.toString(), p.toString());
    }
}

TEST (MyVectorButton, RepeatedSetBoundsIsStableAndRefitsFromTheCurrentShape)
{
    juce::Path icon;
    icon.addTriangle (0.0f, 0.0f, 7.0f, 3.0f, 2.0f, 11.0f);

    MyVectorButton b;
    b.setPath (icon, {});
    b.setBounds (0, 0, 40, 40);
    const auto first = b.pathOff.getBounds();

    // The path is already fitted, so a second fit to the same size must come out as scale 1 with
    // no shift.
    b.setBounds (0, 0, 40, 40);
    expectBounds (b.pathOff, first);

    // This refit starts from the shape scaled for 40 x 40. The triangle measures 7 x 11 and keeps
    // that ratio, so it should reach the same 14-pixel height, about 8.9 wide, as a button that is
    // fitted once from the original.
    b.setBounds (0, 0, 100, 20);

    MyVectorButton fresh;
    fresh.setPath (icon, {});
    fresh.setBounds (0, 0, 100, 20);
    expectBounds (b.pathOff, fresh.pathOff.getBounds());
    expectBounds (b.pathOn, fresh.pathOff.getBounds());
}

TEST (MyVectorButton, OnlyItsOwnSetBoundsFitsTheIcon)
{
    const auto icon = rectanglePath ({ 0, 0, 10, 20 });

    MyVectorButton b;
    b.setPath (icon, {});
    // Component::setBounds is not virtual, so the call through the base class bypasses the
    // button's own version. setSize ends up in the base class too, and neither touches the path.
    static_cast<juce::Component&> (b).setBounds (0, 0, 40, 40);
    b.setSize (50, 50);
    EXPECT_EQ (b.pathOff.toString(), icon.toString());

    // A path given after setBounds stays in its own coordinates until the next one.
    b.setBounds (0, 0, 40, 40);
    b.setPath (icon, {});
    EXPECT_EQ (b.pathOff.toString(), icon.toString());
}

//==============================================================================
struct PaintCase
{
    bool toggledOn, enabled, highlighted, down;
    int colourId;
};

TEST (MyVectorButton, PaintsInTheColourOfItsState)
{
    // Toggled on adds 3 to the first id, highlighted adds 1 and down adds 2. Down wins over
    // highlighted, and a disabled button ignores both: on, enabled and pressed gives 3 + 2 = 5,
    // hence 0x36025.
    const PaintCase cases[] = {
        { false, true,  false, false, 0x36020 },
        { false, true,  true,  false, 0x36021 },
        { false, true,  false, true,  0x36022 },
        { false, true,  true,  true,  0x36022 },
        { false, false, false, false, 0x36020 },
        { false, false, true,  true,  0x36020 },
        { true,  true,  false, false, 0x36023 },
        { true,  true,  true,  false, 0x36024 },
        { true,  true,  false, true,  0x36025 },
        { true,  true,  true,  true,  0x36025 },
        { true,  false, false, false, 0x36023 },
        { true,  false, true,  true,  0x36023 },
    };

    // Six different colours in the order of the ids, so a sampled pixel tells which id was used.
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::green, juce::Colours::blue,
                                     juce::Colours::yellow, juce::Colours::cyan, juce::Colours::magenta };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (c.colourId).toStdString());
        EXPECT_EQ (MyVectorButton::getColourIdFor (c.toggledOn, c.enabled, c.highlighted, c.down), c.colourId);

        juce::LookAndFeel_V4 lf;

        for (int i = 0; i < 6; ++i)
            lf.setColour (MyVectorButton::offColourId + i, colours[i]);

        // Disabled through the parent: the button's own flag is still set.
        juce::Component parent;
        MyVectorButton b;
        parent.addAndMakeVisible (b);
        parent.setEnabled (c.enabled);
        b.setLookAndFeel (&lf);
        b.setPath (rectanglePath ({ 0, 0, 10, 10 }), {});
        b.setBounds (0, 0, 20, 20);
        b.setToggleState (c.toggledOn, juce::dontSendNotification);

        OffscreenImage img (20, 20);
        {
            // The context ends with this block, before the pixels are read, since a renderer may
            // complete its drawing only on destruction.
            juce::Graphics g (img.image);
            b.paintButton (g, c.highlighted, c.down);
        }

        // The icon covers (3, 3, 14, 14), so (10, 10) lies inside it and (1, 1) in the margin. For
        // id 0x36024 the index is 4, cyan.
        EXPECT_EQ (img.at (10, 10), colours[c.colourId - 0x36020]);
        EXPECT_EQ (img.at (1, 1), juce::Colours::transparentBlack);  // no background
        b.setLookAndFeel (nullptr);
    }
}

TEST (MyVectorButton, ItsOwnColourOverridesTheLookAndFeel)
{
    juce::LookAndFeel_V4 lf;
    lf.setColour (MyVectorButton::offColourId, juce::Colours::red);

    MyVectorButton b;
    b.setLookAndFeel (&lf);
    b.setPath (rectanglePath ({ 0, 0, 10, 10 }), {});
    b.setBounds (0, 0, 20, 20);

    b.setColour (MyVectorButton::offColourId, juce::Colours::green);

    EXPECT_EQ (OffscreenImage::of (b).at (10, 10), juce::Colours::green);
    b.setLookAndFeel (nullptr);
}

TEST (MyVectorButton, TakesItsColoursFromItsOwnLookAndFeelNotItsParents)
{
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::green, juce::Colours::blue,
                                     juce::Colours::yellow, juce::Colours::cyan, juce::Colours::magenta };
    juce::LookAndFeel_V4 parentLook, ownLook;

    for (int i = 0; i < 6; ++i)
    {
        // White is not among the six colours, so a white pixel can only have come from the
        // parent's look-and-feel.
        parentLook.setColour (MyVectorButton::offColourId + i, juce::Colours::white);
        ownLook.setColour (MyVectorButton::offColourId + i, colours[i]);
    }

    juce::Component parent;
    parent.setLookAndFeel (&parentLook);
    MyVectorButton b;
    parent.addAndMakeVisible (b);
    b.setPath (rectanglePath ({ 0, 0, 10, 10 }), {});
    b.setBounds (0, 0, 20, 20);

    const auto centre = [&b] (bool on, bool over, bool down)
    {
        b.setToggleState (on, juce::dontSendNotification);
        OffscreenImage img (20, 20);
        {
            juce::Graphics g (img.image);
            b.paintButton (g, over, down);
        }
        return img.at (10, 10);
    };

    // Without a look-and-feel of its own it draws with the one it inherits.
    EXPECT_EQ (centre (false, false, false), juce::Colours::white);

    b.setLookAndFeel (&ownLook);

    // Unfolds the index into a state: 4 means on (4 >= 3) and highlighted (4 % 3 == 1), which
    // should paint cyan.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (centre (i >= 3, i % 3 == 1, i % 3 == 2), colours[i]) << i;

    // JUCE expects a look-and-feel to be out of use before it is destroyed, so both components let
    // go of theirs first.
    b.setLookAndFeel (nullptr);
    parent.setLookAndFeel (nullptr);
}

TEST (MyVectorButton, FrameworkPaintingPassesTheMouseState)
{
    juce::LookAndFeel_V4 lf;
    lf.setColour (MyVectorButton::offColourId, juce::Colours::red);
    lf.setColour (MyVectorButton::offOverColourId, juce::Colours::green);
    lf.setColour (MyVectorButton::offDownColourId, juce::Colours::blue);

    MyVectorButton b;
    b.setLookAndFeel (&lf);
    // Text drawn by a default button would add pixels and upset the count below.
    b.setButtonText ("never drawn");
    b.setPath (rectanglePath ({ 0, 0, 10, 10 }), {});
    b.setBounds (0, 0, 20, 20);

    const std::pair<juce::Button::ButtonState, juce::Colour> states[] = {
        { juce::Button::buttonNormal, juce::Colours::red },
        { juce::Button::buttonOver, juce::Colours::green },
        { juce::Button::buttonDown, juce::Colours::blue } };

    for (const auto& [state, colour] : states)
    {
        b.setState (state);
        const auto img = OffscreenImage::of (b);
        EXPECT_EQ (img.at (10, 10), colour);
        // The square scales to whole pixels, so no edge is blended and exactly 196 pixels are
        // painted.
        EXPECT_EQ (img.count ([] (juce::Colour c) { return ! c.isTransparent(); }), 14 * 14)
            << "only the icon is drawn, in area (3, 3, 14, 14)";
    }

    b.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (MyVectorButton, HooksRunBeforeTheMouseStateChanges)
{
    MyVectorButton b;
    b.setBounds (0, 0, 20, 20);
    // Components start out invisible, and a JUCE button takes on the over state only while it is
    // visible and enabled.
    b.setVisible (true);

    std::vector<juce::String> seen;
    b.onMouseEnter = [&] { seen.push_back ("enter over=" + juce::String ((int) b.isOver())); };
    b.onMouseExit = [&] { seen.push_back ("exit over=" + juce::String ((int) b.isOver())); };

    b.mouseEnter (SyntheticMouse::event (b, { 5.0f, 5.0f }));
    EXPECT_TRUE (b.isOver());
    b.mouseExit (SyntheticMouse::event (b, { 25.0f, 5.0f }));
    EXPECT_FALSE (b.isOver());

    // Each hook sees the state from before its event: not yet over on entering, still over on
    // leaving.
    EXPECT_EQ (seen, (std::vector<juce::String> { "enter over=0", "exit over=1" }));

    // Without hooks the framework's own behaviour still runs.
    b.onMouseEnter = nullptr;
    // Calling an empty std::function throws, so this also shows that the hook is tested before it
    // is called.
    b.mouseEnter (SyntheticMouse::event (b, { 5.0f, 5.0f }));
    EXPECT_TRUE (b.isOver());
}
