/*
 * Builds the plug-in's window, binds its controls to the processor's parameters and lays
 * everything out from one scale factor. The constructor runs in numbered order: look-and-feels
 * before children, listeners before attachments, and the start size last, because sizing calls
 * resized. A user action travels from a control through its attachment to the parameter; the
 * selector keys take a detour through hidden combo boxes, whose change callback then lights the
 * keys. resized turns window and image sizes into rectangles through computeLayout and stores the
 * window size in the processor, where a later editor's constructor reads it.
 */
#include "PluginEditor.h"

#include "ApplicationSupport.h"
#include "BinaryData.h"
#include "EditorIcons.h"
#include "ParameterIDs.h"
#include "PresetFiles.h"

#include <cmath>
#include <limits>

namespace
{
    //==============================================================================
    /** The product page; blanks are not allowed in the address. */
    constexpr const char* productPageAddress = "https://quennard.example/tramblevort-3";

    // In radians, about 41 degrees. With y downward a positive angle turns clockwise, so the undo
    // arrow takes it as it stands and the redo arrow takes its negative, which keeps the two icons
    // mirror images. The rotation is about the origin and so also shifts the path, which does no
    // harm because the button fits the icon's bounds.
    constexpr float undoIconTurn = 0.72f;

    //==============================================================================
    /** A single-precision value to the nearest int, halves upward (values are >= 0). */
    int nearest (float v) noexcept
    {
        // The cast truncates towards zero, so adding a half first rounds: 62.5 gives 63 and 62.4
        // gives 62. The sum is made in double because in float a value just below 0.5 plus 0.5 can
        // itself round up to 1.
        return (int) ((double) v + 0.5);
    }

    /** Binds a control to its parameter and, while the bar's exclusion is set, keeps
        the parameter out of named presets. The editor is already the control's
        listener, so the attachment registers after it and is called first.
    */
    template <typename Attachment, typename Control>
    void bindControl (std::unique_ptr<Attachment>& attachment, Tramblevort2AudioProcessor& processor,
                      MyPresetManager& bar, const char* parameterID, Control& control)
    {
        // Creating the attachment pushes the parameter's current value into the control at once.
        // The control must therefore be fully set up by now; a combo box above all needs its
        // items, or there is nothing to select.
        attachment = std::make_unique<Attachment> (processor.parameters, parameterID, control);

        // The flag is read at the moment of binding, so whether a parameter is left out depends on
        // where in the constructor its control is bound, not on the control itself.
        if (bar.excludeFromPresets)
            bar.excludedParameterIds.add (parameterID);
    }

    juce::Image loadImage (const char* data, int size)
    {
        // The cache shares one decoded picture between all users of the same data, so opening a
        // second editor need not decode it again. Data that cannot be decoded gives an invalid
        // image, which sizeOf turns into an empty size.
        return juce::ImageCache::getFromMemory (data, size);
    }

    /** What the readout shows: the mix parameter's value, formatted by the knob. */
    juce::String mixReadoutText (Tramblevort2AudioProcessorEditor& editor)
    {
        // Reads the parameter and not the knob, so a caller reacting to a knob movement gets the
        // new value only if the attachment has already passed it on. The calling order described
        // at bindControl ensures that. Both lookups need the mix parameter to exist.
        auto& parameters = editor.audioProcessor.parameters;
        // convertFrom0to1 expects a proportion, so the stored value is held within 0 to 1 before
        // it is mapped onto the parameter's own range.
        const auto normalised = juce::jlimit (0.0f, 1.0f, parameters.getParameter (ParameterIDs::mix)->getValue());
        const auto value = parameters.getParameterRange (ParameterIDs::mix).convertFrom0to1 (normalised);

        // The knob's attachment supplies the value formatting, so this text matches the knob only
        // once the knob has been bound; the constructor first calls this after that step.
        return editor.mixSlider.getTextFromValue ((double) value);
    }

    juce::Point<int> sizeOf (const juce::Image& image) noexcept
    {
        // An invalid image counts as 0 by 0, so its key gets an empty rectangle from
        // computeLayout: nothing is drawn and nothing can be clicked, but the other keys keep
        // their places.
        return image.isValid() ? juce::Point<int> (image.getWidth(), image.getHeight()) : juce::Point<int>();
    }

    void placeVectorButton (MyVectorButton& button, juce::Rectangle<int> r)
    {
        button.setBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }

    /** Key lights of a selector group for choice index 0, 1 and 2. */
    using GroupLights = std::array<std::array<bool, 3>, 3>;

    // "Left + Right" lights its own key and both single-channel keys.
    constexpr GroupLights channelGroupLights { { { true, false, false }, { true, true, true }, { false, false, true } } };
    // Here a row lights just the key of its own index: choice 1 lights the middle key alone. The
    // columns follow the order in which comboBoxChanged lists the keys, so a change to one order
    // needs the same change to the other.
    constexpr GroupLights panLawGroupLights { { { true, false, false }, { false, true, false }, { false, false, true } } };

    void lightGroup (const std::array<juce::Button*, 3>& keys, const GroupLights& lights, int index)
    {
        // A combo box with nothing selected reports index -1. The keys then keep the lights they
        // had, and the table is never read out of range.
        if (index < 0 || index > 2)
            return;

        // The lights are set silently. A notification would count as a click, reach buttonClicked
        // and select an item in the very box whose change is being handled.
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i]->setToggleState (lights[(size_t) index][i], juce::dontSendNotification);
    }
}

//==============================================================================
Tramblevort2AudioProcessorEditor::Tramblevort2AudioProcessorEditor (Tramblevort2AudioProcessor& p)
    : juce::AudioProcessorEditor (&p), audioProcessor (p)
{
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;
    // An alpha of 0x4C is 76 of 255, about 30 % opacity.
    const auto faintWhite = white.withAlpha ((juce::uint8) 0x4C);

    // 1. The editor's own look-and-feel, before any child exists.
    mainLookAndFeel.sliderTextBoxJustification = juce::Justification::right;
    // Must come before the calls below that read headerColour. setColour stores the colour it is
    // handed, so a later change to this field would not reach those entries.
    mainLookAndFeel.headerColour = juce::Colours::pink;
    mainLookAndFeel.setColour (juce::Slider::trackColourId, faintWhite);
    mainLookAndFeel.setColour (juce::Slider::rotarySliderOutlineColourId, faintWhite);
    mainLookAndFeel.setColour (juce::Slider::thumbColourId, white);
    mainLookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, mainLookAndFeel.headerColour);
    mainLookAndFeel.setColour (juce::Slider::textBoxTextColourId, white);
    mainLookAndFeel.setColour (juce::Label::textWhenEditingColourId, black);
    mainLookAndFeel.setColour (juce::Label::outlineColourId, faintWhite);
    mainLookAndFeel.setColour (juce::TextButton::buttonOnColourId, mainLookAndFeel.headerColour);
    mainLookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    mainLookAndFeel.setColour (juce::TextButton::textColourOnId, black);
    mainLookAndFeel.setColour (juce::TextButton::textColourOffId, mainLookAndFeel.headerColour);
    // Children without a look-and-feel of their own inherit this one from the editor, among them
    // the image keys, the LoFi button, the hidden boxes and the about panel.
    setLookAndFeel (&mainLookAndFeel);

    // 2. The accent colour and the two header look-and-feels.
    const auto accentColour = juce::Colour (0xFFD5C8A8).withBrightness (1.0f);

    // Raising the brightness to 1 keeps hue and saturation and scales the components up together:
    // 213, 200, 168 become about 255, 239, 201.
    headerLookAndFeel.setHeaderColor (accentColour, black);
    headerLookAndFeel.sliderTextBoxJustification = juce::Justification::centred;
    headerLookAndFeel.buttonFontScale = 0.8f;
    headerLookAndFeel.setColour (MyVectorButton::offColourId, accentColour);
    // brighter moves each component towards 255 and leaves 1 / (1 + amount) of the distance. With
    // 4.0 a fifth remains, so a blue of 201 becomes about 244, close to white but still tinted.
    headerLookAndFeel.setColour (MyVectorButton::offOverColourId, accentColour.brighter (4.0f));
    headerLookAndFeel.setColour (MyVectorButton::offDownColourId, white);
    headerLookAndFeel.setColour (MyVectorButton::onColourId, white);
    headerLookAndFeel.setColour (MyVectorButton::onOverColourId, accentColour.brighter (4.0f));
    headerLookAndFeel.setColour (MyVectorButton::onDownColourId, white);

    enableLookAndFeel.setHeaderColor (accentColour, black);
    enableLookAndFeel.setColour (juce::Label::textColourId, juce::Colours::aqua);
    enableLookAndFeel.sliderTextBoxJustification = juce::Justification::right;
    enableLookAndFeel.buttonFontScale = 0.8f;
    enableLookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, accentColour);
    enableLookAndFeel.setColour (juce::Slider::trackColourId, accentColour);
    enableLookAndFeel.setColour (juce::TextButton::buttonOnColourId, accentColour);
    enableLookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    enableLookAndFeel.setColour (juce::TextButton::textColourOnId, black);
    enableLookAndFeel.setColour (juce::TextButton::textColourOffId, accentColour);
    enableLookAndFeel.setColour (juce::TextEditor::highlightColourId, accentColour);
    enableLookAndFeel.setColour (juce::TextEditor::textColourId, accentColour);
    enableLookAndFeel.setColour (juce::TextEditor::highlightedTextColourId, black);
    enableLookAndFeel.setColour (juce::Slider::backgroundColourId, faintWhite);
    enableLookAndFeel.setColour (juce::Slider::rotarySliderOutlineColourId, faintWhite);
    enableLookAndFeel.setColour (juce::Slider::thumbColourId, white);
    enableLookAndFeel.setColour (juce::Slider::textBoxTextColourId, white);
    enableLookAndFeel.setColour (juce::Label::outlineColourId, faintWhite);
    enableLookAndFeel.setColour (juce::Label::textWhenEditingColourId, black);
    enableLookAndFeel.setColour (juce::Label::backgroundWhenEditingColourId, white);
    // A faint white while the plug-in is off, the accent colour while it is on.
    enableLookAndFeel.setColour (MyVectorButton::offColourId, faintWhite);
    // An alpha of 0x99 is 153 of 255, or 60 %, so hovering doubles the opacity of the switched-off
    // icon and pressing makes it solid.
    enableLookAndFeel.setColour (MyVectorButton::offOverColourId, white.withAlpha ((juce::uint8) 0x99));
    enableLookAndFeel.setColour (MyVectorButton::offDownColourId, white);
    enableLookAndFeel.setColour (MyVectorButton::onColourId, accentColour);
    // The two amounts step gently away from the accent colour: a blue of 201 goes to about 216
    // when hovered and about 225 when pressed.
    enableLookAndFeel.setColour (MyVectorButton::onOverColourId, accentColour.brighter (0.4f));
    enableLookAndFeel.setColour (MyVectorButton::onDownColourId, accentColour.brighter (0.8f));

    // 3. The enable switch is the one parameter that presets leave out.
    presetManager.excludeFromPresets = true;

    // 4. The enable switch.
    enableButton.setButtonText ("Enable");
    enableButton.setClickingTogglesState (true);
    enableButton.setTooltip ("Enable/Disable plugin.");
    enableButton.addListener (this);
    enableButton.setLookAndFeel (&enableLookAndFeel);
    enableButton.setPath (EditorIcons::createPowerIcon(), {});
    addAndMakeVisible (enableButton);
    bindControl (enableAttachment, audioProcessor, presetManager, ParameterIDs::enable, enableButton);

    // 5. The header buttons; none of them is bound.
    const auto configureHeaderButton = [this] (MyVectorButton& button, juce::Path icon, const char* text,
                                               const char* tooltip, float margin)
    {
        // These buttons do not toggle on a click. The information button flips its own state in
        // buttonClicked, and the undo and redo buttons simply trigger an action there.
        button.setButtonText (text);
        button.setTooltip (tooltip);
        button.addListener (this);
        button.setLookAndFeel (&headerLookAndFeel);
        button.pathMargin = margin;
        button.setPath (std::move (icon), {});
        addAndMakeVisible (button);
    };

    auto undoIcon = EditorIcons::createUndoIcon();
    undoIcon.applyTransform (juce::AffineTransform::rotation (undoIconTurn));
    auto redoIcon = EditorIcons::createRedoIcon();
    redoIcon.applyTransform (juce::AffineTransform::rotation (-undoIconTurn));

    configureHeaderButton (resetButton, EditorIcons::createResetIcon(), "Reset_Params",
                           "Reset all controls to default value.", 0.18f);
    configureHeaderButton (infoButton, EditorIcons::createQuestionMarkIcon(), "?", "Show plugin information.", 0.2f);
    configureHeaderButton (undoButton, std::move (undoIcon), "Undo", "Undo", 0.15f);
    configureHeaderButton (redoButton, std::move (redoIcon), "Redo", "Redo", 0.15f);

    // 6. The slot selector: configured and listened to, never added to the window.
    abButton.setNumButtons (4);
    abButton.setLookAndFeel (&headerLookAndFeel);
    abButton.addListener (this);

    // 7. Every binding from here on is saved in presets.
    presetManager.excludeFromPresets = false;

    // 8. The image keys: the four switches toggle and are bound; the selector keys
    // drive their hidden boxes.
    const auto configureKey = [this] (MyPNGButton& button, juce::Image& image, const char* data, int size,
                                      const char* text, const char* tooltip, const char* parameterID,
                                      std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>* attachment)
    {
        // The picture is kept in the editor's own member as well as handed to the button, because
        // resized takes each key's unscaled size from that member.
        image = loadImage (data, size);
        button.setImage (image, true);
        button.setButtonText (text);

        // Selector keys pass no attachment and must not toggle by themselves, since their toggle
        // state is only a light. If a click on a lit key switched it off, the box would already
        // hold that item, send no change, and leave the key dark.
        if (attachment != nullptr)
            button.setClickingTogglesState (true);

        button.setTooltip (tooltip);
        button.addListener (this);
        addAndMakeVisible (button);

        // Bound last, when the key already toggles and has the editor as its listener. The
        // parameter name is read only here, which is why the selector keys may pass null for it.
        if (attachment != nullptr)
            bindControl (*attachment, audioProcessor, presetManager, parameterID, button);
    };

    configureKey (polLButton, polLImage, BinaryData::polL_png, BinaryData::polL_pngSize,
                  "Pol L", "Flip the Polarity of the left input.", ParameterIDs::polarityL, &polLAttachment);
    configureKey (polRButton, polRImage, BinaryData::polR_png, BinaryData::polR_pngSize,
                  "Pol R", "Flip the Polarity of the Right input.", ParameterIDs::polarityR, &polRAttachment);
    configureKey (monoButton, monoImage, BinaryData::mono_png, BinaryData::mono_pngSize,
                  "Mono", "Sum output to Mono.", ParameterIDs::mono, &monoAttachment);
    configureKey (swapButton, swapImage, BinaryData::swap_png, BinaryData::swap_pngSize,
                  "Swap", "Swap the left and right channels.", ParameterIDs::swap, &swapAttachment);
    configureKey (inputLButton, inputLImage, BinaryData::inputL_png, BinaryData::inputL_pngSize,
                  "InputL", "Only the left channel will be used when summing to mono.", nullptr, nullptr);
    configureKey (inputBothButton, inputBothImage, BinaryData::inputBoth_png, BinaryData::inputBoth_pngSize,
                  "InputBoth", "Both the left and right channels will be used when summing to mono.", nullptr, nullptr);
    configureKey (inputRButton, inputRImage, BinaryData::inputR_png, BinaryData::inputR_pngSize,
                  "InputR", "Only the right channel will be used when summing to mono.", nullptr, nullptr);
    configureKey (outputBothButton, outputBothImage, BinaryData::outputBoth_png, BinaryData::outputBoth_pngSize,
                  "OutputBoth", "Send mono output to left and right channels.", nullptr, nullptr);
    configureKey (outputLButton, outputLImage, BinaryData::outputL_png, BinaryData::outputL_pngSize,
                  "OutputL", "Send mono output to left channel only.", nullptr, nullptr);
    configureKey (outputRButton, outputRImage, BinaryData::outputR_png, BinaryData::outputR_pngSize,
                  "OutputR", "Send mono output to right channel only.", nullptr, nullptr);
    configureKey (gain6Button, gain6Image, BinaryData::gain6_png, BinaryData::gain6_pngSize,
                  "Gain6", "Set Pan Law to -6dB.", nullptr, nullptr);
    configureKey (gain3Button, gain3Image, BinaryData::gain3_png, BinaryData::gain3_pngSize,
                  "Gain3", "Set Pan Law to -3dB.", nullptr, nullptr);
    configureKey (gain0Button, gain0Image, BinaryData::gain0_png, BinaryData::gain0_pngSize,
                  "Gain0", "Set Pan Law to 0dB.", nullptr, nullptr);

    // 9. LoFi: a transparent button over its two pictures, which start hidden.
    lofiActiveImage = loadImage (BinaryData::lofiActive_png, BinaryData::lofiActive_pngSize);
    lofiWaitingImage = loadImage (BinaryData::lofiWaiting_png, BinaryData::lofiWaiting_pngSize);
    // The active picture also sets the size of the LoFi area in resized; the waiting picture is
    // placed in the same rectangle.
    lofiActiveOverlay.setImage (lofiActiveImage);
    lofiWaitingOverlay.setImage (lofiWaitingImage);

    lofiButton.setClickingTogglesState (true);
    lofiButton.setButtonText ({});

    // All four colours are made transparent so that the button paints neither a body nor a text in
    // either state, and the picture below it shows through.
    for (auto colourId : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                           juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        lofiButton.setColour (colourId, juce::Colours::transparentBlack);

    lofiButton.setTooltip ("LoFi mode: Remove the highs and lows to focus on the sound of the midrange.");
    lofiButton.addListener (this);
    // The pictures are added before the button, which places the button above them, so it receives
    // the clicks whichever picture is showing.
    addChildComponent (lofiActiveOverlay);
    addChildComponent (lofiWaitingOverlay);
    addAndMakeVisible (lofiButton);
    // The attachment sets the initial state with a synchronous notification. If LoFi is already
    // on, that reaches buttonClicked and setBandpassImage; the mono and link keys behave alike, so
    // the pictures match the parameters without a separate call here.
    bindControl (lofiAttachment, audioProcessor, presetManager, ParameterIDs::bandpass, lofiButton);

    // 10. The LoFi-link switch, an image key like the others.
    configureKey (bandpassLinkButton, bandpassLinkImage, BinaryData::bandpassLink_png, BinaryData::bandpassLink_pngSize,
                  "BandpassLink", "Only activate the LoFi filter when mono is enabled.",
                  ParameterIDs::bandpassLink, &bandpassLinkAttachment);

    // 11. The mix knob; range, step and value texts come from its attachment.
    mixSlider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // The knob has no text box of its own because mixValueLabel shows and edits the value.
    mixSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 50, 20);
    mixSlider.dragSensitivity = 250;
    mixSlider.setMouseDragSensitivity (250);
    mixSlider.setTextValueSuffix (" %");
    mixSlider.setTooltip ("Mix wet/dry channels");
    mixSlider.setLookAndFeel (&headerLookAndFeel);
    mixSlider.addListener (this);
    addAndMakeVisible (mixSlider);
    bindControl (mixAttachment, audioProcessor, presetManager, ParameterIDs::mix, mixSlider);

    // After the binding, which sets the parameter's default (100) as the return value:
    // a double-click or an alt-click makes the mix fully dry.
    mixSlider.setDoubleClickReturnValue (true, 0.0);

    // 12. The readout: a click edits it, and leaving it commits the typed text.
    mixValueLabel.setLookAndFeel (&headerLookAndFeel);
    mixValueLabel.setEditable (true, false, false);
    // Set explicitly because binding notifies only when the knob's value really changes. A
    // parameter that equals the knob's starting value would otherwise leave the readout empty.
    mixValueLabel.setText (mixReadoutText (*this), juce::dontSendNotification);
    mixValueLabel.setJustificationType (juce::Justification::centred);
    mixValueLabel.addListener (this);
    addAndMakeVisible (mixValueLabel);

    // 13. The hidden boxes that the selector keys drive; item index = choice index.
    const auto configureBox = [this] (juce::ComboBox& box, const juce::StringArray& items)
    {
        // Item ids start at 1 because a combo box uses id 0 for no selection. An id is therefore
        // its choice index plus one: buttonClicked selects ids 1 to 3, while comboBoxChanged works
        // with indices 0 to 2.
        box.addItemList (items, 1);
        box.addListener (this);
        addChildComponent (box);
    };

    configureBox (inputConfigBox, { "Left", "Left + Right", "Right" });
    // Binding selects the item that matches the parameter, and the resulting change notification
    // runs comboBoxChanged, which gives the keys their first lights. The box must already have its
    // items and its listener for that.
    bindControl (inputConfigAttachment, audioProcessor, presetManager, ParameterIDs::inputChoice, inputConfigBox);
    configureBox (outputConfigBox, { "Left", "Left + Right", "Right" });
    bindControl (outputConfigAttachment, audioProcessor, presetManager, ParameterIDs::outputChoice, outputConfigBox);
    // These texts are never seen, but the number of items matters: the attachment spreads the
    // parameter's 0 to 1 range over them, so with three items a normalised 0.5 selects index 1,
    // the second.
    configureBox (panLawBox, { "Item 1", "Item 2", "Item 3" });
    bindControl (panLawAttachment, audioProcessor, presetManager, ParameterIDs::panLaw, panLawBox);

    // 14. The about panel, hidden until the information button shows it.
    productPageUrl = juce::String (productPageAddress).replaceCharacter (' ', '-');

    const auto pluginFolder = ApplicationSupport::getPluginFolder();
    // Blanks in the processor's name become underscores, so a name such as "A B" leads to
    // "A_B_manual.pdf" in the plug-in folder. The path is only put together here; whether the file
    // exists is not checked.
    const auto manualFile = pluginFolder.getChildFile (audioProcessor.getName().replaceCharacter (' ', '_') + "_manual.pdf");

    aboutScreen.titleLabel.setText (audioProcessor.getName(), juce::dontSendNotification);
    aboutScreen.versionLabel.setText (juce::String (JucePlugin_VersionString " - ")
                                          + juce::AudioProcessor::getWrapperTypeDescription (audioProcessor.wrapperType),
                                      juce::dontSendNotification);
    // Not parsed: the address and the path are handed over as they are written,
    // and a folder name may hold "?" or "#".
    aboutScreen.urlLink.setURL (juce::URL::createWithoutParsing (productPageUrl));
    aboutScreen.urlLink.setButtonText (productPageUrl);
    aboutScreen.manualLink.setURL (juce::URL::createWithoutParsing (manualFile.getFullPathName()));
    aboutScreen.manualLink.setButtonText (manualFile.getFullPathName());
    addChildComponent (aboutScreen);

    // 15. The preset bar: listed and preselected before the editor listens, so
    // neither loads anything.
    presetFolderPath = pluginFolder.getChildFile ("Presets").getFullPathName();
    presetManager.acceptedPluginIds.push_back ((int) JucePlugin_VSTUniqueID);
    presetManager.setLookAndFeel (&headerLookAndFeel);
    presetManager.presetFolder = juce::File (presetFolderPath);
    PresetFiles::listFolder (presetManager);
    PresetFiles::preselectLastPreset (presetManager, audioProcessor);
    presetManager.addListener (this);
    addAndMakeVisible (presetManager);

    // 16. The tooltip band, which shows a tip as soon as the mouse rests.
    tooltipBar.setName ("ToolTipWindow");
    addAndMakeVisible (tooltipBar);
    tooltipWindow.setMillisecondsBeforeTipAppears (0);
    tooltipWindow.setLookAndFeel (&headerLookAndFeel);
    // Not opaque, so whatever lies behind the window is painted first and can show through.
    tooltipWindow.setOpaque (false);
    // A child of the band rather than of the editor, so its bounds are relative to the band and it
    // moves along with it.
    tooltipBar.addAndMakeVisible (tooltipWindow);

    // 17. The artwork the window is drawn on.
    editorScale = 1.0f;
    backgroundImage = loadImage (BinaryData::background_png, BinaryData::background_pngSize);

    // 18. The start size. The stored size is read first: applying the limits
    // already resizes the editor, and every layout stores its size.
    int storedWidth, storedHeight;

    {
        // Held only while the two numbers are copied. The resizing below runs resized, which takes
        // this lock itself to store the new size.
        const juce::ScopedLock lock (audioProcessor.editorStateLock);
        storedWidth = audioProcessor.editorWidth;
        storedHeight = audioProcessor.editorHeight;
    }

    setResizable (true, true);
    setResizeLimits ((int) minWidth, (int) minHeight, (int) maxWidth, (int) maxHeight);
    // The ratio goes on the same constrainer that holds the limits, so dragging the window edge
    // respects both.
    getConstrainer()->setFixedAspectRatio ((double) aspectRatio);

    // Compared with the float limits, so a height of 329 is refused.
    const auto accepted = minWidth <= (float) storedWidth && (float) storedWidth <= maxWidth
                       && minHeight <= (float) storedHeight && (float) storedHeight <= maxHeight;

    // setSize leads to resized, which needs the images and children to be in place, so this stays
    // at the end. A stored size outside the limits, such as 0 by 0, falls back to the default.
    if (accepted)
        setSize (storedWidth, storedHeight);
    else
        setSize ((int) defaultWidth, (int) defaultHeight);
}

Tramblevort2AudioProcessorEditor::~Tramblevort2AudioProcessorEditor()
{
    // The look-and-feels are members of the editor. Detaching them here, before any member is
    // destroyed, means that no component still refers to one that has gone, whatever the members'
    // order. A new child that is given its own look-and-feel belongs in this list.
    for (auto* component : std::initializer_list<juce::Component*> {
             &enableButton, &mixSlider, &mixValueLabel, &resetButton, &infoButton, &presetManager,
             &tooltipWindow, &abButton, &undoButton, &redoButton, &monoButton, &swapButton,
             &inputLButton, &inputBothButton, &inputRButton, &inputConfigBox, &outputConfigBox, &panLawBox,
             &outputBothButton, &outputLButton, &outputRButton, &gain6Button, &gain3Button, &gain0Button,
             &bandpassLinkButton })
        component->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
}

//==============================================================================
Tramblevort2AudioProcessorEditor::Layout Tramblevort2AudioProcessorEditor::computeLayout (int width, int height,
                                                                                          const ImageSizes& sizes,
                                                                                          float designWidth)
{
    // Works from its arguments and the fixed key positions, and touches no component. Nearly
    // everything is a design measure times the scale; the exceptions are the tooltip's left offset
    // of 100 and the hidden boxes.
    Layout l;

    const auto W = width;
    const auto H = height;
    const auto s = (float) W / designWidth;
    l.scale = s;

    // The margin is truncated to whole pixels first and the row height is what the 63-unit band
    // leaves. At scale 1 the margin is 9 and the row 63 - 18 = 45; at scale 0.5 they are 4 and
    // (int) (31.5 - 8) = 23.
    const auto m = (int) ((double) s * 9.45);
    const auto b = 63.0f * s;
    const auto rowH = (int) (b - (float) (2 * m));
    l.margin = m;
    l.rowHeight = rowH;

    // Top and height truncated separately: the band may end a pixel short of the bottom.
    l.tooltipBar = { 0, (int) ((float) H + (-63.0f * s)), W, (int) (63.0f * s) };
    l.tooltipWindow = { 100, 0, l.tooltipBar.getWidth(), l.tooltipBar.getHeight() };

    // The right-hand group is placed from the window's right edge inwards with one margin between
    // neighbours. At scale 1 the switch starts at W - 54, the knob at W - 108 and the 120-wide
    // readout at W - 237.
    l.enable = { W - (rowH + m), m, rowH, rowH };
    l.mix = { W - 2 * (rowH + m), m, rowH, rowH };

    const auto labelW = (int) (s * 120.0f);
    l.mixLabel = { W - 2 * (rowH + m) - m - labelW, m, labelW, rowH };
    l.mixLabelFontHeight = (float) (rowH * 0.8);

    const auto presetW = (int) (s * 700.0f);
    l.presetBar = { m, m, presetW, rowH };

    // The left-hand group runs on from the preset bar, each button one row height plus one margin
    // after the last. At scale 1 reset starts at 18 + 700 = 718, info at 772, undo at 826 and redo
    // at 880.
    const auto x0 = 2 * m + presetW;
    l.reset = { x0, m, rowH, rowH };
    l.info = { x0 + rowH + m, m, rowH, rowH };
    l.undo = { l.info.getRight() + m, m, rowH, rowH };
    l.redo = { l.undo.getRight() + m, m, rowH, rowH };

    // Covers the space between the header band and the tooltip band: it starts 63 units down and
    // gives up twice 63 units of height.
    l.about = { 0, (int) (63.0f * s), W, (int) ((float) H + (-126.0f * s)) };

    const auto place = [s] (int x, int y, juce::Point<int> size)
    {
        // An image's pixel size is its design size, so at scale 1 a key is as large as its
        // picture. Position and size are rounded separately: at scale 0.5, x 801 becomes 400.5 and
        // then 401.
        return juce::Rectangle<int> (nearest (s * (float) x), nearest (s * (float) y),
                                     nearest ((float) size.x * s), nearest ((float) size.y * s));
    };

    // The index ties a position to a picture size, so keyPositions and the lists in resized must
    // name the keys in the same order.
    for (size_t i = 0; i < l.keys.size(); ++i)
        l.keys[i] = place (keyPositions[i][0], keyPositions[i][1], sizes.keys[i]);

    l.lofi = place (801, 497, sizes.lofi);
    l.bandpassLink = place (985, 497, sizes.bandpassLink);

    // Fixed, unscaled and hidden, below the lower row of keys.
    const auto boxY = nearest (s * 497.0f) + l.keys[0].getHeight() + 130;
    l.inputConfigBox = { 190, boxY, 150, 25 };
    l.outputConfigBox = { 350, boxY, 150, 25 };
    l.panLawBox = { 510, boxY, 150, 25 };

    return l;
}

//==============================================================================
void Tramblevort2AudioProcessorEditor::paint (juce::Graphics& g)
{
    // Filled first so that the window is covered even where the artwork is transparent or failed
    // to load.
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    // fillDestination stretches the artwork to the exact window size without keeping its
    // proportions.
    g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}

void Tramblevort2AudioProcessorEditor::resized()
{
    ImageSizes sizes;
    // This list, the component list further down and keyPositions share one index per key. The
    // outputs run both, left, right here, unlike the left, both, right order that lightGroup
    // needs, so the lists cannot be swapped.
    const juce::Image* keyImages[] = { &polLImage, &polRImage, &monoImage, &swapImage,
                                       &inputLImage, &inputBothImage, &inputRImage,
                                       &outputBothImage, &outputLImage, &outputRImage,
                                       &gain6Image, &gain3Image, &gain0Image };

    for (size_t i = 0; i < sizes.keys.size(); ++i)
        sizes.keys[i] = sizeOf (*keyImages[i]);

    sizes.lofi = sizeOf (lofiActiveImage);
    sizes.bandpassLink = sizeOf (bandpassLinkImage);

    // The largest allowed width serves as the design width, so the scale is 1 in the widest window
    // and smaller in the others.
    const auto l = computeLayout (getWidth(), getHeight(), sizes, maxWidth);
    editorScale = l.scale;

    tooltipBar.setBounds (l.tooltipBar);
    tooltipWindow.setBounds (l.tooltipWindow);
    // Read after the window's bounds are set, so the look-and-feel gets the new height and not the
    // previous one.
    headerLookAndFeel.tooltipHeight = tooltipWindow.getHeight();

    placeVectorButton (enableButton, l.enable);
    mixSlider.setBounds (l.mix);
    mixValueLabel.setBounds (l.mixLabel);
    mixValueLabel.setFont (juce::Font (l.mixLabelFontHeight));

    presetManager.setBounds (l.presetBar.getX(), l.presetBar.getY(), l.presetBar.getWidth(), l.presetBar.getHeight());
    placeVectorButton (resetButton, l.reset);
    placeVectorButton (infoButton, l.info);
    placeVectorButton (undoButton, l.undo);
    placeVectorButton (redoButton, l.redo);

    aboutScreen.setBounds (l.about);

    juce::Component* keys[] = { &polLButton, &polRButton, &monoButton, &swapButton,
                                &inputLButton, &inputBothButton, &inputRButton,
                                &outputBothButton, &outputLButton, &outputRButton,
                                &gain6Button, &gain3Button, &gain0Button };

    for (size_t i = 0; i < l.keys.size(); ++i)
        keys[i]->setBounds (l.keys[i]);

    // The button and both pictures share one rectangle, so the clickable area always matches the
    // visible picture.
    lofiButton.setBounds (l.lofi);
    lofiWaitingOverlay.setBounds (l.lofi);
    lofiActiveOverlay.setBounds (l.lofi);
    bandpassLinkButton.setBounds (l.bandpassLink);

    inputConfigBox.setBounds (l.inputConfigBox);
    outputConfigBox.setBounds (l.outputConfigBox);
    panLawBox.setBounds (l.panLawBox);

    // Taken only after the layout is finished, so a thread waiting for the stored size is held up
    // just for two assignments.
    const juce::ScopedLock lock (audioProcessor.editorStateLock);
    audioProcessor.editorWidth = getWidth();
    audioProcessor.editorHeight = getHeight();
}

//==============================================================================
void Tramblevort2AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // The text is written without a notification; otherwise the readout would report an edit and
    // labelTextChanged would set the knob again.
    if (slider == &mixSlider)
        mixValueLabel.setText (mixReadoutText (*this), juce::dontSendNotification);
}

void Tramblevort2AudioProcessorEditor::buttonStateChanged (juce::Button*)
{
}

void Tramblevort2AudioProcessorEditor::comboBoxChanged (juce::ComboBox* box)
{
    const auto index = box->getSelectedItemIndex();

    if (box == &inputConfigBox)
        lightGroup ({ &inputLButton, &inputBothButton, &inputRButton }, channelGroupLights, index);

    // The keys are listed in the order of the box's items, left, both, right, because the columns
    // of the lights table follow that order.
    if (box == &outputConfigBox)
        lightGroup ({ &outputLButton, &outputBothButton, &outputRButton }, channelGroupLights, index);

    if (box == &panLawBox)
        lightGroup ({ &gain6Button, &gain3Button, &gain0Button }, panLawGroupLights, index);
}

void Tramblevort2AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label != &mixValueLabel)
        return;

    // A text that reads as NaN ("nan", "nano") counts as one that begins with no
    // number; a number beyond float's range is limited first, so that narrowing
    // it is defined.
    constexpr auto floatMax = (double) std::numeric_limits<float>::max();
    // Reads the number at the start of the text and ignores the rest, so "55 %" gives 55. A text
    // without a leading number gives 0, which asks for a fully dry mix.
    const auto typed = label->getText().getDoubleValue();
    const auto value = std::isnan (typed) ? 0.0f : (float) juce::jlimit (-floatMax, floatMax, typed);

    // The slider limits and snaps the value; its attachment sets the parameter
    // on a later pass, and sliderValueChanged then rewrites the readout.
    mixSlider.setValue ((double) value, juce::sendNotificationAsync);
}

void Tramblevort2AudioProcessorEditor::PresetChanged (MyPresetManager* source)
{
    if (source == &presetManager)
        PresetFiles::loadSelectedPreset (presetManager, audioProcessor);
}

void Tramblevort2AudioProcessorEditor::PresetSaved (MyPresetManager* source)
{
    if (source == &presetManager)
        PresetFiles::savePreset (presetManager, audioProcessor);
}

void Tramblevort2AudioProcessorEditor::ABChanged (MyABButton*)
{
}

void Tramblevort2AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // A selector key selects its item; the box notifies on a later pass, its
    // attachment sets the parameter, and comboBoxChanged lights the group.
    const auto select = [] (juce::ComboBox& box, int itemId) { box.setSelectedId (itemId, juce::sendNotification); };

    // The LoFi picture depends on the mono, LoFi and link keys, so a click on any of the three
    // refreshes it. The clicked key has already toggled when this runs, so the new state is read.
    if (button == &monoButton)
        setBandpassImage();

    if (button == &inputLButton)     select (inputConfigBox, 1);
    if (button == &inputBothButton)  select (inputConfigBox, 2);
    if (button == &inputRButton)     select (inputConfigBox, 3);

    // The ids follow the box's items and not the order of these lines: left is 1, both is 2 and
    // right is 3.
    if (button == &outputBothButton) select (outputConfigBox, 2);
    if (button == &outputLButton)    select (outputConfigBox, 1);
    if (button == &outputRButton)    select (outputConfigBox, 3);

    // Clicking the key of the item already selected changes nothing: the box sends no
    // notification, and the lights stay as they are.
    if (button == &gain6Button)      select (panLawBox, 1);
    if (button == &gain3Button)      select (panLawBox, 2);
    if (button == &gain0Button)      select (panLawBox, 3);

    if (button == &lofiButton)
        setBandpassImage();

    if (button == &bandpassLinkButton)
        setBandpassImage();

    if (button == &resetButton)
        audioProcessor.set_Reset_Params_updated (resetButton.getToggleState());

    if (button == &infoButton)
    {
        // The button does not toggle on its own, so its state is flipped here and serves as the
        // record of whether the panel is open. It is done silently because a notification would
        // call buttonClicked again and flip it back.
        infoButton.setToggleState (! infoButton.getToggleState(), juce::dontSendNotification);
        aboutScreen.setVisible (infoButton.getToggleState());
    }

    if (button == &undoButton)
        audioProcessor.undoManager.undo();

    if (button == &redoButton)
        audioProcessor.undoManager.redo();
}

//==============================================================================
void Tramblevort2AudioProcessorEditor::setBandpassImage()
{
    // All three states are read afresh on each call, so the order in which the keys changed does
    // not matter. With LoFi off both pictures are hidden.
    const auto lofi = lofiButton.getToggleState();
    const auto linked = bandpassLinkButton.getToggleState();
    const auto mono = monoButton.getToggleState();

    // Active by the processor's rule; waiting while linked and not yet mono.
    lofiActiveOverlay.setVisible (lofi && (! linked || mono));
    // The exact opposite of the active case while LoFi is on, so the two pictures never show
    // together. With LoFi and link on and mono off this one shows; switching mono on swaps it for
    // the active one.
    lofiWaitingOverlay.setVisible (lofi && linked && ! mono);
}
