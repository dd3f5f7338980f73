#pragma once

#include "MyLookAndFeel.h"

#include <optional>

//==============================================================================
/**
    A lighter, line-drawn variant of MyLookAndFeel: buttons and labels framed by an
    open tab outline, captions filling the button, a named knob with a value dot and
    a thin linear slider whose line breaks around its dot.
*/
class MyLookAndFeelV2 : public MyLookAndFeel
{
public:
    //==============================================================================
    /** The base's colours and fields, then this style's sizes. */
    MyLookAndFeelV2();
    ~MyLookAndFeelV2() override;

    //==============================================================================
    /** Corner radius of the tab outline and of a connected button's rounded rectangle. */
    float cornerSize = 12.0f;
    /** Twice the stroke of the value track and the value arc. */
    float trackWidth = 5.0f;
    /** Stroke of the remaining part of a track or arc. */
    float lineThickness = 2.0f;
    /** Diameter of the value dot, the gap beside it, and the thumb radius for the layout. */
    float thumbSize = 6.0f;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    //==============================================================================
    /** The open tab outline of a width x height component: left, bottom and right
        edges with rounded bottom corners, no top edge.
    */
    static juce::Path createTabOutline (float width, float height, float cornerSize);

    /** Where the named knob puts its name, arcs and dot. */
    struct KnobGeometry
    {
        bool large = false;                 // smaller side 36 px or more: gapped arcs and a dot
        juce::Point<float> centre;
        float radius = 0.0f, inner = 0.0f, arcRadius = 0.0f, angle = 0.0f, gap = 0.0f;
        float fontHeight = 0.0f;
        juce::Rectangle<int> nameArea;
        std::optional<juce::Range<float>> restArc, valueArc;   // angles in radians
        float restWidth = 0.0f, valueWidth = 0.0f;
        std::optional<juce::Rectangle<float>> dot;
    };

    /** The knob's layout for an area, a value proportion and a rotary range. */
    KnobGeometry getKnobGeometry (int y, int width, int height, float sliderPos,
                                  float rotaryStartAngle, float rotaryEndAngle) const;

    /** The lines and dots of a linear slider. */
    struct LinearSliderShapes
    {
        std::optional<juce::Rectangle<float>> bar;      // bar styles: the filled part
        std::optional<juce::Line<float>> fullTrack;     // two- and three-value styles: the whole track
        std::optional<juce::Line<float>> restLine;      // single value: from past the dot to the end
        std::optional<juce::Line<float>> valueLine;     // the value part, or the segment between two dots
        juce::Array<juce::Rectangle<float>> dots;
    };

    /** The shapes drawLinearSlider draws for the given area, positions and style. */
    LinearSliderShapes getLinearSliderShapes (int x, int y, int width, int height,
                                              float sliderPos, float minSliderPos, float maxSliderPos,
                                              juce::Slider::SliderStyle) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyLookAndFeelV2)
};
