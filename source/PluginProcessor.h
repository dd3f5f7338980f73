#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "MyIIRFilter.h"
#include "MessageThreadCall.h"

#include <atomic>

//==============================================================================
/** The plug-in instance: parameters, cached values for the audio thread, the
    LoFi filter chain and the state chunk.
*/
class Tramblevort2AudioProcessor : public juce::AudioProcessor,
                                   private juce::AudioProcessorValueTreeState::Listener
{
public:
    //==============================================================================
    Tramblevort2AudioProcessor();
    ~Tramblevort2AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** The eleven parameters, in host-index order. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameters();

    /** Recomputes isBandpass from the LoFi, LoFi-link and mono parameters. */
    void calculateIsBandpass();

    /** Caches the swap switch from the parameter set; the argument is not used. */
    void set_Swap_updated (bool);
    /** Caches the input choice flags from the parameter set; the argument is not used. */
    void set_InputConfigurationRadio_updated (int);
    /** Caches the output choice flags from the parameter set; the argument is not used. */
    void set_OutputConfiguration_updated (int);
    /** Sets every parameter but the enable switch back to its default, notifying the host. */
    void set_Reset_Params_updated (bool);

    //==============================================================================
    /** The stored editor size; guarded by editorStateLock. */
    int editorWidth = 0;
    int editorHeight = 0;
    /** The preset box text when a preset was last loaded; guarded by editorStateLock. */
    juce::String lastPresetName;

    juce::AudioProcessorValueTreeState parameters;
    juce::UndoManager undoManager;

    /** Guards editorWidth, editorHeight and lastPresetName, held for the copy only. */
    juce::CriticalSection editorStateLock;

    //==============================================================================
    /** The cached parameter values that the audio thread reads once per block.
        Written only by parameterChanged (and at construction); relaxed atomics. */
    std::atomic<bool> isEnabled { false };
    std::atomic<float> polarityGainL { 0.0f };
    std::atomic<float> polarityGainR { 0.0f };
    std::atomic<bool> isMono { false };
    std::atomic<bool> isSwapped { false };
    std::atomic<bool> isBandpass { false };
    std::atomic<float> mixAmount { 0.0f };
    std::atomic<bool> useLeftInput { false };
    std::atomic<bool> useRightInput { false };
    std::atomic<bool> sendToLeftOutput { false };
    std::atomic<bool> sendToRightOutput { false };
    std::atomic<float> panLawGain { 0.0f };

private:
    //==============================================================================
    /** The block snapshot: the cached values as the current enabled block uses them. */
    float blockPolarityGainL = 1.0f;
    float blockPolarityGainR = 1.0f;
    bool blockIsMono = false;
    bool blockIsSwapped = false;
    bool blockUseLeftInput = true;
    bool blockUseRightInput = true;
    float blockPanLawGain = 1.0f;
    float blockMixAmount = 1.0f;
    float blockOutputGainL = 1.0f;
    float blockOutputGainR = 1.0f;

public:
    //==============================================================================
    /** The three stages of the LoFi filter, set up at construction; only the
        sample rate given to prepareToPlay moves their coefficients. */
    MyIIRFilter lowPassFilter;
    MyIIRFilter highPassFilter;
    MyIIRFilter peakFilter;

private:
    /** The block snapshot of isBandpass. */
    bool blockIsBandpass = false;

    //==============================================================================
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    float currentValue (const char* parameterID) const;
    void passThrough (juce::AudioBuffer<float>&) const;
    void takeBlockSnapshot() noexcept;

    //==============================================================================
    /** Gives an open editor the stored size; on the message thread only. */
    void resizeOpenEditorToStoredSize();

    /** The resize that a restore from another thread posts to the message thread.
        Declared last, so that it is gone before anything it reads. */
    MessageThreadCall editorResize { [this] { resizeOpenEditorToStoredSize(); } };

    //==============================================================================
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tramblevort2AudioProcessor)
};
