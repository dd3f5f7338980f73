#include "PresetFiles.h"

void PresetFiles::listFolder (MyPresetManager&) {}
void PresetFiles::preselectLastPreset (MyPresetManager&, Tramblevort2AudioProcessor&) {}
void PresetFiles::loadSelectedPreset (MyPresetManager&, Tramblevort2AudioProcessor&) {}
void PresetFiles::savePreset (MyPresetManager&, Tramblevort2AudioProcessor&) {}
void PresetFiles::applyPresetDocument (juce::AudioProcessorValueTreeState&, const juce::XmlElement&) {}
