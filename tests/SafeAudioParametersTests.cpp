/*
 * Checks that the plug-in's own float, choice and bool parameters refuse NaN and limit numbers
 * beyond 0..1, yet otherwise convert exactly as JUCE's classes do. The first test compares bare
 * parameters, built in pairs from the same arguments. The others write to a parameter of a whole
 * processor and follow that write outwards: to the parameter itself, the raw value in the
 * parameter tree and the processor's cached values. Some also read the saved state. One test does
 * its writing on two threads while a third reads.
 */
#include "PluginProcessor.h"
#include "ParameterIDs.h"
#include "SafeAudioParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using namespace ParameterIDs;

    // Compares unequal to everything, itself included, so a plain == can never confirm that a NaN
    // was kept. Negating it flips only the sign bit, which gives the tests a second bit pattern
    // that is still NaN.
    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    // The NaN test pairs this list by index with its realValues and loops to a literal 11, so
    // adding, removing or moving an id means changing both there.
    const char* const allIds[] = { enable, mix, mono, polarityL, polarityR, swap,
                                   bandpass, bandpassLink, inputChoice, outputChoice, panLaw };

    /** A parameter's setValue and getValue as the host's calls reach them. */
    void hostSets (juce::AudioProcessorParameter& parameter, float normalised)   { parameter.setValue (normalised); }
    // Access is checked on the static type, so going through the base class works whatever access
    // a derived class gives its override. The virtual call still reaches that override, and no
    // listener is told.
    float hostReads (const juce::AudioProcessorParameter& parameter)              { return parameter.getValue(); }

    /** Each kind next to the framework's own class made from the same arguments. */
    struct Twin
    {
        // Labels failures, and also selects checks: the comparison beyond 0..1 is skipped for the
        // twin named "bool".
        std::string name;
        // Filled by position in twins(). Both have the same type, so swapping them there would
        // still compile.
        std::unique_ptr<juce::RangedAudioParameter> safe, framework;
    };

    std::vector<Twin> twins()
    {
        using juce::ParameterID;
        // Runs from 0 to 100 in steps of 1 without skew, so 0.376 becomes 37.6 and snaps to 38.
        const juce::NormalisableRange<float> mixRange (0.0f, 100.0f, 1.0f, 1.0f, false);
        const auto percent = juce::AudioParameterFloatAttributes().withLabel (" %");
        const juce::StringArray choices { "Left", "Left + Right", "Right" };

        std::vector<Twin> result;
        result.push_back ({ "float",
                            std::make_unique<SafeAudioParameterFloat> (ParameterID { "f", 1 }, "F", mixRange, 100.0f, percent),
                            std::make_unique<juce::AudioParameterFloat> (ParameterID { "f", 1 }, "F", mixRange, 100.0f, percent) });
        result.push_back ({ "choice",
                            std::make_unique<SafeAudioParameterChoice> (ParameterID { "c", 1 }, "C", choices, 1),
                            std::make_unique<juce::AudioParameterChoice> (ParameterID { "c", 1 }, "C", choices, 1) });
        result.push_back ({ "bool",
                            std::make_unique<SafeAudioParameterBool> (ParameterID { "b", 1 }, "B", true),
                            std::make_unique<juce::AudioParameterBool> (ParameterID { "b", 1 }, "B", true) });
        return result;
    }

    // Differs from == in two ways: 0 and -0 count as different, and a NaN matches a NaN with the
    // same bits.
    bool sameBits (float a, float b)   { return std::memcmp (&a, &b, sizeof (float)) == 0; }

    /** The cached values, as the audio thread reads them. */
    std::vector<float> cachedValues (const Tramblevort2AudioProcessor& p)
    {
        // Everything becomes a float so that two sets compare with one ==. A NaN in any place
        // makes that comparison fail, even against an identical set. Each value is loaded
        // separately, so this is no joint snapshot while another thread writes.
        return { (float) p.isEnabled.load(), p.polarityGainL.load(), p.polarityGainR.load(), (float) p.isMono.load(),
                 (float) p.isSwapped.load(), (float) p.isBandpass.load(), p.mixAmount.load(),
                 (float) p.useLeftInput.load(), (float) p.useRightInput.load(), (float) p.sendToLeftOutput.load(),
                 (float) p.sendToRightOutput.load(), p.panLawGain.load() };
    }

    double treeValue (Tramblevort2AudioProcessor& p, const char* id)
    {
        // copyState first flushes changed parameter values into the tree, so no timer has to run
        // before the read. An unknown id gives an invalid child whose empty property reads as 0,
        // so a mistyped id would look like a real zero.
        return p.parameters.copyState().getChildWithProperty ("id", id).getProperty ("value");
    }
}

//==============================================================================
TEST (SafeAudioParameters, EveryNumberConvertsAsWithTheFrameworksOwnClasses)
{
    // For the three choices, 0.25 and 0.75 land on 0.5 and 1.5, halfway between two indices, where
    // a different way of rounding would show. The closing -0 is told from 0 only because the
    // results are compared by their bits.
    std::vector<float> normalised { 0.0f, 1.0e-7f, 0.004f, 0.005f, 0.25f, 0.376f, 0.5f, 0.74f, 0.75f, 0.995f, 1.0f,
                                    std::numeric_limits<float>::denorm_min(), -0.0f };
    // The fixed seed gives the same 500 numbers on every run, so a failure can be repeated.
    juce::Random random (3);

    for (int i = 0; i < 500; ++i)
        normalised.push_back (random.nextFloat());

    const float unnormalised[] = { -1.0e30f, -inf, -3.0f, 0.0f, 0.4f, 0.5f, 1.0f, 1.5f, 2.0f, 37.5f, 38.0f, 99.5f,
                                   100.0f, 250.0f, inf, std::numeric_limits<float>::max() };
    // Every text goes to all three kinds, so "Right" also reaches the float and the switch: the
    // answer to a foreign text has to match too.
    const char* const texts[] = { "38", "-3dB", "Right", "On", "off", "1", "0", "  17.4 %", "abc", "",
                                  "yes", "TRUE", "0.5", "2", "-1", "7 dB" };

    for (auto& twin : twins())
    {
        SCOPED_TRACE (twin.name);
        auto& safe = *twin.safe;
        auto& framework = *twin.framework;

        EXPECT_EQ (safe.getNumSteps(), framework.getNumSteps());
        EXPECT_EQ (safe.isDiscrete(), framework.isDiscrete());
        EXPECT_EQ (safe.isBoolean(), framework.isBoolean());
        EXPECT_EQ (safe.getLabel(), framework.getLabel());
        EXPECT_TRUE (sameBits (safe.getDefaultValue(), framework.getDefaultValue()));
        EXPECT_EQ (safe.getAllValueStrings(), framework.getAllValueStrings());
        EXPECT_EQ (safe.getNormalisableRange().interval, framework.getNormalisableRange().interval);
        EXPECT_EQ (safe.getNormalisableRange().skew, framework.getNormalisableRange().skew);
        EXPECT_EQ (safe.getNormalisableRange().getRange(), framework.getNormalisableRange().getRange());

        for (auto v : normalised)
        {
            hostSets (safe, v);
            hostSets (framework, v);
            // ASSERT ends the whole test at the first mismatch and prints the value, instead of
            // repeating one fault for up to 513 numbers.
            ASSERT_TRUE (sameBits (hostReads (safe), hostReads (framework))) << v;
            ASSERT_EQ (safe.getCurrentValueAsText(), framework.getCurrentValueAsText()) << v;
            ASSERT_TRUE (sameBits (safe.convertFrom0to1 (v), framework.convertFrom0to1 (v))) << v;
            ASSERT_EQ (safe.getText (v, 0), framework.getText (v, 0)) << v;
        }

        for (auto x : unnormalised)
        {
            ASSERT_TRUE (sameBits (safe.convertTo0to1 (x), framework.convertTo0to1 (x))) << x;
            ASSERT_TRUE (sameBits (safe.getNormalisableRange().snapToLegalValue (x),
                                   framework.getNormalisableRange().snapToLegalValue (x))) << x;
        }

        for (auto* text : texts)
            ASSERT_TRUE (sameBits (safe.getValueForText (text), framework.getValueForText (text))) << text;

        // Beyond 0..1 the framework limits the continuous and the choice parameters itself.
        if (twin.name != "bool")
        {
            // The switch is held to fixed results for such numbers in
            // ValuesOutsideZeroToOneAreLimitedIntoIt.
            for (auto v : { -1.0f, 2.0f, 1.0e30f, -1.0e30f, inf, -inf })
            {
                hostSets (safe, v);
                hostSets (framework, v);
                ASSERT_TRUE (sameBits (hostReads (safe), hostReads (framework))) << v;
            }
        }
    }
}

TEST (SafeAudioParameters, NaNLeavesEveryParameterItsListenersAndItsTreeAsTheyWere)
{
    // Values other than the defaults, so that a fall back to a default shows.
    const float realValues[] = { 0.0f, 37.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f, 0.0f, 2.0f };

    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE (allIds[i]);
        Tramblevort2AudioProcessor processor;
        auto* parameter = processor.parameters.getParameter (allIds[i]);
        // Listeners run inside this call, so the cached values are current as soon as it returns.
        // The real value must survive the trip through 0..1 exactly, because the raw value is
        // compared with it by == below.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValues[i]));

        const auto value = parameter->getValue();
        const auto text = parameter->getCurrentValueAsText();
        // Has to be taken after the real value is set and before the first NaN, as do the other
        // three copies around it.
        const auto cached = cachedValues (processor);
        const auto tree = treeValue (processor, allIds[i]);

        // As the host's set-parameter call reaches the parameter, and its text entry:
        // the mix reads "nan" as NaN (a switch reads it as off, a choice as its first).
        parameter->setValueNotifyingHost (notANumber);
        parameter->setValueNotifyingHost (-notANumber);

        if (! parameter->isDiscrete())
            parameter->setValueNotifyingHost (parameter->getValueForText ("nan"));

        EXPECT_TRUE (sameBits (parameter->getValue(), value));
        EXPECT_EQ (processor.parameters.getRawParameterValue (allIds[i])->load(), realValues[i]);
        EXPECT_EQ (cachedValues (processor), cached);
        EXPECT_EQ (treeValue (processor, allIds[i]), tree);

        // What an attachment makes of the NaN it is told: the current value.
        EXPECT_EQ (parameter->convertFrom0to1 (notANumber), realValues[i]);
        if (! parameter->isBoolean())   // the framework's switch shows any NaN as "Off"
            EXPECT_EQ (parameter->getText (notANumber, 0), text);
        EXPECT_TRUE (sameBits (parameter->convertTo0to1 (notANumber), value));
    }
}

TEST (SafeAudioParameters, ANaNAsTheFirstValueOfAFreshInstanceKeepsEveryDefault)
{
    for (auto* id : allIds)
    {
        SCOPED_TRACE (id);
        // Nothing is written to fresh, so it supplies the expected defaults and the test needs no
        // numbers of its own.
        Tramblevort2AudioProcessor fresh, processor;
        auto* parameter = processor.parameters.getParameter (id);

        parameter->setValueNotifyingHost (notANumber);

        EXPECT_TRUE (sameBits (parameter->getValue(), parameter->getDefaultValue()));
        EXPECT_EQ (processor.parameters.getRawParameterValue (id)->load(),
                   fresh.parameters.getRawParameterValue (id)->load());
        EXPECT_EQ (cachedValues (processor), cachedValues (fresh));
        EXPECT_EQ (treeValue (processor, id), treeValue (fresh, id));
    }
}

TEST (SafeAudioParameters, ASwitchWrittenOnTwoThreadsNeverShowsAThirdAnOddValue)
{
    // A host's automation writes while its interface reads. Each writer calls what the
    // plug-in's set-parameter call does: one sends odd values, the other 0 and 1, so
    // that the switch keeps changing and its listeners keep reading it.
    Tramblevort2AudioProcessor processor;
    auto* mono = processor.parameters.getParameter (ParameterIDs::mono);
    const auto* raw = processor.parameters.getRawParameterValue (ParameterIDs::mono);
    // Must equal the number of writers started below, since each takes one off when done and the
    // reading loop ends at zero.
    std::atomic<int> writing { 2 };

    const auto write = [&] (std::vector<float> values)
    {
        // The list is copied into the thread because the parameter values is gone once write
        // returns. The rest is held by reference and lives until the joins.
        return std::thread ([&, values]
        {
            for (int i = 0; i < 50000; ++i)
            {
                for (const auto v : values)
                {
                    mono->setValue (v);
                    // Listeners are handed v as it is, NaN and 2 included, so the raw value stays
                    // at 0 or 1 only if none of them stores that argument unchecked.
                    mono->sendValueChangedMessageToListeners (v);
                }
            }

            --writing;
        });
    };

    auto odd = write ({ notANumber, 2.0f, -notANumber, -1.0f, inf });
    auto valid = write ({ 0.0f, 1.0f });
    long reads = 0, oddReads = 0, oddRawReads = 0;

    while (writing > 0)
    {
        const auto value = mono->getValue();
        const auto rawValue = raw->load();
        // Asks whether the value is inside the range, because both comparisons are false for NaN
        // and it is counted as odd. Asking for value < 0 or value > 1 would let NaN through.
        oddReads += (value >= 0.0f && value <= 1.0f) ? 0 : 1;
        // Stricter than the check above: a switch's raw value is either 0 or 1, with nothing
        // between.
        oddRawReads += (rawValue == 0.0f || rawValue == 1.0f) ? 0 : 1;
        ++reads;
    }

    // A count of zero only means that the loops are over. Destroying a std::thread that was not
    // joined would end the program.
    odd.join();
    valid.join();

    EXPECT_EQ (oddReads, 0) << "of " << reads << " reads";
    EXPECT_EQ (oddRawReads, 0) << "of " << reads << " reads";
    EXPECT_TRUE (std::isfinite (raw->load()));
}

TEST (SafeAudioParameters, ValuesOutsideZeroToOneAreLimitedIntoIt)
{
    struct Case { float given, kept; };
    // The kept values are normalised. EXPECT_EQ takes 0 and -0 as equal, so the last case accepts
    // either sign.
    const Case cases[] = { { -1.0f, 0.0f }, { 2.0f, 1.0f }, { 1.0e30f, 1.0f }, { -1.0e30f, 0.0f },
                           { inf, 1.0f }, { -inf, 0.0f }, { -0.0f, 0.0f } };

    for (auto* id : allIds)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (id) + " " + std::to_string (c.given));
            // A new processor for each case, so that no result is left over from the case before.
            Tramblevort2AudioProcessor processor;
            auto* parameter = processor.parameters.getParameter (id);

            parameter->setValueNotifyingHost (c.given);

            EXPECT_EQ (parameter->getValue(), c.kept);
            // The raw value is in real units, so the limit is converted by the parameter itself
            // and no range is repeated here.
            EXPECT_EQ (processor.parameters.getRawParameterValue (id)->load(), parameter->convertFrom0to1 (c.kept));
            EXPECT_EQ (treeValue (processor, id), (double) parameter->convertFrom0to1 (c.kept));

            for (auto v : cachedValues (processor))
                EXPECT_TRUE (std::isfinite (v));
        }
    }
}

TEST (SafeAudioParameters, ASwitchGivenAnInRangeValueKeepsItAsTheFrameworksDoes)
{
    // The framework's switch keeps a value between 0 and 1 as given; so does this one.
    Tramblevort2AudioProcessor processor;
    auto* mono = processor.parameters.getParameter (ParameterIDs::mono);

    mono->setValueNotifyingHost (0.3f);
    EXPECT_EQ (mono->getValue(), 0.3f);
    EXPECT_FALSE (processor.isMono.load());

    // Gives the NaN a value between the ends to preserve: a switch that rounded or fell back to an
    // end would show 1 or 0 instead of 0.7.
    mono->setValueNotifyingHost (0.7f);
    mono->setValueNotifyingHost (notANumber);
    EXPECT_EQ (mono->getValue(), 0.7f);
    EXPECT_TRUE (processor.isMono.load());
}
