/*
 * Opens the plug-in editor on a real processor and checks how it is built, styled and driven. A
 * typical test prepares the processor first, since much of what is checked is the state the editor
 * reads at opening, then changes something through the host side, a control or simulated mouse and
 * keys, and looks at the components, the parameters or the rendered pixels. Box and slider changes
 * arrive through posted messages, so pending messages have to be dispatched before their effects
 * are read. Tests that depend on focus or pointer position put the editor on the desktop first.
 */
#include "OpenEditor.h"
#include "KeyboardFocus.h"
#include "BinaryData.h"
#include "DrawingAssertions.h"
#include "EditorIcons.h"
#include "OffscreenImage.h"
#include "ParameterIDs.h"
#include "ProcessorSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
    using namespace ParameterIDs;

    // Eight digits with alpha first, so a failed comparison prints a readable colour and a
    // difference in transparency alone also fails.
    std::string hex (juce::Colour c)
    {
        return c.toDisplayString (true).toStdString();
    }

    /** The most frequent colour among the pixels that are not fully transparent. */
    juce::Colour dominantColour (const OffscreenImage& shot)
    {
        // Counts exact ARGB values. The inside of a one-colour icon gathers on a single value,
        // while its smoothed edges scatter over many, so the fill colour wins without any
        // knowledge of the shape.
        std::map<juce::uint32, int> counts;

        for (int y = 0; y < shot.image.getHeight(); ++y)
            for (int x = 0; x < shot.image.getWidth(); ++x)
                if (const auto c = shot.at (x, y); c.getAlpha() != 0)
                    ++counts[c.getARGB()];

        juce::uint32 best = 0;
        int bestCount = 0;

        // The map runs in ascending ARGB order and the comparison is strict, so a tie goes to the
        // lowest value. An image with no visible pixel gives transparent black.
        for (const auto& [argb, n] : counts)
            if (n > bestCount)
                best = argb, bestCount = n;

        return juce::Colour (best);
    }
}

//==============================================================================
TEST (EditorConstruction, StartSizeIsTheStoredSizeWhenTheLimitsAllowIt)
{
    struct Case { int storedWidth, storedHeight, width, height; };

    // A stored pair is taken or refused as a whole: 749 x 500 fails on its width alone, and the
    // window then opens at 750 x 329, not at 750 x 500. The smallest height is 750 * 844 / 1920 =
    // 329.6875, so 330 passes, and the default height is that value cut to 329.
    const Case cases[] = {
        { 1920, 844, 1920, 844 },
        { 750, 330, 750, 330 },
        { 1000, 800, 1000, 800 },   // other proportions: the ratio only binds later resizes
        { 1234, 567, 1234, 567 },
        { 750, 329, 750, 329 },     // refused (below 329.6875), and the default is the same size
        { 1921, 844, 750, 329 },    // an oversize is refused, not clamped to 1920
        { 1920, 845, 750, 329 },
        { 749, 500, 750, 329 },
        { 0, 0, 750, 329 },         // a processor whose editor was never resized
        { -800, -400, 750, 329 },
    };

    for (const auto& c : cases)
    {
        // The size has to be in the processor before the editor is built, because it is read at
        // opening. Hence the callback instead of a call afterwards.
        OpenEditor open ([&] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, c.storedWidth, c.storedHeight); });
        const auto label = std::to_string (c.storedWidth) + " x " + std::to_string (c.storedHeight);

        EXPECT_EQ (open.editor->getWidth(), c.width) << label;
        EXPECT_EQ (open.editor->getHeight(), c.height) << label;
        EXPECT_EQ (storedEditorSize (*open.processor), juce::Point<int> (c.width, c.height))
            << label << ": the layout stores the size the window opened at";
    }
}

TEST (EditorConstruction, LaterResizesKeepTheLimitsAndTheFloatAspectRatio)
{
    // Starts with proportions the constrainer would not allow, so the resizes below have to
    // restore the ratio and not merely keep it.
    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1000, 800); });
    auto& e = *open.editor;

    EXPECT_TRUE (e.isResizable());
    ASSERT_NE (e.resizableCorner, nullptr);

    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 750);
    EXPECT_EQ (constrainer->getMinimumHeight(), 329);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1920);
    EXPECT_EQ (constrainer->getMaximumHeight(), 844);
    // 1920 / 844 rounded to single precision first, then widened.
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 2.274881601333618);

    // Goes through the constrainer, unlike setSize, which takes any size as it is. The request is
    // too large both ways and ends exactly at the upper limits.
    e.setBoundsConstrained ({ 0, 0, 3000, 1400 });
    EXPECT_EQ (e.getBounds().getWidth(), 1920);
    EXPECT_EQ (e.getBounds().getHeight(), 844);

    // 1200 x 700 lies within the limits but has a ratio of 1.71. Which side gives way is left
    // open: the result has to match the ratio to within one pixel, since both sides are whole
    // numbers.
    e.setBoundsConstrained ({ 0, 0, 1200, 700 });
    EXPECT_NEAR (e.getWidth() / 2.274881601333618, e.getHeight(), 1.0) << e.getWidth() << " x " << e.getHeight();
    EXPECT_EQ (storedEditorSize (*open.processor), juce::Point<int> (e.getWidth(), e.getHeight()));

    e.setBoundsConstrained ({ 0, 0, 100, 40 });
    EXPECT_GE (e.getWidth(), 750);
    EXPECT_GE (e.getHeight(), 329);
}

TEST (EditorConstruction, ChildrenAreStackedInOrderAndOnlyThePanelsAreHidden)
{
    OpenEditor open;
    auto& e = *open.editor;

    // Child order is stacking order, the last one in front. The LoFi button has to come after its
    // two pictures, and the about panel after the controls it covers but before the preset bar,
    // the tooltip band and the resizer, which stay reachable while it is open. The strings serve
    // as labels for failure messages.
    const std::vector<std::pair<juce::Component*, std::string>> expected {
        { &e.enableButton, "enableButton" }, { &e.resetButton, "resetButton" }, { &e.infoButton, "infoButton" },
        { &e.undoButton, "undoButton" }, { &e.redoButton, "redoButton" },
        { &e.polLButton, "polLButton" }, { &e.polRButton, "polRButton" }, { &e.monoButton, "monoButton" },
        { &e.swapButton, "swapButton" }, { &e.inputLButton, "inputLButton" }, { &e.inputBothButton, "inputBothButton" },
        { &e.inputRButton, "inputRButton" }, { &e.outputBothButton, "outputBothButton" },
        { &e.outputLButton, "outputLButton" }, { &e.outputRButton, "outputRButton" },
        { &e.gain6Button, "gain6Button" }, { &e.gain3Button, "gain3Button" }, { &e.gain0Button, "gain0Button" },
        { &e.lofiActiveOverlay, "lofiActiveOverlay" }, { &e.lofiWaitingOverlay, "lofiWaitingOverlay" },
        { &e.lofiButton, "lofiButton" }, { &e.bandpassLinkButton, "bandpassLinkButton" },
        { &e.mixSlider, "mixSlider" }, { &e.mixValueLabel, "mixValueLabel" },
        { &e.inputConfigBox, "inputConfigBox" }, { &e.outputConfigBox, "outputConfigBox" }, { &e.panLawBox, "panLawBox" },
        { &e.aboutScreen, "aboutScreen" }, { &e.presetManager, "presetManager" }, { &e.tooltipBar, "tooltipBar" },
        { e.resizableCorner.get(), "resizableCorner" },
    };

    std::vector<std::string> expectedNames, actualNames;

    for (auto& [component, name] : expected)
        expectedNames.push_back (name);

    for (int i = 0; i < e.getNumChildComponents(); ++i)
    {
        auto* child = e.getChildComponent (i);
        // A child that is not in the table keeps this name, so an added component fails the
        // comparison and can be recognised in the output.
        std::string name = "unknown " + child->getName().toStdString();

        for (auto& [component, n] : expected)
            if (component == child)
                name = n;

        actualNames.push_back (name);
    }

    EXPECT_EQ (actualNames, expectedNames);

    // What is hidden with the default parameters: both LoFi pictures, because LoFi is off, the
    // three choice boxes, whose work the keys show, and the closed about panel.
    const std::vector<juce::Component*> hidden { &e.lofiActiveOverlay, &e.lofiWaitingOverlay, &e.inputConfigBox,
                                                 &e.outputConfigBox, &e.panLawBox, &e.aboutScreen };

    for (auto& [component, name] : expected)
    {
        const bool shouldShow = std::find (hidden.begin(), hidden.end(), component) == hidden.end();
        EXPECT_EQ (component->isVisible(), shouldShow) << name;
    }

    EXPECT_FALSE (e.infoButton.getToggleState());

    // The slot selector is configured but never part of the window.
    EXPECT_EQ (e.abButton.getParentComponent(), nullptr);
    EXPECT_FALSE (e.abButton.isOnDesktop());

    // The tooltip band holds the tooltip window and nothing else; the tip is drawn
    // inside the band, not in a window of its own.
    EXPECT_EQ (e.tooltipBar.getName(), "ToolTipWindow");
    // Asserted, because the next line reads child 0.
    ASSERT_EQ (e.tooltipBar.getNumChildComponents(), 1);
    EXPECT_EQ (e.tooltipBar.getChildComponent (0), &e.tooltipWindow);
    EXPECT_FALSE (e.tooltipWindow.isOpaque());
    EXPECT_FALSE (e.tooltipWindow.isOnDesktop());
}

TEST (EditorConstruction, PresetBarKnowsThisPluginItsFolderAndTheExcludedSwitch)
{
    OpenEditor open;
    auto& bar = open.editor->presetManager;

    // The mix and the other controls belong to a preset, the plug-in's on/off switch does not. The
    // saving test further down finds the same ID left out of a written file.
    EXPECT_EQ (bar.excludedParameterIds, juce::StringArray { "Plugin_Enable_Btn_ID" });
    EXPECT_FALSE (bar.excludeFromPresets);
    EXPECT_EQ (bar.acceptedPluginIds, std::vector<int> { JucePlugin_VSTUniqueID });
    EXPECT_EQ (JucePlugin_VSTUniqueID, 0x54763371);   // "Tv3q"
    EXPECT_EQ (bar.presetFolder, open.dataHome.presetFolder());
    EXPECT_EQ (open.editor->presetFolderPath, open.dataHome.presetFolder().getFullPathName());

    // A second editor on the same processor starts from its own lists.
    open.close();
    open.open();
    // Lists shared between editors and appended to at each opening would hold two entries by now.
    EXPECT_EQ (open.editor->presetManager.excludedParameterIds.size(), 1);
    EXPECT_EQ (open.editor->presetManager.acceptedPluginIds.size(), 1u);
}

TEST (EditorConstruction, PreselectsTheLastPresetWithoutLoadingItAndAnswersTheBar)
{
    OpenEditor open;
    const auto presets = open.dataHome.presetFolder();
    // Both files are written while the first editor is open. The editor is then closed and opened
    // again, so the new preset bar finds them when it reads the folder.
    open.dataHome.home.writePreset ("Quennard/Tramblevort 3/Presets/Warm.qrvx");
    open.dataHome.home.writePreset ("Quennard/Tramblevort 3/Presets/Bass/Deep.qrvx");

    open.close();
    {
        // lastPresetName is shared with state calls that may come from the host's thread, so it is
        // read and written under this lock. The scope ends before the editor opens.
        const juce::ScopedLock lock (open.processor->editorStateLock);
        open.processor->lastPresetName = "Warm";
    }
    open.open();
    auto& e = *open.editor;
    auto& box = e.presetManager.presetBox;

    // Listed and preselected before the editor listens: nothing is loaded.
    EXPECT_EQ (box.getText(), "Warm");
    // Gives a load that had been posted the chance to run. The preset files set mono to 1 and mix
    // to 1, as seen below, so the defaults 0 and 100 prove that nothing was loaded.
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (open.value (ParameterIDs::mono), 0.0f);
    EXPECT_EQ (open.value (ParameterIDs::mix), 100.0f);

    // Choosing a preset loads it, and the controls follow.
    int deepId = 0;

    // Looks the ID up by text, because Deep lies in a subfolder and its number depends on how the
    // bar lists folders. A combo box uses 0 for no selection, so 0 can stand for not found.
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == "Deep")
            deepId = box.getItemId (i);

    ASSERT_NE (deepId, 0);
    // This notification is delivered asynchronously, so the preset is not loaded until the
    // messages are dispatched on the next line.
    box.setSelectedId (deepId, juce::sendNotification);
    ASSERT_TRUE (dispatchPendingMessages());

    EXPECT_EQ (open.value (ParameterIDs::mono), 1.0f);
    EXPECT_EQ (open.value (ParameterIDs::mix), 1.0f);
    EXPECT_TRUE (e.monoButton.getToggleState());
    EXPECT_EQ (e.mixValueLabel.getText(), "1 %");
    {
        const juce::ScopedLock lock (open.processor->editorStateLock);
        EXPECT_EQ (open.processor->lastPresetName, "Deep");
    }

    // Saving writes the file before the bar lists it; the enable switch stays out.
    e.setSize (1920, 844);
    // A component can take keyboard focus only while it is showing on the desktop, and the name is
    // typed in through simulated keys.
    open.showOnDesktop();
    open.click (e.presetManager.saveButton);
    ASSERT_TRUE (e.presetManager.nameLabel.isBeingEdited());
    ASSERT_TRUE (focusTextEditorOf (e.presetManager.nameLabel));
    // The label opens with a text already in it. Selecting it makes the typed name replace that
    // text instead of adding to it, and Return then commits the edit.
    e.presetManager.nameLabel.getCurrentTextEditor()->selectAll();
    open.type ("Mine");
    open.press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (dispatchPendingMessages());

    const auto written = presets.getChildFile ("Mine.qrvx");
    // Loading a file that does not exist gives an empty string, and the check that the switch is
    // left out would pass on that.
    ASSERT_TRUE (written.existsAsFile());
    const auto text = written.loadFileAsString();
    EXPECT_TRUE (text.contains ("Master_Mix_ID"));
    EXPECT_FALSE (text.contains ("Plugin_Enable_Btn_ID"));
    EXPECT_EQ (box.getText(), "Mine");
}

TEST (EditorConstruction, ARestoredStateLeavesTheOpenPresetBarsSelection)
{
    OpenEditor open;
    open.dataHome.home.writePreset ("Quennard/Tramblevort 3/Presets/Cold.qrvx");
    open.dataHome.home.writePreset ("Quennard/Tramblevort 3/Presets/Warm.qrvx");
    open.close();
    open.open();
    auto& box = open.editor->presetManager.presetBox;

    // ID 1 is Cold, the first of the two names in alphabetical order, which the assertion below
    // confirms. The restored state names the other preset, so a change of selection would be
    // visible.
    box.setSelectedId (1, juce::sendNotification);
    ASSERT_TRUE (dispatchPendingMessages());
    ASSERT_EQ (box.getText(), "Cold");

    // A project saved with another preset loaded: the name travels with the chunk.
    juce::MemoryBlock chunk;
    {
        // A second processor plays the saved project. It goes out of scope before the restore, so
        // the name can reach the open one through the chunk alone.
        Tramblevort2AudioProcessor other;
        other.lastPresetName = "Warm";
        other.getStateInformation (chunk);
    }

    open.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    ASSERT_TRUE (dispatchPendingMessages());

    // The box and the processor now disagree on purpose: the box keeps what the user chose, while
    // the processor holds the restored name. That name is what the next editor will preselect.
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "Cold");

    const juce::ScopedLock lock (open.processor->editorStateLock);
    EXPECT_EQ (open.processor->lastPresetName, "Warm");
}

TEST (EditorConstruction, EveryKeyAndLoFiPictureShowsItsOwnImage)
{
    OpenEditor open;
    auto& e = *open.editor;

    // Several keys have images of the same size, so only the image itself tells a
    // swapped pair apart.
    const auto image = [] (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); };

    // The button is held by reference, so the table must not outlive the editor. The expected
    // picture comes from the image cache, which hands out one shared image for one block of
    // memory.
    struct Key { const char* name; const MyPNGButton& button; juce::Image expected; };
    const Key keys[] = {
        { "polL", e.polLButton, image (BinaryData::polL_png, BinaryData::polL_pngSize) },
        { "polR", e.polRButton, image (BinaryData::polR_png, BinaryData::polR_pngSize) },
        { "mono", e.monoButton, image (BinaryData::mono_png, BinaryData::mono_pngSize) },
        { "swap", e.swapButton, image (BinaryData::swap_png, BinaryData::swap_pngSize) },
        { "inputL", e.inputLButton, image (BinaryData::inputL_png, BinaryData::inputL_pngSize) },
        { "inputBoth", e.inputBothButton, image (BinaryData::inputBoth_png, BinaryData::inputBoth_pngSize) },
        { "inputR", e.inputRButton, image (BinaryData::inputR_png, BinaryData::inputR_pngSize) },
        { "outputL", e.outputLButton, image (BinaryData::outputL_png, BinaryData::outputL_pngSize) },
        { "outputBoth", e.outputBothButton, image (BinaryData::outputBoth_png, BinaryData::outputBoth_pngSize) },
        { "outputR", e.outputRButton, image (BinaryData::outputR_png, BinaryData::outputR_pngSize) },
        { "gain6", e.gain6Button, image (BinaryData::gain6_png, BinaryData::gain6_pngSize) },
        { "gain3", e.gain3Button, image (BinaryData::gain3_png, BinaryData::gain3_pngSize) },
        { "gain0", e.gain0Button, image (BinaryData::gain0_png, BinaryData::gain0_pngSize) },
        { "bandpassLink", e.bandpassLinkButton, image (BinaryData::bandpassLink_png, BinaryData::bandpassLink_pngSize) },
    };

    for (const auto& key : keys)
    {
        // Comparing images asks whether they share the same pixel data, not whether they look
        // alike. Two invalid images compare equal, so the expected one is checked first, or a
        // picture that failed to load on both sides would pass.
        ASSERT_TRUE (key.expected.isValid()) << key.name;
        EXPECT_TRUE (key.button.onImage == key.expected) << key.name;
    }

    EXPECT_TRUE (e.lofiActiveOverlay.getImage() == image (BinaryData::lofiActive_png, BinaryData::lofiActive_pngSize));
    EXPECT_TRUE (e.lofiWaitingOverlay.getImage() == image (BinaryData::lofiWaiting_png, BinaryData::lofiWaiting_pngSize));
}

TEST (EditorConstruction, LoFiPicturesMatchTheParametersAtOpening)
{
    // The eight rows cover each combination of the three switches. The active picture shows when
    // LoFi is on and either the link is off or mono is on. The waiting picture shows when LoFi and
    // the link are on and mono is off. So the two are never visible together, and with LoFi off
    // neither is.
    struct Case { bool lofi, link, mono, active, waiting; };

    const Case cases[] = {
        { false, false, false, false, false },
        { false, true,  true,  false, false },
        { false, true,  false, false, false },
        { false, false, true,  false, false },
        { true,  false, false, true,  false },
        { true,  false, true,  true,  false },
        { true,  true,  true,  true,  false },
        { true,  true,  false, false, true  },   // on, but waiting for mono
    };

    for (const auto& c : cases)
    {
        ProcessorSettings settings;
        settings.lofi = c.lofi;
        settings.lofiLink = c.link;
        settings.mono = c.mono;

        // The settings are applied before the editor exists, so this checks how it reads the
        // parameters at opening and not how it follows later changes.
        OpenEditor open ([&] (Tramblevort2AudioProcessor& p) { settings.applyTo (p); });
        auto& e = *open.editor;
        const auto label = "LoFi " + std::to_string (c.lofi) + " link " + std::to_string (c.link)
                         + " mono " + std::to_string (c.mono);

        EXPECT_EQ (e.lofiActiveOverlay.isVisible(), c.active) << label;
        EXPECT_EQ (e.lofiWaitingOverlay.isVisible(), c.waiting) << label;
        // The switch shows the parameter itself, so it stays lit in the last case, where the
        // filter is on but waiting.
        EXPECT_EQ (e.lofiButton.getToggleState(), c.lofi) << label;
        EXPECT_EQ (e.bandpassLinkButton.getToggleState(), c.link) << label;
        EXPECT_EQ (e.monoButton.getToggleState(), c.mono) << label;
    }
}

TEST (EditorConstruction, SelectorKeysAndTheReadoutMatchTheParametersAtOpening)
{
    // Each string has one digit per key, 1 for lit. The two kinds of selector differ in the middle
    // choice: left plus right lights all three channel keys, 111, while the pan law lights its own
    // key alone, 010.
    struct Case { int choice; std::string channelLights, panLawLights; };

    // Columns: input L, L + R, R; output L, L + R, R; pan law -6, -3, 0.
    const Case cases[] = {
        { 0, "100", "100" },
        { 1, "111", "010" },
        { 2, "001", "001" },
    };

    for (const auto& c : cases)
    {
        OpenEditor open ([&] (Tramblevort2AudioProcessor& p)
        {
            ProcessorSettings settings;
            // One choice goes to all three selectors. They count from 0 while the hidden boxes
            // number their items from 1, hence choice + 1 below: choice 2 is item ID 3.
            settings.input = settings.output = settings.panLaw = c.choice;
            settings.mix = 37.0f;
            settings.applyTo (p);
        });
        auto& e = *open.editor;

        EXPECT_EQ (lights (e.inputLButton, e.inputBothButton, e.inputRButton), c.channelLights) << c.choice;
        EXPECT_EQ (lights (e.outputLButton, e.outputBothButton, e.outputRButton), c.channelLights) << c.choice;
        EXPECT_EQ (lights (e.gain6Button, e.gain3Button, e.gain0Button), c.panLawLights) << c.choice;
        EXPECT_EQ (e.inputConfigBox.getSelectedId(), c.choice + 1);
        EXPECT_EQ (e.outputConfigBox.getSelectedId(), c.choice + 1);
        EXPECT_EQ (e.panLawBox.getSelectedId(), c.choice + 1);
        EXPECT_EQ (e.mixValueLabel.getText(), "37 %");
        EXPECT_EQ (e.mixSlider.getValue(), 37.0);
    }

    // With nothing set beforehand, the readout shows the parameter's default.
    OpenEditor fresh;
    EXPECT_EQ (fresh.editor->mixValueLabel.getText(), "100 %");
}

TEST (EditorConstruction, ClosingWithWorkPendingLeavesNothingBehind)
{
    // Under the sanitizer a posted notification or a look-and-feel call that
    // reaches a destroyed editor or control aborts the run. (A component merely
    // left pointing at a destroyed look-and-feel is not seen here: the framework
    // holds look-and-feels by weak reference and only asserts in debug builds.)
    auto& defaultLookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1920, 844); });

    // The second round repeats the work on an editor built after another one was destroyed, which
    // brings out anything the first one left in shared state.
    for (int round = 0; round < 2; ++round)
    {
        // Taken anew in each round: close destroys the editor, so a reference from before the loop
        // would dangle in the second round.
        auto& e = *open.editor;
        open.hover (e.resetButton);
        open.click (e.infoButton);
        ASSERT_TRUE (e.aboutScreen.isVisible());
        // Renders the whole editor once with the panel open, so the look-and-feels have really
        // been used before they are destroyed.
        OffscreenImage::of (e);

        // Left with a box notification and a slider notification still queued.
        open.click (e.infoButton);
        // The output key changes its hidden choice box, and the readout text moves the slider.
        // Both queue notifications that must not be delivered before close, so no messages are
        // dispatched here.
        open.click (e.outputRButton);
        e.mixValueLabel.setText ("12", juce::sendNotificationSync);

        open.close();
        // Delivers whatever is still queued after the editor has gone. This is the moment at which
        // a leftover callback would reach freed memory.
        ASSERT_TRUE (dispatchPendingMessages());
        EXPECT_EQ (open.processor->getActiveEditor(), nullptr);
        // An editor that made its own look-and-feel the default would leave other windows in the
        // process pointing at a destroyed object.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &defaultLookAndFeel);

        // The next opening builds a working editor from the same processor.
        open.open();
        ASSERT_NE (open.editor, nullptr);
        // The stored size outlives the editor, so the new one opens at 1920 again and not at the
        // default 750.
        EXPECT_EQ (open.editor->getWidth(), 1920);
        EXPECT_TRUE (open.editor->polLImage.isValid());
    }
}

//==============================================================================
TEST (EditorStyling, ControlsCarryTheirTextsTooltipsTogglingAndLookAndFeel)
{
    OpenEditor open;
    auto& e = *open.editor;
    juce::LookAndFeel* const main = &e.mainLookAndFeel;
    juce::LookAndFeel* const header = &e.headerLookAndFeel;

    struct Case { juce::Button* button; const char* text; const char* tooltip; bool toggles; juce::LookAndFeel* lookAndFeel; };

    // The selector keys do not toggle when clicked: their lights come from the chosen value, and a
    // key that switched itself could go dark while its choice still applies. The independent
    // switches do toggle. The enable button has a look-and-feel of its own, because its icon has
    // to tell on from off by colour.
    const Case cases[] = {
        { &e.enableButton, "Enable", "Enable/Disable plugin.", true, &e.enableLookAndFeel },
        { &e.resetButton, "Reset_Params", "Reset all controls to default value.", false, header },
        { &e.infoButton, "?", "Show plugin information.", false, header },
        { &e.undoButton, "Undo", "Undo", false, header },
        { &e.redoButton, "Redo", "Redo", false, header },
        { &e.polLButton, "Pol L", "Flip the Polarity of the left input.", true, main },
        { &e.polRButton, "Pol R", "Flip the Polarity of the Right input.", true, main },
        { &e.monoButton, "Mono", "Sum output to Mono.", true, main },
        { &e.swapButton, "Swap", "Swap the left and right channels.", true, main },
        { &e.inputLButton, "InputL", "Only the left channel will be used when summing to mono.", false, main },
        { &e.inputBothButton, "InputBoth", "Both the left and right channels will be used when summing to mono.", false, main },
        { &e.inputRButton, "InputR", "Only the right channel will be used when summing to mono.", false, main },
        { &e.outputBothButton, "OutputBoth", "Send mono output to left and right channels.", false, main },
        { &e.outputLButton, "OutputL", "Send mono output to left channel only.", false, main },
        { &e.outputRButton, "OutputR", "Send mono output to right channel only.", false, main },
        { &e.gain6Button, "Gain6", "Set Pan Law to -6dB.", false, main },
        { &e.gain3Button, "Gain3", "Set Pan Law to -3dB.", false, main },
        { &e.gain0Button, "Gain0", "Set Pan Law to 0dB.", false, main },
        { &e.lofiButton, "", "LoFi mode: Remove the highs and lows to focus on the sound of the midrange.", true, main },
        { &e.bandpassLinkButton, "BandpassLink", "Only activate the LoFi filter when mono is enabled.", true, main },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button->getButtonText(), c.text) << c.text;
        EXPECT_EQ (c.button->getTooltip(), c.tooltip) << c.text;
        EXPECT_EQ (c.button->getClickingTogglesState(), c.toggles) << c.text;
        // Compared by address, since the question is which object is used and not whether two of
        // them hold equal colours.
        EXPECT_EQ (&c.button->getLookAndFeel(), c.lookAndFeel) << c.text;
    }

    EXPECT_EQ (e.mixSlider.getTooltip(), "Mix wet/dry channels");
    EXPECT_EQ (e.mixValueLabel.getTooltip(), "");

    // getLookAndFeel asks the parent when a component has none of its own. The tooltip window sits
    // in a band that uses the main one, and the slot selector has no parent, so for these two the
    // header look-and-feel must have been set directly. The casts give the list a single element
    // type.
    for (juce::Component* c : { (juce::Component*) &e.mixSlider, (juce::Component*) &e.mixValueLabel,
                                (juce::Component*) &e.presetManager, (juce::Component*) &e.tooltipWindow,
                                (juce::Component*) &e.abButton })
        EXPECT_EQ (&c->getLookAndFeel(), header) << c->getName();

    // These may have the main look-and-feel set or inherit it from the editor. The check accepts
    // both.
    for (juce::Component* c : { (juce::Component*) &e.aboutScreen, (juce::Component*) &e.tooltipBar,
                                (juce::Component*) &e.lofiActiveOverlay, (juce::Component*) &e.inputConfigBox,
                                (juce::Component*) &e.panLawBox, (juce::Component*) &e })
        EXPECT_EQ (&c->getLookAndFeel(), main) << c->getName();

    // The LoFi switch is a transparent button over its two pictures.
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        EXPECT_EQ (e.lofiButton.findColour (id), juce::Colour (0x00000000)) << id;

    // Every icon is drawn alike in both toggle states, with its own margin.
    struct Icon { MyVectorButton* button; float margin; };

    for (const auto& icon : { Icon { &e.enableButton, 0.15f }, Icon { &e.resetButton, 0.18f }, Icon { &e.infoButton, 0.2f },
                              Icon { &e.undoButton, 0.15f }, Icon { &e.redoButton, 0.15f } })
    {
        // An empty path would have equal bounds in both states, so it is ruled out before the two
        // are compared.
        EXPECT_FALSE (icon.button->pathOff.isEmpty()) << icon.button->getButtonText();
        EXPECT_EQ (icon.button->pathOn.getBounds(), icon.button->pathOff.getBounds()) << icon.button->getButtonText();
        EXPECT_EQ (icon.button->pathMargin, icon.margin) << icon.button->getButtonText();
    }

    // The choice boxes' items: IDs 1 to 3 at indices 0 to 2.
    const std::pair<juce::ComboBox*, juce::StringArray> boxes[] = {
        { &e.inputConfigBox, { "Left", "Left + Right", "Right" } },
        { &e.outputConfigBox, { "Left", "Left + Right", "Right" } },
        { &e.panLawBox, { "Item 1", "Item 2", "Item 3" } },
    };

    // The choice index plus 1 is the item ID, and the parameters rely on that order. For the pan
    // law, Item 1 belongs to the -6 dB key, Item 2 to -3 dB and Item 3 to 0 dB.
    for (const auto& [box, texts] : boxes)
    {
        ASSERT_EQ (box->getNumItems(), 3);

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (box->getItemId (i), i + 1);
            EXPECT_EQ (box->getItemText (i), texts[i]);
        }
    }
}

TEST (EditorStyling, HeaderIconsHaveTheirShapesAndTheArrowsAreTurned)
{
    struct Probe { float x, y; bool inside; };
    // Bounds catch an icon that is shifted, scaled or cut short. The probes catch a wrong shape
    // within correct bounds, with points that must be filled and points in holes and gaps that
    // must not.
    struct Icon { const char* name; juce::Path path; juce::Rectangle<float> bounds; std::vector<Probe> probes; };
    using R = juce::Rectangle<float>;

    // In the icons' own units, y downward.
    const Icon icons[] = {
        { "power", EditorIcons::createPowerIcon(), R::leftTopRightBottom (32.094f, 15.469f, 480.078f, 495.469f),
          { { 256.0f, 480.0f, true }, { 64.0f, 271.0f, true }, { 448.0f, 271.0f, true }, { 256.0f, 100.0f, true },
            { 256.094f, 271.47f, false },     // inside the ring
            { 170.0f, 80.0f, false } } },     // the gap at the top, beside the bar
        { "reset", EditorIcons::createResetIcon(), R::leftTopRightBottom (0.16f, 0.0f, 511.84f, 512.0f),
          { { 480.0f, 150.0f, true }, { 30.0f, 256.0f, true }, { 256.0f, 490.0f, true },
            { 256.0f, 256.0f, false }, { 490.0f, 290.0f, false } } },   // the hole; the gap on the right
        { "question mark", EditorIcons::createQuestionMarkIcon(), R::leftTopRightBottom (18.791f, 7.569f, 36.912f, 33.081f),
          { { 27.9f, 30.6f, true }, { 27.85f, 9.9f, true },
            { 27.85f, 16.6f, false }, { 20.0f, 30.0f, false } } },      // inside the hook; beside the dot
        { "undo", EditorIcons::createUndoIcon(), R::leftTopRightBottom (0.0f, 143.44f, 512.0f, 368.55f),
          { { 30.0f, 330.0f, true }, { 262.63f, 200.0f, true }, { 480.0f, 360.0f, true },
            { 262.0f, 300.0f, false }, { 100.0f, 160.0f, false } } },   // under the arch; above the arrowhead
        { "redo", EditorIcons::createRedoIcon(), R::leftTopRightBottom (0.0f, 143.39f, 512.0f, 368.61f),
          { { 482.0f, 330.0f, true }, { 249.37f, 200.0f, true }, { 32.0f, 360.0f, true },
            { 250.0f, 300.0f, false }, { 412.0f, 160.0f, false } } },
    };

    for (const auto& icon : icons)
    {
        const auto b = icon.path.getBounds();
        // The fill rule decides what happens where contours overlap: even-odd would hollow out an
        // overlap that non-zero winding fills.
        EXPECT_TRUE (icon.path.isUsingNonZeroWinding()) << icon.name;
        EXPECT_NEAR (b.getX(), icon.bounds.getX(), 0.25f) << icon.name;
        EXPECT_NEAR (b.getY(), icon.bounds.getY(), 0.25f) << icon.name;
        EXPECT_NEAR (b.getRight(), icon.bounds.getRight(), 0.25f) << icon.name;
        EXPECT_NEAR (b.getBottom(), icon.bounds.getBottom(), 0.25f) << icon.name;

        for (const auto& p : icon.probes)
            EXPECT_EQ (icon.path.contains (p.x, p.y), p.inside) << icon.name << " at " << p.x << ", " << p.y;
    }

    // Each button shows its icon, undo turned clockwise by 0.72 rad and redo back by as much:
    // the fitted icon has the turned icon's proportions, and a grid of points agrees with it.
    const auto turned = [] (juce::Path path, float angle)
    {
        // Turns about the origin, which also moves the path. That does no harm, since the
        // comparison below goes by the path's own bounds. The path is passed by value, so the
        // caller's icon stays as it was, and with y pointing down a positive angle turns
        // clockwise.
        path.applyTransform (juce::AffineTransform::rotation (angle));
        return path;
    };

    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1920, 844); });
    auto& e = *open.editor;

    const std::pair<MyVectorButton*, juce::Path> shown[] = {
        { &e.enableButton, EditorIcons::createPowerIcon() },
        { &e.resetButton, EditorIcons::createResetIcon() },
        { &e.infoButton, EditorIcons::createQuestionMarkIcon() },
        { &e.undoButton, turned (EditorIcons::createUndoIcon(), 0.72f) },
        { &e.redoButton, turned (EditorIcons::createRedoIcon(), -0.72f) },
    };

    for (const auto& [button, icon] : shown)
    {
        const auto name = button->getButtonText();
        const auto from = icon.getBounds();
        const auto to = button->pathOff.getBounds();
        // Equal proportions mean that the icon was scaled evenly to fit the button and not
        // squeezed into it. They say nothing about its content, which is left to the grid below.
        EXPECT_NEAR (to.getWidth() / to.getHeight(), from.getWidth() / from.getHeight(), 0.01f) << name;

        // Maps the icon's bounds onto those of the fitted path, so the same relative spot can be
        // tested in both.
        const auto map = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit).getTransformToFit (from, to);
        constexpr int steps = 24;
        int disagreements = 0;

        for (int i = 0; i < steps; ++i)
            for (int j = 0; j < steps; ++j)
            {
                // The middle of each cell of a 24 x 24 grid, 576 points in all. Half a step of
                // offset keeps them off the outer edges, where being inside is a matter of
                // rounding.
                const auto p = from.getRelativePoint ((i + 0.5f) / steps, (j + 0.5f) / steps);
                disagreements += icon.contains (p) != button->pathOff.contains (p.transformedBy (map)) ? 1 : 0;
            }

        // A few points may lie so close to a contour that scaling tips them over. An icon that is
        // unturned, or turned the wrong way, would disagree at far more.
        EXPECT_LE (disagreements, 4) << name;
    }
}

TEST (EditorStyling, LookAndFeelsHoldTheAccentColourAndTheirTables)
{
    OpenEditor open;
    auto& e = *open.editor;

    struct Case { juce::LookAndFeel* lookAndFeel; const char* name; int id; juce::uint32 argb; };

    // The enable icon test below sees several of these colours in rendered pixels: 0x4CFFFFFF for
    // the disabled icon, about 30 percent white, and 0xFFFFEFC9 for the enabled one. This table
    // checks the stored values, including colours that no pixel test reaches.
    const Case cases[] = {
        // The header icons: the accent colour, paler under the mouse, white while pressed or on.
        { &e.headerLookAndFeel, "header", 0x36020, 0xFFFFEFC9 },
        { &e.headerLookAndFeel, "header", 0x36021, 0xFFFFFBF4 },
        { &e.headerLookAndFeel, "header", 0x36022, 0xFFFFFFFF },
        { &e.headerLookAndFeel, "header", 0x36023, 0xFFFFFFFF },
        { &e.headerLookAndFeel, "header", 0x36024, 0xFFFFFBF4 },
        { &e.headerLookAndFeel, "header", 0x36025, 0xFFFFFFFF },

        { &e.enableLookAndFeel, "enable", 0x36020, 0x4CFFFFFF },
        { &e.enableLookAndFeel, "enable", 0x36021, 0x99FFFFFF },
        { &e.enableLookAndFeel, "enable", 0x36022, 0xFFFFFFFF },
        { &e.enableLookAndFeel, "enable", 0x36023, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", 0x36024, 0xFFFFF3D8 },
        { &e.enableLookAndFeel, "enable", 0x36025, 0xFFFFF6E1 },
        { &e.enableLookAndFeel, "enable", juce::Label::textColourId, 0xFF00FFFF },
        { &e.enableLookAndFeel, "enable", juce::Slider::rotarySliderFillColourId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::Slider::trackColourId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::TextButton::buttonOnColourId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::TextButton::buttonColourId, 0x00000000 },
        { &e.enableLookAndFeel, "enable", juce::TextButton::textColourOnId, 0xFF000000 },
        { &e.enableLookAndFeel, "enable", juce::TextButton::textColourOffId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::TextEditor::highlightColourId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::TextEditor::textColourId, 0xFFFFEFC9 },
        { &e.enableLookAndFeel, "enable", juce::TextEditor::highlightedTextColourId, 0xFF000000 },
        { &e.enableLookAndFeel, "enable", juce::Slider::backgroundColourId, 0x4CFFFFFF },
        { &e.enableLookAndFeel, "enable", juce::Slider::rotarySliderOutlineColourId, 0x4CFFFFFF },
        { &e.enableLookAndFeel, "enable", juce::Slider::thumbColourId, 0xFFFFFFFF },
        { &e.enableLookAndFeel, "enable", juce::Slider::textBoxTextColourId, 0xFFFFFFFF },
        { &e.enableLookAndFeel, "enable", juce::Label::outlineColourId, 0x4CFFFFFF },
        { &e.enableLookAndFeel, "enable", juce::Label::textWhenEditingColourId, 0xFF000000 },
        { &e.enableLookAndFeel, "enable", juce::Label::backgroundWhenEditingColourId, 0xFFFFFFFF },

        { &e.mainLookAndFeel, "main", juce::Slider::trackColourId, 0x4CFFFFFF },
        { &e.mainLookAndFeel, "main", juce::Slider::rotarySliderOutlineColourId, 0x4CFFFFFF },
        { &e.mainLookAndFeel, "main", juce::Slider::thumbColourId, 0xFFFFFFFF },
        { &e.mainLookAndFeel, "main", juce::Slider::rotarySliderFillColourId, 0xFFFFC0CB },
        { &e.mainLookAndFeel, "main", juce::Slider::textBoxTextColourId, 0xFFFFFFFF },
        { &e.mainLookAndFeel, "main", juce::Label::textWhenEditingColourId, 0xFF000000 },
        { &e.mainLookAndFeel, "main", juce::Label::outlineColourId, 0x4CFFFFFF },
        { &e.mainLookAndFeel, "main", juce::TextButton::buttonOnColourId, 0xFFFFC0CB },
        { &e.mainLookAndFeel, "main", juce::TextButton::buttonColourId, 0x00000000 },
        { &e.mainLookAndFeel, "main", juce::TextButton::textColourOnId, 0xFF000000 },
        { &e.mainLookAndFeel, "main", juce::TextButton::textColourOffId, 0xFFFFC0CB },
    };

    // Called twice with the same table, so the second argument of the message tells whether a
    // colour was wrong from the start or changed later.
    const auto check = [&] (const char* when)
    {
        for (const auto& c : cases)
            EXPECT_EQ (hex (c.lookAndFeel->findColour (c.id)), hex (juce::Colour (c.argb)))
                << c.name << " 0x" << std::hex << c.id << " " << when;
    };

    check ("at opening");

    // The accent colour reaches both header look-and-feels through setHeaderColor.
    EXPECT_EQ (hex (e.headerLookAndFeel.headerColour), "FFFFEFC9");
    // The main look-and-feel keeps a different accent, FFFFC0CB, so passing the header colour on
    // to it as well would fail two lines below.
    EXPECT_EQ (hex (e.enableLookAndFeel.headerColour), "FFFFEFC9");
    EXPECT_EQ (hex (e.headerLookAndFeel.headerBackgroundColour), "FF000000");
    EXPECT_EQ (hex (e.mainLookAndFeel.headerColour), "FFFFC0CB");

    EXPECT_EQ (e.mainLookAndFeel.sliderTextBoxJustification, juce::Justification::right);
    EXPECT_EQ (e.headerLookAndFeel.sliderTextBoxJustification, juce::Justification::centred);
    EXPECT_EQ (e.enableLookAndFeel.sliderTextBoxJustification, juce::Justification::right);
    EXPECT_EQ (e.headerLookAndFeel.buttonFontScale, 0.8f);
    EXPECT_EQ (e.enableLookAndFeel.buttonFontScale, 0.8f);

    // Whatever the size or the state.
    e.setSize (1920, 844);
    // Each of these steps runs editor code that could write colours: the resize lays everything
    // out again, the automation switches the enable icon, and the click opens the panel. The
    // second check must find the tables unchanged.
    open.automate (enable, 0.0f);
    open.click (e.infoButton);
    check ("after a resize, a switch and the panel");
}

TEST (EditorStyling, EnableIconFollowsTheSwitchAndTheMouse)
{
    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1920, 844); });
    auto& e = *open.editor;
    auto& button = e.enableButton;
    const auto centre = open.centreOf (button);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Renders the button by itself at the moment of the call, so each reading shows the state just
    // set up by the mouse or the host.
    const auto iconColour = [&] { return dominantColour (OffscreenImage::of (button)); };
    // Translucent colours come back through premultiplied pixels, a few steps off.
    using DrawingAssertions::near;

    open.showOnDesktop();
    // Parks the pointer at the left edge, far from the button at the top right, so the first
    // reading is not taken in the mouse-over state.
    open.sendMouse ({ 5.0f, 400.0f }, {}, 1000);
    EXPECT_TRUE (near (iconColour(), juce::Colour (0xFFFFEFC9u), 3)) << "enabled";

    open.sendMouse (centre, {}, 1000);
    EXPECT_TRUE (near (iconColour(), juce::Colour (0xFFFFF3D8u), 3)) << "enabled, under the mouse";

    // Presses without releasing. The switch changes on release, so the icon still has the pressed
    // colour of the enabled state.
    open.sendMouse (centre, left, 10);
    EXPECT_TRUE (near (iconColour(), juce::Colour (0xFFFFF6E1u), 3)) << "enabled, pressed";

    // The same spot with no button held is the release, which completes the click.
    open.sendMouse (centre, {}, 20);
    EXPECT_EQ (open.value (enable), 0.0f) << "the click switched the plug-in off";

    // After the click the pointer still rests on the button, so it has to leave before the plain
    // disabled colour can be seen.
    open.sendMouse ({ 5.0f, 400.0f }, {}, 1000);
    EXPECT_TRUE (near (iconColour(), juce::Colour (0x4CFFFFFFu), 3)) << "disabled";

    open.sendMouse (centre, {}, 1000);
    EXPECT_TRUE (near (iconColour(), juce::Colour (0x99FFFFFFu), 3)) << "disabled, under the mouse";
    open.sendMouse ({ 5.0f, 400.0f }, {}, 1000);

    // Automation reaches the icon through the switch's binding.
    open.automate (enable, 1.0f);
    // The pointer was moved away beforehand, so this is the resting colour of the enabled icon,
    // reached without any mouse event.
    EXPECT_TRUE (near (iconColour(), juce::Colour (0xFFFFEFC9u), 3)) << "enabled by the host";
}

TEST (EditorStyling, DoubleClickOrAltClickOnTheKnobSetsTheMixToZero)
{
    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1920, 844); });
    auto& e = *open.editor;

    EXPECT_EQ (e.mixSlider.getName(), "") << "the knob's face would show its name";
    EXPECT_EQ (e.mixSlider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (e.mixSlider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (e.mixSlider.getTextValueSuffix(), " %");
    EXPECT_EQ (e.mixSlider.dragSensitivity, 250);

    // Starts from the default of 100. The knob is turned by dragging up or down, so a press
    // without movement must leave the value alone.
    open.click (e.mixSlider);
    EXPECT_EQ (open.value (mix), 100.0f) << "a plain click changes nothing";

    // 55 is neither the default nor zero, so a gesture that does nothing and one that resets to
    // the default both fail. It is set again before the alt-click, because the double click has
    // already brought the mix to zero.
    open.automate (mix, 55.0f);
    open.doubleClick (e.mixSlider);
    EXPECT_EQ (open.value (mix), 0.0f) << "double click: fully dry, not the default 100";
    EXPECT_EQ (e.mixValueLabel.getText(), "0 %");

    open.automate (mix, 55.0f);
    // The JUCE slider offers a click with a modifier as a shortcut for its double-click value, so
    // both gestures have to end at the same zero.
    open.click (e.mixSlider, juce::ModifierKeys::altModifier);
    EXPECT_EQ (open.value (mix), 0.0f) << "alt-click";
}

TEST (EditorStyling, ResizerDragFollowsTheAspectRatio)
{
    OpenEditor open ([] (Tramblevort2AudioProcessor& p) { storeEditorSize (p, 1000, 440); });
    auto& e = *open.editor;
    auto* corner = e.resizableCorner.get();
    ASSERT_NE (corner, nullptr);

    // Worked out once, before the drag: the corner moves as the window grows, so asking for its
    // centre again would give a different point.
    const auto start = open.centreOf (*corner);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    open.sendMouse (start, {}, 1000);
    open.sendMouse (start, left, 10);
    // Asks for 300 more in width and 20 in height, about 1300 x 460, which has a ratio of 2.83.
    // The constrainer has to correct one side, so the checks ask for growth, for the ratio to
    // within a pixel and for the stored size, not for fixed numbers.
    open.sendMouse (start + juce::Point<float> (300.0f, 20.0f), left, 50);
    open.sendMouse (start + juce::Point<float> (300.0f, 20.0f), {}, 50);

    EXPECT_GT (e.getWidth(), 1000);
    EXPECT_NEAR (e.getWidth() / 2.274881601333618, e.getHeight(), 1.0) << e.getWidth() << " x " << e.getHeight();
    EXPECT_EQ (storedEditorSize (*open.processor), juce::Point<int> (e.getWidth(), e.getHeight()));
}

// Moves the display's real pointer, which the tooltip window reads; the display is
// this process's own (tests/helpers/TestMain.cpp), so no other test feels it.
TEST (EditorRealPointer, TooltipShowsInTheBand)
{
    OpenEditor open;
    auto& e = *open.editor;

    e.setTopLeftPosition (1160, 750);
    open.showOnDesktop();

    const auto rest = [&] (juce::Point<float> p)
    {
        // Moves the real pointer as well as sending the event, because the tooltip window reads
        // the pointer's position from the desktop. That position is in screen coordinates, hence
        // the conversion.
        juce::Desktop::setMousePosition (e.localPointToGlobal (p).roundToInt());
        open.sendMouse (p, {}, 1000);
    };

    // Only a window of the active application gets tips.
    const auto stayActive = [&] { e.getPeer()->grabFocus(); };
    // Asks for focus again in each round of the wait, since the window manager grants it in its
    // own time and may take it away. A tip that is not empty shows that the window counts as
    // active.
    ASSERT_TRUE (dispatchMessagesUntil ([&] { stayActive(); return e.tooltipWindow.getTipFor (e.monoButton).isNotEmpty(); }));
    EXPECT_EQ (e.tooltipWindow.getTipFor (e.monoButton), "Sum output to Mono.");

    // Resting on a spot without a tooltip shows none.
    rest ({ 10.0f, 290.0f });
    // Starts from a hidden tooltip, so its appearance below can be credited to the mono key. The
    // resting spot, y = 290, lies just above the band, which begins at 304.
    ASSERT_TRUE (dispatchMessagesUntil ([&] { stayActive(); return ! e.tooltipWindow.isVisible(); }));

    rest (open.centreOf (e.monoButton));
    ASSERT_TRUE (dispatchMessagesUntil ([&] { stayActive(); return e.tooltipWindow.isVisible(); }));

    // Showing a tip must not lift the window out of the band onto the desktop, which is where a
    // tooltip window without a parent would open.
    EXPECT_EQ (e.tooltipWindow.getParentComponent(), &e.tooltipBar);
    EXPECT_FALSE (e.tooltipWindow.isOnDesktop());
    EXPECT_EQ (e.headerLookAndFeel.tooltipHeight, e.tooltipBar.getHeight());
}

TEST (EditorStyling, AboutPanelShowsTitleVersionAndLinks)
{
    struct Case { juce::AudioProcessor::WrapperType wrapper; const char* version; };

    for (const auto& c : { Case { juce::AudioProcessor::wrapperType_VST, "3.0.12 - VST" },
                           Case { juce::AudioProcessor::wrapperType_Standalone, "3.0.12 - Standalone" } })
    {
        // As the format wrapper does before it builds the processor.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        OpenEditor open;
        // The type is a setting for processors still to be built, so it is put back at once.
        // Otherwise later ones would also be created as this format.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ASSERT_EQ (open.processor->wrapperType, c.wrapper);
        auto& about = open.editor->aboutScreen;

        EXPECT_EQ (about.titleLabel.getText(), "Tramblevort 3");
        // The suffix comes from the wrapper type of the running processor, so the same build shows
        // a different text in each format.
        EXPECT_EQ (about.versionLabel.getText(), c.version);

        const auto& url = open.editor->productPageUrl;
        EXPECT_TRUE (url.isNotEmpty());
        EXPECT_FALSE (url.containsChar (' '));
        // The address is not repeated here. The test asks that it is present and has no spaces,
        // and that the text shown and the link's target both equal it, so the two cannot drift
        // apart.
        EXPECT_EQ (about.urlLink.getButtonText(), url);
        EXPECT_EQ (about.urlLink.getURL().toString (false), url);

        // The folder of shared files stands in for the application-support folder.
        const auto manual = open.dataHome.home.folder.getChildFile ("Quennard/Tramblevort 3/Tramblevort_3_manual.pdf");
        EXPECT_EQ (about.manualLink.getButtonText(), manual.getFullPathName());
        // The link holds the plain file path, with no scheme in front, and has to return it
        // unchanged. The path contains spaces, so an escaped form would not compare equal.
        EXPECT_EQ (about.manualLink.getURL().toString (false), manual.getFullPathName());
    }
}
