#pragma once

#include "MyPresetManager.h"

/** The types and property names of the state tree: the state chunk holds the whole
    tree, a preset file the parameters' children and the extras. */
namespace StateKeys
{
    // The root, and a parameter's child as the framework's parameter set names it.
    inline constexpr const char* parametersType = "Parameters";
    inline constexpr const char* parameterType  = "PARAM";
    inline constexpr const char* id             = "id";
    inline constexpr const char* value          = "value";

    // Children that a preset leaves out: the editor's size and the last preset's name,
    // which a restored chunk brings into the live tree, and "uiState", which the
    // plug-in never writes but a restored tree may hold.
    inline constexpr const char* editorType     = "editor";
    inline constexpr const char* sizeX          = "size-x";
    inline constexpr const char* sizeY          = "size-y";
    inline constexpr const char* lastPresetType = "lastpreset";
    inline constexpr const char* name           = "name";
    inline constexpr const char* uiStateType    = "uiState";

    // A preset file's last child. The preset bar, reusable without this project's
    // headers, defines the two keys that its validity check reads.
    inline constexpr const char* extrasType     = MyPresetManager::extrasTag;
    inline constexpr const char* pluginVersion  = "PluginVersion";
    inline constexpr const char* pluginId       = MyPresetManager::pluginIdAttribute;
}
