#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <cmath>

namespace
{
    /** Which of a pair of channels a three-way choice index selects: 0 "Left",
        1 "Left + Right", 2 "Right". Indices outside 0..2 select nothing. */
    struct ChoiceFlags
    {
        bool valid, first, second;
    };

    ChoiceFlags choiceFlags (float value) noexcept
    {
        const auto index = static_cast<int> (value);

        if (index < 0 || index > 2)
            return { false, false, false };

        return { true, index != 2, index != 0 };
    }

    /** The linear gain of a pan-law index (0 "-6dB", 1 "-3dB", 2 "0dB"),
        computed in single precision. */
    bool panLawGainForIndex (float value, float& gain) noexcept
    {
        static constexpr float exponents[] = { -0.3f, -0.15f, 0.0f };
        const auto index = static_cast<int> (value);

        if (index < 0 || index > 2)
            return false;

        gain = std::pow (10.0f, exponents[index]);
        return true;
    }

    const juce::StringArray channelChoices { "Left", "Left + Right", "Right" };
}

//==============================================================================
Tramblevort2AudioProcessor::Tramblevort2AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, &undoManager, "Parameters", createParameters())
{
    using namespace ParameterIDs;

    // Register for every parameter and cache its starting value, in this order.
    for (auto* id : { mix, enable, polarityL, polarityR, mono, swap,
                      bandpass, bandpassLink, inputChoice, outputChoice, panLaw })
    {
        parameters.addParameterListener (id, this);
        parameterChanged (id, currentValue (id));
    }
}

Tramblevort2AudioProcessor::~Tramblevort2AudioProcessor()
{
    using namespace ParameterIDs;

    for (auto* id : { mix, enable, polarityL, polarityR, mono, swap,
                      bandpass, bandpassLink, inputChoice, outputChoice, panLaw })
        parameters.removeParameterListener (id, this);
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout Tramblevort2AudioProcessor::createParameters()
{
    using namespace ParameterIDs;
    using juce::ParameterID;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { enable, 1 }, "Plugin Enable", true));
    layout.add (std::make_unique<juce::AudioParameterFloat> (ParameterID { mix, 1 }, "Mix",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f, 1.0f, false),
                                                             100.0f,
                                                             juce::AudioParameterFloatAttributes().withLabel (" %")));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { mono, 1 }, "Mono", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { polarityL, 1 }, "Polarity L", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { polarityR, 1 }, "Polarity R", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { swap, 1 }, "L/R Swap", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { bandpass, 1 }, "Lofi Enabled", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { bandpassLink, 1 }, "Lofi Link", true));
    layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { inputChoice, 1 }, "Input Channels", channelChoices, 1));
    layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { outputChoice, 1 }, "Output Channels", channelChoices, 1));
    layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { panLaw, 1 }, "Pan Law",
                                                              juce::StringArray { "-6dB", "-3dB", "0dB" }, 0));
    return layout;
}

float Tramblevort2AudioProcessor::currentValue (const char* parameterID) const
{
    return parameters.getRawParameterValue (parameterID)->load();
}

//==============================================================================
void Tramblevort2AudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    using namespace ParameterIDs;
    constexpr auto relaxed = std::memory_order_relaxed;

    if (parameterID == mix)
    {
        mixAmount.store (currentValue (mix) / 100.0f, relaxed);
    }
    else if (parameterID == enable)
    {
        isEnabled.store (currentValue (enable) != 0.0f, relaxed);
    }
    else if (parameterID == mono)
    {
        isMono.store (currentValue (mono) != 0.0f, relaxed);
        calculateIsBandpass();
    }
    else if (parameterID == polarityL)
    {
        polarityGainL.store (currentValue (polarityL) == 0.0f ? 1.0f : -1.0f, relaxed);
    }
    else if (parameterID == polarityR)
    {
        polarityGainR.store (currentValue (polarityR) == 0.0f ? 1.0f : -1.0f, relaxed);
    }
    else if (parameterID == swap)
    {
        set_Swap_updated (newValue != 0.0f);
    }
    else if (parameterID == bandpass || parameterID == bandpassLink)
    {
        calculateIsBandpass();
    }
    else if (parameterID == inputChoice)
    {
        set_InputConfigurationRadio_updated (static_cast<int> (newValue));
    }
    else if (parameterID == outputChoice)
    {
        set_OutputConfiguration_updated (static_cast<int> (newValue));
    }
    else if (parameterID == panLaw)
    {
        float gain;

        if (panLawGainForIndex (newValue, gain))
            panLawGain.store (gain, relaxed);
    }
}

void Tramblevort2AudioProcessor::calculateIsBandpass()
{
    using namespace ParameterIDs;

    bool active;

    if (currentValue (bandpass) == 0.0f)
        active = false;
    else if (currentValue (bandpassLink) != 0.0f)
        active = currentValue (mono) != 0.0f;
    else
        active = true;

    isBandpass.store (active, std::memory_order_relaxed);
}

void Tramblevort2AudioProcessor::set_Swap_updated (bool)
{
    isSwapped.store (currentValue (ParameterIDs::swap) != 0.0f, std::memory_order_relaxed);
}

void Tramblevort2AudioProcessor::set_InputConfigurationRadio_updated (int)
{
    const auto flags = choiceFlags (currentValue (ParameterIDs::inputChoice));

    if (! flags.valid)
        return;

    useLeftInput.store (flags.first, std::memory_order_relaxed);
    useRightInput.store (flags.second, std::memory_order_relaxed);
}

void Tramblevort2AudioProcessor::set_OutputConfiguration_updated (int)
{
    const auto flags = choiceFlags (currentValue (ParameterIDs::outputChoice));

    if (! flags.valid)
        return;

    sendToLeftOutput.store (flags.first, std::memory_order_relaxed);
    sendToRightOutput.store (flags.second, std::memory_order_relaxed);
}

void Tramblevort2AudioProcessor::set_Reset_Params_updated (bool)
{
    using namespace ParameterIDs;

    // The enable switch is left alone: a reset never switches the plug-in on or off.
    for (auto* id : { mix, polarityL, polarityR, mono, swap,
                      inputChoice, outputChoice, panLaw, bandpass, bandpassLink })
    {
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }
}

//==============================================================================
const juce::String Tramblevort2AudioProcessor::getName() const { return "Tramblevort 3"; }

double Tramblevort2AudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool Tramblevort2AudioProcessor::acceptsMidi() const { return false; }
bool Tramblevort2AudioProcessor::producesMidi() const { return false; }
bool Tramblevort2AudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* Tramblevort2AudioProcessor::createEditor()
{
    return std::make_unique<juce::GenericAudioProcessorEditor> (*this).release();
}

bool Tramblevort2AudioProcessor::hasEditor() const { return true; }

int Tramblevort2AudioProcessor::getNumPrograms() { return 1; }
int Tramblevort2AudioProcessor::getCurrentProgram() { return 0; }
void Tramblevort2AudioProcessor::setCurrentProgram (int) {}
const juce::String Tramblevort2AudioProcessor::getProgramName (int) { return {}; }
void Tramblevort2AudioProcessor::changeProgramName (int, const juce::String&) {}

bool Tramblevort2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();

    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
        && (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo());
}

//==============================================================================
// Audio path

void Tramblevort2AudioProcessor::prepareToPlay (double, int) {}

void Tramblevort2AudioProcessor::releaseResources() {}

void Tramblevort2AudioProcessor::passThrough (juce::AudioBuffer<float>& buffer) const
{
    const auto numInputs = getTotalNumInputChannels();

    for (auto channel = numInputs; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    if (numInputs == 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}

void Tramblevort2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    passThrough (buffer);
}

void Tramblevort2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    passThrough (buffer);
}

void Tramblevort2AudioProcessor::processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&)
{
}

//==============================================================================
// State chunk

void Tramblevort2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void Tramblevort2AudioProcessor::setStateInformation (const void*, int)
{
}

//==============================================================================
// The framework's entry point for every plug-in format.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return std::make_unique<Tramblevort2AudioProcessor>().release();
}
