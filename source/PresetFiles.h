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
    /** The editor's answer to PresetChanged: loads the selected item's file, if it still
        reads as XML, and stores the box's text as the last preset name. */
    void loadSelectedPreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor);
    /** The editor's answer to PresetSaved: writes the state tree without the children
        that a preset leaves out (and, for a named preset, without the excluded
        parameters) to the named preset or to the default-settings file, which is
        then loaded. */
    void savePreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor);
    /** Sets every parameter named by an "id" of the root's children to its "value". */
    void applyPresetDocument (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root);
}
