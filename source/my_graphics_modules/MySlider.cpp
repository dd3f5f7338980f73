#include "MySlider.h"

//==============================================================================
MySlider::~MySlider() = default;

//==============================================================================
juce::MouseWheelDetails MySlider::getWheelDetails (const juce::MouseWheelDetails& wheel, bool shiftDown) noexcept
{
    auto details = wheel;

    if (shiftDown)
        details.deltaY *= 0.25f;

    return details;
}

//==============================================================================
void MySlider::mouseEnter (const juce::MouseEvent& e)
{
    if (onMouseEnter != nullptr)
        onMouseEnter();

    juce::Slider::mouseEnter (e);
}

void MySlider::mouseExit (const juce::MouseEvent& e)
{
    if (onMouseExit != nullptr)
        onMouseExit();

    juce::Slider::mouseExit (e);
}

void MySlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto shift = e.mods.isShiftDown();

    setMouseDragSensitivity (shift ? 4 * dragSensitivity : dragSensitivity);

    // Ending the drag and starting a new one here takes the current position and
    // value as the new origin, so the new scale applies from this point on.
    if (shift != fineDragActive)
    {
        mouseUp (e);
        mouseDown (e);
    }

    fineDragActive = shift;

    juce::Slider::mouseDrag (e);
}

void MySlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, getWheelDetails (wheel, e.mods.isShiftDown()));
}
