#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "MyComboBox.h"
#include "MyVectorButton.h"
#include "SearchablePopupMenu.h"

#include <vector>

//==============================================================================
/**
    The preset bar: previous, next, the preset list, save and a button that opens
    the preset folder, in one row.

    The bar reads and writes no preset itself beyond its validity check: its
    listener loads the chosen preset and writes the saved one. The owner sets the
    folder and the accepted plug-in IDs, fills the list and gives the bar its
    bounds through this class's own setBounds().

    Item ID k of presetBox stands for presetFiles[k - 1], wherever the item sits.
*/
class MyPresetManager : public juce::Component,
                        public juce::Label::Listener,
                        public juce::Button::Listener,
                        public juce::ComboBox::Listener
{
public:
    //==============================================================================
    /** Receives the bar's requests, newest listener first, on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The selection of presetBox changed: load the file of the selected item. */
        virtual void PresetChanged (MyPresetManager*) = 0;

        /** Write a preset now: the default-settings file when saveAsDefault is set,
            otherwise nameLabel's text plus ".qrvx" in presetFolder. The file must
            exist when this returns.
        */
        virtual void PresetSaved (MyPresetManager*) = 0;
    };

    //==============================================================================
    /** Where the children sit for a bar of the given size, in its own coordinates. */
    struct Layout
    {
        juce::Rectangle<int> prev, next, save, folder;
        juce::Rectangle<float> displayArea;
        float labelFontHeight = 0.0f;
    };

    /** The bar's layout for a width and height in whole pixels. */
    static Layout computeLayout (int width, int height) noexcept;

    /** Text shown by presetBox while nothing is selected. */
    static constexpr const char* noSelectionText = "--- Presets ---";
    /** Prompt shown in the name entry when it opens. */
    static constexpr const char* namePromptText = "Enter Preset Name";
    /** Extension of preset files. */
    static constexpr const char* presetFileExtension = ".qrvx";
    /** The preset file's child that the validity check looks for (tag compared ignoring case). */
    static constexpr const char* extrasTag = "Extras";
    /** The attribute of that child holding the plug-in ID. */
    static constexpr const char* pluginIdAttribute = "PluginID";

    //==============================================================================
    /** Builds the icons and the children. */
    MyPresetManager();
    ~MyPresetManager() override;

    //==============================================================================
    /** Sets the bar's bounds and lays out its children.
        Hides Component::setBounds (int, int, int, int) on purpose.
    */
    void setBounds (int x, int y, int width, int height);

    /** Adds a listener unless it is already registered. */
    void addListener (Listener* listener);

    /** Lists one top-level file at the end of the root menu if it is a valid preset. */
    void addPreset (juce::File file);

    /** True if the file parses as XML and its first extrasTag child (tag compared
        ignoring case) carries a pluginIdAttribute that is one of acceptedPluginIds.
    */
    bool getIsValidPreset (juce::File file);

    /** Reads a pluginIdAttribute value: leading blanks, an optional sign, then decimal
        digits up to the first other character; no digits read as 0.
    */
    static int parsePluginId (const juce::String& text) noexcept;

    //==============================================================================
    /** Which file the listener is to write; set right before every PresetSaved. */
    bool saveAsDefault = false;

private:
    juce::ListenerList<Listener> listeners;

public:
    /** The folder that is listed, saved into and opened by the folder button. */
    juce::File presetFolder;
    /** The plug-in IDs a valid preset may carry. */
    std::vector<int> acceptedPluginIds;
    /** The preset list. */
    MyComboBox presetBox;
    /** One entry per listed sub-folder, filled by the owner. */
    std::vector<SearchablePopupMenu> subMenus;
    /** The name entry, shown in place of presetBox while a name is typed. */
    juce::Label nameLabel;
    /** Laid out with the label; kept hidden. */
    juce::DrawableRectangle nameBackdrop;
    /** The listed files; item ID k stands for element k - 1. */
    std::vector<juce::File> presetFiles;
    /** The step buttons, the save button and the folder button. */
    MyVectorButton nextButton, prevButton, saveButton, folderButton;
    /** The area shared by presetBox, nameLabel and nameBackdrop. */
    juce::Rectangle<float> displayArea;
    /** Parameter IDs a normal preset leaves out; read by the writer. */
    juce::StringArray excludedParameterIds;
    /** The four icons, copied into the buttons. */
    juce::Path saveIcon, folderIcon, nextIcon, prevIcon;
    /** Set and cleared by the owner while it binds its controls; not read here. */
    bool excludeFromPresets = false;

    //==============================================================================
    /** @internal */
    void comboBoxChanged (juce::ComboBox*) override;
    /** @internal */
    void labelTextChanged (juce::Label*) override;
    /** @internal */
    void buttonClicked (juce::Button*) override;

private:
    //==============================================================================
    void stepSelection (int step);
    void openNameEntry();
    void showList();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyPresetManager)
};
