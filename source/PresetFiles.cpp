#include "PresetFiles.h"

#include "PresetFileReader.h"
#include "StateKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    //==============================================================================
    constexpr const char* presetWildcard = "*.qrvx";
    constexpr const char* defaultSettingsFileName = "_Default.qrvxdefault";

    // Folders and files sort by their full paths ignoring case, letters compared as
    // upper case; juce::File's own ordering is case-sensitive on Linux.
    void sortByPathIgnoringCase (juce::Array<juce::File>& files)
    {
        std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
        });
    }

    // The preset files directly inside a folder, sorted. The directory iterator
    // matches a single wildcard ignoring case, so ".QRVX" is found too.
    juce::Array<juce::File> findPresetFiles (const juce::File& folder)
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, presetWildcard);
        sortByPathIgnoringCase (files);
        return files;
    }

    //==============================================================================
    void storeLastPresetName (Tramblevort2AudioProcessor& processor, const juce::String& name)
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        processor.lastPresetName = name;
    }

    juce::String copyLastPresetName (Tramblevort2AudioProcessor& processor)
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        return processor.lastPresetName;
    }

    // A name is used only as a plain file name inside the preset folder.
    bool isPlainPresetName (const juce::String& name)
    {
        return ! name.containsChar ('/') && ! name.startsWithChar ('~');
    }

    void removeFirstChildOfType (juce::ValueTree& tree, const juce::Identifier& type)
    {
        const auto child = tree.getChildWithName (type);

        if (child.isValid())
            tree.removeChild (child, nullptr);
    }
}

//==============================================================================
void PresetFiles::listFolder (MyPresetManager& bar)
{
    const auto& folder = bar.presetFolder;

    if (! folder.exists())
        return;

    auto subFolders = folder.findChildFiles (juce::File::findDirectories, false, "*");
    sortByPathIgnoringCase (subFolders);

    for (const auto& subFolder : subFolders)
    {
        const auto files = findPresetFiles (subFolder);

        if (files.isEmpty())
            continue;

        bar.subMenus.emplace_back();
        auto& entry = bar.subMenus.back();

        for (const auto& file : files)
        {
            if (file.exists() && bar.getIsValidPreset (file))
            {
                bar.presetFiles.push_back (file);
                entry.menu.addItem ((int) bar.presetFiles.size(), file.getFileNameWithoutExtension());
            }
        }

        // An empty sub-menu is still shown under the folder's name.
        bar.presetBox.getRootMenu()->addSubMenu (subFolder.getFileName(), entry.menu, true);
        entry.name = subFolder.getFileName();
    }

    for (const auto& file : findPresetFiles (folder))
        bar.addPreset (file);
}

void PresetFiles::preselectLastPreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor)
{
    const auto storedName = copyLastPresetName (processor);

    if (storedName.isEmpty())
        return;

    const auto key = storedName.removeCharacters ("*");

    // Menu order: each sub-menu's items where the sub-menu stands, then the top level.
    for (juce::PopupMenu::MenuItemIterator it (*bar.presetBox.getRootMenu(), true); it.next();)
    {
        const auto& item = it.getItem();

        if (item.itemID != 0 && item.text == key)
        {
            bar.presetBox.setSelectedId (item.itemID, juce::dontSendNotification);
            // A stored name holding "*" matches no item, so the box shows it unselected.
            bar.presetBox.setText (storedName, juce::dontSendNotification);
            return;
        }
    }
}

void PresetFiles::loadSelectedPreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor)
{
    const auto id = bar.presetBox.getSelectedId();

    if (id < 1 || (size_t) id > bar.presetFiles.size())
        return;

    const auto& file = bar.presetFiles[(size_t) id - 1];

    // Preset files come from outside: never the framework's XML reader on a file.
    if (file.existsAsFile())
        if (const auto document = PresetFileReader::read (file))
            applyPresetDocument (processor.parameters, *document);

    storeLastPresetName (processor, bar.presetBox.getText());
}

void PresetFiles::savePreset (MyPresetManager& bar, Tramblevort2AudioProcessor& processor)
{
    const auto asDefault = bar.saveAsDefault;
    juce::File target;

    if (asDefault)
    {
        target = bar.presetFolder.getChildFile (defaultSettingsFileName);
    }
    else
    {
        const auto name = bar.nameLabel.getText();

        if (! isPlainPresetName (name))
            return;

        target = bar.presetFolder.getChildFile (name + MyPresetManager::presetFileExtension);
    }

    auto state = processor.parameters.copyState();

    removeFirstChildOfType (state, StateKeys::uiStateType);
    removeFirstChildOfType (state, StateKeys::editorType);
    removeFirstChildOfType (state, StateKeys::lastPresetType);

    if (! asDefault)
    {
        for (const auto& excludedId : bar.excludedParameterIds)
        {
            const auto child = state.getChildWithProperty (StateKeys::id, excludedId);

            if (child.isValid())
                state.removeChild (child, nullptr);
        }
    }

    auto extras = state.getOrCreateChildWithName (StateKeys::extrasType, nullptr);
    extras.setProperty (StateKeys::pluginVersion, (int) JucePlugin_VersionCode, nullptr);
    extras.setProperty (StateKeys::pluginId, (int) JucePlugin_VSTUniqueID, nullptr);

    const auto document = state.createXml();

    if (document == nullptr)
        return;

    // A name that is a symbolic link gets the preset in the link's place, never through
    // it: File::create would open the link and make a file wherever it points, while
    // the writer's closing rename replaces the link itself.
    const auto isLink = target.isSymbolicLink();

    if (! isLink && ! target.existsAsFile())
        (void) target.create();

    if (isLink || target.existsAsFile())
        (void) document->writeTo (target, {});

    if (asDefault)
        applyPresetDocument (processor.parameters, *document);
}

void PresetFiles::applyPresetDocument (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
    {
        const auto id = child->getStringAttribute (StateKeys::id);

        if (id.isEmpty())
            continue;

        auto* parameter = parameters.getParameter (id);

        // A child without a value, or with one that is not a number, changes nothing
        // rather than sending the parameter to an end of its range or to NaN.
        if (parameter == nullptr || ! child->hasAttribute (StateKeys::value))
            continue;

        const auto value = child->getDoubleAttribute (StateKeys::value);

        if (std::isnan (value))
            continue;

        // Limited to float's range first so the conversion is defined; the snapping
        // takes a value past either end to that end anyway.
        constexpr auto floatMax = (double) std::numeric_limits<float>::max();
        const auto normalised = parameter->convertTo0to1 ((float) juce::jlimit (-floatMax, floatMax, value));

        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
    }
}
