/*
 * Wraps a parameter's value range so that NaN converts to whatever the parameter currently holds,
 * and builds the continuous, choice and switch parameters on that wrapper. The first two keep the
 * framework's storage and swap only the range, which their inherited code converts through. The
 * switch has its own atomic store, so its setter filters values itself and does not depend on the
 * range.
 */
#include "SafeAudioParameters.h"

#include <cmath>

//==============================================================================
juce::NormalisableRange<float> SafeAudioParameters::withNaNAsCurrentValue (const juce::NormalisableRange<float>& range,
                                                                           const juce::AudioProcessorParameter& parameter)
{
    // Each function hands every number to the framework's range unchanged; the
    // parameter is read only for NaN, which none of the three kinds ever stores.
    const auto currentValue = [range, &parameter] { return range.convertFrom0to1 (parameter.getValue()); };

    // The functions keep a copy of the range but only a reference to the parameter, so the result
    // must not outlive it. Nothing is called while the range is built, which lets
    // SafeAudioParameterBool pass itself in before its value member is initialised. With a linear
    // range of 0 to 10 and a parameter at 0.25, a NaN proportion gives 2.5 and a NaN value gives
    // 0.25.
    juce::NormalisableRange<float> safe {
        range.start,
        range.end,
        [range, currentValue] (float, float, float proportion)
        {
            return std::isnan (proportion) ? currentValue() : range.convertFrom0to1 (proportion);
        },
        [range, &parameter] (float, float, float value)
        {
            // The continuous and choice kinds compute getValue by converting their stored value
            // through this same function, so a stored NaN would make this call recurse without
            // end.
            return std::isnan (value) ? parameter.getValue() : range.convertTo0to1 (value);
        },
        [range, currentValue] (float, float, float value)
        {
            return range.snapToLegalValue (std::isnan (value) ? currentValue() : value);
        }
    };

    // Read by the host's step count and by the slider attachment's copy of the range.
    safe.interval = range.interval;
    // The skew is already applied inside the captured range; with conversion functions set, the
    // framework does not apply this copy a second time.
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
    // The base constructor has already filled its range member with the plain range. Wrapping the
    // argument, not that member, leaves the functions an independent range to call.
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
                                                bool defaultOn)
    : RangedAudioParameter (parameterID, parameterName),
      safeRange (SafeAudioParameters::withNaNAsCurrentValue ({ 0.0f, 1.0f, 1.0f }, *this)),
      defaultValue (defaultOn ? 1.0f : 0.0f),
      value (defaultValue)
{
}

float SafeAudioParameterBool::getValue() const     { return value; }

// Fractions are kept unrounded: 0.3 stays 0.3, while 2 or infinity becomes 1.
void SafeAudioParameterBool::setValue (float newValue)
{
    // One store of a valid value, or none: no other thread can see anything else.
    if (! std::isnan (newValue))
        value = juce::jlimit (0.0f, 1.0f, newValue);
}

float SafeAudioParameterBool::getDefaultValue() const   { return defaultValue; }
int SafeAudioParameterBool::getNumSteps() const         { return 2; }
bool SafeAudioParameterBool::isDiscrete() const         { return true; }
bool SafeAudioParameterBool::isBoolean() const          { return true; }

juce::String SafeAudioParameterBool::getText (float normalisedValue, int) const
{
    // A stored fraction reads as a switch state only here: 0.5 gives On, 0.49 gives Off.
    return normalisedValue >= 0.5f ? TRANS ("On") : TRANS ("Off");
}

float SafeAudioParameterBool::getValueForText (const juce::String& text) const
{
    // The words the framework's switch understands, else any whole number but 0 is on.
    static const juce::StringArray onWords { TRANS ("on"), TRANS ("yes"), TRANS ("true") };
    static const juce::StringArray offWords { TRANS ("off"), TRANS ("no"), TRANS ("false") };
    // Lowering the entry lets the "On" that getText shows match "on".
    const auto word = text.toLowerCase();

    if (onWords.contains (word))
        return 1.0f;

    if (offWords.contains (word))
        return 0.0f;

    // "2" and "-1" give 1; "0.5", empty text and unknown words parse as 0, so they switch off.
    return text.getIntValue() != 0 ? 1.0f : 0.0f;
}
