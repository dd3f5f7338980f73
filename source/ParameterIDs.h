/*
 * Holds the text IDs by which the editor ties its controls to parameters; changing a string breaks
 * the match with states and presets saved under the old one.
 */
#pragma once

/** The parameter IDs: the keys of the host parameters, the state chunk and preset files. */
namespace ParameterIDs
{
    inline constexpr const char* enable        = "Plugin_Enable_Btn_ID";
    inline constexpr const char* mix           = "Master_Mix_ID";
    inline constexpr const char* mono          = "Mono_ID";
    inline constexpr const char* polarityL     = "Polarity_L_Btn_ID";
    inline constexpr const char* polarityR     = "Polarity_R_Btn_ID";
    inline constexpr const char* swap          = "Swap_Btn_ID";
    inline constexpr const char* bandpass      = "Bandpass_ID";
    inline constexpr const char* bandpassLink  = "BandpassLink_ID";
    inline constexpr const char* inputChoice   = "InputConfigurationRadio_ID";
    inline constexpr const char* outputChoice  = "OutputConfiguration_ID";
    /* The ID text speaks of output gain, yet this is the pan law. */
    inline constexpr const char* panLaw        = "OutputGain_ID";
}
