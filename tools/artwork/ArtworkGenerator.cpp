// Draws the editor's artwork: the 1920 x 844 panel with every key unlit, and one
// lit image per key that the editor lays over the panel while the key is on.
// Usage: TramblevortArtworkGenerator <output folder>

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <iostream>
#include <optional>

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
    const juce::Colour screwTop      { 0xff5a5c63 };
    const juce::Colour screwBottom   { 0xff2a2b30 };
    const juce::Colour accent        { 0xffffefc9 };

    // The lights of the keys, one per group of keys.
    const juce::Colour green         { 0xff46d160 };   // polarity and swap
    const juce::Colour red           { 0xffff4436 };   // mono
    const juce::Colour blue          { 0xff3d9bff };   // input
    const juce::Colour purple        { 0xffb46cff };   // output
    const juce::Colour olive         { 0xff9ca03a };   // pan law
    const juce::Colour teal          { 0xff2ec7b8 };   // LoFi and its link
}

//==============================================================================
/** The symbol a key shows above its caption, if any. */
enum class Glyph
{
    none,
    polarity,   // a circle crossed by a slash
    swap,       // two arrows pointing opposite ways
    bandPass,   // a hump rising from both sides
    link        // two chain links
};

/** One key of the panel: its file, its spot (design pixels), its symbol, caption and light. */
struct Key
{
    const char* fileName;
    int x, y, width, height;
    Glyph glyph;
    const char* caption;
    juce::Colour light;
};

// The design positions and sizes at which the editor lays its key images over the panel.
const Key keys[] = {
    { "polL.png",         157, 206, 135, 134, Glyph::polarity, "POLARITY L", Palette::green },
    { "polR.png",         530, 207, 136, 134, Glyph::polarity, "POLARITY R", Palette::green },
    { "mono.png",         831, 140, 256, 258, Glyph::none,     "MONO",       Palette::red },
    { "swap.png",         344, 206, 134, 136, Glyph::swap,     "SWAP",       Palette::green },
    { "inputL.png",       158, 498, 136, 135, Glyph::none,     "L",          Palette::blue },
    { "inputBoth.png",    343, 497, 135, 135, Glyph::none,     "L + R",      Palette::blue },
    { "inputR.png",       532, 498, 135, 134, Glyph::none,     "R",          Palette::blue },
    { "outputBoth.png",  1439, 207, 136, 135, Glyph::none,     "L + R",      Palette::purple },
    { "outputL.png",     1254, 207, 135, 134, Glyph::none,     "L",          Palette::purple },
    { "outputR.png",     1627, 206, 135, 136, Glyph::none,     "R",          Palette::purple },
    { "gain6.png",       1254, 495, 135, 136, Glyph::none,     "-6 dB",      Palette::olive },
    { "gain3.png",       1439, 495, 136, 137, Glyph::none,     "-3 dB",      Palette::olive },
    { "gain0.png",       1628, 496, 135, 136, Glyph::none,     "0 dB",       Palette::olive },
    { "lofiActive.png",   801, 497, 132, 132, Glyph::bandPass, "LOFI",       Palette::teal },
    { "bandpassLink.png", 985, 497, 134, 137, Glyph::link,     "LINK",       Palette::teal },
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
    std::array<const char*, 3> members;
};

const Group groups[] = {
    { "INPUT",   { "inputL.png", "inputBoth.png", "inputR.png" } },
    { "OUTPUT",  { "outputL.png", "outputBoth.png", "outputR.png" } },
    { "PAN LAW", { "gain6.png", "gain3.png", "gain0.png" } },
};

/** How a lit key shines: its colour and how strongly, 1 being fully lit. */
struct Light
{
    juce::Colour colour;
    float strength;
};

Light fullLight (const Key& key)       { return { key.light, 1.0f }; }

// LoFi on but waiting for mono: the LoFi key's own light, clearly dimmer.
Light waitingLight (const Key& key)    { return { key.light, 0.4f }; }

//==============================================================================
/** The face of a key inside its image: the margin all round holds its shadow or glow. */
juce::Rectangle<float> keyFace (int width, int height)
{
    const auto margin = std::round ((float) juce::jmin (width, height) * 0.1f);
    return juce::Rectangle<float> ((float) width, (float) height).reduced (margin);
}

juce::Path keyCap (juce::Rectangle<float> face)
{
    juce::Path cap;
    cap.addRoundedRectangle (face, face.getWidth() * 0.12f);
    return cap;
}

/** The caption's line: the lower part of the face under a symbol, else the whole face. */
juce::Rectangle<float> captionArea (juce::Rectangle<float> face, Glyph glyph)
{
    return glyph == Glyph::none ? face : face.withTrimmedTop (face.getHeight() * 0.56f)
                                             .withTrimmedBottom (face.getHeight() * 0.12f);
}

juce::Rectangle<float> glyphArea (juce::Rectangle<float> face)
{
    return face.withTrimmedTop (face.getHeight() * 0.16f)
               .withHeight (face.getHeight() * 0.36f)
               .withSizeKeepingCentre (face.getWidth() * 0.5f, face.getHeight() * 0.36f);
}

juce::Font captionFont (juce::Rectangle<float> face, juce::StringRef caption, Glyph glyph)
{
    // Short captions are set large; long ones shrink to fit the face.
    const auto scale = glyph != Glyph::none ? 0.13f : (caption.length() <= 5 ? 0.2f : 0.14f);
    juce::Font font (face.getHeight() * scale, juce::Font::bold);
    font.setExtraKerningFactor (0.06f);

    const auto room = face.getWidth() * 0.84f;
    const auto width = font.getStringWidthFloat (caption);

    if (width > room)
        font.setHeight (font.getHeight() * room / width);

    return font;
}

/** The symbol's outline, stroked by the caller, fitted into the area. */
juce::Path glyphPath (Glyph glyph, juce::Rectangle<float> area)
{
    juce::Path p;
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;

    switch (glyph)
    {
        case Glyph::polarity:
            p.addEllipse (juce::Rectangle<float> (r * 1.5f, r * 1.5f).withCentre (c));
            p.startNewSubPath (c.translated (-r, r));
            p.lineTo (c.translated (r, -r));
            break;

        case Glyph::swap:
        {
            const auto w = area.getWidth() * 0.45f, h = r * 0.45f, head = r * 0.35f;
            p.startNewSubPath (c.translated (-w, -h));
            p.lineTo (c.translated (w, -h));
            p.startNewSubPath (c.translated (w - head, -h - head));
            p.lineTo (c.translated (w, -h));
            p.lineTo (c.translated (w - head, -h + head));
            p.startNewSubPath (c.translated (w, h));
            p.lineTo (c.translated (-w, h));
            p.startNewSubPath (c.translated (-w + head, h - head));
            p.lineTo (c.translated (-w, h));
            p.lineTo (c.translated (-w + head, h + head));
            break;
        }

        case Glyph::bandPass:
        {
            const auto w = area.getWidth() * 0.5f, base = area.getBottom(), top = area.getY();
            p.startNewSubPath (c.x - w, base);
            p.cubicTo (c.x - w * 0.55f, base, c.x - w * 0.45f, top, c.x, top);
            p.cubicTo (c.x + w * 0.45f, top, c.x + w * 0.55f, base, c.x + w, base);
            break;
        }

        case Glyph::link:
        {
            const juce::Rectangle<float> ring (r * 1.5f, r * 0.8f);
            p.addRoundedRectangle (ring.withCentre (c.translated (-r * 0.5f, 0.0f)), r * 0.4f);
            p.addRoundedRectangle (ring.withCentre (c.translated (r * 0.5f, 0.0f)), r * 0.4f);
            p.applyTransform (juce::AffineTransform::rotation (-0.6f, c.x, c.y));
            break;
        }

        case Glyph::none:
            break;
    }

    return p;
}

//==============================================================================
/** The symbol and caption of a key, in one colour, with an optional 1 px shade above them. */
void drawLegend (juce::Graphics& g, juce::Rectangle<float> face, Glyph glyph, juce::StringRef caption,
                 juce::Colour colour, std::optional<juce::Colour> shade)
{
    const auto symbol = glyphPath (glyph, glyphArea (face));
    const juce::PathStrokeType stroke (face.getHeight() * 0.045f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto textArea = captionArea (face, glyph);
    g.setFont (captionFont (face, caption, glyph));

    if (shade.has_value())
    {
        g.setColour (*shade);
        g.strokePath (symbol, stroke, juce::AffineTransform::translation (0.0f, -1.0f));
        g.drawText (caption, textArea.translated (0.0f, -1.0f), juce::Justification::centred, false);
    }

    g.setColour (colour);
    g.strokePath (symbol, stroke);
    g.drawText (caption, textArea, juce::Justification::centred, false);
}

void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                       const juce::Font& font, juce::Colour colour)
{
    g.setFont (font);
    g.setColour (Palette::engravingDark);
    g.drawText (text, area.translated (0.0f, -1.0f), juce::Justification::centred, false);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, false);
}

/** A key at rest: a dark raised cap with its legend engraved. */
void drawUnlitKey (juce::Graphics& g, const Key& key)
{
    const auto face = keyFace (key.width, key.height);
    const auto cap = keyCap (face);
    const auto corner = face.getWidth() * 0.12f;
    const auto margin = (int) face.getX();

    juce::DropShadow (juce::Colours::black.withAlpha (0.75f), margin - 2, { 0, margin / 4 }).drawForPath (g, cap);

    g.setGradientFill (juce::ColourGradient::vertical (Palette::keyFaceTop, face.getY(),
                                                       Palette::keyFaceBottom, face.getBottom()));
    g.fillPath (cap);

    g.setColour (Palette::keyHighlight);
    g.drawRoundedRectangle (face.reduced (1.5f), corner - 1.5f, 1.0f);
    g.setColour (Palette::keyRim);
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 1.0f);

    drawLegend (g, face, key.glyph, key.caption, Palette::engraving, Palette::engravingDark);
}

/** A key switched on: the same cap glowing in the light's colour, its face lit from within. */
void drawLitKey (juce::Graphics& g, const Key& key, Light light)
{
    const auto face = keyFace (key.width, key.height);
    const auto cap = keyCap (face);
    const auto corner = face.getWidth() * 0.12f;
    const auto margin = (int) face.getX();

    // The glow stops short of the image's edge, so the image blends into the panel.
    juce::DropShadow (light.colour.withAlpha (light.strength), margin - 2, {}).drawForPath (g, cap);

    const auto top = Palette::keyFaceTop.interpolatedWith (light.colour, 0.9f * light.strength);
    const auto bottom = Palette::keyFaceBottom.interpolatedWith (light.colour, 0.7f * light.strength);
    g.setGradientFill (juce::ColourGradient::vertical (top, face.getY(), bottom, face.getBottom()));
    g.fillPath (cap);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (cap);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f * light.strength), face.getCentre(),
                                                 juce::Colours::white.withAlpha (0.0f), face.getTopLeft(), true));
        g.fillPath (cap);
    }

    g.setColour (light.colour.brighter (0.5f));
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 1.0f);

    const auto ink = Palette::keyFaceBottom.interpolatedWith (juce::Colours::black, 0.4f)
                                           .interpolatedWith (light.colour, 0.25f * (1.0f - light.strength));
    drawLegend (g, face, key.glyph, key.caption, ink, std::nullopt);
}

/** A frame round a group of keys, broken at the top for the engraved title. */
void drawGroup (juce::Graphics& g, const Group& group)
{
    juce::Rectangle<int> area;

    for (auto* member : group.members)
    {
        const auto& key = findKey (member);
        const juce::Rectangle<int> bounds (key.x, key.y, key.width, key.height);
        area = area.isEmpty() ? bounds : area.getUnion (bounds);
    }

    const auto frame = area.toFloat().expanded (10.0f, 14.0f);
    const juce::Font font (20.0f, juce::Font::bold);
    const auto titleWidth = font.getStringWidthFloat (group.title) + 24.0f;
    const auto title = juce::Rectangle<float> (titleWidth, 24.0f).withCentre ({ frame.getCentreX(), frame.getY() });

    {
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (title.getSmallestIntegerContainer());
        g.setColour (Palette::engravingDark);
        g.drawRoundedRectangle (frame.translated (0.0f, -1.0f), 10.0f, 1.5f);
        g.setColour (Palette::groupLine);
        g.drawRoundedRectangle (frame, 10.0f, 1.5f);
    }

    drawEngravedText (g, group.title, title, font, Palette::engraving);
}

/** The face plate between the two bands, with a screw in each corner. */
void drawPlate (juce::Graphics& g)
{
    const auto plate = juce::Rectangle<float> (0.0f, (float) bandHeight, (float) panelWidth,
                                               (float) (panelHeight - 2 * bandHeight)).reduced (12.0f);

    g.setGradientFill (juce::ColourGradient::vertical (Palette::panelTop, plate.getY(), Palette::panelBottom, plate.getBottom()));
    g.fillRoundedRectangle (plate, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (plate.reduced (0.5f), 8.0f, 1.0f);

    for (auto corner : { plate.getTopLeft(), plate.getTopRight(), plate.getBottomLeft(), plate.getBottomRight() })
    {
        const auto centre = corner + juce::Point<float> (corner.x < plate.getCentreX() ? 20.0f : -20.0f,
                                                         corner.y < plate.getCentreY() ? 20.0f : -20.0f);
        const auto head = juce::Rectangle<float> (14.0f, 14.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient::vertical (Palette::screwTop, head.getY(), Palette::screwBottom, head.getBottom()));
        g.fillEllipse (head);
        g.setColour (Palette::engravingDark);
        g.drawLine ({ centre.translated (-5.0f, 2.0f), centre.translated (5.0f, -2.0f) }, 2.0f);
    }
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

    g.fillAll (Palette::panelBottom.darker (0.3f));
    drawPlate (g);

    for (auto& group : groups)
        drawGroup (g, group);

    for (auto& key : keys)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ({ key.x, key.y });
        drawUnlitKey (g, key);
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
    drawLitKey (g, key, light);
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

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << std::endl;
        return 1;
    }

    const auto background = renderBackground();
    bool ok = writePng (background, folder.getChildFile ("background.png"));

    for (auto& key : keys)
        ok = writePng (renderLitKey (background, key, fullLight (key)), folder.getChildFile (key.fileName)) && ok;

    const auto& lofi = findKey ("lofiActive.png");
    ok = writePng (renderLitKey (background, lofi, waitingLight (lofi)),
                   folder.getChildFile (lofiWaitingFileName)) && ok;

    return ok ? 0 : 1;
}
