/*
 * Exercises a plugin processor the way a host would, reading back what it reports and what it
 * caches. Tests build their own processor, set parameters through the host-facing call, and then
 * read the atomic fields that hold each value in converted form. Those fields are read straight
 * after the set call with no message loop in between, so the conversion has to happen inside that
 * call. The parameter state tree is different: a timer updates it, so messages must be dispatched
 * before it can be checked. Cached values are compared as whole snapshots, so a change that leaks
 * into an unrelated field also fails.
 */
#include "MessagePump.h"
#include "ParameterIDs.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using juce::AudioChannelSet;

    /** Sets a parameter by its real value, as a host or a control would. */
    void setRealValue (Tramblevort2AudioProcessor& processor, const char* id, float value)
    {
        // The id must match a parameter exactly, because an unknown id gives a null pointer and
        // the next line dereferences it.
        auto* parameter = processor.parameters.getParameter (id);
        // The host call takes a value from 0 to 1, so the real value is scaled by the parameter's
        // own range first: 37 on the 0 to 100 mix becomes 0.37, and choice index 2 on a 0 to 2
        // range becomes 1.0.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** Records the host indices that the processor tells its host about. */
    struct HostRecorder : juce::AudioProcessorListener
    {
        // Only the index is kept, in order of arrival, so a test can check both which parameters
        // were announced and in what sequence.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { indices.push_back (index); }
        // Empty, but needed because the listener interface declares it pure virtual.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<int> indices;
    };

    // Plain copy of the processor's atomics, which cannot be copied themselves. Tests can then
    // keep a before state, edit it and compare it with the after state.
    struct CachedValues
    {
        bool enabled;
        // Polarity is held as a multiplier: 1 leaves the channel as it is, -1 inverts it.
        float polL, polR;
        bool mono, swapped, bandpass;
        // A fraction from 0 to 1, while the parameter itself runs from 0 to 100.
        float mix;
        bool useLeft, useRight, sendLeft, sendRight;
        float panLaw;
    };

    CachedValues cached (const Tramblevort2AudioProcessor& p)
    {
        // The values are matched to the fields by position. Keep this list in the declaration
        // order of CachedValues: two neighbours of the same type, such as useLeft and useRight,
        // would swap without a compile error.
        return { p.isEnabled.load(), p.polarityGainL.load(), p.polarityGainR.load(), p.isMono.load(),
                 p.isSwapped.load(), p.isBandpass.load(), p.mixAmount.load(), p.useLeftInput.load(),
                 p.useRightInput.load(), p.sendToLeftOutput.load(), p.sendToRightOutput.load(),
                 p.panLawGain.load() };
    }

    // The enable state is passed in because a reset leaves that switch alone, so the same check
    // serves a new processor (true) and one that was reset while disabled (false).
    void expectConstructionValues (const CachedValues& v, bool enabled)
    {
        EXPECT_EQ (v.enabled, enabled);
        EXPECT_EQ (v.polL, 1.0f);
        EXPECT_EQ (v.polR, 1.0f);
        EXPECT_FALSE (v.mono);
        EXPECT_FALSE (v.swapped);
        EXPECT_FALSE (v.bandpass);
        EXPECT_EQ (v.mix, 1.0f);
        EXPECT_TRUE (v.useLeft && v.useRight && v.sendLeft && v.sendRight);
        // The default is -6 dB, and 10^(-6/20) is 10^-0.3. The comparison is exact, so the
        // processor has to arrive at the same float, not just a close one.
        EXPECT_EQ (v.panLaw, std::pow (10.0f, -0.3f));
        // Pins the number itself, so the line above cannot pass merely because both sides share a
        // wrong exponent.
        EXPECT_FLOAT_EQ (v.panLaw, 0.5011872f);
    }
}

//==============================================================================
TEST (Processor, GivesTheHostItsFixedAnswers)
{
    Tramblevort2AudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tramblevort 3");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    // An index beyond the single program has to be ignored, leaving program 0 current.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Renaming has no effect either; the name still reads back empty.
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (5), "");

    // These assertions stop the test early, since getBus returns null for a missing bus and its
    // result is dereferenced below.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (Processor, AcceptsOnlyMonoOrStereoIntoStereo)
{
    struct Case { AudioChannelSet in, out; bool accepted; };
    // The output has to be stereo in every accepted row, and the input may only be mono or stereo.
    // Disabled buses and 5.1 are refused on either side.
    const Case cases[] = {
        { AudioChannelSet::stereo(),   AudioChannelSet::stereo(), true },
        { AudioChannelSet::mono(),     AudioChannelSet::stereo(), true },
        { AudioChannelSet::stereo(),   AudioChannelSet::mono(),   false },
        { AudioChannelSet::mono(),     AudioChannelSet::mono(),   false },
        { AudioChannelSet::disabled(), AudioChannelSet::stereo(), false },
        { AudioChannelSet::stereo(),   AudioChannelSet::disabled(), false },
        { AudioChannelSet::create5point1(), AudioChannelSet::stereo(), false },
        { AudioChannelSet::stereo(),   AudioChannelSet::create5point1(), false },
    };

    Tramblevort2AudioProcessor processor;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // One bus is added per direction because the framework rejects a layout whose bus counts
        // differ from the processor's before asking about channel sets.
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    // The host may switch the input to mono; the output stays stereo.
    juce::AudioProcessor::BusesLayout monoIn;
    monoIn.inputBuses.add (AudioChannelSet::mono());
    monoIn.outputBuses.add (AudioChannelSet::stereo());
    // Unlike the check in the loop, this call applies the layout, so the input channel count drops
    // from 2 to 1.
    EXPECT_TRUE (processor.setBusesLayout (monoIn));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 1);
}

//==============================================================================
TEST (ParameterSet, PublishesElevenParametersInHostOrder)
{
    struct Expected { const char* id; const char* name; float defaultValue; float maximum; const char* text; };
    // A row's position is the host index it is expected to have, and the reset test's index list
    // relies on the same order. Defaults and maxima are real values; for a choice they are item
    // indices, so a maximum of 2 means three items.
    const Expected table[] = {
        { "Plugin_Enable_Btn_ID",       "Plugin Enable",   1.0f,   1.0f,   "On" },
        { "Master_Mix_ID",              "Mix",             100.0f, 100.0f, "100" },
        { "Mono_ID",                    "Mono",            0.0f,   1.0f,   "Off" },
        { "Polarity_L_Btn_ID",          "Polarity L",      0.0f,   1.0f,   "Off" },
        { "Polarity_R_Btn_ID",          "Polarity R",      0.0f,   1.0f,   "Off" },
        { "Swap_Btn_ID",                "L/R Swap",        0.0f,   1.0f,   "Off" },
        { "Bandpass_ID",                "Lofi Enabled",    0.0f,   1.0f,   "Off" },
        { "BandpassLink_ID",            "Lofi Link",       1.0f,   1.0f,   "On" },
        { "InputConfigurationRadio_ID", "Input Channels",  1.0f,   2.0f,   "Left + Right" },
        { "OutputConfiguration_ID",     "Output Channels", 1.0f,   2.0f,   "Left + Right" },
        { "OutputGain_ID",              "Pan Law",         0.0f,   2.0f,   "-6dB" },
    };

    Tramblevort2AudioProcessor processor;
    const auto& hostParameters = processor.getParameters();
    // Has to hold before the loop, which indexes both lists up to 10.
    ASSERT_EQ (hostParameters.size(), 11);

    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE (table[i].id);
        // The host's list holds the base parameter type, while the ID, range and conversion
        // functions belong to the ranged type.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), table[i].id);
        EXPECT_EQ (parameter->getName (100), table[i].name);
        EXPECT_EQ (parameter->getParameterIndex(), i);
        // The default is reported normalised, so it is converted back first: 0.5 for a three-item
        // choice becomes index 1.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), table[i].defaultValue);
        EXPECT_EQ (parameter->getNormalisableRange().start, 0.0f);
        EXPECT_EQ (parameter->getNormalisableRange().end, table[i].maximum);
        EXPECT_EQ (parameter->getCurrentValueAsText(), table[i].text);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // Index 1 is the mix, the one parameter with a unit; the space before the percent sign is
        // part of the label.
        EXPECT_EQ (parameter->getLabel(), i == 1 ? " %" : "");
        // Looking up by ID has to reach the very object the host holds, not a second copy.
        EXPECT_EQ (processor.parameters.getParameter (table[i].id), parameter);
    }

    auto* mix = processor.parameters.getParameter (ParameterIDs::mix);
    // A step of 1 snaps the mix to whole percent, and a skew of 1 keeps the scale linear.
    EXPECT_EQ (mix->getNormalisableRange().interval, 1.0f);
    EXPECT_EQ (mix->getNormalisableRange().skew, 1.0f);
    EXPECT_FALSE (mix->getNormalisableRange().symmetricSkew);

    // The item order carries meaning: index 0 selects left, 1 both and 2 right, which the dispatch
    // cases below depend on. Reordering the names would change what a stored index selects.
    for (auto* id : { ParameterIDs::inputChoice, ParameterIDs::outputChoice })
        EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (id))->choices,
                   juce::StringArray ({ "Left", "Left + Right", "Right" }));

    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (ParameterIDs::panLaw))->choices,
               juce::StringArray ({ "-6dB", "-3dB", "0dB" }));

    // IDs match only exactly.
    EXPECT_EQ (processor.parameters.getParameter ("bandpass_id"), nullptr);
}

TEST (ParameterSet, StateTreeHoldsOneChildPerParameterInByteWiseOrder)
{
    Tramblevort2AudioProcessor processor;
    const auto& state = processor.parameters.state;

    EXPECT_EQ (state.getType().toString(), "Parameters");
    EXPECT_EQ (state.getNumProperties(), 0);

    // Sorted by ID bytes, not by host index. "BandpassLink_ID" precedes "Bandpass_ID" because 'L'
    // (0x4C) is lower than '_' (0x5F).
    const char* order[] = { "BandpassLink_ID", "Bandpass_ID", "InputConfigurationRadio_ID", "Master_Mix_ID",
                            "Mono_ID", "OutputConfiguration_ID", "OutputGain_ID", "Plugin_Enable_Btn_ID",
                            "Polarity_L_Btn_ID", "Polarity_R_Btn_ID", "Swap_Btn_ID" };
    ASSERT_EQ (state.getNumChildren(), 11);

    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (state.getChild (i).getType().toString(), "PARAM");
        EXPECT_EQ (state.getChild (i).getProperty ("id").toString(), order[i]);
    }

    // Child 0 is the link switch, whose default is on, so the tree already holds real values after
    // construction.
    EXPECT_EQ ((double) state.getChild (0).getProperty ("value"), 1.0);
    // Filling in the defaults must not leave a step the user could undo.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST (ParameterSet, HostValuesAreSnappedAndReachTheTree)
{
    Tramblevort2AudioProcessor processor;

    // 0.376 of the 0 to 100 range is 37.6, which snaps to 38; the cached fraction is then 0.38.
    processor.parameters.getParameter (ParameterIDs::mix)->setValueNotifyingHost (0.376f);
    EXPECT_EQ (processor.parameters.getRawParameterValue (ParameterIDs::mix)->load(), 38.0f);
    EXPECT_EQ (processor.mixAmount.load(), 0.38f);

    // Half of the 0 to 2 range is index 1, the -3 dB item, and 10^(-3/20) is 10^-0.15.
    processor.parameters.getParameter (ParameterIDs::panLaw)->setValueNotifyingHost (0.5f);
    EXPECT_EQ (processor.parameters.getParameter (ParameterIDs::panLaw)->getCurrentValueAsText(), "-3dB");
    EXPECT_EQ (processor.panLawGain.load(), std::pow (10.0f, -0.15f));

    // The framework's timer copies the value into the tree on the message thread.
    const auto child = processor.parameters.state.getChildWithProperty ("id", ParameterIDs::mix);
    // The child is a handle to shared tree data, so the lambda sees the later write without
    // looking the child up again.
    EXPECT_TRUE (dispatchMessagesUntil ([&] { return (double) child.getProperty ("value") == 38.0; }))
        << (double) child.getProperty ("value");
}

//==============================================================================
TEST (ParameterDispatch, CachedValuesAfterConstruction)
{
    Tramblevort2AudioProcessor processor;
    // No parameter has been touched yet, so construction alone must leave the cached fields
    // matching the defaults.
    expectConstructionValues (cached (processor), true);
}

TEST (ParameterDispatch, ConvertsEachParameterToItsCachedForm)
{
    // The function receives the snapshot by value, edits its copy and returns it, so a case names
    // only the fields that should move and the rest must stay as they were.
    struct Case { const char* id; float value; CachedValues (*expect) (CachedValues); };

    // Each case changes one parameter from the defaults and says which cached values change.
    const Case cases[] = {
        { ParameterIDs::polarityL, 1.0f, [] (CachedValues v) { v.polL = -1.0f; return v; } },
        { ParameterIDs::polarityR, 1.0f, [] (CachedValues v) { v.polR = -1.0f; return v; } },
        { ParameterIDs::mix, 0.0f,       [] (CachedValues v) { v.mix = 0.0f; return v; } },
        { ParameterIDs::mix, 50.0f,      [] (CachedValues v) { v.mix = 0.5f; return v; } },
        { ParameterIDs::mix, 37.0f,      [] (CachedValues v) { v.mix = 37.0f / 100.0f; return v; } },
        { ParameterIDs::enable, 0.0f,    [] (CachedValues v) { v.enabled = false; return v; } },
        { ParameterIDs::mono, 1.0f,      [] (CachedValues v) { v.mono = true; return v; } },
        { ParameterIDs::swap, 1.0f,      [] (CachedValues v) { v.swapped = true; return v; } },
        { ParameterIDs::inputChoice, 0.0f,  [] (CachedValues v) { v.useLeft = true;  v.useRight = false; return v; } },
        { ParameterIDs::inputChoice, 2.0f,  [] (CachedValues v) { v.useLeft = false; v.useRight = true;  return v; } },
        { ParameterIDs::outputChoice, 0.0f, [] (CachedValues v) { v.sendLeft = true;  v.sendRight = false; return v; } },
        { ParameterIDs::outputChoice, 2.0f, [] (CachedValues v) { v.sendLeft = false; v.sendRight = true;  return v; } },
        { ParameterIDs::panLaw, 1.0f,    [] (CachedValues v) { v.panLaw = std::pow (10.0f, -0.15f); return v; } },
        { ParameterIDs::panLaw, 2.0f,    [] (CachedValues v) { v.panLaw = 1.0f; return v; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.value));
        // A new processor per case keeps one row's change from carrying over into the next, as
        // with the three mix rows.
        Tramblevort2AudioProcessor processor;
        // Has to be taken before the parameter is set, or the expectation would start from the
        // changed state.
        const auto expected = c.expect (cached (processor));

        setRealValue (processor, c.id, c.value);
        const auto actual = cached (processor);

        EXPECT_EQ (actual.enabled, expected.enabled);
        EXPECT_EQ (actual.polL, expected.polL);
        EXPECT_EQ (actual.polR, expected.polR);
        EXPECT_EQ (actual.mono, expected.mono);
        EXPECT_EQ (actual.swapped, expected.swapped);
        EXPECT_EQ (actual.bandpass, expected.bandpass);
        EXPECT_EQ (actual.mix, expected.mix);
        EXPECT_EQ (actual.useLeft, expected.useLeft);
        EXPECT_EQ (actual.useRight, expected.useRight);
        EXPECT_EQ (actual.sendLeft, expected.sendLeft);
        EXPECT_EQ (actual.sendRight, expected.sendRight);
        EXPECT_EQ (actual.panLaw, expected.panLaw);
    }

    // Checks the constant behind the -3 dB case on its own, since the table compares two uses of
    // the same expression.
    EXPECT_FLOAT_EQ (std::pow (10.0f, -0.15f), 0.7079458f);
}

TEST (ParameterDispatch, LoFiRunsWhenOnAndUnlinkedOrMono)
{
    struct Case { float lofi, link, mono; bool active; };
    // All eight combinations of active = lofi and (not link or mono). With lofi and link both on,
    // the result follows mono: 1,1,0 gives false and 1,1,1 gives true.
    const Case cases[] = {
        { 0, 0, 0, false }, { 0, 0, 1, false }, { 0, 1, 0, false }, { 0, 1, 1, false },
        { 1, 0, 0, true },  { 1, 0, 1, true },  { 1, 1, 0, false }, { 1, 1, 1, true },
    };

    for (const auto& c : cases)
    {
        Tramblevort2AudioProcessor processor;
        setRealValue (processor, ParameterIDs::mono, c.mono);
        setRealValue (processor, ParameterIDs::bandpassLink, c.link);
        // The lofi switch is set last in every row, so the table alone would not show that the
        // other two also trigger a recalculation; the sequence after the loop covers them.
        setRealValue (processor, ParameterIDs::bandpass, c.lofi);
        EXPECT_EQ (processor.isBandpass.load(), c.active) << c.lofi << c.link << c.mono;
    }

    // Each of the three switches recomputes the flag when it changes last.
    Tramblevort2AudioProcessor processor;
    // Link is on by default and mono is off, so switching lofi on is not enough yet.
    setRealValue (processor, ParameterIDs::bandpass, 1.0f);
    EXPECT_FALSE (processor.isBandpass.load());
    setRealValue (processor, ParameterIDs::mono, 1.0f);
    EXPECT_TRUE (processor.isBandpass.load());
    setRealValue (processor, ParameterIDs::mono, 0.0f);
    EXPECT_FALSE (processor.isBandpass.load());
    // Mono is off again here, so unlinking is the only thing that can turn the flag on.
    setRealValue (processor, ParameterIDs::bandpassLink, 0.0f);
    EXPECT_TRUE (processor.isBandpass.load());
    setRealValue (processor, ParameterIDs::bandpass, 0.0f);
    EXPECT_FALSE (processor.isBandpass.load());
}

//==============================================================================
TEST (Reset, RestoresTenParametersAndLeavesTheEnableSwitch)
{
    Tramblevort2AudioProcessor processor;

    // Everything is moved off its default first, so a parameter the reset skipped would show up.
    // The link switch goes to 0 because its default is 1.
    setRealValue (processor, ParameterIDs::enable, 0.0f);
    setRealValue (processor, ParameterIDs::mix, 12.0f);
    setRealValue (processor, ParameterIDs::polarityL, 1.0f);
    setRealValue (processor, ParameterIDs::polarityR, 1.0f);
    setRealValue (processor, ParameterIDs::mono, 1.0f);
    setRealValue (processor, ParameterIDs::swap, 1.0f);
    setRealValue (processor, ParameterIDs::bandpass, 1.0f);
    setRealValue (processor, ParameterIDs::bandpassLink, 0.0f);
    setRealValue (processor, ParameterIDs::inputChoice, 2.0f);
    setRealValue (processor, ParameterIDs::outputChoice, 0.0f);
    setRealValue (processor, ParameterIDs::panLaw, 2.0f);
    // Confirms the filter flag is on beforehand, so finding it off afterwards proves the reset
    // recomputed it.
    ASSERT_TRUE (processor.isBandpass.load());

    HostRecorder host;
    // Registered after the setup calls so that only the reset's notifications are recorded.
    processor.addListener (&host);
    // The expected sequence reads as mix, both polarities, mono, swap, input, output, pan law,
    // lofi, link. Index 0, the enable switch, must not appear.
    processor.set_Reset_Params_updated (true);
    // The recorder is destroyed before the processor, so it has to be unregistered while it still
    // exists.
    processor.removeListener (&host);

    // The host hears ten values in the reset's order, by host index.
    EXPECT_EQ (host.indices, (std::vector<int> { 1, 3, 4, 2, 5, 8, 9, 10, 6, 7 }));

    expectConstructionValues (cached (processor), false);
    EXPECT_EQ (processor.parameters.getRawParameterValue (ParameterIDs::enable)->load(), 0.0f);

    // Both sides are normalised values, so one comparison fits switches, choices and the mix
    // alike. The enable switch is skipped by pointer.
    for (auto* parameter : processor.getParameters())
        if (parameter != processor.parameters.getParameter (ParameterIDs::enable))
            EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (100);
}

TEST (Reset, SetsAllTenEvenWhenNothingChanged)
{
    Tramblevort2AudioProcessor processor;
    HostRecorder host;
    processor.addListener (&host);
    // Passing false here still has to run the whole reset, just as true does in the test above.
    processor.set_Reset_Params_updated (false);
    processor.removeListener (&host);

    // Parameters already at their defaults are announced too, so the count is ten and not zero.
    EXPECT_EQ (host.indices.size(), 10u);
    expectConstructionValues (cached (processor), true);
}
