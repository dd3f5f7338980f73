/*
 * Paints buttons, labels, linear sliders and rotary knobs as thin strokes. Labels and
 * free-standing buttons share one frame path, open at the top and stroked in whatever colour is
 * current on the Graphics. Both slider kinds work in two steps: a const method turns the area, the
 * positions and the style's sizes into a struct of shapes, then the drawing method picks colours
 * and paints the shapes that are present. An optional left empty in that struct means the part is
 * not drawn.
 */
#include "MyLookAndFeelV2.h"

namespace
{
    // Strokes in the colour already set on g, so callers choose it first. The path is stroked as
    // it stands, which leaves the top bare.
    void strokeTabOutline (juce::Graphics& g, float width, float height, float cornerSize)
    {
        g.strokePath (MyLookAndFeelV2::createTabOutline (width, height, cornerSize),
                      juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // Butt ends stop the stroke exactly at the line's two points; round or square ends would grow
    // by half the thickness into the gap beside a dot.
    void strokeLine (juce::Graphics& g, juce::Line<float> line, float thickness)
    {
        juce::Path p;
        p.startNewSubPath (line.getStart());
        p.lineTo (line.getEnd());
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Range<float> angles,
                    float thickness, juce::PathStrokeType::JointStyle joints)
    {
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, angles.getStart(), angles.getEnd(), true);
        g.strokePath (p, juce::PathStrokeType (thickness, joints, juce::PathStrokeType::butt));
    }

    bool isHorizontalStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
            || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    }

    bool isMultiValueStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical
            || style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
    }
}

//==============================================================================
MyLookAndFeelV2::MyLookAndFeelV2() = default;
MyLookAndFeelV2::~MyLookAndFeelV2() = default;

//==============================================================================
juce::Path MyLookAndFeelV2::createTabOutline (float width, float height, float cornerSize)
{
    // Right and bottom lie one pixel inside, like the 1.0f used for left and top, so the one-pixel
    // stroke is not clipped: at width 100 it covers 0.5 to 99.5.
    const auto right = width - 1.0f;
    const auto bottom = height - 1.0f;
    const auto cs = cornerSize;
    // Distance of the Bezier control points from the square corner. A quarter circle needs about
    // 0.448 of the radius, so the corner looks round. With cs = 12, k is 5.4, and in a 100 x 40
    // area the right corner bends from (99, 27) to (87, 39).
    const auto k = 0.45f * cs;

    juce::Path p;
    p.startNewSubPath (right, 1.0f);
    p.lineTo (right, bottom - cs);
    p.cubicTo (right, bottom - k, right - k, bottom, right - cs, bottom);
    p.lineTo (cs + 1.0f, bottom);
    p.cubicTo (k + 1.0f, bottom, 1.0f, bottom - k, 1.0f, bottom - cs);
    p.lineTo (1.0f, 1.0f);
    return p;
}

void MyLookAndFeelV2::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                            const juce::Colour& backgroundColour,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    using namespace juce;

    // One less than the size, because the rectangle starts at 0.5 and its one-pixel outline then
    // covers whole pixels: at width 80 it runs from 0.5 to 79.5. A zero size stays 0 instead of
    // becoming -1.
    const auto w = (float) jmax (0, button.getWidth() - 1);
    const auto h = (float) jmax (0, button.getHeight() - 1);

    const auto connectedLeft = button.isConnectedOnLeft();
    const auto connectedRight = button.isConnectedOnRight();
    const auto connectedTop = button.isConnectedOnTop();
    const auto connectedBottom = button.isConnectedOnBottom();

    if (connectedLeft || connectedRight || connectedTop || connectedBottom)
    {
        auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

        if (shouldDrawButtonAsDown)
            base = base.contrasting (0.2f);
        else if (shouldDrawButtonAsHighlighted)
            base = base.contrasting (0.05f);

        Path p;
        // A corner is rounded when neither of its two sides is joined. Connected on the left
        // alone, both left corners are square and both right ones round, so neighbours meet along
        // a straight edge.
        p.addRoundedRectangle (0.5f, 0.5f, w, h, cornerSize, cornerSize,
                               ! (connectedLeft || connectedTop),
                               ! (connectedRight || connectedTop),
                               ! (connectedLeft || connectedBottom),
                               ! (connectedRight || connectedBottom));

        g.setColour (base);
        g.fillPath (p);
        g.setColour (button.findColour (ComboBox::outlineColourId));
        g.strokePath (p, PathStrokeType (1.0f));
        return;
    }

    g.setColour (button.findColour (button.getToggleState() ? TextButton::buttonOnColourId
                                                            : TextButton::buttonColourId));
    // Half the width limits the radius, so a narrow button gets smaller curves: at width 11, w is
    // 10 and the default radius drops from 12 to 5.
    strokeTabOutline (g, (float) button.getWidth(), (float) button.getHeight(), jmin (0.5f * w, cornerSize));
}

void MyLookAndFeelV2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;

    setButtonTextFontAndColour (g, button);

    if (button.getWidth() > 0)
        g.drawFittedText (button.getButtonText(), 0, 0, button.getWidth(), button.getHeight(),
                          Justification (buttonTextJustification), 2, 0.0f);
}

void MyLookAndFeelV2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;

    if (! label.isBeingEdited())
    {
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        auto font = getLabelFont (label);
        // Replaces the height that getLabelFont returned, so the text grows and shrinks with the
        // label while typeface and style stay.
        font.setHeight (labelFontScale * (float) textArea.getHeight());

        g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
        g.setFont (font);
        g.drawText (label.getText(), textArea, label.getJustificationType(), true);

        // The text colour is still current on g, and the frame below would otherwise be stroked
        // with it.
        g.setColour (label.findColour (Label::outlineColourId));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (Label::outlineColourId));
    }

    const auto w = (float) label.getWidth();
    strokeTabOutline (g, w, (float) label.getHeight(), jmin (0.5f * w, cornerSize));
}

//==============================================================================
MyLookAndFeelV2::LinearSliderShapes MyLookAndFeelV2::getLinearSliderShapes (int x, int y, int width, int height,
                                                                           float sliderPos, float minSliderPos,
                                                                           float maxSliderPos,
                                                                           juce::Slider::SliderStyle style) const
{
    using namespace juce;

    const auto fx = (float) x;
    const auto fy = (float) y;
    const auto fw = (float) width;
    const auto fh = (float) height;
    const auto t = thumbSize;
    const auto horizontal = isHorizontalStyle (style);

    LinearSliderShapes shapes;

    if (style == Slider::LinearBar || style == Slider::LinearBarVertical)
    {
        // Fills from the low end to sliderPos, which is a pixel position and not a proportion. A
        // vertical bar therefore reaches from sliderPos down to the bottom: with y = 0, height =
        // 100 and sliderPos = 30 it is 70 high.
        shapes.bar = horizontal ? Rectangle<float> (fx, fy + 0.5f, sliderPos - fx, fh - 1.0f)
                                : Rectangle<float> (fx + 0.5f, sliderPos, fw - 1.0f, fy + fh - sliderPos);
        return shapes;
    }

    // start is the low end of the scale, so it is the bottom of a vertical slider. For a single
    // value, the value line begins at start and the rest line finishes at end in both
    // orientations.
    const auto start = horizontal ? Point<float> (fx, fy + fh * 0.5f) : Point<float> (fx + fw * 0.5f, fy + fh);
    const auto end   = horizontal ? Point<float> (fx + fw, fy + fh * 0.5f) : Point<float> (fx + fw * 0.5f, fy);
    const auto dot = [t] (Point<float> centre) { return Rectangle<float> (t, t).withCentre (centre); };

    if (! isMultiValueStyle (style))
    {
        const auto k = horizontal ? Point<float> (sliderPos, fy + fh * 0.5f) : Point<float> (fx + fw * 0.5f, sliderPos);

        // The line stops a dot's width short of the dot on either side.
        if (horizontal)
        {
            // t is measured from the dot's centre, so half of it shows as a gap. With x = 0, width
            // = 100, t = 6 and sliderPos = 50, the dot covers 47 to 53, the value line ends at 44
            // and the rest line starts at 56. At sliderPos = 97 the test 100 > 103 fails, which
            // avoids a line running backwards.
            if (fx + fw > k.x + t)   shapes.restLine = Line<float> ({ k.x + t, k.y }, end);
            if (k.x - t > fx)        shapes.valueLine = Line<float> (start, { k.x - t, k.y });
        }
        else
        {
            if (k.y - t > fy)        shapes.restLine = Line<float> ({ k.x, k.y - t }, end);
            if (fy + fh > k.y + t)   shapes.valueLine = Line<float> (start, { k.x, k.y + t });
        }

        shapes.dots.add (dot (k));
        return shapes;
    }

    const auto minPoint = horizontal ? Point<float> (minSliderPos, fh * 0.5f) : Point<float> (fw * 0.5f, minSliderPos);
    const auto maxPoint = horizontal ? Point<float> (maxSliderPos, fh * 0.5f) : Point<float> (fw * 0.5f, maxSliderPos);

    shapes.fullTrack = Line<float> (start, end);
    shapes.dots.add (dot (minPoint));
    shapes.dots.add (dot (maxPoint));

    // y falls as values rise, so the vertical subtraction is reversed to keep the distance
    // positive.
    const auto apart = horizontal ? maxPoint.x - minPoint.x : minPoint.y - maxPoint.y;

    if (apart > 2.0f * t)
        shapes.valueLine = Line<float> ({ minPoint.x + fx, minPoint.y - fy }, { maxPoint.x - fx, maxPoint.y + fy });

    return shapes;
}

void MyLookAndFeelV2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                        juce::Slider::SliderStyle style, juce::Slider& slider)
{
    using namespace juce;

    const auto shapes = getLinearSliderShapes (x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style);
    const auto trackColour = slider.findColour (Slider::trackColourId);
    const auto thumbColour = slider.findColour (Slider::thumbColourId);
    const auto backgroundColour = slider.findColour (Slider::backgroundColourId);

    const auto drawDots = [&]
    {
        g.setColour (thumbColour);

        for (const auto& d : shapes.dots)
            g.fillEllipse (d);
    };

    if (shapes.bar.has_value())
    {
        g.setColour (trackColour);
        g.fillRect (*shapes.bar);
        return;
    }

    // Track and value line have the same stroke width here, unlike the single-value case. The dots
    // are painted between the two, so the value line lies over them where they meet.
    if (shapes.fullTrack.has_value())
    {
        g.setColour (backgroundColour);
        strokeLine (g, *shapes.fullTrack, trackWidth / 2.0f);
        drawDots();

        if (shapes.valueLine.has_value())
        {
            g.setColour (trackColour);
            strokeLine (g, *shapes.valueLine, trackWidth / 2.0f);
        }

        return;
    }

    if (shapes.restLine.has_value())
    {
        g.setColour (backgroundColour);
        strokeLine (g, *shapes.restLine, lineThickness);
    }

    if (shapes.valueLine.has_value())
    {
        g.setColour (trackColour);
        strokeLine (g, *shapes.valueLine, trackWidth / 2.0f);
    }

    drawDots();
}

//==============================================================================
MyLookAndFeelV2::KnobGeometry MyLookAndFeelV2::getKnobGeometry (int y, int width, int height, float sliderPos,
                                                               float rotaryStartAngle, float rotaryEndAngle) const
{
    using namespace juce;

    const auto s = (float) width / 200.0f;

    KnobGeometry k;
    // For 100 x 100 and the default sizes, radius is 50, inner 42.5 and arcRadius 41.5. arcRadius
    // is the middle of the stroke, so a stroke of lineThickness ends flush with inner.
    k.radius = (float) jmin (width, height) / 2.0f;
    k.inner = (float) (0.85 * (double) k.radius);
    k.arcRadius = k.inner - lineThickness / 2.0f;
    // The circle touches the right and top edges of the area, so a wide area has it at the right:
    // 120 x 60 puts the centre at x = 90.
    k.centre = { (float) width - k.radius, (float) y + k.radius };
    k.angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // A smaller side of 36 gives 15.3 and passes, while 35 gives 14.875 and does not.
    k.large = k.inner > 15.0f;

    if (k.large)
    {
        k.fontHeight = 36.0f * s;
        k.nameArea = { 0, (int) ((float) height * 0.5f - 18.0f * s), width, (int) (36.0f * s) };
        // An angle in radians worth about one dot diameter along the arc: 1.2 * 6 / 50 = 0.144,
        // and 0.144 * 41.5 is about 6 pixels. It counts from the dot's centre, so roughly half of
        // it is visible.
        k.gap = 1.2f * thumbSize / k.radius;

        // Close to an end of the range the arc on that side would be empty or reversed, so it
        // stays unset; at sliderPos = 0 there is no value arc.
        if (k.angle + k.gap < rotaryEndAngle)
            k.restArc = Range<float> (k.angle + k.gap, rotaryEndAngle);

        if (k.angle - k.gap > rotaryStartAngle)
            k.valueArc = Range<float> (rotaryStartAngle, k.angle - k.gap);

        k.restWidth = lineThickness;
        k.valueWidth = trackWidth / 2.0f;
        // Angles run clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y: at angle 0 the dot is straight above the centre.
        k.dot = Rectangle<float> (thumbSize, thumbSize)
                    .withCentre ({ k.centre.x + k.arcRadius * std::sin (k.angle),
                                   k.centre.y - k.arcRadius * std::cos (k.angle) });
    }
    else
    {
        // With no dot there is no gap, and the two arcs meet at the value angle. The value arc
        // becomes a thick band: in a 30 x 30 area inner is 12.75 and valueWidth about 4.46.
        const auto halfHeight = height / 2;
        k.fontHeight = 40.0f * s;
        k.nameArea = { 0, (int) ((float) halfHeight - 25.0f * s), width, (int) (50.0f * s) };
        k.restArc = Range<float> (k.angle, rotaryEndAngle);
        k.valueArc = Range<float> (rotaryStartAngle, k.angle);
        k.restWidth = 2.0f;
        k.valueWidth = (float) (0.35 * (double) k.inner);
    }

    return k;
}

void MyLookAndFeelV2::drawRotarySlider (juce::Graphics& g, int, int y, int width, int height,
                                        float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                        juce::Slider& slider)
{
    using namespace juce;

    const auto k = getKnobGeometry (y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle);
    const auto enabled = slider.isEnabled();
    const auto thumbColour = slider.findColour (Slider::thumbColourId);
    auto fillColour = slider.findColour (Slider::rotarySliderFillColourId);

    // withAlpha replaces the colour's own alpha instead of scaling it. The cast selects the
    // overload that takes 0 to 255; a plain int would be ambiguous with the float one.
    if (! enabled)
        fillColour = fillColour.withAlpha ((uint8) 0x80);

    // The name goes first so that the arcs and the dot lie over it.
    g.setColour (thumbColour);
    g.setFont (Font (k.fontHeight));
    g.drawFittedText (slider.getName(), k.nameArea, Justification::centred, 0, 0.0f);

    if (k.restArc.has_value())
    {
        g.setColour (slider.findColour (Slider::rotarySliderOutlineColourId));
        strokeArc (g, k.centre, k.arcRadius, *k.restArc, k.restWidth, PathStrokeType::curved);
    }

    if (k.valueArc.has_value())
    {
        g.setColour (fillColour);
        strokeArc (g, k.centre, k.arcRadius, *k.valueArc, k.valueWidth,
                   k.large ? PathStrokeType::curved : PathStrokeType::mitered);
    }

    if (k.dot.has_value())
    {
        g.setColour (enabled ? thumbColour : thumbColour.withAlpha ((uint8) 0x80));
        g.fillEllipse (*k.dot);
    }
}

int MyLookAndFeelV2::getSliderThumbRadius (juce::Slider&)
{
    // Truncates, so 6.9 would report 6. The value is twice the painted dot's radius, since the dot
    // uses thumbSize as its diameter.
    return (int) thumbSize;
}
