/*
 * Checks a button that paints one image while it is toggled on and nothing while it is off. A
 * table covers the rectangle calculation by itself, and later tests meet the same rectangles again
 * in rendered pixels and recorded ops. The rest covers what setImage does to the bounds and to the
 * pixel data, and when the mouse hooks run in relation to the button's own state.
 */
#include "MyPNGButton.h"
#include "OffscreenImage.h"
#include "RecordingGraphics.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image solidImage (int w, int h, juce::Colour c)
    {
        // The image need not be cleared on creation, since the next line fills every pixel.
        juce::Image img (juce::Image::ARGB, w, h, false);
        img.clear (img.getBounds(), c);
        return img;
    }
}

//==============================================================================
struct ImageRectCase
{
    const char* name;
    // Button size first, then image size. With fit set the image is scaled to the button, and keep
    // decides whether it holds its proportions or stretches; without fit it stays at its own size.
    int bw, bh, iw, ih;
    bool fit, keep;
    juce::Rectangle<int> expected;
};

class MyPNGButtonRectangle : public ::testing::TestWithParam<ImageRectCase> {};

TEST_P (MyPNGButtonRectangle, DrawingRectangle)
{
    const auto& c = GetParam();
    EXPECT_EQ (MyPNGButton::getImageRectangle (c.bw, c.bh, c.iw, c.ih, c.fit, c.keep), c.expected);
}

// The image is centred and half pixels are dropped: (135 - 100) / 2 = 17.5 gives 17, and (100 -
// 25) / 2 = 37.5 gives 37. An image larger than the button gets a negative origin, (100 - 200) / 2
// = -50, so that its middle shows.
INSTANTIATE_TEST_SUITE_P (Sizes, MyPNGButtonRectangle, ::testing::Values (
    ImageRectCase { "wideButton", 100, 50, 200, 200, true, true, { 25, 0, 50, 50 } },
    ImageRectCase { "halfPixelDropped", 135, 100, 135, 135, true, true, { 17, 0, 100, 100 } },
    ImageRectCase { "tallButton", 50, 100, 200, 100, true, true, { 0, 37, 50, 25 } },
    ImageRectCase { "equalRatios", 128, 129, 256, 258, true, true, { 0, 0, 128, 129 } },
    ImageRectCase { "stretched", 100, 50, 200, 200, true, false, { 0, 0, 100, 50 } },
    ImageRectCase { "ownSize", 100, 100, 200, 200, false, true, { -50, -50, 200, 200 } },
    ImageRectCase { "ownSizeSmaller", 101, 100, 50, 50, false, false, { 25, 25, 50, 50 } },
    // A button without extent gets an empty rectangle, not a division by zero.
    ImageRectCase { "zeroButton", 0, 0, 135, 135, true, true, { 0, 0, 0, 0 } },
    ImageRectCase { "zeroHeight", 100, 0, 135, 135, true, true, { 50, 0, 0, 0 } }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (MyPNGButton, DrawsOnlyTheOnImageWhileOn)
{
    const auto red = juce::Colours::red;

    MyPNGButton b;
    b.setBounds (0, 0, 100, 50);
    b.setClickingTogglesState (true);

    b.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (OffscreenImage::of (b).count ([] (juce::Colour c) { return ! c.isTransparent(); }), 0)
        << "on before setImage: nothing to draw";

    b.setImage (solidImage (200, 200, red), false);
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (0, 0, 100, 50)) << "the flag is clear";

    const auto on = OffscreenImage::of (b);
    // The square image shrinks to the button's height of 50 and fills columns 25 to 74. The probes
    // on columns 24 and 75 then check that nothing spills over at either side.
    EXPECT_EQ (on.count (red), 50 * 50);
    EXPECT_EQ (on.at (25, 0), red);
    EXPECT_EQ (on.at (74, 49), red);
    EXPECT_TRUE (on.at (24, 25).isTransparent());
    EXPECT_TRUE (on.at (75, 25).isTransparent());

    // The mouse state never changes the drawing.
    for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        b.setState (state);
        EXPECT_EQ (OffscreenImage::of (b).count (red), 50 * 50);
    }

    b.setState (juce::Button::buttonNormal);
    b.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (OffscreenImage::of (b).count ([] (juce::Colour c) { return ! c.isTransparent(); }), 0)
        << "off draws the null offImage: nothing";
}

TEST (MyPNGButton, DrawsTheWholeImageOntoTheRectangleWithHighQualityResampling)
{
    struct Recorder : public RecordingGraphics
    {
        // Keeps every call, so the comparison at the end also fails if the quality is set twice or
        // not at all.
        void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { qualities.push_back (q); }
        std::vector<juce::Graphics::ResamplingQuality> qualities;
    };

    MyPNGButton b;
    b.setBounds (0, 0, 135, 100);
    b.setImage (solidImage (135, 135, juce::Colours::red), false);
    b.setToggleState (true, juce::dontSendNotification);

    Recorder rec;
    {
        juce::Graphics g (rec);
        // Both mouse flags are passed as true, though the drawing must not depend on them.
        b.paintButton (g, true, true);
    }

    ASSERT_EQ (rec.ops.size(), 1u);
    EXPECT_EQ (rec.ops[0].kind, RecordingGraphics::Kind::image);
    EXPECT_EQ (rec.ops[0].bounds, juce::Rectangle<float> (17, 0, 100, 100));
    EXPECT_EQ (rec.qualities, (std::vector<juce::Graphics::ResamplingQuality> { juce::Graphics::highResamplingQuality }));
}

TEST (MyPNGButton, OwnSizeImageShowsItsMiddle)
{
    // The blue middle covers 50 to 149 both ways, exactly what a 100 x 100 button shows at an
    // origin of -50. Any scaling or shift would lose blue pixels or bring in the red corner.
    juce::Image img (juce::Image::ARGB, 200, 200, true);
    img.clear ({ 50, 50, 100, 100 }, juce::Colours::blue);
    img.clear ({ 0, 0, 50, 50 }, juce::Colours::red);

    MyPNGButton b;
    b.setBounds (0, 0, 100, 100);
    b.fitToBounds = false;
    b.setImage (img, false);
    b.setToggleState (true, juce::dontSendNotification);

    const auto drawn = OffscreenImage::of (b);
    EXPECT_EQ (drawn.count (juce::Colours::blue), 100 * 100);
    EXPECT_EQ (drawn.count (juce::Colours::red), 0);
}

TEST (MyPNGButton, SetImageResizesOnlyWithTheFlagAndAValidImage)
{
    MyPNGButton b;
    b.setBounds (12, 34, 10, 10);

    b.setImage (solidImage (135, 135, juce::Colours::red), true);
    // The size comes from the image, while the position, 12 and 34, must survive.
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (12, 34, 135, 135));

    // A null image has no size to take over, so the bounds stay even with the flag set, but it
    // still replaces the previous image.
    b.setImage (juce::Image(), true);
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (12, 34, 135, 135));
    EXPECT_FALSE (b.onImage.isValid());
}

TEST (MyPNGButton, ImagesShareTheirPixels)
{
    const auto img = solidImage (4, 4, juce::Colours::red);

    MyPNGButton b;
    b.setImage (img, false);
    // A JUCE image is a counted reference to its pixels, so equal pointers prove that setImage
    // made no copy.
    EXPECT_EQ (b.onImage.getPixelData(), img.getPixelData());
}

TEST (MyPNGButton, HooksRunBeforeTheMouseStateChanges)
{
    MyPNGButton b;
    b.setBounds (0, 0, 20, 20);

    std::vector<juce::String> seen;
    b.onMouseEnter = [&] { seen.push_back ("enter over=" + juce::String ((int) b.isOver())); };
    b.onMouseExit = [&] { seen.push_back ("exit over=" + juce::String ((int) b.isOver())); };

    SyntheticMouse::OnDesktop mouse (b);
    mouse.move ({ 5, 5 });
    EXPECT_TRUE (b.isOver());
    mouse.move ({ 50, 5 });
    EXPECT_FALSE (b.isOver());

    // The values show the state just before each change: not yet over on entering, and still over
    // on leaving.
    EXPECT_EQ (seen, (std::vector<juce::String> { "enter over=0", "exit over=1" }));
}
