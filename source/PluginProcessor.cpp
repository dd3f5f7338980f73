#include "PluginProcessor.h"
#include "PluginEditor.h"
#include "BlockLoops.h"
#include "ParameterIDs.h"
#include "SafeAudioParameters.h"
#include "SafeValueTreeReader.h"
#include "StateKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
      parameters (*this, &undoManager, StateKeys::parametersType, createParameters())
{
    using namespace ParameterIDs;

    // The LoFi chain's fixed settings; prepareToPlay recomputes them for the host's rate.
    lowPassFilter.setParameters (44100.0, 4000.0, 0.707f, 0.0f, MyIIRFilter::onePoleLowPass);
    highPassFilter.setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
    peakFilter.setParameters (44100.0, 1850.0, 0.7f, 2.0f, MyIIRFilter::peaking);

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
    // A resize posted by a restore must not run once this processor is gone.
    editorResize.cancel();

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

    // The framework's continuous and choice kinds and a switch of our own, made
    // safe against NaN and values outside 0..1 from the host, typed texts and
    // files (SafeAudioParameters.h).
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { enable, 1 }, "Plugin Enable", true));
    layout.add (std::make_unique<SafeAudioParameterFloat> (ParameterID { mix, 1 }, "Mix",
                                                           juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f, 1.0f, false),
                                                           100.0f,
                                                           juce::AudioParameterFloatAttributes().withLabel (" %")));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { mono, 1 }, "Mono", false));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { polarityL, 1 }, "Polarity L", false));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { polarityR, 1 }, "Polarity R", false));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { swap, 1 }, "L/R Swap", false));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { bandpass, 1 }, "Lofi Enabled", false));
    layout.add (std::make_unique<SafeAudioParameterBool> (ParameterID { bandpassLink, 1 }, "Lofi Link", true));
    layout.add (std::make_unique<SafeAudioParameterChoice> (ParameterID { inputChoice, 1 }, "Input Channels", channelChoices, 1));
    layout.add (std::make_unique<SafeAudioParameterChoice> (ParameterID { outputChoice, 1 }, "Output Channels", channelChoices, 1));
    layout.add (std::make_unique<SafeAudioParameterChoice> (ParameterID { panLaw, 1 }, "Pan Law",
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
    return std::make_unique<Tramblevort2AudioProcessorEditor> (*this).release();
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

namespace
{
    /** Clears the output channels that have no input channel (with a mono input: channel 1). */
    template <typename Sample>
    void clearChannelsWithoutInput (juce::AudioBuffer<Sample>& buffer, int numInputs) noexcept
    {
        for (auto channel = numInputs; channel < buffer.getNumChannels(); ++channel)
            buffer.clear (channel, 0, buffer.getNumSamples());
    }
}

void Tramblevort2AudioProcessor::prepareToPlay (double sampleRate, int)
{
    const auto rate = static_cast<float> (sampleRate);

    highPassFilter.prepare (rate, 2);
    lowPassFilter.prepare (rate, 2);
    peakFilter.prepare (rate, 2);
}

void Tramblevort2AudioProcessor::releaseResources() {}

void Tramblevort2AudioProcessor::passThrough (juce::AudioBuffer<float>& buffer) const
{
    const auto numInputs = getTotalNumInputChannels();

    clearChannelsWithoutInput (buffer, numInputs);

    if (numInputs == 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}

void Tramblevort2AudioProcessor::takeBlockSnapshot() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;

    blockPolarityGainL = polarityGainL.load (relaxed);
    blockPolarityGainR = polarityGainR.load (relaxed);
    blockIsMono = isMono.load (relaxed);
    blockIsSwapped = isSwapped.load (relaxed);
    blockIsBandpass = isBandpass.load (relaxed);
    blockUseLeftInput = useLeftInput.load (relaxed);
    blockUseRightInput = useRightInput.load (relaxed);
    blockPanLawGain = panLawGain.load (relaxed);
    blockMixAmount = mixAmount.load (relaxed);
    blockOutputGainL = sendToLeftOutput.load (relaxed) ? 1.0f : 0.0f;
    blockOutputGainR = sendToRightOutput.load (relaxed) ? 1.0f : 0.0f;
}

void Tramblevort2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (! isEnabled.load (std::memory_order_relaxed))
    {
        passThrough (buffer);
        return;
    }

    juce::ScopedNoDenormals noDenormals;
    takeBlockSnapshot();

    const auto numInputs = getTotalNumInputChannels();
    const auto numSamples = buffer.getNumSamples();

    clearChannelsWithoutInput (buffer, numInputs);

    if (buffer.getNumChannels() < 2)
        return;

    const BlockLoops::BlockSettings settings { numInputs < 2, blockIsMono, blockIsSwapped,
                                              blockUseLeftInput, blockUseRightInput, blockIsBandpass,
                                              blockPolarityGainL, blockPolarityGainR, blockPanLawGain,
                                              blockOutputGainL, blockOutputGainR, blockMixAmount };

    BlockLoops::processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), numSamples, settings,
                              highPassFilter, lowPassFilter, peakFilter);
}

void Tramblevort2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    passThrough (buffer);
}

void Tramblevort2AudioProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    const auto numInputs = getTotalNumInputChannels();
    const auto numSamples = buffer.getNumSamples();

    clearChannelsWithoutInput (buffer, numInputs);

    if (buffer.getNumChannels() < 2)
        return;

    // Both channels pass through single precision, as the single-precision path would give them.
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    const auto* source = numInputs < 2 ? left : right;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = static_cast<double> (static_cast<float> (left[i]));
        const auto r = static_cast<double> (static_cast<float> (source[i]));
        left[i] = l;
        right[i] = r;
    }
}

//==============================================================================
// State chunk

namespace StateChunk
{
    static constexpr int defaultWidth  = 900;
    static constexpr int defaultHeight = 500;

    /** A stored size from the chunk as an integer. A double beyond the int range
        is limited to it (and NaN read as 0): the framework's own conversion of
        such a value is undefined behaviour. */
    static int toStoredSize (const juce::var& value)
    {
        if (value.isDouble())
        {
            const auto number = static_cast<double> (value);

            if (std::isnan (number))
                return 0;

            return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                                   static_cast<double> (std::numeric_limits<int>::max()),
                                                   number));
        }

        return static_cast<int> (value);
    }

    /** Gives every parameter that no child of the tree names a "PARAM" child holding
        its current value, appended in byte-wise order of the IDs as the framework
        appends such children. The framework's replacement would otherwise set such a
        parameter to its default; this way it keeps its value. */
    static void addChildrenForUnnamedParameters (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
    {
        juce::StringArray ids;

        for (auto* parameter : parameters.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                ids.add (ranged->paramID);

        ids.sort (false);
        const juce::Identifier idProperty (StateKeys::id);

        for (const auto& id : ids)
        {
            const auto named = std::any_of (tree.begin(), tree.end(), [&] (const juce::ValueTree& child)
            {
                return child.getProperty (idProperty).toString() == id;
            });

            if (! named)
            {
                juce::ValueTree child (StateKeys::parameterType);
                child.setProperty (idProperty, id, nullptr);
                child.setProperty (StateKeys::value, parameters.getRawParameterValue (id)->load(), nullptr);
                tree.appendChild (child, nullptr);
            }
        }
    }

    /** Removes a "value" that is not a number (NaN, as a double or as text) from every
        child that names a parameter, so that the parameter takes its default as for a
        child without "value". The framework cannot clamp NaN into a range: it would set
        the parameter to NaN, and the mix would turn the audio into NaN. */
    static void removeValuesThatAreNotNumbers (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
    {
        const juce::Identifier idProperty (StateKeys::id), valueProperty (StateKeys::value);

        for (auto child : tree)
        {
            if (parameters.getParameter (child.getProperty (idProperty).toString()) == nullptr)
                continue;

            // The framework converts the value exactly so.
            if (child.hasProperty (valueProperty) && std::isnan (static_cast<float> (child.getProperty (valueProperty))))
                child.removeProperty (valueProperty, nullptr);
        }
    }

    /** True when the editor's size limits, if it has any, allow the size unchanged. */
    static bool editorAcceptsSize (const juce::ComponentBoundsConstrainer* limits, int width, int height) noexcept
    {
        return limits == nullptr
            || (width >= limits->getMinimumWidth() && width <= limits->getMaximumWidth()
                && height >= limits->getMinimumHeight() && height <= limits->getMaximumHeight());
    }
}

void Tramblevort2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A copy taken under the parameter set's lock, with every pending value in it.
    auto state = parameters.copyState();

    int width, height;
    juce::String presetName;

    {
        const juce::ScopedLock lock (editorStateLock);
        width = editorWidth;
        height = editorHeight;
        presetName = lastPresetName;
    }

    auto editor = state.getOrCreateChildWithName (StateKeys::editorType, nullptr);
    editor.setProperty (StateKeys::sizeX, width, nullptr);
    editor.setProperty (StateKeys::sizeY, height, nullptr);
    state.getOrCreateChildWithName (StateKeys::lastPresetType, nullptr)
         .setProperty (StateKeys::name, presetName, nullptr);

    juce::MemoryOutputStream stream (destData, false);
    state.writeToStream (stream);
}

void Tramblevort2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // A host hands over whatever its project holds: never the framework's reader,
    // which trusts the counts in the data.
    auto tree = SafeValueTreeReader::read (data, static_cast<size_t> (sizeInBytes));

    if (! tree.isValid())
        return;

    // Taken before the tree becomes the parameter set's, which the message thread shares.
    const auto editorChild = tree.getChildWithName (StateKeys::editorType);
    const auto presetChild = tree.getChildWithName (StateKeys::lastPresetType);
    const auto width  = StateChunk::toStoredSize (editorChild.getProperty (StateKeys::sizeX, StateChunk::defaultWidth));
    const auto height = StateChunk::toStoredSize (editorChild.getProperty (StateKeys::sizeY, StateChunk::defaultHeight));
    const auto presetName = presetChild.getProperty (StateKeys::name).toString();

    StateChunk::removeValuesThatAreNotNumbers (tree, parameters);
    StateChunk::addChildrenForUnnamedParameters (tree, parameters);

    // The framework's replacement holds the parameter set's lock, which its copying of
    // values into the tree (timer and copyState) also takes, and clears the undo history.
    parameters.replaceState (tree);

    if (editorChild.isValid())
    {
        {
            const juce::ScopedLock lock (editorStateLock);
            editorWidth = width;
            editorHeight = height;
        }

        if (getActiveEditor() != nullptr)
        {
            if (juce::MessageManager::existsAndIsCurrentThread())
                resizeOpenEditorToStoredSize();
            else
                editorResize.post();
        }
    }

    if (presetChild.isValid())
    {
        const juce::ScopedLock lock (editorStateLock);
        lastPresetName = presetName;
    }
}

void Tramblevort2AudioProcessor::resizeOpenEditorToStoredSize()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* editor = getActiveEditor();

    if (editor == nullptr)
        return;

    int width, height;

    {
        const juce::ScopedLock lock (editorStateLock);
        width = editorWidth;
        height = editorHeight;
    }

    // A size the editor's limits refuse (0 x 0 from a chunk saved before any
    // editor existed, for one) leaves the open editor as it is.
    if (StateChunk::editorAcceptsSize (editor->getConstrainer(), width, height))
        editor->setSize (width, height);
}

//==============================================================================
// The framework's entry point for every plug-in format.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return std::make_unique<Tramblevort2AudioProcessor>().release();
}
