#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/** A fresh preset folder in the temporary directory, removed with everything in
    it when the fixture goes. Writes preset files as the plug-in's writer lays
    them out, and any other text for files that are not.
*/
class TempPresetFolder
{
public:
    /** The plug-in ID that presets written here carry unless told otherwise. */
    static constexpr int pluginId = (int) JucePlugin_VSTUniqueID;

    TempPresetFolder()
        // A name of its own: ctest runs test processes side by side, and two of them
        // could both find the same "nonexistent" name before either creates it.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("TramblevortPresets-" + juce::Uuid().toDashedString()))
    {
        folder.createDirectory();
    }

    ~TempPresetFolder()
    {
        folder.deleteRecursively();
    }

    /** A preset document as the writer produces it: CR LF line ends, the XML
        declaration, "PARAM" children and "Extras" last.
    */
    static juce::String presetText (int id = pluginId)
    {
        juce::XmlElement root ("Parameters");

        for (auto* paramId : { "BandpassLink_ID", "Master_Mix_ID", "Mono_ID" })
        {
            auto* param = root.createNewChildElement ("PARAM");
            param->setAttribute ("id", paramId);
            param->setAttribute ("value", 1.0);
        }

        auto* extras = root.createNewChildElement ("Extras");
        extras->setAttribute ("PluginVersion", (int) JucePlugin_VersionCode);
        extras->setAttribute ("PluginID", id);

        return root.toString();
    }

    /** Writes text to a file given by a path relative to the folder (sub-folders
        are created) and returns the file.
    */
    juce::File write (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
        return file;
    }

    /** Writes raw bytes to a file relative to the folder. */
    juce::File writeBytes (const juce::String& relativePath, const void* data, size_t numBytes) const
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data, numBytes);
        return file;
    }

    /** Writes a valid preset carrying the given plug-in ID. */
    juce::File writePreset (const juce::String& relativePath, int id = pluginId) const
    {
        return write (relativePath, presetText (id));
    }

    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TempPresetFolder)
};
