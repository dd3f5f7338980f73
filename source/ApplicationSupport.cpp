#include "ApplicationSupport.h"

juce::File ApplicationSupport::getPluginFolder()
{
   #if JUCE_MAC
    return juce::File ("/Library/Application Support/Quennard/Tramblevort 3");
   #else
    // The XDG base-directory rules: a relative $XDG_DATA_HOME is to be ignored. Checked
    // by hand because File::isAbsolutePath also takes "~/..." as absolute.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    const auto dataFolder = dataHome.startsWithChar ('/')
                                ? juce::File (dataHome)
                                : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");

    return dataFolder.getChildFile ("Quennard").getChildFile ("Tramblevort 3");
   #endif
}
