#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

//==============================================================================
/**
    A graphics context that draws nothing and records what it is asked to fill:
    rectangles, paths (a stroke arrives as the filled outline of the stroke),
    images and glyphs, each with its colour and font, in device coordinates.

    Use it where shapes and colours matter more than pixels; for pixels use
    OffscreenImage.

        RecordingGraphics rec;
        juce::Graphics g (rec);
        lookAndFeel.drawSomething (g, ...);
        EXPECT_EQ (rec.ops.size(), 2u);
*/
class RecordingGraphics : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind { rect, path, image, glyph };

    /** One fill request. */
    struct Op
    {
        Kind kind;
        juce::Colour colour;                // the fill colour (for an image fill: black at its opacity)
        bool isTiledImageFill = false;      // filled with an image, not a colour
        float opacity = 1.0f;               // the fill's opacity (a colour's alpha)
        juce::Path path;                    // the filled shape (for glyphs: empty)
        juce::Rectangle<float> bounds;      // the shape's bounds; for a glyph, its origin as a point
        juce::Font font;                    // the current font (meaningful for glyphs)
        int glyph = 0;
    };

    std::vector<Op> ops;

    //==============================================================================
    /** The recorded ops of one kind, in drawing order. */
    std::vector<Op> ofKind (Kind kind) const
    {
        std::vector<Op> result;

        for (const auto& op : ops)
            if (op.kind == kind)
                result.push_back (op);

        return result;
    }

    /** The ops that filled shapes (rectangles and paths), in drawing order. */
    std::vector<Op> shapes() const
    {
        std::vector<Op> result;

        for (const auto& op : ops)
            if (op.kind == Kind::rect || op.kind == Kind::path)
                result.push_back (op);

        return result;
    }

    /** The glyphs drawn, in drawing order. */
    std::vector<Op> glyphs() const      { return ofKind (Kind::glyph); }

    /** The filled outline that Graphics::strokePath hands a context for this path and stroke. */
    static juce::Path strokeOf (const juce::Path& path, const juce::PathStrokeType& stroke)
    {
        juce::Path result;
        stroke.createStrokedPath (result, path, {}, 1.0f);
        return result;
    }

    //==============================================================================
    bool isVectorDevice() const override                            { return false; }
    void setOrigin (juce::Point<int> o) override                    { addTransform (juce::AffineTransform::translation (o)); }
    void addTransform (const juce::AffineTransform& t) override     { state.transform = t.followedBy (state.transform); }
    float getPhysicalPixelScaleFactor() override                    { return 1.0f; }

    bool clipToRectangle (const juce::Rectangle<int>& r) override
    {
        state.clip = state.clip.getIntersection (r.toFloat().transformedBy (state.transform).getSmallestIntegerContainer());
        return ! state.clip.isEmpty();
    }

    bool clipToRectangleList (const juce::RectangleList<int>& list) override  { return clipToRectangle (list.getBounds()); }
    void excludeClipRectangle (const juce::Rectangle<int>&) override         {}
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        clipToRectangle (p.getBoundsTransformed (t).getSmallestIntegerContainer());
    }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        clipToRectangle (image.getBounds().toFloat().transformedBy (t).getSmallestIntegerContainer());
    }

    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        return state.clip.intersects (r.toFloat().transformedBy (state.transform).getSmallestIntegerContainer());
    }

    juce::Rectangle<int> getClipBounds() const override
    {
        return state.clip.toFloat().transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
    }

    bool isClipEmpty() const override                               { return state.clip.isEmpty(); }

    void saveState() override                                       { stack.push_back (state); }
    void restoreState() override
    {
        if (! stack.empty())
        {
            state = stack.back();
            stack.pop_back();
        }
    }

    void beginTransparencyLayer (float) override                    { saveState(); }
    void endTransparencyLayer() override                            { restoreState(); }

    void setFill (const juce::FillType& f) override                 { state.fill = f; }
    void setOpacity (float o) override                              { state.fill.setOpacity (o); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    void fillRect (const juce::Rectangle<int>& r, bool) override    { fillRect (r.toFloat()); }

    void fillRect (const juce::Rectangle<float>& r) override
    {
        juce::Path p;
        p.addRectangle (r);
        record (Kind::rect, p);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& r : list)
            fillRect (r);
    }

    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        auto copy = p;

        if (! t.isIdentity())
            copy.applyTransform (t);

        record (Kind::path, copy);
    }

    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        juce::Path p;
        p.addRectangle (image.getBounds().toFloat());
        p.applyTransform (t);
        record (Kind::image, p);
    }

    void drawLine (const juce::Line<float>& line) override
    {
        juce::Path p;
        p.addLineSegment (line, 1.0f);
        record (Kind::path, p);
    }

    void setFont (const juce::Font& f) override                     { state.font = f; }
    const juce::Font& getFont() override                            { return state.font; }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        const auto origin = juce::Point<float>().transformedBy (t.followedBy (state.transform));
        Op op { Kind::glyph, state.fill.colour, state.fill.isTiledImage(), state.fill.getOpacity(), {}, { origin.x, origin.y, 0.0f, 0.0f },
                state.font, glyphNumber };
        ops.push_back (op);
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        juce::Font font;
        juce::Rectangle<int> clip { -100000, -100000, 200000, 200000 };
    };

    State state;
    std::vector<State> stack;

    void record (Kind kind, juce::Path p)
    {
        if (! state.transform.isIdentity())
            p.applyTransform (state.transform);

        Op op { kind, state.fill.colour, state.fill.isTiledImage(), state.fill.getOpacity(), p, p.getBounds(), state.font, 0 };
        ops.push_back (op);
    }
};
