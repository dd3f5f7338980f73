/*
 * Paints one of two images, chosen by the toggle state, into a rectangle that getImageRectangle
 * works out from the button's size, the image's size and the two scaling flags. Mouse enter and
 * exit first run an optional callback and then the normal button handling.
 */
#include "MyPNGButton.h"

//==============================================================================
MyPNGButton::MyPNGButton()
    : juce::Button (juce::String())
{
}

MyPNGButton::~MyPNGButton() = default;

//==============================================================================
void MyPNGButton::setImage (const juce::Image& image, bool resizeToImage)
{
    onImage = image;

    // An invalid image has zero width and height and would collapse the button to nothing.
    if (resizeToImage && image.isValid())
        Component::setBounds (getX(), getY(), image.getWidth(), image.getHeight());

    repaint();
}

juce::Rectangle<int> MyPNGButton::getImageRectangle (int buttonWidth, int buttonHeight,
                                                     int imageWidth, int imageHeight,
                                                     bool fit, bool keep) noexcept
{
    auto w = imageWidth;
    auto h = imageHeight;

    if (fit && keep)
    {
        // Needs a non-zero image width, which paintButton ensures through isValid. A 200 x 100
        // image in a 100 x 100 button has ratio 0.5, not above 1, so the width decides and the
        // result is (0, 25, 100, 50).
        const auto ratio = (float) imageHeight / (float) imageWidth;

        if (ratio > (float) buttonHeight / (float) buttonWidth)
        {
            h = buttonHeight;
            w = juce::roundToInt ((float) buttonHeight / ratio);
        }
        else
        {
            w = buttonWidth;
            h = juce::roundToInt (ratio * (float) buttonWidth);
        }
    }
    else if (fit)
    {
        w = buttonWidth;
        h = buttonHeight;
    }

    return { (buttonWidth - w) / 2, (buttonHeight - h) / 2, w, h };
}

//==============================================================================
void MyPNGButton::mouseEnter (const juce::MouseEvent& e)
{
    // Calling an empty std::function throws. The callback must leave the button alive, because the
    // base handler runs on it next.
    if (onMouseEnter != nullptr)
        onMouseEnter();

    juce::Button::mouseEnter (e);
}

void MyPNGButton::mouseExit (const juce::MouseEvent& e)
{
    if (onMouseExit != nullptr)
        onMouseExit();

    juce::Button::mouseExit (e);
}

void MyPNGButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto& image = getToggleState() ? onImage : offImage;

    if (! image.isValid())
        return;

    const auto r = getImageRectangle (getWidth(), getHeight(), image.getWidth(), image.getHeight(),
                                      fitToBounds, keepProportions);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Scaling comes before the translation; the other way round the centring offset would be
    // scaled too.
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale ((float) r.getWidth() / (float) image.getWidth(),
                                                          (float) r.getHeight() / (float) image.getHeight())
                                .translated ((float) r.getX(), (float) r.getY()),
                            false);
}
