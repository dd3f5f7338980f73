#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

//==============================================================================
/*  The framework's three parameter kinds, safe against the values that a host, a
    typed text or a file can hand them.

    Every door to a parameter (the host's set-parameter and text calls, the editor's
    attachments, presets, the state chunk) passes it a normalised value. The framework
    converts its own copy of that value through the parameter's range, and tells the
    listeners the value as it was given, which the editor's attachments then convert
    through the same range. So the range is the one place that every value passes
    through, and these parameters give it the rule that the framework's lacks: NaN
    stands for the parameter's current value. A NaN therefore changes nothing, and
    reaches neither the parameter, nor the cached values, nor the state tree, nor a
    control. A value outside 0..1 the range limits, as the framework's does already.
    Every finite value converts exactly as with the framework's own range.
*/
namespace SafeAudioParameters
{
    /** A copy of a parameter's range that reads NaN as the parameter's current value. */
    juce::NormalisableRange<float> withNaNAsCurrentValue (const juce::NormalisableRange<float>& range,
                                                          const juce::AudioProcessorParameter& parameter);
}

//==============================================================================
/** A juce::AudioParameterFloat whose range reads NaN as its current value. */
class SafeAudioParameterFloat final : public juce::AudioParameterFloat
{
public:
    SafeAudioParameterFloat (const juce::ParameterID& parameterID,
                             const juce::String& parameterName,
                             juce::NormalisableRange<float> normalisableRange,
                             float defaultValue,
                             const juce::AudioParameterFloatAttributes& attributes = {});
};

//==============================================================================
/** A juce::AudioParameterChoice whose range reads NaN as its current index. */
class SafeAudioParameterChoice final : public juce::AudioParameterChoice
{
public:
    SafeAudioParameterChoice (const juce::ParameterID& parameterID,
                              const juce::String& parameterName,
                              const juce::StringArray& choices,
                              int defaultItemIndex);

    const juce::NormalisableRange<float>& getNormalisableRange() const override  { return safeRange; }

private:
    const juce::NormalisableRange<float> safeRange;
};

//==============================================================================
/** A juce::AudioParameterBool whose range reads NaN as its current state, and
    which never keeps a value outside 0..1.

    The framework's switch stores the value it is given without converting it, so it
    would read back NaN, -1 or 2 to the host. This one puts a valid value back at
    once, inside the framework's own setValue, before any listener is told.
*/
class SafeAudioParameterBool final : public juce::AudioParameterBool
{
public:
    SafeAudioParameterBool (const juce::ParameterID& parameterID,
                            const juce::String& parameterName,
                            bool defaultValue);

    const juce::NormalisableRange<float>& getNormalisableRange() const override  { return safeRange; }

private:
    void valueChanged (bool) override;

    const juce::NormalisableRange<float> safeRange;
    std::atomic<float> lastValidValue;
};
