#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "MyPresetManager.h"
#include "PluginProcessor.h"

//==============================================================================
// The editor's preset folder listing, loading and writing.
namespace PresetFiles
{
    /** Lists bar.presetFolder into the bar (sub-folders' menus, then top-level presets). */
    void listFolder (MyPresetManager& bar);
    /** Selects, without notification, the item named by the processor's last preset name. */
    void preselectLastPreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor);
    /** PresetChanged steps 2-4: loads the selected file and stores the last preset name. */
    void loadSelectedPreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor);
    /** PresetSaved steps 2-10: writes the named preset or the default-settings file. */
    void savePreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor);
    /** Sets every parameter named by an "id" of the root's children to its "value". */
    void applyPresetDocument (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root);
}
