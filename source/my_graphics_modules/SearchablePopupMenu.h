#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** One listed preset sub-folder: the menu of its presets and the folder's name. */
struct SearchablePopupMenu
{
    /** The sub-folder's preset items. */
    juce::PopupMenu menu;
    /** The sub-folder's name. */
    juce::String name;
};
