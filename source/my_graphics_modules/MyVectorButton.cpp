/*
 * Draws a button as one filled path picked by its toggle state. Paths are stored as given, then
 * scaled in place when the button is sized, so painting does no geometry. A path set after sizing
 * therefore keeps its own coordinates until setBounds() runs again.
 */
#include "MyVectorButton.h"

//==============================================================================
MyVectorButton::~MyVectorButton() = default;

//==============================================================================
void MyVectorButton::setPath (juce::Path off, juce::Path on)
{
    pathOff = std::move (off);
    // Copies pathOff, not off, which has already been moved from.
    pathOn = on.isEmpty() ? pathOff : std::move (on);
}

void MyVectorButton::setBounds (int x, int y, int width, int height)
{
    Component::setBounds (x, y, width, height);

    fitPath (pathOff, getWidth(), getHeight(), pathMargin);
    fitPath (pathOn, getWidth(), getHeight(), pathMargin);
}

//==============================================================================
juce::Rectangle<int> MyVectorButton::getIconArea (int width, int height, float margin) noexcept
{
    // Single-precision products, truncated: a 45-pixel button gets 6, not 7.
    const auto mx = (int) (margin * (float) width);
    const auto my = (int) (margin * (float) height);

    return { mx, my, width - 2 * mx, height - 2 * my };
}

void MyVectorButton::fitPath (juce::Path& path, int width, int height, float margin)
{
    const auto area = getIconArea (width, height, margin);
    const auto bounds = path.getBounds();

    // Leaves early because the scale below divides by both extents; a purely horizontal or
    // vertical line is therefore never fitted.
    if (area.getWidth() < 1 || area.getHeight() < 1
        || bounds.getWidth() == 0.0f || bounds.getHeight() == 0.0f)
        return;

    const auto areaW = (float) area.getWidth();
    const auto areaH = (float) area.getHeight();
    const auto aspect = bounds.getHeight() / bounds.getWidth();

    float newW, newH;

    // The tighter side decides: a 100 x 50 button with margin 0.15 has a 70 x 36 area, so a square
    // icon (1 > 0.51) becomes 36 x 36, centred at (50, 25).
    if (aspect > areaH / areaW)
    {
        newW = areaH / aspect;
        newH = areaH;
    }
    else
    {
        newW = areaW;
        newH = areaW * aspect;
    }

    // Fitting maps the current bounds onto the area, so repeating it is harmless.
    path.applyTransform (juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                             .scaled (newW / bounds.getWidth(), newH / bounds.getHeight())
                             .translated ((float) area.getX() + areaW / 2.0f,
                                          (float) area.getY() + areaH / 2.0f));
}

int MyVectorButton::getColourIdFor (bool toggledOn, bool enabled, bool highlighted, bool down) noexcept
{
    // Disabled overrides pressed, and pressed overrides highlighted. Toggled on and pressed gives
    // offColourId + 3 + 2, which is onDownColourId only while the six IDs stay consecutive in enum
    // order.
    const auto mouseState = ! enabled ? 0 : (down ? 2 : (highlighted ? 1 : 0));
    return offColourId + 3 * (toggledOn ? 1 : 0) + mouseState;
}

//==============================================================================
void MyVectorButton::mouseEnter (const juce::MouseEvent& e)
{
    if (onMouseEnter != nullptr)
        onMouseEnter();

    juce::TextButton::mouseEnter (e);
}

void MyVectorButton::mouseExit (const juce::MouseEvent& e)
{
    if (onMouseExit != nullptr)
        onMouseExit();

    juce::TextButton::mouseExit (e);
}

void MyVectorButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto on = getToggleState();

    g.setColour (findColour (getColourIdFor (on, isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown)));
    g.fillPath (on ? pathOn : pathOff);
}
