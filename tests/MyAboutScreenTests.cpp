/*
 * Checks the geometry, texts, colours, painting and mouse behaviour of an about panel. One table
 * of expected rectangles serves two tests: the first asks the static layout function directly, the
 * second sizes a real panel and reads the bounds of its children, so a difference between the two
 * points at resized() rather than at the arithmetic. Painting is examined through recorded glyphs
 * and through pixels of an offscreen image. The last test places the panel over a button and looks
 * up which component is hit.
 */
#include "MyAboutScreen.h"
#include "OffscreenImage.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
    using R = juce::Rectangle<int>;

    // Expected geometry for one panel size; the second size shows how the reference design scales
    // and truncates.
    struct LayoutCase
    {
        const char* name;
        int width, height;
        R backdrop;
        float corner;
        R title;
        float titleFont;
        R divider;
        // The rows share x, width and height, so the tables store just the three y positions
        // apart.
        int rowY[3];
        R key, value;          // x, width and height; y comes from rowY
        float rowFont, linkFont;
    };

    // The scale is height / 400, so 718 gives 1.795: the corner is 50 x 1.795 = 89.75 and the
    // title font 32 x 1.795 = 57.44. Rectangles are truncated to whole pixels: the margin 10
    // becomes 17.95, so x is 17 and the width 1920 - 35.9 = 1884. The link font is 0.6 of the
    // truncated row height, 39 x 0.6 = 23.4.
    const LayoutCase layoutCases[] = {
        { "reference800x400", 800, 400, { 10, 10, 780, 380 }, 50.0f, { 75, 22, 650, 35 }, 32.0f,
          { 60, 60, 680, 3 }, { 87, 117, 147 }, { 15, 0, 75, 22 }, { 95, 0, 675, 22 }, 22.0f, 13.2f },
        { "editor1920x718", 1920, 718, { 17, 17, 1884, 682 }, 89.75f, { 134, 39, 1652, 62 }, 57.44f,
          { 107, 107, 1704, 3 }, { 154, 207, 260 }, { 26, 0, 134, 39 }, { 168, 0, 1697, 39 }, 39.0f, 23.4f },
    };
}

//==============================================================================
TEST (MyAboutScreen, LayoutAtTheListedSizes)
{
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (c.name);
        // The last argument is the reference height, the same value that a new panel holds in
        // referenceHeight.
        const auto l = MyAboutScreen::computeLayout (c.width, c.height, 400.0f);

        EXPECT_EQ (l.backdrop, c.backdrop);
        EXPECT_FLOAT_EQ (l.backdropCornerSize, c.corner);
        EXPECT_EQ (l.title, c.title);
        EXPECT_FLOAT_EQ (l.titleFontHeight, c.titleFont);
        EXPECT_EQ (l.divider, c.divider);
        EXPECT_FLOAT_EQ (l.rowFontHeight, c.rowFont);
        EXPECT_FLOAT_EQ (l.linkFontHeight, c.linkFont);

        for (size_t row = 0; row < 3; ++row)
        {
            EXPECT_EQ (l.keys[row], c.key.withY (c.rowY[row])) << row;
            EXPECT_EQ (l.values[row], c.value.withY (c.rowY[row])) << row;
        }
    }
}

TEST (MyAboutScreen, ResizedPlacesTheChildren)
{
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (c.name);
        MyAboutScreen panel;
        // Changing the size calls resized() at once, so the children can be checked without
        // running a message loop.
        panel.setSize (c.width, c.height);

        EXPECT_EQ (panel.backdrop.getBounds(), c.backdrop);
        EXPECT_FLOAT_EQ (panel.backdrop.cornerSize, c.corner);
        EXPECT_EQ (panel.titleLabel.getBounds(), c.title);
        EXPECT_FLOAT_EQ (panel.titleLabel.getFont().getHeight(), c.titleFont);
        EXPECT_EQ (panel.divider.getBounds(), c.divider);
        EXPECT_FLOAT_EQ (panel.divider.cornerSize, 1.0f);

        // Both arrays follow the row order of rowY: version, URL, manual.
        const juce::Label* keys[] = { &panel.versionKeyLabel, &panel.urlKeyLabel, &panel.manualKeyLabel };
        const juce::Component* values[] = { &panel.versionLabel, &panel.urlLink, &panel.manualLink };

        for (size_t row = 0; row < 3; ++row)
        {
            EXPECT_EQ (keys[row]->getBounds(), c.key.withY (c.rowY[row])) << row;
            EXPECT_FLOAT_EQ (keys[row]->getFont().getHeight(), c.rowFont) << row;
            EXPECT_EQ (values[row]->getBounds(), c.value.withY (c.rowY[row])) << row;
        }

        EXPECT_FLOAT_EQ (panel.versionLabel.getFont().getHeight(), c.rowFont);

        // The links draw in a plain font of their own height, not one fitted to the row.
        for (auto* link : { &panel.urlLink, &panel.manualLink })
        {
            // Without a text there would be no glyph from which to read the font.
            link->setButtonText ("link");

            RecordingGraphics rec;
            {
                juce::Graphics g (rec);
                link->paintEntireComponent (g, false);
            }

            const auto glyphs = rec.glyphs();
            ASSERT_FALSE (glyphs.empty());
            EXPECT_FLOAT_EQ (glyphs[0].font.getHeight(), c.linkFont);
            EXPECT_FALSE (glyphs[0].font.isUnderlined());
        }
    }
}

TEST (MyAboutScreen, ChildrenTextsAndColours)
{
    MyAboutScreen panel;

    EXPECT_FALSE (panel.isVisible()) << "shown by its owner";

    // Child order is also drawing order from back to front, so the backdrop and divider must come
    // before the labels and links.
    const juce::Component* order[] = { &panel.backdrop, &panel.divider, &panel.titleLabel,
                                       &panel.versionKeyLabel, &panel.versionLabel,
                                       &panel.urlKeyLabel, &panel.urlLink,
                                       &panel.manualKeyLabel, &panel.manualLink };
    ASSERT_EQ (panel.getNumChildComponents(), 9);

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (panel.getChildComponent (i), order[i]) << i;
        EXPECT_TRUE (order[i]->isVisible()) << i;
    }

    EXPECT_EQ (panel.versionKeyLabel.getText(), "Version:");
    EXPECT_EQ (panel.urlKeyLabel.getText(), "URL:");
    EXPECT_EQ (panel.manualKeyLabel.getText(), "Manual:");

    EXPECT_EQ (panel.titleLabel.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (panel.versionLabel.getJustificationType(), juce::Justification (juce::Justification::left));

    for (auto* key : { &panel.versionKeyLabel, &panel.urlKeyLabel, &panel.manualKeyLabel })
        EXPECT_EQ (key->getJustificationType(), juce::Justification (juce::Justification::right));

    for (auto* link : { &panel.urlLink, &panel.manualLink })
    {
        EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId), juce::Colours::lightblue);
        EXPECT_EQ (link->getJustificationType(), juce::Justification (juce::Justification::left));
    }

    // The backdrop is an outline without a fill and the divider a fill without an outline, so the
    // panel's own overlay shows through the frame.
    EXPECT_EQ (panel.backdrop.fillColour, juce::Colours::transparentBlack);
    EXPECT_EQ (panel.backdrop.outlineColour, juce::Colours::lightgrey);
    EXPECT_FLOAT_EQ (panel.backdrop.lineThickness, 3.0f);
    EXPECT_EQ (panel.divider.fillColour, juce::Colours::darkgrey);
    EXPECT_EQ (panel.divider.outlineColour, juce::Colours::transparentBlack);
    EXPECT_FLOAT_EQ (panel.divider.lineThickness, 0.0f);
    EXPECT_FLOAT_EQ (panel.referenceHeight, 400.0f);
}

TEST (MyAboutScreen, PaintsATranslucentBlackOverlay)
{
    MyAboutScreen panel;
    panel.setSize (800, 400);

    const auto img = OffscreenImage::of (panel);
    // (3, 3) lies outside the backdrop, which starts at 10. (400, 200) lies inside it, below the
    // last row, which ends at 147 + 22 = 169. Equal colours show that the backdrop adds no tint.
    EXPECT_EQ (img.at (3, 3), juce::Colour (0xE6000000u)) << "outside the frame";
    EXPECT_EQ (img.at (400, 200), juce::Colour (0xE6000000u)) << "inside the frame, between rows";
}

TEST (MyAboutScreen, WhileShownItTakesTheClicksInItsArea)
{
    juce::Component window;
    window.setSize (800, 400);
    // The lookup below skips hidden components, so the parent has to be visible even though it is
    // on no desktop.
    window.setVisible (true);

    juce::TextButton behind;
    behind.setBounds (300, 200, 100, 50);
    window.addAndMakeVisible (behind);

    MyAboutScreen panel;
    // Added after the button, and so in front of it, but still hidden: the first lookup must reach
    // the button.
    window.addChildComponent (panel);
    panel.setBounds (window.getLocalBounds());

    EXPECT_EQ (window.getComponentAt (350, 225), &behind);

    panel.setVisible (true);
    const auto* hit = window.getComponentAt (350, 225);
    EXPECT_NE (hit, &behind);
    // Either the panel itself or one of its children may take the click; what matters is that the
    // button does not.
    EXPECT_TRUE (hit == &panel || panel.isParentOf (hit));
}
