#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "PluginProcessor.h"
#include "MyABButton.h"
#include "MyAboutScreen.h"
#include "MyLookAndFeel.h"
#include "MyLookAndFeelV2.h"
#include "MyPNGButton.h"
#include "MyPresetManager.h"
#include "MySlider.h"
#include "MyVectorButton.h"

#include <array>
#include <memory>

//==============================================================================
/**
    The plug-in's window: the 1920 x 844 artwork scaled with the window, the
    image keys, the LoFi switch and its two pictures, the mix knob and readout,
    the header buttons, the preset bar, the tooltip band and the about panel.

    Every member is public: nothing but the framework uses the class, and tests
    reach the controls directly.
*/
class Tramblevort2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                         public juce::Slider::Listener,
                                         public juce::Button::Listener,
                                         public juce::ComboBox::Listener,
                                         public juce::Label::Listener,
                                         public MyPresetManager::Listener,
                                         public MyABButton::Listener
{
public:
    //==============================================================================
    /** Builds, styles and binds every control, lists the preset folder and takes
        the stored window size when the limits allow it.
    */
    explicit Tramblevort2AudioProcessorEditor (Tramblevort2AudioProcessor&);
    /** Detaches every look-and-feel before the members go. */
    ~Tramblevort2AudioProcessorEditor() override;

    //==============================================================================
    /** The background colour, then the artwork over the whole window. */
    void paint (juce::Graphics&) override;
    /** Applies computeLayout() for the current size and stores the size in the processor. */
    void resized() override;

    /** Rewrites the mix readout from the mix parameter. */
    void sliderValueChanged (juce::Slider*) override;
    /** Does nothing. */
    void buttonStateChanged (juce::Button*) override;
    /** Lights the keys of a selector group from its hidden box. */
    void comboBoxChanged (juce::ComboBox*) override;
    /** Sets the knob from a number typed into the readout. */
    void labelTextChanged (juce::Label*) override;
    /** Loads the preset chosen in the preset bar. */
    void PresetChanged (MyPresetManager*) override;
    /** Writes the preset the preset bar asks for. */
    void PresetSaved (MyPresetManager*) override;
    /** Does nothing: the slot selector is never shown. */
    void ABChanged (MyABButton*) override;
    /** Selector keys, LoFi pictures, reset, information, undo and redo. */
    void buttonClicked (juce::Button*) override;

    /** Shows the LoFi picture that matches the LoFi, LoFi-link and mono buttons. */
    void setBandpassImage();

    //==============================================================================
    /** Pixel sizes of the images that give the keys their sizes, in layout order. */
    struct ImageSizes
    {
        /** polL, polR, mono, swap, inputL, inputBoth, inputR, outputBoth, outputL,
            outputR, gain6, gain3, gain0: the sizes of the shipped images by default.
        */
        std::array<juce::Point<int>, 13> keys { { { 135, 134 }, { 136, 134 }, { 256, 258 }, { 134, 136 },
                                                  { 136, 135 }, { 135, 135 }, { 135, 134 },
                                                  { 136, 135 }, { 135, 134 }, { 135, 136 },
                                                  { 135, 136 }, { 136, 137 }, { 135, 136 } } };
        /** lofiActiveImage: the LoFi button and both pictures. */
        juce::Point<int> lofi { 132, 132 };
        /** bandpassLinkImage. */
        juce::Point<int> bandpassLink { 134, 137 };
    };

    /** Design positions (on the 1920 x 844 artwork) of the keys, in layout order. */
    static constexpr std::array<std::array<int, 2>, 13> keyPositions { { { 157, 206 }, { 530, 207 }, { 831, 140 }, { 344, 206 },
                                                                          { 158, 498 }, { 343, 497 }, { 532, 498 },
                                                                          { 1439, 207 }, { 1254, 207 }, { 1627, 206 },
                                                                          { 1254, 495 }, { 1439, 495 }, { 1628, 496 } } };

    /** Every rectangle of one layout, in the coordinates of its component's parent. */
    struct Layout
    {
        float scale = 1.0f;
        int margin = 0;
        int rowHeight = 0;
        juce::Rectangle<int> tooltipBar, tooltipWindow;
        juce::Rectangle<int> enable, mix, mixLabel;
        float mixLabelFontHeight = 0.0f;
        juce::Rectangle<int> presetBar, reset, info, undo, redo, about;
        /** In the order of keyPositions. */
        std::array<juce::Rectangle<int>, 13> keys;
        /** The LoFi button and its two pictures. */
        juce::Rectangle<int> lofi;
        juce::Rectangle<int> bandpassLink;
        juce::Rectangle<int> inputConfigBox, outputConfigBox, panLawBox;
    };

    /** The layout of a window of width x height whose keys have the given image sizes;
        designWidth is the width at which the scale is 1.
    */
    static Layout computeLayout (int width, int height, const ImageSizes& sizes, float designWidth = 1920.0f);

    //==============================================================================
    MyVectorButton resetButton, infoButton;
    MyAboutScreen aboutScreen;
    MyPresetManager presetManager;
    MyABButton abButton;
    MyVectorButton undoButton, redoButton;
    juce::TooltipWindow tooltipWindow { nullptr };
    juce::Component tooltipBar;
    juce::Image backgroundImage;

    MyVectorButton enableButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment;

    MyPNGButton polLButton;
    juce::Image polLImage;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> polLAttachment;

    MyPNGButton polRButton;
    juce::Image polRImage;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> polRAttachment;

    MyPNGButton monoButton;
    juce::Image monoImage;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> monoAttachment;

    MyPNGButton swapButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> swapAttachment;
    juce::Image swapImage;

    MyPNGButton inputLButton;
    juce::Image inputLImage;
    MyPNGButton inputBothButton;
    juce::Image inputBothImage;
    MyPNGButton inputRButton;
    juce::Image inputRImage;

    MyPNGButton outputBothButton;
    juce::Image outputBothImage;
    MyPNGButton outputLButton;
    juce::Image outputLImage;
    MyPNGButton outputRButton;
    juce::Image outputRImage;

    MyPNGButton gain6Button;
    juce::Image gain6Image;
    MyPNGButton gain3Button;
    juce::Image gain3Image;
    MyPNGButton gain0Button;
    juce::Image gain0Image;

    juce::TextButton lofiButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> lofiAttachment;
    juce::ImageComponent lofiActiveOverlay, lofiWaitingOverlay;
    juce::Image lofiActiveImage, lofiWaitingImage;

    MyPNGButton bandpassLinkButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bandpassLinkAttachment;
    juce::Image bandpassLinkImage;

    MySlider mixSlider;
    juce::Label mixValueLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;

    juce::ComboBox inputConfigBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> inputConfigAttachment;
    juce::ComboBox outputConfigBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> outputConfigAttachment;
    juce::ComboBox panLawBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> panLawAttachment;

    /** The scale of the latest layout: window width / maxWidth. */
    float editorScale = 1.0f;
    /** Start size when the stored size is refused. */
    const float defaultWidth = 750.0f, defaultHeight = 329.6875f;
    /** Lower size limits. */
    const float minWidth = 750.0f, minHeight = 329.6875f;
    /** Upper size limits; maxWidth is also the design width of the layout. */
    const float maxWidth = 1920.0f, maxHeight = 844.0f;
    /** 1920 / 844 in single precision. */
    const float aspectRatio = 2.2748816f;

    /** The editor's own look-and-feel, inherited by children without one of their own. */
    MyLookAndFeel mainLookAndFeel;
    /** Header buttons, knob, readout, preset bar, tooltip window, slot selector. */
    MyLookAndFeelV2 headerLookAndFeel;
    /** The enable switch. */
    MyLookAndFeelV2 enableLookAndFeel;

    /** The product page, shown and opened by the about panel. */
    juce::String productPageUrl;
    /** The folder the preset bar lists and saves into. */
    juce::String presetFolderPath;

    /** The processor this editor serves. */
    Tramblevort2AudioProcessor& audioProcessor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tramblevort2AudioProcessorEditor)
};
