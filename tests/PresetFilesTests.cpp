/*
 * Drives the PresetFiles functions against real files in a temporary folder and checks the outcome
 * as menu text, file bytes, parameter values and host notifications. Most tests share a fixture of
 * one folder, one processor and one preset bar: files are written, the folder is listed into the
 * bar, then a selection is loaded or the current state is saved. Listing has to come before
 * loading, because an item id k only has meaning as index k - 1 of the bar's presetFiles. Saving
 * needs no listing and takes its name and kind from the bar's label and saveAsDefault flag. The
 * last test checks the plugin folder's path under different values of XDG_DATA_HOME.
 */
#include "ApplicationSupport.h"
#include "MessagePump.h"
#include "ParameterIDs.h"
#include "PluginProcessor.h"
#include "PresetFiles.h"
#include "ScopedDataHome.h"
#include "TempPresetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
    //==============================================================================
    // The menu as text: "Folder[item#id, ...]" for a sub-menu, "item#id" for an item.
    std::string describe (const juce::PopupMenu& menu)
    {
        std::string text;

        // The iterator doesn't descend by itself (false), so the recursion below decides how
        // nesting is written. A sub-menu Bass holding Sub with id 1, followed by Wide with id 5,
        // gives "Bass[Sub#1], Wide#5".
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            const auto& item = it.getItem();

            if (! text.empty())
                text += ", ";

            text += item.text.toStdString();

            // A sub-menu shows no id, and one without items still appears, as "Name[]", so a test
            // can tell an empty sub-menu from an absent one.
            if (item.subMenu != nullptr)
                text += "[" + describe (*item.subMenu) + "]";
            else
                text += "#" + std::to_string (item.itemID);
        }

        return text;
    }

    // Reads the bar's own subMenus list and not the combo box's root menu, so tests can check that
    // the two agree. Top-level presets don't appear here.
    std::string subMenuNames (const MyPresetManager& bar)
    {
        std::string text;

        for (const auto& entry : bar.subMenus)
            text += (text.empty() ? "" : ", ") + entry.name.toStdString() + "[" + describe (entry.menu) + "]";

        return text;
    }

    // Every item id k names presetFiles[k - 1], by the file's name.
    void expectIdsNameTheirFiles (MyPresetManager& bar)
    {
        // The counts must match before the loop indexes presetFiles by item position. The combo
        // box counts items inside sub-menus too, so i runs through the whole menu in display
        // order. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ ((size_t) bar.presetBox.getNumItems(), bar.presetFiles.size());

        for (int i = 0; i < bar.presetBox.getNumItems(); ++i)
        {
            const auto id = bar.presetBox.getItemId (i);
            // Ids have to run 1, 2, 3 without gaps across all sub-menus. Zero is not usable as an
            // id, since the combo box uses it for "nothing selected".
            ASSERT_EQ (id, i + 1);
            EXPECT_EQ (bar.presetBox.getItemText (i), bar.presetFiles[(size_t) i].getFileNameWithoutExtension());
        }
    }

    // Builds a file by hand, so that tests can feed the reader values and elements of their
    // choosing, such as out-of-range numbers or nested groups. The children go in unescaped. The
    // plugin ID is written as a signed decimal, the same int that prepare() puts in the bar's
    // accepted list.
    juce::String presetWith (const juce::String& children)
    {
        return "<Parameters>" + children + "<Extras PluginVersion=\"196620\" PluginID=\""
             + juce::String ((int) JucePlugin_VSTUniqueID) + "\"/></Parameters>";
    }

    // The result of the read is ignored, so a file that can't be read comes back as an empty
    // string. Line endings are kept, which lets the tests compare "\r\n" exactly.
    std::string fileBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    // The writer's text for these (id, value) pairs, in the order given.
    std::string expectedFileText (const std::vector<std::pair<const char*, const char*>>& params)
    {
        // Indentation, blank line and "\r\n" endings are all part of the comparison. Values are
        // passed as text, so "1.0" and "1" count as different.
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n";

        for (const auto& [id, value] : params)
            text += std::string ("  <PARAM id=\"") + id + "\" value=\"" + value + "\"/>\r\n";

        return text + "  <Extras PluginVersion=\"196620\" PluginID=\""
             + std::to_string ((int) JucePlugin_VSTUniqueID) + "\"/>\r\n</Parameters>\r\n";
    }

    // Parameters store a normalised value from 0 to 1; this converts it back to the parameter's
    // own units, so a mix stored as 0.5 reads as 50. The id must name an existing parameter, as
    // the pointer is used directly.
    float valueOf (Tramblevort2AudioProcessor& processor, const char* id)
    {
        auto* parameter = processor.parameters.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    // Takes the value in the parameter's own units and normalises it first: a mix of 50 is sent as
    // 0.5. The host and other listeners are told, so a HostRecorder that must hear only a load or
    // save has to be created after this call.
    void setValue (Tramblevort2AudioProcessor& processor, const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // The returned string is made while the lock is still held, since the lock is released only
    // after the return value exists.
    juce::String lastPresetName (Tramblevort2AudioProcessor& processor)
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        return processor.lastPresetName;
    }

    //==============================================================================
    // What a host hears of parameter changes.
    struct HostRecorder : public juce::AudioProcessorListener
    {
        // Recording starts here, so where a test creates the recorder decides which changes count.
        // The processor must outlive the recorder, whose destructor unregisters from it.
        explicit HostRecorder (juce::AudioProcessor& p)  : processor (p)   { processor.addListener (this); }
        ~HostRecorder() override                                            { processor.removeListener (this); }

        // A set keeps each parameter index once, so this shows which parameters were announced but
        // not how often or with what value.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override  { changed.insert (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override        {}
        // Begin and end share one counter, so a complete gesture counts as two; the tests only ask
        // for zero.
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override     { ++gestures; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override       { ++gestures; }

        juce::AudioProcessor& processor;
        std::set<int> changed;
        int gestures = 0;
    };

    // Counts change notifications only, to show that an operation stayed silent; saves are
    // ignored.
    struct CountingListener : public MyPresetManager::Listener
    {
        void PresetChanged (MyPresetManager*) override  { ++changes; }
        void PresetSaved (MyPresetManager*) override    {}

        int changes = 0;
    };

    //==============================================================================
    // A processor and a preset bar set up as the editor sets them up, on a fresh folder.
    class PresetFolder : public ::testing::Test
    {
    protected:
        PresetFolder()
        {
            prepare (bar, presets.folder);
        }

        // Static and given its bar and folder, so tests that need a fresh bar for each case, or a
        // second one, get the same setup as the fixture's own.
        static void prepare (MyPresetManager& b, const juce::File& folder)
        {
            b.acceptedPluginIds.push_back ((int) JucePlugin_VSTUniqueID);
            // The exclusion acts on saving named presets only. The default-settings file still
            // holds this parameter, and loading a preset that contains it still applies it.
            b.excludedParameterIds.add (ParameterIDs::enable);
            b.presetFolder = folder;
        }

        void list()
        {
            PresetFiles::listFolder (bar);
        }

        // Lists the folder, selects the item quietly and loads it, as a choice in the bar does.
        void choose (int id)
        {
            // Works on the listing already in the bar, so list() has to run first. The quiet
            // selection keeps the bar's listeners out, which leaves the call below as the only
            // load.
            bar.presetBox.setSelectedId (id, juce::dontSendNotification);
            PresetFiles::loadSelectedPreset (bar, processor);
        }

        void saveNamed (const juce::String& name)
        {
            // Cleared on each call because saveDefault() leaves the flag set. The label is changed
            // without notification, so no listener saves a second time.
            bar.saveAsDefault = false;
            bar.nameLabel.setText (name, juce::dontSendNotification);
            PresetFiles::savePreset (bar, processor);
        }

        void saveDefault()
        {
            // The label plays no part in this kind of save: the tests find the result under the
            // fixed name "_Default.qrvxdefault".
            bar.saveAsDefault = true;
            PresetFiles::savePreset (bar, processor);
        }

        // Members are destroyed in reverse order, so the bar goes first, then the processor, and
        // the folder last.
        TempPresetFolder presets;
        Tramblevort2AudioProcessor processor;
        MyPresetManager bar;
    };
}

//==============================================================================
TEST_F (PresetFolder, SubFoldersComeFirstThenTopLevelPresetsWithIdsInThatOrder)
{
    // Written out of order on purpose, so that the expected menu can only come from sorting.
    presets.writePreset ("drums/Kick.qrvx");
    presets.writePreset ("drums/Hat.qrvx");
    presets.writePreset ("Bass/Sub.qrvx");
    presets.writePreset ("Wide.qrvx");
    presets.writePreset ("Init.qrvx");

    list();

    // "Bass" precedes "drums" because case is ignored. Ids are handed out in display order: the
    // sub-folders use up 1 to 3 before the top-level presets get 4 and 5.
    EXPECT_EQ (describe (*bar.presetBox.getRootMenu()), "Bass[Sub#1], drums[Hat#2, Kick#3], Init#4, Wide#5");
    EXPECT_EQ (subMenuNames (bar), "Bass[Sub#1], drums[Hat#2, Kick#3]");
    expectIdsNameTheirFiles (bar);
    // Two folder levels are checked by full path here, since the helper above compares names only.
    // Id 2 is index 1.
    EXPECT_EQ (bar.presetFiles[1], presets.folder.getChildFile ("drums/Hat.qrvx"));
}

TEST_F (PresetFolder, NamesSortIgnoringCaseWithTheExtensionAndTheCaseOfTheWildcardIgnored)
{
    for (auto* name : { "b.qrvx", "A.qrvx", "_c.qrvx", "Preset 9.qrvx", "Preset 10.qrvx",
                        "Pad.qrvx", "Pad 2.qrvx", "Loud.QRVX", "Soft.QrVx", ".hidden.qrvx" })
        presets.writePreset (name);

    // Never listed: the default-settings file, other extensions, a folder named like a preset.
    presets.writePreset ("_Default.qrvxdefault");
    // Near misses for the wildcard: one extension is shorter than the preset extension, the other
    // only contains it.
    presets.writePreset ("Other.qrv");
    presets.writePreset ("Other.qrvx.bak");

    list();

    // Names are compared character by character with their extension. "Pad 2.qrvx" comes before
    // "Pad.qrvx" because a space sorts before a dot, and "Preset 10" before "Preset 9" because 1
    // sorts before 9. The underscore follows all letters, which holds when letters are compared in
    // upper case.
    EXPECT_EQ (describe (*bar.presetBox.getRootMenu()),
               ".hidden#1, A#2, b#3, Loud#4, Pad 2#5, Pad#6, Preset 10#7, Preset 9#8, Soft#9, _c#10");
    expectIdsNameTheirFiles (bar);
}

TEST_F (PresetFolder, SubMenusFollowTheFolderContents)
{
    presets.write ("Notes/readme.txt", "no presets here");           // no match: no sub-menu
    presets.writePreset ("Foreign/Other.qrvx", 0x12345678);           // all invalid: an empty sub-menu
    presets.write ("Foreign/Broken.qrvx", "not xml");
    presets.writePreset ("Deep/Inner/Lost.qrvx");                      // only deeper: no sub-menu
    presets.writePreset ("keys/Inner/Lost.qrvx");                      // deeper presets ignored
    presets.writePreset ("keys/Organ.qrvx");
    presets.folder.getChildFile ("Empty").createDirectory();
    presets.folder.getChildFile ("Dir.qrvx").createDirectory();        // a folder is no preset
    presets.writePreset ("Top.qrvx");

    list();

    // "Foreign" has matching file names but no valid preset, so it keeps a place in the menu
    // without using an id, and Organ gets 1. "Deep", "Empty", "Notes" and "Dir.qrvx" have no
    // matching file directly inside them and leave no trace.
    EXPECT_EQ (describe (*bar.presetBox.getRootMenu()), "Foreign[], keys[Organ#1], Top#2");
    EXPECT_EQ (subMenuNames (bar), "Foreign[], keys[Organ#1]");
    expectIdsNameTheirFiles (bar);
}

TEST_F (PresetFolder, AMissingFolderListsNothing)
{
    // A folder that doesn't exist is an ordinary situation, as the first save is what creates it,
    // so listing has to end quietly with everything empty.
    bar.presetFolder = presets.folder.getChildFile ("Missing");

    list();

    EXPECT_EQ (bar.presetBox.getNumItems(), 0);
    EXPECT_TRUE (bar.subMenus.empty());
    EXPECT_TRUE (bar.presetFiles.empty());
}

//==============================================================================
TEST_F (PresetFolder, PreselectionFindsTheFirstItemInMenuOrderWithoutNotifying)
{
    // A selectedId of 0 means nothing is selected, though the box may still show text. "Warm"
    // exists twice, as ids 1 and 3, and the first in menu order wins. Asterisks are left out of
    // the match, so "*W*arm" finds Warm but is displayed as stored, while "warm" finds nothing
    // because case counts.
    struct Case { const char* stored; int selectedId; const char* shown; };

    // Ids: Pads/Warm 1, Cold 2, Warm 3.
    const Case cases[] = {
        { "Warm",    1, "Warm" },
        { "Cold",    2, "Cold" },
        { "Warm*",   0, "Warm*" },      // found by its key, then shown unselected
        { "*W*arm",  0, "*W*arm" },
        { "warm",    0, "" },
        { "Pads",    0, "" },           // a sub-menu is not an item
        { "",        0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);

        // Each case gets its own folder and bar, so no selection or text carries over from the one
        // before. The processor is shared, and only its stored name changes.
        TempPresetFolder folder;
        folder.writePreset ("Pads/Warm.qrvx");
        folder.writePreset ("Warm.qrvx");
        folder.writePreset ("Cold.qrvx");

        MyPresetManager b;
        prepare (b, folder.folder);
        PresetFiles::listFolder (b);

        CountingListener listener;
        b.addListener (&listener);
        processor.lastPresetName = c.stored;

        PresetFiles::preselectLastPreset (b, processor);
        // A combo box can deliver its change notification later through the message queue. Running
        // the queue first makes the zero count below cover late notifications as well as immediate
        // ones.
        ASSERT_TRUE (dispatchPendingMessages());

        EXPECT_EQ (b.presetBox.getSelectedId(), c.selectedId);
        EXPECT_EQ (b.presetBox.getText(), juce::String (c.shown));
        EXPECT_EQ (listener.changes, 0);
    }
}

//==============================================================================
TEST_F (PresetFolder, LoadingSnapsEachNamedParameterAndSkipsWhatNamesNone)
{
    // Values are clamped to the parameter's range and then moved to its nearest step: a mix of 150
    // becomes 100, 33.5 becomes 34, and 0.7 turns a switch on. When an id appears twice the later
    // element wins, so 10 followed by 20 leaves 20. The element's tag name doesn't matter, only
    // its id and its place directly under the root.
    struct Case { const char* children; const char* id; float expected; };

    // Each case starts from mix 50, mono off, pan law 0.
    const Case cases[] = {
        { "<PARAM id=\"Mono_ID\" value=\"1\"/>",                              ParameterIDs::mono, 1.0f },
        { "<PARAM id=\"Mono_ID\" value=\"0.7\"/>",                            ParameterIDs::mono, 1.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"150\"/>",                      ParameterIDs::mix, 100.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"-20\"/>",                      ParameterIDs::mix, 0.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"33.5\"/>",                     ParameterIDs::mix, 34.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"1e300\"/>",                    ParameterIDs::mix, 100.0f },
        { "<PARAM id=\"OutputGain_ID\" value=\"1.5\"/>",                      ParameterIDs::panLaw, 2.0f },
        { "<Anything id=\"Mono_ID\" value=\"1\"/>",                           ParameterIDs::mono, 1.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"10\"/>"
          "<PARAM id=\"Master_Mix_ID\" value=\"20\"/>",                       ParameterIDs::mix, 20.0f },
        // Skipped: no such parameter, IDs compared with case, nested elements, no value, no number.
        { "<PARAM id=\"Nope_ID\" value=\"1\"/><PARAM id=\"mono_id\" value=\"1\"/>", ParameterIDs::mono, 0.0f },
        { "<Group><PARAM id=\"Mono_ID\" value=\"1\"/></Group>",               ParameterIDs::mono, 0.0f },
        { "<PARAM id=\"Master_Mix_ID\"/>",                                    ParameterIDs::mix, 50.0f },
        { "<PARAM id=\"Master_Mix_ID\" value=\"nan\"/>",                      ParameterIDs::mix, 50.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.children);

        TempPresetFolder folder;
        folder.write ("P.qrvx", presetWith (c.children));

        Tramblevort2AudioProcessor p;
        // A new processor has its mix at 100. Starting from 50 keeps the clamped result of 100
        // apart from a value that was never loaded, and gives the skipped cases a value to stay
        // at.
        setValue (p, ParameterIDs::mix, 50.0f);

        MyPresetManager b;
        prepare (b, folder.folder);
        PresetFiles::listFolder (b);
        // The case's file must have been accepted as a preset, otherwise id 1 would select nothing
        // and the skipped cases would pass without a load.
        ASSERT_EQ (b.presetFiles.size(), 1u);

        b.presetBox.setSelectedId (1, juce::dontSendNotification);
        PresetFiles::loadSelectedPreset (b, p);

        EXPECT_EQ (valueOf (p, c.id), c.expected);
    }
}

TEST_F (PresetFolder, LoadingTellsProcessorAndHostAtOnceWithoutAGestureAndStoresTheName)
{
    // Sorts after "Mono", so that Mono has id 1.
    presets.writePreset ("Other.qrvx");
    presets.write ("Mono.qrvx", presetWith ("<PARAM id=\"Mono_ID\" value=\"1\"/>"
                                            "<PARAM id=\"Plugin_Enable_Btn_ID\" value=\"0\"/>"
                                            "<PARAM id=\"Master_Mix_ID\" value=\"40\"/>"));
    list();
    // Created after listing and just before the load, so everything it records comes from the
    // load.
    HostRecorder host (processor);

    choose (1);

    // No messages are dispatched between the load and these checks, so the processor's own values
    // must already be updated when the load returns. The mix is held here as a fraction, 40
    // becoming 0.4.
    EXPECT_TRUE (processor.isMono.load());
    EXPECT_FALSE (processor.isEnabled.load());
    EXPECT_FLOAT_EQ (processor.mixAmount.load(), 0.4f);
    // Comparing the whole set also shows that no parameter missing from the preset was announced.
    EXPECT_EQ (host.changed, (std::set<int> { processor.parameters.getParameter (ParameterIDs::mono)->getParameterIndex(),
                                              processor.parameters.getParameter (ParameterIDs::enable)->getParameterIndex(),
                                              processor.parameters.getParameter (ParameterIDs::mix)->getParameterIndex() }));
    EXPECT_EQ (host.gestures, 0);
    EXPECT_EQ (lastPresetName (processor), "Mono");
}

TEST_F (PresetFolder, AFileGoneOrRefusedAfterListingChangesNothingButStillStoresTheName)
{
    const auto gone = presets.write ("Gone.qrvx", presetWith ("<PARAM id=\"Mono_ID\" value=\"1\"/>"));
    // A document type declaration: the framework's reader would take it, the preset reader refuses it.
    const auto doctype = presets.write ("Doctype.qrvx", presetWith ("<PARAM id=\"Mono_ID\" value=\"1\"/>"));
    list();
    ASSERT_EQ (describe (*bar.presetBox.getRootMenu()), "Doctype#1, Gone#2");

    // Both files were valid when listed, so the bar still has an entry for each. The load has to
    // cope with what is on disk now, not with what the listing saw.
    gone.deleteFile();
    doctype.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE Parameters>\n"
                             + presetWith ("<PARAM id=\"Mono_ID\" value=\"1\"/>"));

    // The stored name differs between the two passes, so the second check can't be met by the name
    // left from the first.
    for (int id : { 2, 1 })
    {
        HostRecorder host (processor);
        choose (id);

        EXPECT_EQ (valueOf (processor, ParameterIDs::mono), 0.0f);
        EXPECT_TRUE (host.changed.empty());
        EXPECT_EQ (lastPresetName (processor), id == 2 ? "Gone" : "Doctype");
    }
}

TEST_F (PresetFolder, ASelectionNamingNoListedFileIsIgnored)
{
    presets.write ("Mono.qrvx", presetWith ("<PARAM id=\"Mono_ID\" value=\"1\"/>"));
    list();
    // The combo box reports 0 for a selected id that has no item, so the item is needed for id 2
    // to reach the load at all. With one listed file, id 2 would mean index 1, just past the end,
    // and id 0 would mean index -1.
    bar.presetBox.addItem ("Stray", 2);     // an id beyond the listed files
    processor.lastPresetName = "Before";

    for (int id : { 0, 2 })
    {
        choose (id);

        EXPECT_EQ (valueOf (processor, ParameterIDs::mono), 0.0f);
        EXPECT_EQ (lastPresetName (processor), "Before");
    }
}

//==============================================================================
TEST_F (PresetFolder, ANamedPresetOfANewInstanceHasTheseBytes)
{
    saveNamed ("Warm");

    // The entries are ordered by id, with "BandpassLink_ID" before "Bandpass_ID" because "L" sorts
    // before "_". Values are in the parameter's own units, and whole numbers keep their ".0".
    // "Plugin_Enable_Btn_ID" is absent because prepare() excludes it.
    EXPECT_EQ (fileBytes (presets.folder.getChildFile ("Warm.qrvx")),
               expectedFileText ({ { "BandpassLink_ID", "1.0" },
                                   { "Bandpass_ID", "0.0" },
                                   { "InputConfigurationRadio_ID", "1.0" },
                                   { "Master_Mix_ID", "100.0" },
                                   { "Mono_ID", "0.0" },
                                   { "OutputConfiguration_ID", "1.0" },
                                   { "OutputGain_ID", "0.0" },
                                   { "Polarity_L_Btn_ID", "0.0" },
                                   { "Polarity_R_Btn_ID", "0.0" },
                                   { "Swap_Btn_ID", "0.0" } }));
}

TEST_F (PresetFolder, ResavingReplacesTheWholeFile)
{
    saveNamed ("Warm");
    // The changes between the saves make the second text differ from the first. It is also one
    // character shorter, 37.0 in place of 100.0, so bytes left over from the old file would show.
    setValue (processor, ParameterIDs::mono, 1.0f);
    setValue (processor, ParameterIDs::polarityL, 1.0f);
    setValue (processor, ParameterIDs::mix, 37.0f);
    setValue (processor, ParameterIDs::panLaw, 2.0f);
    saveNamed ("Warm");

    EXPECT_EQ (fileBytes (presets.folder.getChildFile ("Warm.qrvx")),
               expectedFileText ({ { "BandpassLink_ID", "1.0" },
                                   { "Bandpass_ID", "0.0" },
                                   { "InputConfigurationRadio_ID", "1.0" },
                                   { "Master_Mix_ID", "37.0" },
                                   { "Mono_ID", "1.0" },
                                   { "OutputConfiguration_ID", "1.0" },
                                   { "OutputGain_ID", "2.0" },
                                   { "Polarity_L_Btn_ID", "1.0" },
                                   { "Polarity_R_Btn_ID", "0.0" },
                                   { "Swap_Btn_ID", "0.0" } }));
    // Counts everything in the folder, so a temporary file left behind by the save would fail here
    // too.
    EXPECT_EQ (presets.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetFolder, TheDefaultSettingsFileHoldsEveryParameterAndNotifiesEachUnchanged)
{
    // Moved away from its initial 1, so that the file shows the live value being written for a
    // parameter that named presets leave out.
    setValue (processor, ParameterIDs::enable, 0.0f);
    setValue (processor, ParameterIDs::mix, 64.0f);
    // Keyed by parameter name, which works as long as no two parameters share one.
    std::map<juce::String, float> before;

    for (auto* parameter : processor.getParameters())
        before[parameter->getName (100)] = parameter->getValue();

    HostRecorder host (processor);
    saveDefault();

    EXPECT_EQ (fileBytes (presets.folder.getChildFile ("_Default.qrvxdefault")),
               expectedFileText ({ { "BandpassLink_ID", "1.0" },
                                   { "Bandpass_ID", "0.0" },
                                   { "InputConfigurationRadio_ID", "1.0" },
                                   { "Master_Mix_ID", "64.0" },
                                   { "Mono_ID", "0.0" },
                                   { "OutputConfiguration_ID", "1.0" },
                                   { "OutputGain_ID", "0.0" },
                                   { "Plugin_Enable_Btn_ID", "0.0" },
                                   { "Polarity_L_Btn_ID", "0.0" },
                                   { "Polarity_R_Btn_ID", "0.0" },
                                   { "Swap_Btn_ID", "0.0" } }));

    // All eleven parameters are announced to the host although none changes its value, as the loop
    // below confirms.
    EXPECT_EQ (host.changed.size(), 11u);
    EXPECT_EQ (host.gestures, 0);

    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (parameter->getValue(), before[parameter->getName (100)]) << parameter->getName (100);

    // The file just written has a different extension from presets, so it must not turn up as a
    // choice.
    list();
    EXPECT_EQ (bar.presetBox.getNumItems(), 0);
}

TEST_F (PresetFolder, TheFirstSaveCreatesTheMissingFolderWithItsParents)
{
    // Three levels are missing here. The named save has to create them all, and the default save
    // then finds the folder in place.
    bar.presetFolder = presets.folder.getChildFile ("Quennard/Tramblevort 3/Presets");

    saveNamed ("Warm");
    saveDefault();

    EXPECT_TRUE (bar.presetFolder.getChildFile ("Warm.qrvx").existsAsFile());
    EXPECT_TRUE (bar.presetFolder.getChildFile ("_Default.qrvxdefault").existsAsFile());
}

TEST_F (PresetFolder, ANameThatIsNoPlainFileNameOrATargetThatIsAFolderWritesNothing)
{
    presets.folder.getChildFile ("Taken.qrvx").createDirectory();

    // A slash would lead into another folder, and a leading "/" or "~" makes the framework treat
    // the name as an absolute path, away from the preset folder. "Taken" is a plain name, but a
    // folder already occupies its target.
    for (auto* name : { "sub/Warm", "/Warm", "~Warm", "~", "~/Warm", "Taken" })
    {
        SCOPED_TRACE (name);
        saveNamed (name);
    }

    // The search is recursive, so the single hit is the "Taken.qrvx" folder itself, with nothing
    // written inside it.
    EXPECT_EQ (presets.folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 1);
    EXPECT_TRUE (presets.folder.getChildFile ("Taken.qrvx").isDirectory());

    // "~" only counts at the start.
    saveNamed ("Wa~rm");
    EXPECT_TRUE (presets.folder.getChildFile ("Wa~rm.qrvx").existsAsFile());
}

TEST_F (PresetFolder, ANameThatIsASymbolicLinkGetsThePresetInItsPlaceAndWhatItPointsAtIsUntouched)
{
    // What the links point at lies outside the preset folder.
    TempPresetFolder elsewhere;
    const auto existing = elsewhere.folder.getChildFile ("notes.txt");
    const auto missing = elsewhere.folder.getChildFile ("never.qrvx");
    const auto emptyFolder = elsewhere.folder.getChildFile ("a folder");
    ASSERT_TRUE (existing.replaceWithText ("the user's own notes"));
    ASSERT_TRUE (emptyFolder.createDirectory());

    // These ordinary saves give the reference bytes. No parameter value changes afterwards, so
    // each later save must produce the same content.
    saveNamed ("Plain");
    saveDefault();
    const auto presetBytes = fileBytes (presets.folder.getChildFile ("Plain.qrvx"));
    const auto defaultBytes = fileBytes (presets.folder.getChildFile ("_Default.qrvxdefault"));
    // An unreadable file also reads as empty, so without this check two failed saves could compare
    // as equal.
    ASSERT_FALSE (presetBytes.empty());

    struct Case { const char* what; juce::File pointsAt; };
    const Case cases[] = { { "dangling link", missing },
                           { "link to an existing file", existing },
                           { "link to a folder", emptyFolder } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto preset = presets.folder.getChildFile ("Warm.qrvx");
        const auto defaults = presets.folder.getChildFile ("_Default.qrvxdefault");

        // The name has to be free before a link can take its place: from the second pass on, both
        // names hold the real files that the previous pass saved.
        for (const auto& name : { preset, defaults })
        {
            name.deleteFile();
            // The object is the link's target and the argument is the path of the link to create.
            ASSERT_TRUE (c.pointsAt.createSymbolicLink (name, true));
        }

        saveNamed ("Warm");
        saveDefault();

        for (const auto& [name, bytes] : { std::pair { preset, presetBytes }, std::pair { defaults, defaultBytes } })
        {
            // The link itself must have been replaced by a regular file. Reading the bytes alone
            // wouldn't show this, as reading follows links.
            EXPECT_FALSE (name.isSymbolicLink()) << name.getFileName();
            EXPECT_EQ (fileBytes (name), bytes) << name.getFileName();
        }

        // Saving through the link would have created the missing file, overwritten the notes or
        // put something in the empty folder. The final count of two is the notes file and that
        // folder.
        EXPECT_FALSE (missing.exists());
        EXPECT_EQ (existing.loadFileAsString(), "the user's own notes");
        EXPECT_EQ (emptyFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        EXPECT_EQ (elsewhere.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
    }
}

TEST_F (PresetFolder, APresetAfterARestoredStateLeavesOutTheEditorChildrenAndKeepsTheLiveTree)
{
    processor.lastPresetName = "Before";
    juce::MemoryBlock chunk;
    // Saving and restoring the state puts the "editor" and "lastpreset" children into the live
    // tree; the other two children are added by hand below.
    processor.getStateInformation (chunk);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    processor.parameters.state.appendChild (juce::ValueTree ("uiState"), nullptr);
    processor.parameters.state.appendChild (juce::ValueTree ("Custom").setProperty ("a", 1, nullptr), nullptr);
    // Confirms that the children are there to be left out, since the checks on the file's text
    // would otherwise prove nothing.
    ASSERT_TRUE (processor.parameters.state.getChildWithName ("editor").isValid());
    ASSERT_TRUE (processor.parameters.state.getChildWithName ("lastpreset").isValid());

    saveNamed ("Warm");

    const auto text = juce::String (fileBytes (presets.folder.getChildFile ("Warm.qrvx")));
    EXPECT_FALSE (text.contains ("editor"));
    EXPECT_FALSE (text.contains ("lastpreset"));
    EXPECT_FALSE (text.contains ("uiState"));
    // Any other child is written as it is, before "Extras".
    EXPECT_TRUE (text.contains ("  <PARAM id=\"Swap_Btn_ID\" value=\"0.0\"/>\r\n  <Custom a=\"1\"/>\r\n  <Extras "));

    // The children are dropped, and "Extras" added, only in what is written. The live tree has to
    // keep its own children and must not gain the preset's.
    for (auto* type : { "uiState", "editor", "lastpreset" })
        EXPECT_TRUE (processor.parameters.state.getChildWithName (type).isValid()) << type;

    EXPECT_FALSE (processor.parameters.state.getChildWithName ("Extras").isValid());
    EXPECT_EQ (lastPresetName (processor), "Before");
}

//==============================================================================
TEST_F (PresetFolder, ASavedPresetListsAndLoadsBackIntoAnotherInstance)
{
    // Saved through the bar's own name entry, as the editor's listener does.
    struct Writer : public MyPresetManager::Listener
    {
        explicit Writer (Tramblevort2AudioProcessor& p)  : processor (p) {}
        void PresetChanged (MyPresetManager*) override {}
        void PresetSaved (MyPresetManager* b) override  { PresetFiles::savePreset (*b, processor); }
        Tramblevort2AudioProcessor& processor;
    } writer (processor);

    // Takes id 1, so the saved "Round" is expected at id 2 and can't be mistaken for a default
    // first item.
    presets.writePreset ("Aaa.qrvx");
    list();
    bar.addListener (&writer);

    setValue (processor, ParameterIDs::mono, 1.0f);
    setValue (processor, ParameterIDs::swap, 1.0f);
    setValue (processor, ParameterIDs::mix, 12.0f);
    setValue (processor, ParameterIDs::outputChoice, 2.0f);
    setValue (processor, ParameterIDs::enable, 0.0f);
    // The synchronous notification runs the whole chain before returning: the bar reacts to its
    // label, calls PresetSaved on the writer, and the writer saves the file. The new preset must
    // then be listed and selected without another call to list().
    bar.nameLabel.setText ("Round", juce::sendNotificationSync);

    EXPECT_EQ (bar.presetBox.getSelectedId(), 2);
    EXPECT_EQ (bar.presetBox.getText(), "Round");

    // A second processor with its initial values and a bar of its own, so whatever matches below
    // must have travelled through the file.
    Tramblevort2AudioProcessor other;
    MyPresetManager otherBar;
    prepare (otherBar, presets.folder);
    PresetFiles::listFolder (otherBar);
    ASSERT_EQ (describe (*otherBar.presetBox.getRootMenu()), "Aaa#1, Round#2");

    otherBar.presetBox.setSelectedId (2, juce::dontSendNotification);
    PresetFiles::loadSelectedPreset (otherBar, other);

    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        // The source was switched off, but named presets don't carry this parameter, so the other
        // instance keeps its initial 1.
        const auto expected = id == ParameterIDs::enable ? 1.0f : parameter->getValue();
        EXPECT_EQ (other.parameters.getParameter (id)->getValue(), expected) << id;
    }

    EXPECT_EQ (lastPresetName (other), "Round");
}

//==============================================================================
TEST (ApplicationSupport, ThePluginFolderLiesInTheUsersDataFolder)
{
    ScopedEnvironmentVariable dataHome ("XDG_DATA_HOME", nullptr);
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    struct Case { const char* dataHome; juce::File expected; };

    // Only an absolute path is accepted. A relative one, an empty one and an unset variable all
    // fall back to ".local/share" in the home folder, and so does "~/data", as the tilde is not
    // expanded. A trailing slash makes no difference to the result.
    const Case cases[] = {
        { "/tmp/data",   juce::File ("/tmp/data/Quennard/Tramblevort 3") },
        { "/tmp/data/",  juce::File ("/tmp/data/Quennard/Tramblevort 3") },
        { "relative",    home.getChildFile (".local/share/Quennard/Tramblevort 3") },
        { "~/data",      home.getChildFile (".local/share/Quennard/Tramblevort 3") },
        { "",            home.getChildFile (".local/share/Quennard/Tramblevort 3") },
        { nullptr,       home.getChildFile (".local/share/Quennard/Tramblevort 3") },
    };

    for (const auto& c : cases)
    {
        // The trace message needs a real string, so the null that stands for an unset variable is
        // replaced by a label.
        SCOPED_TRACE (c.dataHome != nullptr ? c.dataHome : "(unset)");

        dataHome.set (c.dataHome);
        EXPECT_EQ (ApplicationSupport::getPluginFolder().getFullPathName(), c.expected.getFullPathName());
    }
}
