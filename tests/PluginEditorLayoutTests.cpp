/*
 * Checks where the plug-in editor puts its children at four window sizes, against one table of
 * rectangles. The table is used twice: a live editor is resized through its rows and asked for
 * component bounds, and computeLayout gets the same widths and heights without a window, so a
 * failure in just one of the two tests tells wrong arithmetic from a wrongly applied layout. Two
 * more tests compare painted pixels with the background artwork under a cover fill, and follow a
 * size restored from a state chunk into the open window, including the wait for the message thread
 * when the call comes from another thread.
 */
#include "OpenEditor.h"
#include "OffscreenImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
    using Rect = juce::Rectangle<int>;

    /** Every rectangle of one window size, worked out by hand from the artwork's
        design positions and the image sizes.
    */
    struct Expected
    {
        // boxY is the top edge shared by the three choice boxes. It follows the width and not the
        // height: the 500 x 800 row has the smallest value, 294, although its window is nearly the
        // tallest. At 750 x 329 it is 376, below the window's bottom edge.
        int width, height, boxY;
        Rect tooltipBar, enable, mix, readout;
        // The font height is 0.8 of the readout's rounded height, not the scaled design size: at
        // width 750 the readout is 18 high, which gives 14.4, while 36 * 750 / 1920 would give
        // 14.06.
        float readoutFontHeight;
        Rect presetBar, reset, info, undo, redo, about;
        // The order is shared with keysOf and with computeLayout's keys array, which are compared
        // by index. It is not left to right: outputBoth comes before outputL, though it sits to
        // the right of it.
        std::array<Rect, 13> keys;   // polL, polR, mono, swap, inputL, inputBoth, inputR,
                                     // outputBoth, outputL, outputR, gain6, gain3, gain0
        Rect lofi, bandpassLink;
    };

    // The scale is width / 1920, and the window height enters where something hangs from the
    // bottom edge. At 1000 x 440 the 63 pixel tooltip band becomes 32.8 high, cut to 32, and
    // starts at 440 - 32.8 = 407.2, cut to 407. The about panel fills what lies between header and
    // band: 440 - 2 * 32.8 = 374.4, cut to 374.
    const Expected sizes[] = {
        { 1920, 844, 761, { 0, 781, 1920, 63 },
          { 1866, 9, 45, 45 }, { 1812, 9, 45, 45 }, { 1683, 9, 120, 45 }, 36.0f,
          { 9, 9, 700, 45 }, { 718, 9, 45, 45 }, { 772, 9, 45, 45 }, { 826, 9, 45, 45 }, { 880, 9, 45, 45 }, { 0, 63, 1920, 718 },
          { { { 157, 206, 135, 134 }, { 530, 207, 136, 134 }, { 831, 140, 256, 258 }, { 344, 206, 134, 136 }, { 158, 498, 136, 135 }, { 343, 497, 135, 135 }, { 532, 498, 135, 134 }, { 1439, 207, 136, 135 }, { 1254, 207, 135, 134 }, { 1627, 206, 135, 136 }, { 1254, 495, 135, 136 }, { 1439, 495, 136, 137 }, { 1628, 496, 135, 136 } } },
          { 801, 497, 132, 132 }, { 985, 497, 134, 137 } },
        { 750, 329, 376, { 0, 304, 750, 24 },
          { 729, 3, 18, 18 }, { 708, 3, 18, 18 }, { 659, 3, 46, 18 }, 14.4f,
          { 3, 3, 273, 18 }, { 279, 3, 18, 18 }, { 300, 3, 18, 18 }, { 321, 3, 18, 18 }, { 342, 3, 18, 18 }, { 0, 24, 750, 279 },
          { { { 61, 80, 53, 52 }, { 207, 81, 53, 52 }, { 325, 55, 100, 101 }, { 134, 80, 52, 53 }, { 62, 195, 53, 53 }, { 134, 194, 53, 53 }, { 208, 195, 53, 52 }, { 562, 81, 53, 53 }, { 490, 81, 53, 52 }, { 636, 80, 53, 53 }, { 490, 193, 53, 53 }, { 562, 193, 53, 54 }, { 636, 194, 53, 53 } } },
          { 313, 194, 52, 52 }, { 385, 194, 52, 54 } },
        { 1000, 440, 459, { 0, 407, 1000, 32 },
          { 972, 4, 24, 24 }, { 944, 4, 24, 24 }, { 878, 4, 62, 24 }, 19.2f,
          { 4, 4, 364, 24 }, { 372, 4, 24, 24 }, { 400, 4, 24, 24 }, { 428, 4, 24, 24 }, { 456, 4, 24, 24 }, { 0, 32, 1000, 374 },
          { { { 82, 107, 70, 70 }, { 276, 108, 71, 70 }, { 433, 73, 133, 134 }, { 179, 107, 70, 71 }, { 82, 259, 71, 70 }, { 179, 259, 70, 70 }, { 277, 259, 70, 70 }, { 749, 108, 71, 70 }, { 653, 108, 70, 70 }, { 847, 107, 70, 71 }, { 653, 258, 70, 71 }, { 749, 258, 71, 71 }, { 848, 258, 70, 71 } } },
          { 417, 259, 69, 69 }, { 513, 259, 70, 71 } },
        { 500, 800, 294, { 0, 783, 500, 16 },
          { 486, 2, 12, 12 }, { 472, 2, 12, 12 }, { 439, 2, 31, 12 }, 9.6f,
          { 2, 2, 182, 12 }, { 186, 2, 12, 12 }, { 200, 2, 12, 12 }, { 214, 2, 12, 12 }, { 228, 2, 12, 12 }, { 0, 16, 500, 767 },
          { { { 41, 54, 35, 35 }, { 138, 54, 35, 35 }, { 216, 36, 67, 67 }, { 90, 54, 35, 35 }, { 41, 130, 35, 35 }, { 89, 129, 35, 35 }, { 139, 130, 35, 35 }, { 375, 54, 35, 35 }, { 327, 54, 35, 35 }, { 424, 54, 35, 35 }, { 327, 129, 35, 35 }, { 375, 129, 35, 36 }, { 424, 129, 35, 35 } } },
          { 209, 129, 34, 34 }, { 257, 129, 35, 36 } }
    };

    // Lists the keys in the order of Expected::keys. The two arrays are matched by position alone,
    // so a change of order here needs the same change in the rows of the table.
    std::array<juce::Component*, 13> keysOf (Tramblevort2AudioProcessorEditor& e)
    {
        return { &e.polLButton, &e.polRButton, &e.monoButton, &e.swapButton,
                 &e.inputLButton, &e.inputBothButton, &e.inputRButton,
                 &e.outputBothButton, &e.outputLButton, &e.outputRButton,
                 &e.gain6Button, &e.gain3Button, &e.gain0Button };
    }

    /** The icon was refitted to the button's current size (the button's own setBounds). */
    void expectIconFits (const MyVectorButton& button, const std::string& label)
    {
        // The icon may touch the button's edge, with 0.01 pixel allowed for rounding, but may not
        // leave it. The second check gives a lower limit: an icon still fitted to a smaller
        // button, or an empty path with zero bounds, would lie inside the area and pass the first
        // check alone.
        const auto icon = button.pathOff.getBounds();
        const auto area = button.getLocalBounds().toFloat();
        EXPECT_TRUE (area.expanded (0.01f).contains (icon)) << label << " icon " << icon.toString() << " in " << area.toString();
        EXPECT_GT (juce::jmax (icon.getWidth(), icon.getHeight()), 0.5f * area.getWidth()) << label;
    }
}

//==============================================================================
// Each size set directly, as a host may: sizes outside the limits are laid out by
// the same formulas, with nothing clamped.
TEST (EditorLayout, EveryChildSitsWhereTheArtworkPutsIt)
{
    // One editor goes through the whole table, growing and shrinking between rows, so a rectangle
    // left over from the previous size shows up as well as a wrong formula.
    OpenEditor open;
    auto& e = *open.editor;

    for (const auto& x : sizes)
    {
        e.setSize (x.width, x.height);
        const auto label = std::to_string (x.width) + " x " + std::to_string (x.height);
        // If the window did not take the size, the comparisons below would fail one after another
        // for that single cause, so the test stops here.
        ASSERT_EQ (e.getWidth(), x.width) << label;
        ASSERT_EQ (e.getHeight(), x.height) << label;

        // Compared without tolerance: the editor has to divide in single precision, just as this
        // line does.
        EXPECT_EQ (e.editorScale, (float) x.width / 1920.0f) << label;

        EXPECT_EQ (e.tooltipBar.getBounds(), x.tooltipBar) << label;
        // Relative to the band that holds it. The offset of 100 is not scaled, and the window is
        // as wide as the band, so its last 100 pixels reach past the band's right edge and are
        // clipped there.
        EXPECT_EQ (e.tooltipWindow.getBounds(), Rect (100, 0, x.tooltipBar.getWidth(), x.tooltipBar.getHeight())) << label;
        EXPECT_EQ (e.headerLookAndFeel.tooltipHeight, x.tooltipBar.getHeight()) << label;

        EXPECT_EQ (e.enableButton.getBounds(), x.enable) << label;
        EXPECT_EQ (e.mixSlider.getBounds(), x.mix) << label;
        EXPECT_EQ (e.mixValueLabel.getBounds(), x.readout) << label;
        EXPECT_EQ (e.mixValueLabel.getFont().getHeight(), x.readoutFontHeight) << label;
        EXPECT_EQ (e.presetManager.getBounds(), x.presetBar) << label;
        EXPECT_EQ (e.resetButton.getBounds(), x.reset) << label;
        EXPECT_EQ (e.infoButton.getBounds(), x.info) << label;
        EXPECT_EQ (e.undoButton.getBounds(), x.undo) << label;
        EXPECT_EQ (e.redoButton.getBounds(), x.redo) << label;
        EXPECT_EQ (e.aboutScreen.getBounds(), x.about) << label;

        const auto keys = keysOf (e);

        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ (keys[i]->getBounds(), x.keys[i]) << label << " " << keys[i]->getName() << " key " << i;

        EXPECT_EQ (e.lofiButton.getBounds(), x.lofi) << label;
        EXPECT_EQ (e.lofiActiveOverlay.getBounds(), x.lofi) << label;
        EXPECT_EQ (e.lofiWaitingOverlay.getBounds(), x.lofi) << label;
        EXPECT_EQ (e.bandpassLinkButton.getBounds(), x.bandpassLink) << label;

        // Fixed, unscaled rectangles below the lower row of keys.
        EXPECT_EQ (e.inputConfigBox.getBounds(), Rect (190, x.boxY, 150, 25)) << label;
        EXPECT_EQ (e.outputConfigBox.getBounds(), Rect (350, x.boxY, 150, 25)) << label;
        EXPECT_EQ (e.panLawBox.getBounds(), Rect (510, x.boxY, 150, 25)) << label;

        for (auto* button : { &e.enableButton, &e.resetButton, &e.infoButton, &e.undoButton, &e.redoButton })
            expectIconFits (*button, label + " " + button->getButtonText().toStdString());

        // The preset bar laid its own children out at its new size.
        for (auto* child : e.presetManager.getChildren())
            if (child->isVisible())
                EXPECT_TRUE (e.presetManager.getLocalBounds().contains (child->getBounds()))
                    << label << " " << child->getName() << " " << child->getBounds().toString();

        // Resizing writes the new size back to the processor, even one outside the resize limits
        // such as 500 x 800.
        EXPECT_EQ (storedEditorSize (*open.processor), juce::Point<int> (x.width, x.height)) << label;
    }
}

TEST (EditorLayout, TheLayoutFunctionGivesTheSameRectangles)
{
    // The default-constructed sizes describe the images the plug-in ships with, so computeLayout
    // can be called with no editor and no image loaded.
    const Tramblevort2AudioProcessorEditor::ImageSizes shipped;

    for (const auto& x : sizes)
    {
        const auto l = Tramblevort2AudioProcessorEditor::computeLayout (x.width, x.height, shipped);
        const auto label = std::to_string (x.width) + " x " + std::to_string (x.height);

        EXPECT_EQ (l.tooltipBar, x.tooltipBar) << label;
        EXPECT_EQ (l.enable, x.enable) << label;
        EXPECT_EQ (l.mixLabel, x.readout) << label;
        EXPECT_EQ (l.about, x.about) << label;
        EXPECT_EQ (l.keys, x.keys) << label;
        EXPECT_EQ (l.lofi, x.lofi) << label;
        EXPECT_EQ (l.bandpassLink, x.bandpassLink) << label;
    }

    // An image that failed to load gives its key no size.
    auto missing = shipped;
    // Index 2 is the mono key. Its usual rectangle at this size is 325, 55, 100, 101: the position
    // has to stay while width and height drop to zero, so one failed image does not move anything.
    missing.keys[2] = {};
    missing.lofi = {};
    const auto l = Tramblevort2AudioProcessorEditor::computeLayout (750, 329, missing);
    EXPECT_EQ (l.keys[2], Rect (325, 55, 0, 0));
    EXPECT_EQ (l.lofi, Rect (313, 194, 0, 0));
}

TEST (EditorLayout, TheTooltipBandMayStopOneRowShortOfTheBottom)
{
    // Top edge and height are truncated separately.
    OpenEditor open;
    auto& e = *open.editor;
    // The default size. The band is 63 * 750 / 1920 = 24.6 high, cut to 24, and its top is 329 -
    // 24.6 = 304.4, cut to 304. The two add up to 328, one row less than the window.
    ASSERT_EQ (e.getHeight(), 329);
    EXPECT_EQ (e.tooltipBar.getY(), 304);
    EXPECT_EQ (e.tooltipBar.getBottom(), 328);
}

TEST (EditorLayout, PaintCoversTheWindowWithTheArtwork)
{
    OpenEditor open;
    auto& e = *open.editor;
    ASSERT_TRUE (e.backgroundImage.isValid());
    EXPECT_EQ (e.backgroundImage.getWidth(), 1920);
    EXPECT_EQ (e.backgroundImage.getHeight(), 844);

    // Other proportions: the artwork is scaled to cover, centred, and cut off.
    for (auto [w, h] : { std::pair<int, int> { 1920, 844 }, std::pair<int, int> { 1000, 800 } })
    {
        e.setSize (w, h);
        OffscreenImage shot (w, h);
        {
            // The graphics context ends with this scope, so the drawing is finished before pixels
            // are read. Calling paint directly draws the editor's own background without its
            // children, which would otherwise hide the artwork.
            juce::Graphics g (shot.image);
            e.paint (g);
        }

        // The larger ratio fills both directions. At 1000 x 800 that is 800 / 844 = 0.948 against
        // 0.521, so the picture is 1820 wide and starts at -410. In both sizes tested the height
        // decides, so there is no vertical offset to work out.
        const auto scale = juce::jmax (w / 1920.0f, h / 844.0f);
        const auto offsetX = (w - 1920.0f * scale) / 2.0f;

        for (auto [x, y] : { std::pair<int, int> { 1, 1 }, { w / 2, h / 2 }, { w - 2, h - 2 }, { w / 3, 2 * h / 3 } })
        {
            // Goes back from the centre of a window pixel to the artwork pixel under it. For x =
            // 500 at 1000 x 800: (500.5 + 410) / 0.948 = 960, the middle of the artwork. The
            // limits catch rounding at the edges.
            const auto artX = juce::jlimit (0, 1919, (int) ((x + 0.5f - offsetX) / scale));
            const auto artY = juce::jlimit (0, 843, (int) ((y + 0.5f) / scale));
            const auto art = e.backgroundImage.getPixelAt (artX, artY);
            const auto got = shot.at (x, y);

            EXPECT_EQ (got.getAlpha(), 255) << w << " x " << h << " at " << x << ", " << y;
            // These spots are fixed and may fall on detail in the artwork, where resampling mixes
            // neighbouring pixels, hence the wide tolerance. The probes further down are chosen so
            // that a much narrower one holds.
            EXPECT_NEAR (got.getRed(), art.getRed(), 24) << w << " x " << h << " at " << x << ", " << y;
            EXPECT_NEAR (got.getGreen(), art.getGreen(), 24) << w << " x " << h << " at " << x << ", " << y;
            EXPECT_NEAR (got.getBlue(), art.getBlue(), 24) << w << " x " << h << " at " << x << ", " << y;
        }
    }

    // At 1000 x 800 a cover fill and a stretched image put different artwork at most
    // pixels. The artwork is dark and low in contrast, so probe only where both would
    // land on flat patches (7 x 7 pixels within 4 steps) that differ by 20 steps or
    // more: there the resampling moves a colour by a few steps at most.
    const int w = 1000, h = 800;
    e.setSize (w, h);
    OffscreenImage shot (w, h);
    {
        juce::Graphics g (shot.image);
        e.paint (g);
    }

    const auto& art = e.backgroundImage;
    const auto coverScale = juce::jmax (w / 1920.0f, h / 844.0f);
    const auto coverOffsetX = (w - 1920.0f * coverScale) / 2.0f;

    const auto difference = [] (juce::Colour a, juce::Colour b)
    {
        // The largest difference in one channel, with alpha left out. The 8-bit channels are
        // promoted to int before the subtraction, so a negative result does not wrap around.
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    };

    const auto flatAround = [&] (int ax, int ay)
    {
        // Keeps the 7 x 7 patch inside the 1920 x 844 artwork: 1919 - 3 = 1916 and 843 - 3 = 840.
        // It also turns down coordinates that fall outside the picture.
        if (ax < 3 || ay < 3 || ax > 1916 || ay > 840)
            return false;

        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (difference (art.getPixelAt (ax + dx, ay + dy), art.getPixelAt (ax, ay)) > 4)
                    return false;

        return true;
    };

    int probes = 0;

    for (int y = 20; y < h - 20; y += 20)
    {
        for (int x = 20; x < w - 20; x += 20)
        {
            // The same window pixel under both placements. For x = 20 the cover fill shows artwork
            // column 454 and a stretched picture column 39. The rows come out alike, because the
            // height sets the cover scale, so the two differ sideways only.
            const auto coverX = (int) ((x + 0.5f - coverOffsetX) / coverScale);
            const auto coverY = (int) ((y + 0.5f) / coverScale);
            const auto stretchX = (int) ((x + 0.5f) * 1920.0f / w);
            const auto stretchY = (int) ((y + 0.5f) * 844.0f / h);

            if (! flatAround (coverX, coverY) || ! flatAround (stretchX, stretchY))
                continue;

            const auto cover = art.getPixelAt (coverX, coverY);
            const auto stretched = art.getPixelAt (stretchX, stretchY);

            // Skips spots where either placement would pass. With at least 20 steps between the
            // two colours, a stretched picture cannot come within the 6 steps allowed below unless
            // resampling shifts it by 14.
            if (difference (cover, stretched) < 20)
                continue;

            ++probes;
            EXPECT_LE (difference (shot.at (x, y), cover), 6)
                << "at " << x << ", " << y << ": " << shot.at (x, y).toDisplayString (false)
                << ", cover " << cover.toDisplayString (false) << ", stretched " << stretched.toDisplayString (false);
        }
    }

    // Without this the test would pass if the filters rejected all 1824 grid points.
    EXPECT_GE (probes, 20) << "too few spots where the two placements differ";
}

TEST (EditorLayout, ARestoredSizeReachesTheOpenEditorsLayout)
{
    OpenEditor open;
    auto& e = *open.editor;

    // Builds a state chunk from a separate processor that has no editor, so the size reaches the
    // open editor through the chunk alone.
    const auto chunkWithSize = [] (int width, int height)
    {
        Tramblevort2AudioProcessor source;
        storeEditorSize (source, width, height);
        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    };

    const auto restore = [&] (const juce::MemoryBlock& chunk)
    {
        open.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    };

    // The test runs on the message thread, so the window has its new size when the call returns,
    // with no messages dispatched in between.
    restore (chunkWithSize (1000, 440));
    EXPECT_EQ (e.getBounds().getWidth(), 1000);
    EXPECT_EQ (e.gain0Button.getBounds(), Rect (848, 258, 70, 71));
    EXPECT_EQ (e.tooltipBar.getBounds(), Rect (0, 407, 1000, 32));

    // From the host's thread the resize is posted to the message thread.
    const auto chunk = chunkWithSize (1920, 844);
    // The lambda borrows chunk and restore by reference, which holds because the thread is joined
    // before either goes out of scope. After the join the width is still 1000: the host's thread
    // has not touched the window itself.
    std::thread host ([&] { restore (chunk); });
    host.join();
    EXPECT_EQ (e.getWidth(), 1000);

    // Runs the posted resize. The checks after it show that the layout and the stored size follow,
    // not just the window.
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (e.getWidth(), 1920);
    EXPECT_EQ (e.getHeight(), 844);
    EXPECT_EQ (e.polLButton.getBounds(), Rect (157, 206, 135, 134));
    EXPECT_EQ (storedEditorSize (*open.processor), juce::Point<int> (1920, 844));
}
