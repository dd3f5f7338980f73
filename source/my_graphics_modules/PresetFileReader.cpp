#include "PresetFileReader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
    //==============================================================================
    // Walks the text as the framework's XML reader would, accepting only a strict
    // subset of what that reader takes: a start tag is a name and quoted attributes,
    // nothing else may sit inside a tag, and every reference is checked. So the
    // reader's own idea of the structure can never nest deeper than this one's.
    class MarkupScanner
    {
    public:
        explicit MarkupScanner (const juce::String& text) noexcept  : p (text.getCharPointer()) {}

        bool scan()
        {
            skipSpace();

            // The XML declaration may only come first.
            if (startsWith ("<?"))
            {
                if (! (startsWith ("<?xml") && (isSpace (p[5]) || p[5] == '?')))
                    return false;

                if (! skipPast ("?>"))
                    return false;
            }

            if (! skipSpaceAndComments())
                return false;

            if (*p != '<' || ! readStartTag())
                return false;

            while (depth > 0)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == '&')
                {
                    if (! readReference())
                        return false;

                    continue;
                }

                if (c != '<')
                {
                    ++p;
                    continue;
                }

                if (p[1] == '/')
                {
                    if (! skipPast (">"))
                        return false;

                    --depth;
                    continue;
                }

                if (startsWith ("<!--"))
                {
                    if (! skipComment())
                        return false;

                    continue;
                }

                if (startsWith ("<![CDATA["))
                {
                    p += 9;

                    if (! skipPast ("]]>"))
                        return false;

                    continue;
                }

                // Anything else that is not a start tag (<?, <!DOCTYPE, <!ENTITY...) is refused here.
                if (! readStartTag())
                    return false;
            }

            // After the root only blanks and comments.
            return skipSpaceAndComments() && *p == 0;
        }

    private:
        //==============================================================================
        static bool isSpace (juce::juce_wchar c) noexcept
        {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        }

        // The same characters the framework's reader takes for tag and attribute names.
        static bool isNameChar (juce::juce_wchar c) noexcept
        {
            if (c < 128)
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                         || c == '_' || c == '-' || c == ':' || c == '.';

            if (c < 160)
                return false;

            return juce::CharacterFunctions::isLetterOrDigit (c)
                     || c == '_' || c == '-' || c == ':' || c == '.';
        }

        bool startsWith (const char* ascii) const noexcept
        {
            return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (ascii),
                                                          (int) std::strlen (ascii)) == 0;
        }

        bool skipPast (const char* terminator) noexcept
        {
            const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));

            if (index < 0)
                return false;

            p += index + (int) std::strlen (terminator);
            return true;
        }

        void skipSpace() noexcept
        {
            while (isSpace (*p))
                ++p;
        }

        bool skipComment() noexcept
        {
            p += 4;
            return skipPast ("-->");
        }

        bool skipSpaceAndComments() noexcept
        {
            for (;;)
            {
                skipSpace();

                if (! startsWith ("<!--"))
                    return true;

                if (! skipComment())
                    return false;
            }
        }

        void skipName() noexcept
        {
            while (isNameChar (*p))
                ++p;
        }

        // At '<': a name, then attributes with quoted values, then '>' or "/>".
        bool readStartTag() noexcept
        {
            if (depth >= PresetFileReader::maxNestingDepth)
                return false;

            ++p;

            if (! isNameChar (*p))
                return false;

            skipName();

            for (;;)
            {
                skipSpace();
                const auto c = *p;

                if (c == '/' && p[1] == '>')
                {
                    p += 2;
                    return true;
                }

                if (c == '>')
                {
                    ++p;
                    ++depth;
                    return true;
                }

                if (! isNameChar (c))
                    return false;

                skipName();
                skipSpace();

                if (*p != '=')
                    return false;

                ++p;
                skipSpace();

                const auto quote = *p;

                if (quote != '"' && quote != '\'')
                    return false;

                ++p;

                for (;;)
                {
                    const auto v = *p;

                    if (v == 0)
                        return false;

                    if (v == quote)
                    {
                        ++p;
                        break;
                    }

                    if (v == '&')
                    {
                        if (! readReference())
                            return false;

                        continue;
                    }

                    ++p;
                }
            }
        }

        // At '&': one of the five predefined entities, or a character reference to
        // a character that a string can hold. There are no other entities, since
        // declarations are refused.
        bool readReference() noexcept
        {
            ++p;

            if (*p == '#')
            {
                ++p;
                const bool hex = (*p == 'x' || *p == 'X');

                if (hex)
                    ++p;

                // The framework's reader takes at most 8 hex or 12 decimal digits.
                const int maxDigits = hex ? 8 : 12;
                std::uint64_t value = 0;
                int numDigits = 0;

                for (; *p != ';'; ++p)
                {
                    const auto c = *p;
                    const int digit = hex ? juce::CharacterFunctions::getHexDigitValue (c)
                                          : ((c >= '0' && c <= '9') ? (int) (c - '0') : -1);

                    if (digit < 0 || ++numDigits > maxDigits)
                        return false;

                    value = value * (hex ? 16u : 10u) + (std::uint64_t) digit;
                }

                ++p;

                return numDigits > 0
                        && value >= 1 && value <= 0x10ffff
                        && ! (value >= 0xd800 && value <= 0xdfff);
            }

            // The framework's reader compares these ignoring case.
            for (auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            {
                const auto length = (int) std::strlen (name);

                if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            return false;
        }

        //==============================================================================
        juce::String::CharPointerType p;
        int depth = 0;
    };

    //==============================================================================
    std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
    {
        if (! PresetFileReader::isAcceptedMarkup (text))
            return {};

        // Built from text, the document has no input source: nothing else is opened.
        juce::XmlDocument document (text);
        return document.getDocumentElement();
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PresetFileReader::read (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return {};

    // A FIFO, a device or a link to one is never opened: opening some devices
    // already does something, and reading a FIFO may never end.
    struct stat info {};

    if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    if ((std::uint64_t) info.st_size > maxFileSize)
        return {};

    // Non-blocking, in case the path was swapped for a FIFO since the check.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return {};

    const juce::ScopeGuard closeFile { [fd] { ::close (fd); } };

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    // One byte more than allowed, to notice a file that grew past the limit.
    std::vector<char> bytes (maxFileSize + 1);
    std::size_t numRead = 0;

    while (numRead < bytes.size())
    {
        const auto n = ::read (fd, bytes.data() + numRead, bytes.size() - numRead);

        if (n < 0)
        {
            if (errno == EINTR)
                continue;

            return {};
        }

        if (n == 0)
            break;

        numRead += (std::size_t) n;
    }

    if (numRead > maxFileSize)
        return {};

    return parse (bytes.data(), numRead);
}

std::unique_ptr<juce::XmlElement> PresetFileReader::parse (const void* data, std::size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > maxFileSize)
        return {};

    auto* text = static_cast<const char*> (data);

    if (! isValidText (text, numBytes))
        return {};

    // A UTF-8 byte order mark is skipped, as the framework does when it reads a file.
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
    {
        text += 3;
        numBytes -= 3;
    }

    return parseText (juce::String::fromUTF8 (text, (int) numBytes));
}

//==============================================================================
bool PresetFileReader::isValidText (const void* data, std::size_t numBytes) noexcept
{
    auto* bytes = static_cast<const std::uint8_t*> (data);
    std::size_t i = 0;

    while (i < numBytes)
    {
        const auto lead = bytes[i];

        if (lead == 0)
            return false;

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // Sequence length and the allowed range of the second byte, which rules out
        // overlong forms, surrogates and code points past U+10FFFF.
        std::size_t length = 0;
        std::uint8_t low = 0x80, high = 0xbf;

        if      (lead >= 0xc2 && lead <= 0xdf)  { length = 2; }
        else if (lead == 0xe0)                  { length = 3; low = 0xa0; }
        else if (lead >= 0xe1 && lead <= 0xec)  { length = 3; }
        else if (lead == 0xed)                  { length = 3; high = 0x9f; }
        else if (lead >= 0xee && lead <= 0xef)  { length = 3; }
        else if (lead == 0xf0)                  { length = 4; low = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3)  { length = 4; }
        else if (lead == 0xf4)                  { length = 4; high = 0x8f; }
        else                                    { return false; }

        if (numBytes - i < length)
            return false;

        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;

        for (std::size_t k = 2; k < length; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

bool PresetFileReader::isAcceptedMarkup (const juce::String& text)
{
    return MarkupScanner (text).scan();
}
