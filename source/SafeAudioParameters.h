#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

//==============================================================================
/*  Continuous, choice and switch parameters that behave as the framework's for every
    valid value, and are safe against the values that a host, a typed text or a file
    can hand them.

    Every door to a parameter (the host's set-parameter and text calls, the editor's
    attachments, presets, the state chunk) passes it a normalised value, and the
    framework tells the listeners that value as it was given, which the editor's
    attachments then convert through the parameter's range. So the range is the one
    place that every value passes through, and these parameters give it the rule that
    the framework's lacks: NaN stands for the parameter's current value. An attachment
    told NaN therefore shows the value the parameter has.

    What each parameter stores is limited before it is stored, so no thread ever reads
    NaN or a value outside 0..1 from its getValue, not even for an instant: the
    continuous and the choice kind store their range's conversion of what they are
    given (their current value again, for NaN); the switch ignores NaN and limits the
    rest. Every finite value gives exactly what the framework's own classes give.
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
/** A switch that behaves as juce::AudioParameterBool does for every value in 0..1,
    and never stores one outside it.

    The framework's switch stores whatever it is given, NaN, -1 or 2, and its storage
    and setValue are private: a subclass could only put a valid value back after the
    odd one was stored, and another thread could read the odd one in between. So this
    is a switch of its own: setValue ignores NaN and limits every other value to 0..1
    before it stores it. Its values, steps, texts and text entry are the framework
    switch's, and its range reads NaN as its current value.
*/
class SafeAudioParameterBool final : public juce::RangedAudioParameter
{
public:
    SafeAudioParameterBool (const juce::ParameterID& parameterID,
                            const juce::String& parameterName,
                            bool defaultValue);

    const juce::NormalisableRange<float>& getNormalisableRange() const override  { return safeRange; }

private:
    //==============================================================================
    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

    //==============================================================================
    const juce::NormalisableRange<float> safeRange;
    const float defaultValue;
    std::atomic<float> value;

    static_assert (std::atomic<float>::is_always_lock_free, "the audio thread reads a switch without a lock");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafeAudioParameterBool)
};
