#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "DocumentLauncher.h"
#include "MyRoundedRectangle.h"

#include <array>

//==============================================================================
/** The information panel: a translucent dark overlay with a rounded frame, a
    centred title, a divider and the rows "Version:", "URL:" and "Manual:".
    Its layout is proportional to its height against referenceHeight.

    The owner fills in the title, the version text and the two links.
*/
class MyAboutScreen : public juce::Component
{
public:
    //==============================================================================
    /** The children's bounds and fonts for one panel size. */
    struct Layout
    {
        juce::Rectangle<int> backdrop;
        float backdropCornerSize = 0.0f;
        juce::Rectangle<int> title;
        float titleFontHeight = 0.0f;
        juce::Rectangle<int> divider;
        std::array<juce::Rectangle<int>, 3> keys;      // Version, URL, Manual
        std::array<juce::Rectangle<int>, 3> values;
        float rowFontHeight = 0.0f;
        float linkFontHeight = 0.0f;
    };

    /** The layout of a panel of width x height. */
    static Layout computeLayout (int width, int height, float referenceHeight) noexcept;

    //==============================================================================
    MyAboutScreen();
    ~MyAboutScreen() override;

    //==============================================================================
    /** The frame. */
    MyRoundedRectangle backdrop;
    /** The line under the title. */
    MyRoundedRectangle divider;
    /** The title, centred. */
    juce::Label titleLabel;
    /** "Version:" */
    juce::Label versionKeyLabel;
    /** The version text. */
    juce::Label versionLabel;
    /** "URL:" */
    juce::Label urlKeyLabel;
    /** The product page link, opened without a shell. */
    MyHyperlinkButton urlLink;
    /** "Manual:" */
    juce::Label manualKeyLabel;
    /** The manual link, opened without a shell (an executable file is not run). */
    MyHyperlinkButton manualLink;
    /** The height at which the layout's scale is 1. */
    float referenceHeight = 400.0f;

    //==============================================================================
    /** @internal */
    void paint (juce::Graphics&) override;
    /** @internal */
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyAboutScreen)
};
