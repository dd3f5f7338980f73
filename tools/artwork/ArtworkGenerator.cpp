// Draws the editor's artwork: the 1920 x 844 panel with every key unlit, and one
// lit image per key that the editor lays over the panel while the key is on.
// Usage: TramblevortArtworkGenerator <output folder>

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
//==============================================================================
constexpr int panelWidth = 1920;
constexpr int panelHeight = 844;
constexpr int bandHeight = 63;   // the header row and the tooltip band

namespace Palette
{
    const juce::Colour panelTop      { 0xff2a2c31 };
    const juce::Colour panelBottom   { 0xff1b1c20 };
    const juce::Colour band          { 0xff111214 };
    const juce::Colour bandEdge      { 0xff34363c };
    const juce::Colour keyFaceTop    { 0xff3d3f45 };
    const juce::Colour keyFaceBottom { 0xff2b2d32 };
    const juce::Colour keyRim        { 0xff0c0d0f };
    const juce::Colour keyHighlight  { 0x33ffffff };
    const juce::Colour engraving     { 0xff8e9097 };
    const juce::Colour engravingDark { 0xff0a0a0c };
    const juce::Colour groupLine     { 0xff45474e };
    const juce::Colour accent        { 0xffffefc9 };
    const juce::Colour pink          { 0xffffc0cb };
}

//==============================================================================
/** One key of the panel: its file, its spot (design pixels) and its caption. */
struct Key
{
    const char* fileName;
    int x, y, width, height;
    const char* caption;
};

// The design positions and sizes the editor's layout places its image buttons at.
const Key keys[] = {
    { "polL.png",         157, 206, 135, 134, "POLARITY L" },
    { "polR.png",         530, 207, 136, 134, "POLARITY R" },
    { "mono.png",         831, 140, 256, 258, "MONO" },
    { "swap.png",         344, 206, 134, 136, "SWAP" },
    { "inputL.png",       158, 498, 136, 135, "L" },
    { "inputBoth.png",    343, 497, 135, 135, "L + R" },
    { "inputR.png",       532, 498, 135, 134, "R" },
    { "outputBoth.png",  1439, 207, 136, 135, "L + R" },
    { "outputL.png",     1254, 207, 135, 134, "L" },
    { "outputR.png",     1627, 206, 135, 136, "R" },
    { "gain6.png",       1254, 495, 135, 136, "-6 dB" },
    { "gain3.png",       1439, 495, 136, 137, "-3 dB" },
    { "gain0.png",       1628, 496, 135, 136, "0 dB" },
    { "lofiActive.png",   801, 497, 132, 132, "LOFI" },
    { "bandpassLink.png", 985, 497, 134, 137, "LINK" },
};

// The LoFi key has a second lit state, drawn on the same spot.
const char* const lofiWaitingFileName = "lofiWaiting.png";

const Key& findKey (const juce::String& fileName)
{
    for (auto& key : keys)
        if (fileName == key.fileName)
            return key;

    jassertfalse;
    return keys[0];
}

/** A framed group of keys with an engraved title above it. */
struct Group
{
    const char* title;
    std::initializer_list<const char*> members;
};

const Group groups[] = {
    { "INPUT",   { "inputL.png", "inputBoth.png", "inputR.png" } },
    { "OUTPUT",  { "outputL.png", "outputBoth.png", "outputR.png" } },
    { "PAN LAW", { "gain6.png", "gain3.png", "gain0.png" } },
};

/** How a lit key glows: its colour and how strongly it shines. */
struct Light
{
    juce::Colour colour;
    float strength;   // 1 = fully lit
};

const Light litLight     { Palette::accent, 1.0f };
const Light waitingLight { Palette::pink, 0.45f };

//==============================================================================
/** The face of a key inside its image: a margin all round leaves room for shadow and glow. */
juce::Rectangle<float> keyFace (int width, int height)
{
    const auto margin = std::round ((float) juce::jmin (width, height) * 0.08f);
    return juce::Rectangle<float> ((float) width, (float) height).reduced (margin);
}

float keyCornerSize (juce::Rectangle<float> face)
{
    return face.getWidth() * 0.12f;
}

juce::Font captionFont (juce::Rectangle<float> face, juce::StringRef caption)
{
    // Short captions are set large; long ones shrink to fit the face.
    juce::Font font (face.getHeight() * (caption.length() <= 5 ? 0.2f : 0.14f), juce::Font::bold);
    font.setExtraKerningFactor (0.06f);

    const auto room = face.getWidth() * 0.84f;
    const auto width = font.getStringWidthFloat (caption);

    if (width > room)
        font.setHeight (font.getHeight() * room / width);

    return font;
}

//==============================================================================
void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                       const juce::Font& font, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (Palette::engravingDark);
    g.drawText (text, area.translated (0.0f, -1.0f), juce::Justification::centred, false);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, false);
}

/** A key at rest: a dark raised cap with its caption engraved. */
void drawUnlitKey (juce::Graphics& g, int width, int height, juce::StringRef caption)
{
    const auto face = keyFace (width, height);
    const auto corner = keyCornerSize (face);

    juce::Path cap;
    cap.addRoundedRectangle (face, corner);

    const auto margin = face.getX();
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), (int) margin, { 0, (int) (margin * 0.3f) })
        .drawForPath (g, cap);

    g.setGradientFill (juce::ColourGradient::vertical (Palette::keyFaceTop, face.getY(),
                                                       Palette::keyFaceBottom, face.getBottom()));
    g.fillPath (cap);

    g.setColour (Palette::keyHighlight);
    g.drawRoundedRectangle (face.reduced (1.5f), corner - 1.5f, 1.0f);
    g.setColour (Palette::keyRim);
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 1.0f);

    drawEngravedText (g, caption, face, captionFont (face, caption), Palette::engraving);
}

/** A key switched on: the same cap, glowing in the light's colour with a brighter face. */
void drawLitKey (juce::Graphics& g, int width, int height, juce::StringRef caption, Light light)
{
    const auto face = keyFace (width, height);
    const auto corner = keyCornerSize (face);

    juce::Path cap;
    cap.addRoundedRectangle (face, corner);

    const auto margin = face.getX();
    juce::DropShadow (light.colour.withAlpha (0.75f * light.strength), (int) margin, {})
        .drawForPath (g, cap);

    const auto mix = 0.25f + 0.35f * light.strength;
    g.setGradientFill (juce::ColourGradient::vertical (Palette::keyFaceTop.interpolatedWith (light.colour, mix), face.getY(),
                                                       Palette::keyFaceBottom.interpolatedWith (light.colour, mix * 0.7f), face.getBottom()));
    g.fillPath (cap);

    g.setColour (light.colour.withAlpha (0.4f + 0.6f * light.strength));
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 1.0f);

    g.setFont (captionFont (face, caption));
    g.setColour (Palette::keyFaceBottom.interpolatedWith (juce::Colours::black, 0.3f));
    g.drawText (caption, face, juce::Justification::centred, false);
}

/** A frame round a group of keys, broken at the top for the engraved title. */
void drawGroup (juce::Graphics& g, const Group& group)
{
    juce::Rectangle<int> area;

    for (auto* member : group.members)
    {
        const auto& key = findKey (member);
        area = area.isEmpty() ? juce::Rectangle<int> (key.x, key.y, key.width, key.height)
                              : area.getUnion ({ key.x, key.y, key.width, key.height });
    }

    const auto frame = area.toFloat().expanded (10.0f, 14.0f);
    const juce::Font font (20.0f, juce::Font::bold);
    const auto titleWidth = font.getStringWidthFloat (group.title) + 24.0f;
    const auto title = juce::Rectangle<float> (titleWidth, 24.0f).withCentre ({ frame.getCentreX(), frame.getY() });

    {
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (title.getSmallestIntegerContainer());
        g.setColour (Palette::groupLine);
        g.drawRoundedRectangle (frame, 10.0f, 1.5f);
    }

    drawEngravedText (g, group.title, title, font, Palette::engraving);
}

void drawBands (juce::Graphics& g)
{
    const juce::Rectangle<float> header (0.0f, 0.0f, (float) panelWidth, (float) bandHeight);
    const auto tooltips = header.withY ((float) (panelHeight - bandHeight));

    g.setColour (Palette::band);
    g.fillRect (header);
    g.fillRect (tooltips);

    g.setColour (Palette::bandEdge);
    g.fillRect (header.withTop (header.getBottom() - 1.0f));
    g.fillRect (tooltips.withHeight (1.0f));
}

void drawProductName (juce::Graphics& g)
{
    const auto& mono = findKey ("mono.png");
    const juce::Rectangle<float> area ((float) mono.x - 100.0f, (float) (mono.y + mono.height) + 22.0f,
                                       (float) mono.width + 200.0f, 56.0f);

    juce::Font font (40.0f);
    font.setExtraKerningFactor (0.08f);
    drawEngravedText (g, "Tramblevort 3", area, font, Palette::accent.withAlpha (0.85f));
}

//==============================================================================
juce::Image renderBackground()
{
    juce::Image image (juce::Image::RGB, panelWidth, panelHeight, false);
    juce::Graphics g (image);

    g.setGradientFill (juce::ColourGradient::vertical (Palette::panelTop, 0.0f, Palette::panelBottom, (float) panelHeight));
    g.fillAll();

    for (auto& group : groups)
        drawGroup (g, group);

    for (auto& key : keys)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ key.x, key.y });
        drawUnlitKey (g, key.width, key.height, key.caption);
    }

    drawProductName (g);
    drawBands (g);
    return image;
}

/** The lit key on a copy of the panel under it, so everything outside the glow matches the panel exactly. */
juce::Image renderLitKey (const juce::Image& background, const Key& key, Light light)
{
    auto image = background.getClippedImage ({ key.x, key.y, key.width, key.height }).createCopy();
    juce::Graphics g (image);
    drawLitKey (g, key.width, key.height, key.caption, light);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << std::endl;
        return false;
    }

    return true;
}
} // namespace

//==============================================================================
int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: TramblevortArtworkGenerator <output folder>" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << std::endl;
        return 1;
    }

    const auto background = renderBackground();
    bool ok = writePng (background, folder.getChildFile ("background.png"));

    for (auto& key : keys)
        ok = writePng (renderLitKey (background, key, litLight), folder.getChildFile (key.fileName)) && ok;

    ok = writePng (renderLitKey (background, findKey ("lofiActive.png"), waitingLight),
                   folder.getChildFile (lofiWaitingFileName)) && ok;

    return ok ? 0 : 1;
}
