/*
 * Drives the complete plugin editor with clicks, typed keys and host automation, and checks that
 * parameters, controls, lights and pictures agree. Each test opens its own editor, usually brings
 * it to a known state with automate, acts, and then reads both the parameter and what the editor
 * shows. Changes made on the message thread mostly show at once, while combo box and label
 * notifications and changes from another thread travel as posted messages. A test must therefore
 * dispatch the message loop before it can expect those results, and some check the state before
 * that as well.
 */
#include "CpuUse.h"
#include "OpenEditor.h"
#include "KeyboardFocus.h"
#include "ParameterIDs.h"
#include "ProcessorSettings.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>

namespace
{
    using namespace ParameterIDs;
    using Editor = Tramblevort2AudioProcessorEditor;

    /** One selector group: its keys in the order L, L + R, R (or -6, -3, 0 dB). */
    struct Group
    {
        // The references point into the editor, so a Group must not be used after its OpenEditor
        // has gone.
        const char* parameter;
        juce::ComboBox& box;
        juce::Button& first;
        juce::Button& second;
        juce::Button& third;

        // One character per key in the order above, "1" for lit: "100" means that the first key
        // alone is on.
        std::string lit() const   { return lights (first, second, third); }
    };

    enum class GroupId { input, output, panLaw };

    // The position of a key in its group equals the item index of its box and the value of its
    // parameter. The tests rely on this when they use one number for all three.
    Group groupOf (Editor& e, GroupId id)
    {
        switch (id)
        {
            case GroupId::input:  return { inputChoice, e.inputConfigBox, e.inputLButton, e.inputBothButton, e.inputRButton };
            case GroupId::output: return { outputChoice, e.outputConfigBox, e.outputLButton, e.outputBothButton, e.outputRButton };
            // Leaves the switch for the return below it, which gives the function a return value
            // on every path.
            case GroupId::panLaw: break;
        }

        return { panLaw, e.panLawBox, e.gain6Button, e.gain3Button, e.gain0Button };
    }

    /** Counts the changes a parameter reports, from any source. */
    struct ChangeCounter : juce::AudioProcessorValueTreeState::Listener
    {
        // Registers on construction and unregisters on destruction, so a counter must be declared
        // after the OpenEditor whose parameters it watches, to be destroyed first.
        ChangeCounter (juce::AudioProcessorValueTreeState& s, const char* id) : state (s), parameterID (id)
        {
            state.addParameterListener (parameterID, this);
        }

        ~ChangeCounter() override   { state.removeParameterListener (parameterID, this); }

        // JUCE calls this on the thread that changes the parameter. The tests with a counter make
        // their changes on the message thread, so a plain int is enough.
        void parameterChanged (const juce::String&, float) override   { ++changes; }

        juce::AudioProcessorValueTreeState& state;
        juce::String parameterID;
        int changes = 0;
    };

    /** Counts a box's change notifications. */
    struct BoxCounter : juce::ComboBox::Listener
    {
        // A box tells its listeners through a posted message, so the count means something only
        // after the message loop has run.
        explicit BoxCounter (juce::ComboBox& b) : box (b)   { box.addListener (this); }
        ~BoxCounter() override                              { box.removeListener (this); }

        void comboBoxChanged (juce::ComboBox*) override     { ++changes; }

        juce::ComboBox& box;
        int changes = 0;
    };

    void automateFromAnotherThread (OpenEditor& open, const char* id, float realValue)
    {
        // The join guarantees that the parameter has its new value on return. The controls still
        // have to catch up on the message thread, so callers dispatch before they look at them.
        std::thread host ([&] { open.automate (id, realValue); });
        host.join();
    }

    juce::MemoryBlock chunkOf (Tramblevort2AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Fixes the size, so that points given as plain numbers, such as (960, 400), fall inside the
    // editor, and puts it on the desktop for the tests that use the mouse or the keyboard. The
    // reference is valid as long as open is.
    OpenEditor::Editor& fullSize (OpenEditor& open)
    {
        open.editor->setSize (1920, 844);
        open.showOnDesktop();
        return *open.editor;
    }
}

//==============================================================================
TEST (EditorCallbacks, SelectorClickLightsItsGroupOnePassOfTheMessageLoopLater)
{
    struct Case { GroupId group; int start; int key; std::string startLights, lights; };

    const Case cases[] = {
        { GroupId::input, 1, 0, "111", "100" },   // from "Left + Right" to "Left": only the left key stays lit
        { GroupId::input, 0, 1, "100", "111" },   // "Left + Right" lights all three
        { GroupId::input, 1, 2, "111", "001" },
        { GroupId::output, 1, 0, "111", "100" },
        { GroupId::output, 2, 1, "001", "111" },
        { GroupId::output, 0, 2, "100", "001" },
        { GroupId::panLaw, 0, 1, "100", "010" },
        { GroupId::panLaw, 1, 2, "010", "001" },
        { GroupId::panLaw, 2, 0, "001", "100" },
    };

    // In the first case the box stands at index 0 right after the click, while the parameter is
    // still 1 and the lights are still "111". The dispatch then brings the parameter to 0 and the
    // lights to "100".
    for (const auto& c : cases)
    {
        OpenEditor open;
        auto& e = fullSize (open);
        const auto g = groupOf (e, c.group);
        open.automate (g.parameter, (float) c.start);
        juce::Button* keys[] = { &g.first, &g.second, &g.third };
        const auto label = juce::String (g.parameter).toStdString() + " " + std::to_string (c.start) + " -> " + std::to_string (c.key);

        ASSERT_EQ (g.lit(), c.startLights) << label;

        open.click (*keys[c.key]);

        // The box took the selection at once; its listeners run on a later pass.
        EXPECT_EQ (g.box.getSelectedItemIndex(), c.key) << label;
        EXPECT_EQ (open.value (g.parameter), (float) c.start) << label << ": not within the click";
        EXPECT_EQ (g.lit(), c.startLights) << label << ": not within the click";
        // A key that toggled itself would flip its own light within the click, ahead of the
        // parameter and regardless of the other two keys.
        EXPECT_FALSE (keys[c.key]->getClickingTogglesState()) << label;

        ASSERT_TRUE (dispatchPendingMessages());

        EXPECT_EQ (open.value (g.parameter), (float) c.key) << label;
        EXPECT_EQ (g.lit(), c.lights) << label;
    }
}

TEST (EditorCallbacks, ClickingTheSelectedKeyChangesNothing)
{
    struct Case { GroupId group; int selected; std::string lights; };

    for (const auto& c : { Case { GroupId::input, 1, "111" }, Case { GroupId::input, 0, "100" },
                           Case { GroupId::output, 2, "001" }, Case { GroupId::panLaw, 0, "100" } })
    {
        OpenEditor open;
        auto& e = fullSize (open);
        const auto g = groupOf (e, c.group);
        open.automate (g.parameter, (float) c.selected);
        juce::Button* keys[] = { &g.first, &g.second, &g.third };

        // Both counters start after the automate call, so bringing the group to its starting value
        // is not counted.
        ChangeCounter parameterChanges (open.processor->parameters, g.parameter);
        BoxCounter boxChanges (g.box);

        open.click (*keys[c.selected]);
        // Needed even though nothing should happen: an unwanted notification would be waiting in
        // the queue and go unseen without it.
        ASSERT_TRUE (dispatchPendingMessages());

        EXPECT_EQ (parameterChanges.changes, 0) << g.parameter;
        EXPECT_EQ (boxChanges.changes, 0) << g.parameter;
        EXPECT_EQ (g.lit(), c.lights) << g.parameter;
    }
}

TEST (EditorCallbacks, HostChangesToTheChoicesLightTheKeys)
{
    OpenEditor open;
    // No clicks are sent here, so the editor need not be sized or shown.
    auto& e = *open.editor;
    const auto input = groupOf (e, GroupId::input);
    const auto pan = groupOf (e, GroupId::panLaw);

    open.automate (inputChoice, 2.0f);
    EXPECT_EQ (input.lit(), "001") << "at once on the message thread";

    automateFromAnotherThread (open, panLaw, 1.0f);
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (pan.lit(), "010") << "through a posted update";

    // A box with nothing selected lights nothing new.
    e.inputConfigBox.setSelectedId (0, juce::dontSendNotification);
    // The selection was cleared silently, so the callback is called by hand. The box now reports
    // index -1, which matches no key, and the lights keep their last pattern.
    e.comboBoxChanged (&e.inputConfigBox);
    EXPECT_EQ (input.lit(), "001");
}

TEST (EditorCallbacks, LoFiPicturesFollowClicksAndAutomation)
{
    OpenEditor open ([] (Tramblevort2AudioProcessor& p)
    {
        ProcessorSettings settings;
        settings.lofi = true;
        settings.lofiLink = true;
        settings.mono = false;
        settings.applyTo (p);
    });
    auto& e = fullSize (open);

    // Joins the names of the visible pictures. If both were showing, the result would be
    // "activewaiting", so a comparison with one word also proves that the other picture is hidden.
    const auto pictures = [&] { return std::string (e.lofiActiveOverlay.isVisible() ? "active" : "")
                                     + (e.lofiWaitingOverlay.isVisible() ? "waiting" : ""); };

    // With LoFi on, the link makes the picture depend on mono: "waiting" while mono is off,
    // "active" once it is on. Without the link it is "active" either way, and with LoFi off
    // neither picture shows.
    ASSERT_EQ (pictures(), "waiting");

    open.click (e.monoButton);
    EXPECT_EQ (open.value (mono), 1.0f);
    EXPECT_EQ (pictures(), "active") << "mono on by a click";

    open.automate (mono, 0.0f);
    EXPECT_EQ (pictures(), "waiting") << "mono off by the host";

    automateFromAnotherThread (open, mono, 1.0f);
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (pictures(), "active") << "mono on from the host's thread";

    // Unlinking comes first, so that switching mono off next tests the unlinked state. The other
    // way round, the picture would pass through "waiting".
    open.automate (bandpassLink, 0.0f);
    open.automate (mono, 0.0f);
    EXPECT_EQ (pictures(), "active") << "unlinked, whatever mono is";

    open.click (e.bandpassLinkButton);
    EXPECT_EQ (open.value (bandpassLink), 1.0f);
    EXPECT_EQ (pictures(), "waiting") << "linked again by a click";

    open.click (e.lofiButton);
    EXPECT_EQ (open.value (bandpass), 0.0f) << "the transparent button takes the click over the pictures";
    EXPECT_EQ (pictures(), "") << "LoFi off";

    open.click (e.lofiButton);
    EXPECT_EQ (open.value (bandpass), 1.0f);
    EXPECT_EQ (pictures(), "waiting");
}

TEST (EditorCallbacks, TypedReadoutSetsTheMixLimitedAndSnapped)
{
    // The mix before typing, the text typed, and then the mix and the readout expected after
    // Return.
    struct Case { float start; const char* typed; float mix; const char* shown; };

    // The number at the start of the text counts, is limited to 0..100 and snapped to a whole:
    // 42.6 gives 43, "  17.4 %" gives 17. Text without a number gives 0.
    const Case cases[] = {
        { 50.0f, "42.6", 43.0f, "43 %" },
        { 50.0f, "250", 100.0f, "100 %" },
        { 50.0f, "-5", 0.0f, "0 %" },
        { 50.0f, "abc", 0.0f, "0 %" },
        { 50.0f, "  17.4 %", 17.0f, "17 %" },
        // The same mix after snapping: nothing changes, the typed text stays.
        { 43.0f, "43.4", 43.0f, "43.4" },
        { 100.0f, "300", 100.0f, "300" },
        // The framework reads any text that starts with "nan" as NaN: no number.
        { 100.0f, "nan", 0.0f, "0 %" },
        { 100.0f, "NaN %", 0.0f, "0 %" },
        { 100.0f, "nano", 0.0f, "0 %" },
        // Beyond float's range.
        { 50.0f, "1e39", 100.0f, "100 %" },
        { 50.0f, "-1e39", 0.0f, "0 %" },
    };

    for (const auto& c : cases)
    {
        OpenEditor open;
        auto& e = fullSize (open);
        open.automate (mix, c.start);
        ChangeCounter mixChanges (open.processor->parameters, mix);

        open.click (e.mixValueLabel);
        ASSERT_TRUE (e.mixValueLabel.isBeingEdited()) << "editable on a single click";

        // Keys reach only the focused component.
        ASSERT_TRUE (focusTextEditorOf (e.mixValueLabel, [&] { open.click (e.mixValueLabel); }));

        auto* textEditor = e.mixValueLabel.getCurrentTextEditor();
        // The typed characters replace the selection. Without this they would be mixed with the
        // readout already there, such as "50 %".
        textEditor->selectAll();
        open.type (c.typed);
        open.press (juce::KeyPress (juce::KeyPress::returnKey));

        // Return reaches the label through a posted message, which posts the knob's change.
        {
            // NaN is unequal even to itself, so a control that took one over could see a change
            // each time and keep posting messages. The watchdog puts a limit of 30 seconds on such
            // an endless loop.
            const ScopedWatchdog watchdog ("the message loop after typing " + std::string (c.typed), std::chrono::seconds (30));
            ASSERT_TRUE (dispatchPendingMessages());
            ASSERT_TRUE (dispatchPendingMessages());
        }

        EXPECT_FALSE (e.mixValueLabel.isBeingEdited()) << c.typed;
        EXPECT_EQ (open.value (mix), c.mix) << c.typed;
        EXPECT_EQ (e.mixSlider.getValue(), (double) c.mix) << c.typed;
        EXPECT_EQ (e.mixValueLabel.getText(), c.shown) << c.typed;
        // From 50, "42.6" must arrive as a single change to 43, not as one to 42.6 and another for
        // the snapping. From 43, "43.4" snaps back to 43 and reports none.
        EXPECT_EQ (mixChanges.changes, c.start == c.mix ? 0 : 1) << c.typed;

        // Nothing keeps posting itself: the message loop goes idle.
        EXPECT_TRUE (processGoesIdle()) << c.typed;

        // The next change of the mix, from anywhere, rewrites the readout.
        open.automate (mix, 61.0f);
        // Matters most for the cases whose typed text was left standing, "43.4" and "300": it must
        // not outlive the next real change.
        EXPECT_EQ (e.mixValueLabel.getText(), "61 %") << c.typed;
    }
}

TEST (EditorCallbacks, ReadoutFollowsTheMixFromTheHostAndTheKnob)
{
    OpenEditor open;
    auto& e = fullSize (open);

    automateFromAnotherThread (open, mix, 12.0f);
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (e.mixValueLabel.getText(), "12 %");

    // A drag upwards on the knob: 250 pixels for the whole range.
    const auto centre = open.centreOf (e.mixSlider);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    open.sendMouse (centre, {}, 1000);
    open.sendMouse (centre, left, 10);
    // 25 of 250 pixels are a tenth of the range from 0 to 100, so the mix rises from 12 to 22.
    open.sendMouse (centre - juce::Point<float> (0.0f, 25.0f), left, 50);
    open.sendMouse (centre - juce::Point<float> (0.0f, 25.0f), {}, 50);

    EXPECT_EQ (open.value (mix), 22.0f);
    EXPECT_EQ (e.mixValueLabel.getText(), "22 %");
}

TEST (EditorCallbacks, OddHostValuesLeaveEveryControlShowingItsParameter)
{
    OpenEditor open;
    auto& e = fullSize (open);

    // These four values differ from the defaults (100, off, 1 and 0), so a control that fell back
    // to its default would be noticed.
    open.automate (mix, 37.0f);
    open.automate (mono, 1.0f);
    open.automate (inputChoice, 2.0f);
    open.automate (panLaw, 1.0f);

    // Puts what the four controls show into one string, so a single comparison covers them.
    // std::to_string writes a double with six decimals, hence "37.000000".
    const auto shown = [&e]
    {
        return std::to_string (e.mixSlider.getValue()) + " " + e.mixValueLabel.getText().toStdString()
             + " mono " + (e.monoButton.getToggleState() ? "on" : "off")
             + " input " + std::to_string (e.inputConfigBox.getSelectedItemIndex())
             + " pan " + std::to_string (e.panLawBox.getSelectedItemIndex());
    };

    const auto before = shown();
    ASSERT_EQ (before, "37.000000 37 % mono on input 2 pan 1");

    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();

    // The host's values reach the parameters from its own thread, and the
    // attachments hand the controls what they were told, on the message thread.
    for (auto* id : { mix, mono, inputChoice, panLaw })
    {
        std::thread host ([&]
        {
            // setValueNotifyingHost takes the normalised value, nominally 0..1, and not the real
            // one that automate is given.
            open.processor->parameters.getParameter (id)->setValueNotifyingHost (notANumber);
        });
        host.join();
    }

    {
        const ScopedWatchdog watchdog ("the message loop after the host's NaN values", std::chrono::seconds (30));
        ASSERT_TRUE (dispatchPendingMessages());
    }

    EXPECT_EQ (shown(), before);
    EXPECT_TRUE (processGoesIdle());

    // Values beyond 0..1 reach the controls as the ends of the ranges.
    for (auto* id : { mix, mono, inputChoice, panLaw })
        open.processor->parameters.getParameter (id)->setValueNotifyingHost (2.0f);

    // No dispatch is needed, as these calls come from the message thread. 2.0 is held at 1.0, the
    // top of each range: 100 %, on, and the last of three choices.
    EXPECT_EQ (shown(), "100.000000 100 % mono on input 2 pan 2");

    for (auto* id : { mix, mono, inputChoice, panLaw })
        open.processor->parameters.getParameter (id)->setValueNotifyingHost (-std::numeric_limits<float>::infinity());

    // Minus infinity ends at the bottom of each range in the same way.
    EXPECT_EQ (shown(), "0.000000 0 % mono off input 0 pan 0");
}

TEST (EditorCallbacks, InfoButtonShowsAndHidesTheAboutPanelAndNothingElseDoes)
{
    OpenEditor open;
    auto& e = fullSize (open);

    open.click (e.infoButton);
    EXPECT_TRUE (e.infoButton.getToggleState());
    EXPECT_TRUE (e.aboutScreen.isVisible());

    // The panel lies over the keys and takes their clicks; it stays up.
    open.click (e.monoButton);
    open.click (e.inputLButton);
    open.sendMouse ({ 960.0f, 400.0f }, juce::ModifierKeys::leftButtonModifier, 1000);
    open.sendMouse ({ 960.0f, 400.0f }, {}, 20);
    // A selector click takes effect one pass later, so without this the check of the input choice
    // would prove nothing.
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (open.value (mono), 0.0f);
    EXPECT_EQ (open.value (inputChoice), 1.0f);
    EXPECT_TRUE (e.aboutScreen.isVisible());

    // Neither does a change from the host.
    open.automate (mono, 1.0f);
    EXPECT_TRUE (e.aboutScreen.isVisible());

    open.click (e.infoButton);
    EXPECT_FALSE (e.infoButton.getToggleState());
    EXPECT_FALSE (e.aboutScreen.isVisible());

    // The same click that had no effect under the panel now moves the choice from 1 to 0.
    open.click (e.inputLButton);
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (open.value (inputChoice), 0.0f) << "the keys take clicks again";
}

TEST (EditorCallbacks, ResetPutsTenParametersBackAndTheControlsFollow)
{
    // Starts with all ten parameters away from their defaults, so each line of the table below has
    // something to put back. LoFi is on and unlinked, which is why the active picture shows.
    OpenEditor open ([] (Tramblevort2AudioProcessor& p)
    {
        ProcessorSettings settings;
        settings.enabled = false;
        settings.polarityL = settings.polarityR = settings.swap = settings.mono = true;
        settings.lofi = true;
        settings.lofiLink = false;
        settings.input = 0;
        settings.output = 2;
        settings.panLaw = 2;
        settings.mix = 20.0f;
        settings.applyTo (p);
    });
    auto& e = fullSize (open);
    ASSERT_TRUE (e.lofiActiveOverlay.isVisible());

    open.click (e.resetButton);

    const std::pair<const char*, float> defaults[] = {
        { mix, 100.0f }, { mono, 0.0f }, { polarityL, 0.0f }, { polarityR, 0.0f }, { swap, 0.0f },
        { bandpass, 0.0f }, { bandpassLink, 1.0f }, { inputChoice, 1.0f }, { outputChoice, 1.0f }, { panLaw, 0.0f },
    };

    // Read straight after the click, without a dispatch: the reset has to reach the parameters,
    // and the controls after them, within the click itself.
    for (const auto& [id, value] : defaults)
        EXPECT_EQ (open.value (id), value) << id;

    EXPECT_EQ (open.value (enable), 0.0f) << "the enable switch is left alone";
    EXPECT_FALSE (e.enableButton.getToggleState());
    EXPECT_FALSE (e.resetButton.getToggleState());

    EXPECT_EQ (lights (e.polLButton, e.polRButton, e.swapButton), "000");
    EXPECT_FALSE (e.monoButton.getToggleState());
    EXPECT_FALSE (e.lofiButton.getToggleState());
    EXPECT_TRUE (e.bandpassLinkButton.getToggleState());
    EXPECT_FALSE (e.lofiActiveOverlay.isVisible());
    EXPECT_FALSE (e.lofiWaitingOverlay.isVisible());
    EXPECT_EQ (groupOf (e, GroupId::input).lit(), "111");
    EXPECT_EQ (groupOf (e, GroupId::output).lit(), "111");
    EXPECT_EQ (groupOf (e, GroupId::panLaw).lit(), "100");
    EXPECT_EQ (e.mixSlider.getValue(), 100.0);
    EXPECT_EQ (e.mixValueLabel.getText(), "100 %");
}

TEST (EditorCallbacks, UndoAndRedoAfterASelectorClickMoveTheChoiceAndTheLights)
{
    OpenEditor open;
    auto& e = fullSize (open);
    const auto output = groupOf (e, GroupId::output);

    // Nothing to undo or redo yet: nothing changes.
    open.click (e.undoButton);
    // With an empty history both keys must leave the choice at its default, 1, with all three
    // lights on.
    open.click (e.redoButton);
    EXPECT_EQ (open.value (outputChoice), 1.0f);
    EXPECT_EQ (output.lit(), "111");

    open.click (e.outputRButton);
    ASSERT_TRUE (dispatchPendingMessages());
    ASSERT_EQ (open.value (outputChoice), 2.0f);

    // The parameter set records the change when its timer copies it into the tree.
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return open.processor->undoManager.canUndo(); }));

    open.click (e.undoButton);
    // Unlike a click on a selector key, undo and redo show at once, so the parameter and the
    // lights are read without a dispatch.
    EXPECT_EQ (open.value (outputChoice), 1.0f);
    EXPECT_EQ (output.lit(), "111");

    open.click (e.redoButton);
    EXPECT_EQ (open.value (outputChoice), 2.0f);
    EXPECT_EQ (output.lit(), "001");
}

TEST (EditorCallbacks, UndoRightAfterARestoredStateDoesNothing)
{
    OpenEditor open;
    auto& e = fullSize (open);

    // Creates a step that could be undone, from 0 to 2, and waits until the undo manager has it.
    // Otherwise the undo further down would have nothing to act on.
    open.click (e.gain0Button);
    ASSERT_TRUE (dispatchPendingMessages());
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return open.processor->undoManager.canUndo(); }));

    // The state comes from a second processor, so preparing it does not touch the parameters or
    // the undo history of the open one.
    Tramblevort2AudioProcessor saved;
    ProcessorSettings settings;
    settings.panLaw = 1;
    settings.mix = 20.0f;
    settings.mono = true;
    settings.applyTo (saved);
    const auto chunk = chunkOf (saved);
    open.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (groupOf (e, GroupId::panLaw).lit(), "010");
    EXPECT_EQ (e.mixValueLabel.getText(), "20 %");
    EXPECT_TRUE (e.monoButton.getToggleState());

    open.click (e.undoButton);
    ASSERT_TRUE (dispatchPendingMessages());

    // Pan law 1 is neither the value before the click (0) nor the one after it (2), so a leftover
    // undo step would show up here.
    EXPECT_EQ (open.value (panLaw), 1.0f);
    EXPECT_EQ (open.value (mix), 20.0f);
    EXPECT_EQ (open.value (mono), 1.0f);
    EXPECT_EQ (groupOf (e, GroupId::panLaw).lit(), "010");
}

TEST (EditorCallbacks, OtherComponentsAndTheSlotSelectorAreIgnored)
{
    OpenEditor open;
    auto& e = *open.editor;
    // Snapshot of the whole state, compared byte for byte at the end.
    const auto before = chunkOf (*open.processor);

    juce::TextButton strayButton;
    juce::ComboBox strayBox;
    juce::Slider straySlider;
    juce::Label strayLabel;
    // The stray controls hold values that would be noticed if taken over: index 0 would move a
    // choice away from 1, and "7" would change the mix from 100.
    strayBox.addItem ("x", 1);
    strayBox.setSelectedId (1, juce::dontSendNotification);
    strayLabel.setText ("7", juce::dontSendNotification);

    // The handlers are called directly, each with a sender that the editor should not act on, so
    // the result depends on how it tells its own controls apart.
    e.buttonClicked (&strayButton);
    e.buttonStateChanged (&e.resetButton);
    e.comboBoxChanged (&strayBox);
    e.sliderValueChanged (&straySlider);
    e.labelTextChanged (&strayLabel);
    e.ABChanged (&e.abButton);

    // Another preset bar: nothing is loaded, no last preset name stored, nothing written.
    TempPresetFolder strayFolder;
    // Filled in as if the user had just picked a preset, with a file, a selected entry and a name,
    // so that an editor which failed to look at the sender would have something to load.
    MyPresetManager strayBar;
    strayBar.presetFolder = strayFolder.folder;
    strayBar.presetFiles.push_back (strayFolder.writePreset ("Mono.qrvx"));
    strayBar.presetBox.addItem ("Mono", 1);
    strayBar.presetBox.setSelectedId (1, juce::dontSendNotification);
    strayBar.nameLabel.setText ("Stray", juce::dontSendNotification);

    e.PresetChanged (&strayBar);

    // Covers both ways of saving, as an ordinary preset and as the default.
    for (auto asDefault : { false, true })
    {
        strayBar.saveAsDefault = asDefault;
        e.PresetSaved (&strayBar);
    }

    ASSERT_TRUE (dispatchPendingMessages());

    // The one file is the preset written above, so saving has added nothing beside it.
    EXPECT_EQ (strayFolder.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_FALSE (open.dataHome.presetFolder().exists());
    EXPECT_TRUE (chunkOf (*open.processor) == before);
    EXPECT_EQ (e.mixValueLabel.getText(), "100 %");
    EXPECT_EQ (groupOf (e, GroupId::input).lit(), "111");
    EXPECT_FALSE (e.aboutScreen.isVisible());
}
