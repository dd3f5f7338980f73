#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
//==============================================================================
/** The hue, in degrees, round which each colour of light lies. */
namespace Hue
{
    constexpr float red = 0.0f, olive = 60.0f, green = 125.0f, teal = 175.0f, blue = 215.0f, purple = 275.0f;
}

/** An embedded image, the spot of the panel it is laid over, and the colour it lights in. */
struct ArtworkCase
{
    const char* name;
    const char* data;
    int dataSize;
    int width, height;
    int x, y;   // design position on the panel
    float hue;
};

void PrintTo (const ArtworkCase& c, std::ostream* os)    { *os << c.name; }

juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

const juce::Image& background()
{
    static const auto image = decode (BinaryData::background_png, BinaryData::background_pngSize);
    return image;
}

bool isOnEdge (int x, int y, int width, int height)
{
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

/** How a lit image differs from the panel under it, over the pixels it visibly lights. */
struct Lighting
{
    int edgeMismatches = 0;     // pixels of the outer ring that are not the panel's own
    int litPixels = 0;          // pixels clearly brighter than the panel
    float meanGain = 0.0f;      // their mean gain in perceived brightness
    juce::Colour meanColour;    // their mean colour
};

Lighting measure (const juce::Image& lit, int spotX, int spotY)
{
    const auto& panel = background();
    Lighting result;
    double gain = 0.0, r = 0.0, g = 0.0, b = 0.0;

    for (int y = 0; y < lit.getHeight(); ++y)
    {
        for (int x = 0; x < lit.getWidth(); ++x)
        {
            const auto on = lit.getPixelAt (x, y);
            const auto off = panel.getPixelAt (spotX + x, spotY + y);

            if (isOnEdge (x, y, lit.getWidth(), lit.getHeight()) && on.withAlpha (1.0f) != off)
                ++result.edgeMismatches;

            const auto delta = on.getPerceivedBrightness() - off.getPerceivedBrightness();

            if (delta > 0.1f)
            {
                ++result.litPixels;
                gain += delta;
                r += on.getRed();
                g += on.getGreen();
                b += on.getBlue();
            }
        }
    }

    if (result.litPixels > 0)
    {
        const auto n = (double) result.litPixels;
        result.meanGain = (float) (gain / n);
        result.meanColour = juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
    }

    return result;
}

/** The distance between two hues in degrees, going round the shorter way. */
float hueDistance (float a, float b)
{
    const auto d = std::fmod (std::abs (a - b), 360.0f);
    return juce::jmin (d, 360.0f - d);
}

// Every lit image, at the spot the editor lays it over the panel.
const ArtworkCase cases[] = {
    ArtworkCase { "polL",         BinaryData::polL_png,         BinaryData::polL_pngSize,         135, 134,  157, 206, Hue::green },
    ArtworkCase { "polR",         BinaryData::polR_png,         BinaryData::polR_pngSize,         136, 134,  530, 207, Hue::green },
    ArtworkCase { "mono",         BinaryData::mono_png,         BinaryData::mono_pngSize,         256, 258,  831, 140, Hue::red },
    ArtworkCase { "swap",         BinaryData::swap_png,         BinaryData::swap_pngSize,         134, 136,  344, 206, Hue::green },
    ArtworkCase { "inputL",       BinaryData::inputL_png,       BinaryData::inputL_pngSize,       136, 135,  158, 498, Hue::blue },
    ArtworkCase { "inputBoth",    BinaryData::inputBoth_png,    BinaryData::inputBoth_pngSize,    135, 135,  343, 497, Hue::blue },
    ArtworkCase { "inputR",       BinaryData::inputR_png,       BinaryData::inputR_pngSize,       135, 134,  532, 498, Hue::blue },
    ArtworkCase { "outputBoth",   BinaryData::outputBoth_png,   BinaryData::outputBoth_pngSize,   136, 135, 1439, 207, Hue::purple },
    ArtworkCase { "outputL",      BinaryData::outputL_png,      BinaryData::outputL_pngSize,      135, 134, 1254, 207, Hue::purple },
    ArtworkCase { "outputR",      BinaryData::outputR_png,      BinaryData::outputR_pngSize,      135, 136, 1627, 206, Hue::purple },
    ArtworkCase { "gain6",        BinaryData::gain6_png,        BinaryData::gain6_pngSize,        135, 136, 1254, 495, Hue::olive },
    ArtworkCase { "gain3",        BinaryData::gain3_png,        BinaryData::gain3_pngSize,        136, 137, 1439, 495, Hue::olive },
    ArtworkCase { "gain0",        BinaryData::gain0_png,        BinaryData::gain0_pngSize,        135, 136, 1628, 496, Hue::olive },
    ArtworkCase { "lofiActive",   BinaryData::lofiActive_png,   BinaryData::lofiActive_pngSize,   132, 132,  801, 497, Hue::teal },
    ArtworkCase { "lofiWaiting",  BinaryData::lofiWaiting_png,  BinaryData::lofiWaiting_pngSize,  132, 132,  801, 497, Hue::teal },
    ArtworkCase { "bandpassLink", BinaryData::bandpassLink_png, BinaryData::bandpassLink_pngSize, 134, 137,  985, 497, Hue::teal }
};

const ArtworkCase& findLofiSpot()
{
    return *std::find_if (std::begin (cases), std::end (cases),
                          [] (const auto& c) { return std::string_view (c.name) == "lofiActive"; });
}

class LitKey : public ::testing::TestWithParam<ArtworkCase> {};
} // namespace

//==============================================================================
TEST (Artwork, BackgroundIsTheWholePanelAndOpaque)
{
    const auto& panel = background();
    ASSERT_TRUE (panel.isValid());
    EXPECT_EQ (panel.getWidth(), 1920);
    EXPECT_EQ (panel.getHeight(), 844);
    EXPECT_FALSE (panel.hasAlphaChannel());
}

// Each lit image has its exact size, blends into the panel at its spot (its outer
// ring is the panel's own pixels), lights most of the key visibly, and in its
// group's colour.
TEST_P (LitKey, HasItsSizeBlendsInAndVisiblyLights)
{
    const auto& c = GetParam();
    const auto lit = decode (c.data, c.dataSize);

    ASSERT_TRUE (lit.isValid());
    ASSERT_EQ (lit.getWidth(), c.width);
    ASSERT_EQ (lit.getHeight(), c.height);

    const auto lighting = measure (lit, c.x, c.y);

    EXPECT_EQ (lighting.edgeMismatches, 0);
    EXPECT_GT (lighting.litPixels, c.width * c.height / 3);

    // A grey light has no hue to speak of: the key must be visibly coloured.
    EXPECT_GT (lighting.meanColour.getSaturation(), 0.25f) << lighting.meanColour.toDisplayString (false);
    EXPECT_LT (hueDistance (lighting.meanColour.getHue() * 360.0f, c.hue), 25.0f)
        << lighting.meanColour.toDisplayString (false);
}

// LoFi waiting for mono shows the active key's own light, clearly dimmer.
TEST (Artwork, LofiWaitingIsTheActiveLightDimmed)
{
    const auto& lofi = findLofiSpot();
    const auto active = measure (decode (BinaryData::lofiActive_png, BinaryData::lofiActive_pngSize), lofi.x, lofi.y);
    const auto waiting = measure (decode (BinaryData::lofiWaiting_png, BinaryData::lofiWaiting_pngSize), lofi.x, lofi.y);

    EXPECT_LT (hueDistance (active.meanColour.getHue() * 360.0f, waiting.meanColour.getHue() * 360.0f), 15.0f);
    EXPECT_LT (waiting.meanGain, active.meanGain * 0.7f);
    EXPECT_LT (waiting.meanColour.getPerceivedBrightness(), active.meanColour.getPerceivedBrightness() - 0.1f);
}

INSTANTIATE_TEST_SUITE_P (Artwork, LitKey, ::testing::ValuesIn (cases),
    [] (const auto& info) { return std::string (info.param.name); });
