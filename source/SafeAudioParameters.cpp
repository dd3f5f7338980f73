/*
 * Wraps a parameter's value range so that NaN is replaced by what the parameter holds now, while
 * other input goes through the original range. The three constructors let the framework base build
 * the parameter first, then wrap its range, since the wrapper keeps a reference to that parameter
 * and must not outlive it. A switch needs a second step, because its stored value bypasses the
 * range: its change callback checks what was stored and, if necessary, stores a corrected value.
 */
#include "SafeAudioParameters.h"

#include <cmath>

//==============================================================================
juce::NormalisableRange<float> SafeAudioParameters::withNaNAsCurrentValue (const juce::NormalisableRange<float>& range,
                                                                           const juce::AudioProcessorParameter& parameter)
{
    // Each function hands every number to the framework's range unchanged; the
    // parameter is read only for NaN, and never holds NaN itself.
    const auto currentValue = [range, &parameter] { return range.convertFrom0to1 (parameter.getValue()); };

    // The two ignored floats are the start and end that JUCE passes in; the captured copy of the
    // range already holds both.
    juce::NormalisableRange<float> safe {
        range.start,
        range.end,
        [range, currentValue] (float, float, float proportion)
        {
            return std::isnan (proportion) ? currentValue() : range.convertFrom0to1 (proportion);
        },
        [range, &parameter] (float, float, float value)
        {
            // This direction returns a proportion, so the parameter's normalised value is used as
            // it is, without the conversion that the other two functions need.
            return std::isnan (value) ? parameter.getValue() : range.convertTo0to1 (value);
        },
        [range, currentValue] (float, float, float value)
        {
            return range.snapToLegalValue (std::isnan (value) ? currentValue() : value);
        }
    };

    // Read by the host's step count and by the slider attachment's copy of the range.
    safe.interval = range.interval;
    // The captured range already applies the skew. JUCE prefers the conversion functions when they
    // are set, so copying it here does not skew values twice.
    safe.skew = range.skew;
    safe.symmetricSkew = range.symmetricSkew;
    return safe;
}

//==============================================================================
SafeAudioParameterFloat::SafeAudioParameterFloat (const juce::ParameterID& parameterID,
                                                  const juce::String& parameterName,
                                                  juce::NormalisableRange<float> normalisableRange,
                                                  float defaultValue,
                                                  const juce::AudioParameterFloatAttributes& attributes)
    : AudioParameterFloat (parameterID, parameterName, normalisableRange, defaultValue, attributes)
{
    range = SafeAudioParameters::withNaNAsCurrentValue (normalisableRange, *this);
}

//==============================================================================
SafeAudioParameterChoice::SafeAudioParameterChoice (const juce::ParameterID& parameterID,
                                                    const juce::String& parameterName,
                                                    const juce::StringArray& choicesToUse,
                                                    int defaultItemIndex)
    : AudioParameterChoice (parameterID, parameterName, choicesToUse, defaultItemIndex),
      safeRange (SafeAudioParameters::withNaNAsCurrentValue (AudioParameterChoice::getNormalisableRange(), *this))
{
}

//==============================================================================
SafeAudioParameterBool::SafeAudioParameterBool (const juce::ParameterID& parameterID,
                                                const juce::String& parameterName,
                                                bool defaultValue)
    : AudioParameterBool (parameterID, parameterName, defaultValue),
      safeRange (SafeAudioParameters::withNaNAsCurrentValue (AudioParameterBool::getNormalisableRange(), *this)),
      lastValidValue (defaultValue ? 1.0f : 0.0f)
{
}

// A correction re-enters this method once through setValue. For example, 2 is limited to 1, and
// the nested call records 1 and returns.
void SafeAudioParameterBool::valueChanged (bool)
{
    // Called by the framework's setValue right after it stored the value as given.
    auto& parameter = static_cast<juce::AudioProcessorParameter&> (*this);
    // The bool argument has lost the detail needed here: -1 and NaN both arrive as false, so the
    // raw float is read back.
    const auto stored = parameter.getValue();

    // NaN fails both comparisons and so falls through to the correction below.
    if (stored >= 0.0f && stored <= 1.0f)
    {
        lastValidValue.store (stored, std::memory_order_relaxed);
        return;
    }

    // The framework's setValue again, with a value that this test lets pass.
    parameter.setValue (std::isnan (stored) ? lastValidValue.load (std::memory_order_relaxed)
                                            : juce::jlimit (0.0f, 1.0f, stored));
}
