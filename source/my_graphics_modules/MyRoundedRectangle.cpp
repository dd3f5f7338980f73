/*
 * Paints a component as a filled rounded rectangle, then strokes the outline over that fill with
 * the same corner radius.
 */
#include "MyRoundedRectangle.h"

//==============================================================================
MyRoundedRectangle::~MyRoundedRectangle() = default;

juce::Rectangle<float> MyRoundedRectangle::getOutlineRectangle (int width, int height, float thickness) noexcept
{
    // At 100 x 40 with thickness 3 this is (3, 3, 94, 34), so the stroke covers 1.5 to 4.5 pixels
    // from each edge.
    return { thickness, thickness, (float) width - 2.0f * thickness, (float) height - 2.0f * thickness };
}

//==============================================================================
void MyRoundedRectangle::paint (juce::Graphics& g)
{
    g.setColour (fillColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);

    g.setColour (outlineColour);
    g.drawRoundedRectangle (getOutlineRectangle (getWidth(), getHeight(), lineThickness), cornerSize, lineThickness);
}
