#include "EditorIcons.h"

namespace EditorIcons
{

//==============================================================================
juce::Path createPowerIcon()
{
    // A ring of radius 160..224 is a 64-wide stroke at radius 192; round caps
    // give the ring's ends and the bar's ends the same look.
    constexpr float centreX = 256.094f, centreY = 271.47f;
    constexpr float strokeRadius = 192.0f, strokeWidth = 64.0f;
    constexpr float gapHalfAngle = 0.65f;   // keeps the ring's caps clear of the bar

    juce::Path ring;
    ring.addCentredArc (centreX, centreY, strokeRadius, strokeRadius, 0.0f,
                        gapHalfAngle, juce::MathConstants<float>::twoPi - gapHalfAngle, true);

    juce::Path bar;
    bar.startNewSubPath (256.086f, 15.469f + strokeWidth / 2.0f);
    bar.lineTo (256.086f, 239.469f - strokeWidth / 2.0f);

    const juce::PathStrokeType stroke (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path icon;
    stroke.createStrokedPath (icon, ring);

    juce::Path barOutline;
    stroke.createStrokedPath (barOutline, bar);
    icon.addPath (barOutline);

    icon.setUsingNonZeroWinding (true);
    return icon;
}

//==============================================================================
juce::Path createResetIcon()
{
    constexpr float centreX = 255.85f, centreY = 256.0f;
    constexpr float outer = 255.84f, inner = 192.0f;

    // Angles run clockwise from twelve o'clock. The ring starts on the right with
    // a level edge at y = 320 and runs clockwise round to 45 degrees, where its end
    // lies on the arrowhead's long side (x + y = 511.84).
    const auto startAngle = [&] (float radius)
    {
        return juce::MathConstants<float>::pi - std::acos ((320.0f - centreY) / radius);
    };

    const auto endAngle = juce::MathConstants<float>::twoPi + juce::MathConstants<float>::pi / 4.0f;
    const auto pointAt = [&] (float radius, float angle)
    {
        return juce::Point<float> (centreX + radius * std::sin (angle), centreY - radius * std::cos (angle));
    };

    juce::Path icon;
    icon.addCentredArc (centreX, centreY, outer, outer, 0.0f, startAngle (outer), endAngle, true);

    // Out along the long side to the arrowhead's tip, round the triangle, and back
    // along the long side to the ring's inner edge: one outline, no overlap.
    icon.lineTo (511.84f, 0.0f);
    icon.lineTo (511.84f, 224.0f);
    icon.lineTo (287.84f, 224.0f);
    icon.lineTo (pointAt (inner, endAngle));
    icon.addCentredArc (centreX, centreY, inner, inner, 0.0f, endAngle, startAngle (inner), false);
    icon.closeSubPath();

    icon.setUsingNonZeroWinding (true);
    return icon;
}

//==============================================================================
juce::Path createQuestionMarkIcon()
{
    constexpr float strokeWidth = 4.839f;
    constexpr float centreX = 27.8515f;
    constexpr float radius = (36.912f - 18.791f - strokeWidth) / 2.0f;
    constexpr float centreY = 7.569f + strokeWidth / 2.0f + radius;

    // The hook: from the left, below the middle, over the top and round the right
    // side, then in to the middle and down towards the dot.
    juce::Path hook;
    hook.addCentredArc (centreX, centreY, radius, radius, 0.0f,
                        -juce::MathConstants<float>::halfPi - 0.45f,
                        juce::MathConstants<float>::pi * 0.8f, true);
    hook.lineTo (centreX, centreY + radius + 1.0f);
    hook.lineTo (centreX, 25.8f);

    juce::Path icon;
    juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
        .createStrokedPath (icon, hook);

    icon.addRectangle (25.506f, 28.242f, 30.345f - 25.506f, 33.081f - 28.242f);
    icon.setUsingNonZeroWinding (true);
    return icon;
}

//==============================================================================
juce::Path createUndoIcon()
{
    // The band is a ring segment about a centre below the icon; its top lies at
    // x 262.63 (y 168.46 outside, 230.98 inside).
    constexpr float centreX = 262.63f, centreY = 424.0f;
    constexpr float outer = centreY - 168.46f, inner = centreY - 230.98f;
    constexpr float bottom = 368.55f;
    constexpr float tipOffset = 143.44f;   // the arrowhead's long side: y = x + tipOffset

    // Angle, clockwise from twelve o'clock, of the point at height y on the right.
    const auto rightAngleAt = [&] (float radius, float y)
    {
        return std::acos ((centreY - y) / radius);
    };

    // Angle of the point where a circle meets the long side, on the left.
    const auto sideAngle = [&] (float radius)
    {
        // (x - cx)^2 + (x + tipOffset - cy)^2 = r^2, the smaller root.
        const auto a = centreX, b = centreY - tipOffset;
        const auto sum = a + b;
        const auto x = (sum - std::sqrt (sum * sum - 2.0f * (a * a + b * b - radius * radius))) / 2.0f;
        const auto y = x + tipOffset;
        return std::atan2 (x - centreX, centreY - y);
    };

    juce::Path icon;
    icon.addCentredArc (centreX, centreY, outer, outer, 0.0f,
                        rightAngleAt (outer, bottom), sideAngle (outer), true);

    // Along the long side to the tip, round the triangle and back to the inner edge.
    icon.lineTo (0.0f, tipOffset);
    icon.lineTo (0.0f, bottom);
    icon.lineTo (bottom - tipOffset, bottom);
    icon.addCentredArc (centreX, centreY, inner, inner, 0.0f,
                        sideAngle (inner), rightAngleAt (inner, bottom), false);
    icon.closeSubPath();

    icon.setUsingNonZeroWinding (true);
    return icon;
}

juce::Path createRedoIcon()
{
    auto icon = createUndoIcon();
    icon.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (512.0f, 0.0f));
    return icon;
}

} // namespace EditorIcons
