#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** A filled rounded rectangle with an outline inset by its own thickness. */
class MyRoundedRectangle : public juce::Component
{
public:
    //==============================================================================
    MyRoundedRectangle() = default;
    ~MyRoundedRectangle() override;

    //==============================================================================
    /** The rectangle whose edge the outline's stroke is centred on. */
    static juce::Rectangle<float> getOutlineRectangle (int width, int height, float thickness) noexcept;

    //==============================================================================
    /** Colour of the outline. */
    juce::Colour outlineColour { 0xFFFFFFFFu };
    /** Colour of the filled area. */
    juce::Colour fillColour { 0xFF000000u };
    /** Corner radius of both the fill and the outline, in pixels. */
    float cornerSize = 12.0f;
    /** Outline thickness and inset, in pixels. */
    float lineThickness = 3.0f;

    //==============================================================================
    /** @internal */
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyRoundedRectangle)
};
