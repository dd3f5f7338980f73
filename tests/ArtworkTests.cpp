#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

namespace
{
//==============================================================================
/** An embedded image and the spot of the panel it is laid over. */
struct ArtworkCase
{
    const char* name;
    const char* data;
    int dataSize;
    int width, height;
    int x, y;   // design position on the panel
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
// ring is the panel's own pixels) and lights most of the key visibly.
TEST_P (LitKey, HasItsSizeBlendsInAndVisiblyLights)
{
    const auto& c = GetParam();
    const auto lit = decode (c.data, c.dataSize);
    const auto& panel = background();

    ASSERT_TRUE (lit.isValid());
    ASSERT_EQ (lit.getWidth(), c.width);
    ASSERT_EQ (lit.getHeight(), c.height);

    int edgeMismatches = 0;
    int brighter = 0;

    for (int y = 0; y < c.height; ++y)
    {
        for (int x = 0; x < c.width; ++x)
        {
            const auto on = lit.getPixelAt (x, y);
            const auto off = panel.getPixelAt (c.x + x, c.y + y);

            if (isOnEdge (x, y, c.width, c.height) && on.withAlpha (1.0f) != off)
                ++edgeMismatches;

            if (on.getPerceivedBrightness() > off.getPerceivedBrightness() + 0.1f)
                ++brighter;
        }
    }

    EXPECT_EQ (edgeMismatches, 0);
    EXPECT_GT (brighter, c.width * c.height / 3);
}

INSTANTIATE_TEST_SUITE_P (Artwork, LitKey, ::testing::Values (
    ArtworkCase { "polL",         BinaryData::polL_png,         BinaryData::polL_pngSize,         135, 134,  157, 206 },
    ArtworkCase { "polR",         BinaryData::polR_png,         BinaryData::polR_pngSize,         136, 134,  530, 207 },
    ArtworkCase { "mono",         BinaryData::mono_png,         BinaryData::mono_pngSize,         256, 258,  831, 140 },
    ArtworkCase { "swap",         BinaryData::swap_png,         BinaryData::swap_pngSize,         134, 136,  344, 206 },
    ArtworkCase { "inputL",       BinaryData::inputL_png,       BinaryData::inputL_pngSize,       136, 135,  158, 498 },
    ArtworkCase { "inputBoth",    BinaryData::inputBoth_png,    BinaryData::inputBoth_pngSize,    135, 135,  343, 497 },
    ArtworkCase { "inputR",       BinaryData::inputR_png,       BinaryData::inputR_pngSize,       135, 134,  532, 498 },
    ArtworkCase { "outputBoth",   BinaryData::outputBoth_png,   BinaryData::outputBoth_pngSize,   136, 135, 1439, 207 },
    ArtworkCase { "outputL",      BinaryData::outputL_png,      BinaryData::outputL_pngSize,      135, 134, 1254, 207 },
    ArtworkCase { "outputR",      BinaryData::outputR_png,      BinaryData::outputR_pngSize,      135, 136, 1627, 206 },
    ArtworkCase { "gain6",        BinaryData::gain6_png,        BinaryData::gain6_pngSize,        135, 136, 1254, 495 },
    ArtworkCase { "gain3",        BinaryData::gain3_png,        BinaryData::gain3_pngSize,        136, 137, 1439, 495 },
    ArtworkCase { "gain0",        BinaryData::gain0_png,        BinaryData::gain0_pngSize,        135, 136, 1628, 496 },
    ArtworkCase { "lofiActive",   BinaryData::lofiActive_png,   BinaryData::lofiActive_pngSize,   132, 132,  801, 497 },
    ArtworkCase { "lofiWaiting",  BinaryData::lofiWaiting_png,  BinaryData::lofiWaiting_pngSize,  132, 132,  801, 497 },
    ArtworkCase { "bandpassLink", BinaryData::bandpassLink_png, BinaryData::bandpassLink_pngSize, 134, 137,  985, 497 }),
    [] (const auto& info) { return std::string (info.param.name); });
