# JUCE's VST 2.4 wrapper and host include "pluginterfaces/vst2.x/aeffect(x).h".
# We never ship such headers: this generates, in the build tree, two thin headers
# that include Debian's clean-room fst headers instead.
#
# The hosting code in JUCE sizes its speaker-arrangement storage for a fixed array
# of eight speakers, while fst declares a flexible array member. The host side
# therefore gets its own generated copy of fst.h with that array fixed at eight.

find_path(FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)

function(_tramblevort_write_vst2_folder folder fst_include)
    file(MAKE_DIRECTORY "${folder}/pluginterfaces/vst2.x")
    foreach(name aeffect aeffectx)
        file(WRITE "${folder}/pluginterfaces/vst2.x/${name}.h.tmp"
             "#pragma once\n#define FST2VST 1\n#include ${fst_include}\n")
        configure_file("${folder}/pluginterfaces/vst2.x/${name}.h.tmp"
                       "${folder}/pluginterfaces/vst2.x/${name}.h" COPYONLY)
    endforeach()
endfunction()

# Plug-in side: plain fst.
set(TRAMBLEVORT_VST2_PLUGIN_HEADERS "${CMAKE_BINARY_DIR}/vst2-plugin-headers")
_tramblevort_write_vst2_folder("${TRAMBLEVORT_VST2_PLUGIN_HEADERS}" "<pluginterfaces/fst/fst.h>")

# Host side: fst with a fixed speaker array.
set(TRAMBLEVORT_VST2_HOST_HEADERS "${CMAKE_BINARY_DIR}/vst2-host-headers")
file(READ "${FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h" _fst_text)
string(REPLACE "t_fstSpeakerProperties speakers[];" "t_fstSpeakerProperties speakers[8];" _fst_fixed "${_fst_text}")
if(_fst_fixed STREQUAL _fst_text)
    message(FATAL_ERROR "fst.h no longer declares 'speakers[]'; update cmake/Vst2Headers.cmake")
endif()
file(WRITE "${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_fixed_speakers.h.tmp" "${_fst_fixed}")
configure_file("${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_fixed_speakers.h.tmp"
               "${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_fixed_speakers.h" COPYONLY)
_tramblevort_write_vst2_folder("${TRAMBLEVORT_VST2_HOST_HEADERS}" "\"../../fst_fixed_speakers.h\"")
