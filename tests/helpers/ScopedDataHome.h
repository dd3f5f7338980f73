#pragma once

#include "TempPresetFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

//==============================================================================
/** Sets an environment variable (or unsets it, for a null value) while it lives,
    and puts the old value back after, also when an assertion ends the test early.
*/
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, const char* value) : name (variableName)
    {
        if (const auto* old = std::getenv (name))
            previous = std::string (old);

        set (value);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            setenv (name, previous->c_str(), 1);
        else
            unsetenv (name);
    }

    void set (const char* value)
    {
        if (value != nullptr)
            setenv (name, value, 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};

//==============================================================================
/** Points XDG_DATA_HOME at a fresh folder while it lives, so that an editor (or a
    loaded plug-in) built meanwhile lists a preset folder of the test's own, empty
    unless the test writes presets into it.

    The test main already keeps the whole process away from the user's data; this
    keeps one test's presets away from the next test's in the same process.
*/
class ScopedDataHome
{
public:
    ScopedDataHome() = default;

    /** The folder the plug-in keeps its shared files in. */
    juce::File pluginFolder() const   { return home.folder.getChildFile ("Quennard/Tramblevort 3"); }

    /** The folder the editor takes its presets from. */
    juce::File presetFolder() const   { return pluginFolder().getChildFile ("Presets"); }

    /** The data folder itself (the value of XDG_DATA_HOME). */
    TempPresetFolder home;

private:
    ScopedEnvironmentVariable variable { "XDG_DATA_HOME", home.folder.getFullPathName().toRawUTF8() };

    JUCE_DECLARE_NON_COPYABLE (ScopedDataHome)
};
