#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
// Stands in for the macOS application-support folder.
namespace ApplicationSupport
{
    /** The folder that holds the plug-in's shared files: on macOS
        "/Library/Application Support/Quennard/Tramblevort 3"; elsewhere the user's
        data folder ($XDG_DATA_HOME when it is an absolute path, else ~/.local/share)
        followed by "Quennard/Tramblevort 3". */
    juce::File getPluginFolder();
}
