# JUCE's VST 2.4 wrapper and host include "pluginterfaces/vst2.x/aeffect(x).h".
# We never ship such headers: this generates, in the build tree, two thin headers
# that include Debian's clean-room fst headers instead.
#
# The host side gets its own generated copy of fst.h with two structures widened to
# what JUCE's code expects of a host's memory:
# - JUCE's hosting code sizes its speaker-arrangement storage for a fixed array of
#   eight speakers, while fst declares a flexible array member;
# - JUCE's plug-in wrapper writes a pin's short label with its terminating zero,
#   one byte past fst's eight-byte field, so the host's pin properties need room
#   behind that field.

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

function(_tramblevort_widen text_var from to)
    string(FIND "${${text_var}}" "${from}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "fst.h no longer declares '${from}'; update cmake/Vst2Headers.cmake")
    endif()
    string(REPLACE "${from}" "${to}" widened "${${text_var}}")
    set(${text_var} "${widened}" PARENT_SCOPE)
endfunction()

# Plug-in side: plain fst.
set(TRAMBLEVORT_VST2_PLUGIN_HEADERS "${CMAKE_BINARY_DIR}/vst2-plugin-headers")
_tramblevort_write_vst2_folder("${TRAMBLEVORT_VST2_PLUGIN_HEADERS}" "<pluginterfaces/fst/fst.h>")

# Host side: fst with the widened structures.
set(TRAMBLEVORT_VST2_HOST_HEADERS "${CMAKE_BINARY_DIR}/vst2-host-headers")
file(READ "${FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h" _fst_host)
_tramblevort_widen(_fst_host "t_fstSpeakerProperties speakers[]" "t_fstSpeakerProperties speakers[8]")
_tramblevort_widen(_fst_host "char shortLabel[8]" "char shortLabel[8 + 48]")
file(WRITE "${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_host.h.tmp" "${_fst_host}")
configure_file("${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_host.h.tmp"
               "${TRAMBLEVORT_VST2_HOST_HEADERS}/fst_host.h" COPYONLY)
_tramblevort_write_vst2_folder("${TRAMBLEVORT_VST2_HOST_HEADERS}" "\"../../fst_host.h\"")
