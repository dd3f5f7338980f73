#pragma once

#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <string>
#include <vector>

/** The eleven parameters as plain values, set on a processor the way a host
    would, so audio tests can name a mode in one line. */
struct ProcessorSettings
{
    bool enabled = true;
    bool polarityL = false, polarityR = false, swap = false, mono = false;
    bool lofi = false, lofiLink = true;
    int input = 1, output = 1, panLaw = 0;   // choice indices
    float mix = 100.0f;

    /** Sets every parameter of the processor, notifying its listeners at once. */
    void applyTo (Tramblevort2AudioProcessor& processor) const
    {
        const auto set = [&processor] (const char* id, float value)
        {
            auto* parameter = processor.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };

        set (ParameterIDs::enable, enabled ? 1.0f : 0.0f);
        set (ParameterIDs::polarityL, polarityL ? 1.0f : 0.0f);
        set (ParameterIDs::polarityR, polarityR ? 1.0f : 0.0f);
        set (ParameterIDs::swap, swap ? 1.0f : 0.0f);
        set (ParameterIDs::mono, mono ? 1.0f : 0.0f);
        set (ParameterIDs::bandpass, lofi ? 1.0f : 0.0f);
        set (ParameterIDs::bandpassLink, lofiLink ? 1.0f : 0.0f);
        set (ParameterIDs::inputChoice, (float) input);
        set (ParameterIDs::outputChoice, (float) output);
        set (ParameterIDs::panLaw, (float) panLaw);
        set (ParameterIDs::mix, mix);
    }

    std::string describe() const
    {
        return std::string (enabled ? "" : "disabled ")
             + (polarityL ? "polL " : "") + (polarityR ? "polR " : "") + (swap ? "swap " : "")
             + (mono ? "mono in " + std::to_string (input) + " out " + std::to_string (output)
                         + " pan " + std::to_string (panLaw) + " " : "")
             + (lofi ? (lofiLink ? "lofi linked " : "lofi ") : "")
             + "mix " + std::to_string ((int) mix);
    }
};

/** Switches the processor's input bus to mono (the output stays stereo). */
inline bool useMonoInput (Tramblevort2AudioProcessor& processor)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return processor.setBusesLayout (layout);
}

/** A reproducible signal in -1..1 without denormals. */
inline std::vector<float> makeTestSignal (int length, int seed)
{
    juce::Random random (seed);
    std::vector<float> signal ((size_t) length);

    for (auto& x : signal)
        x = random.nextFloat() * 2.0f - 1.0f;

    return signal;
}
