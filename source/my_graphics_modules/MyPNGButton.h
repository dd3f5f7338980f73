#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** A button drawn by one image per toggle state, scaled into the button
    (proportionally and centred by default) with high-quality resampling.
    It draws no background, text or mouse feedback.
*/
class MyPNGButton : public juce::Button
{
public:
    //==============================================================================
    MyPNGButton();
    ~MyPNGButton() override;

    //==============================================================================
    /** Sets the image drawn while the button is on. With resizeToImage and a valid
        image the button takes the image's size at its current position.
    */
    void setImage (const juce::Image& image, bool resizeToImage);

    /** Where an image of iw x ih is drawn in a button of bw x bh; x and y are
        negative when the image is larger than the button.
    */
    static juce::Rectangle<int> getImageRectangle (int buttonWidth, int buttonHeight,
                                                   int imageWidth, int imageHeight,
                                                   bool fitToBounds, bool keepProportions) noexcept;

    //==============================================================================
    /** Called when the mouse enters the button, before its own state changes. */
    std::function<void()> onMouseEnter;
    /** Called when the mouse leaves the button, before its own state changes. */
    std::function<void()> onMouseExit;

    /** Scale the image to the button; when false it keeps its own pixel size. */
    bool fitToBounds = true;
    /** When fitting, keep the image's aspect ratio; when false, stretch it. */
    bool keepProportions = true;

    /** Drawn while the toggle state is on. */
    juce::Image onImage;
    /** Drawn while the toggle state is off. */
    juce::Image offImage;

    //==============================================================================
    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;
    /** @internal */
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyPNGButton)
};
