#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

//==============================================================================
/**
    Reads a preset file as an XML document, safely.

    Preset files come from outside (users download and share them), and the
    framework's XML reader, given a file, follows document type declarations to
    other files and devices, expands entities without bound, recurses without a
    depth limit and hangs on some processing instructions. So this reader takes
    only a regular file of at most maxFileSize bytes, checks its text, and only
    then lets the framework parse that text, with no input source, so that no
    other file is ever opened.

    A refused file gives nothing, exactly like a file that is not XML.
*/
class PresetFileReader
{
public:
    //==============================================================================
    /** Files larger than this are not presets (a preset is well under 2 KiB). */
    static constexpr std::size_t maxFileSize = 64 * 1024;

    /** Deepest element nesting accepted; the root counts as 1, a preset has 2. */
    static constexpr int maxNestingDepth = 32;

    //==============================================================================
    /** Reads and parses a preset file; nothing if it is not a regular file, is too
        large, cannot be read, or its text is refused or not XML.
    */
    static std::unique_ptr<juce::XmlElement> read (const juce::File& file);

    /** Parses the bytes of a preset file (the part of read() after the file has
        been read); nothing if the text is refused or is not XML.
    */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes);

    //==============================================================================
    /** True if the bytes are valid UTF-8 holding no NUL character. */
    static bool isValidText (const void* data, std::size_t numBytes) noexcept;

    /** True if the text holds none of the constructs refused before parsing: a
        document type or entity declaration, a processing instruction other than
        a leading XML declaration, a malformed or unknown character or entity
        reference, an unterminated comment, CDATA section, tag or attribute value,
        or nesting deeper than maxNestingDepth.
    */
    static bool isAcceptedMarkup (const juce::String& text);

    PresetFileReader() = delete;
};
