#include "SafeValueTreeReader.h"

#include <cstring>

namespace
{
    // The framework's type markers for values in a stream (juce_Variant.cpp).
    enum VariantMarker : juce::uint8
    {
        intMarker       = 1,
        boolTrueMarker  = 2,
        boolFalseMarker = 3,
        doubleMarker    = 4,
        stringMarker    = 5,
        int64Marker     = 6,
        arrayMarker     = 7,
        binaryMarker    = 8
    };

    /** A cursor over the bytes still to be read. Every read checks what is
        left first and fails, moving nothing further, when it would run past it. */
    class Reader
    {
    public:
        Reader (const char* start, const char* finish) noexcept
            : pos (start), end (finish) {}

        /** Reads a node and its subtree; false when it could not be read whole,
            in which case result holds what was read of it (or stays invalid). */
        bool readTree (juce::ValueTree& result, int level)
        {
            juce::String type;

            if (! takeEntry() || ! readString (type) || type.isEmpty())
                return false;

            result = juce::ValueTree (type);

            int numProperties = 0;

            if (! readCompressedInt (numProperties) || numProperties < 0)
                return false;

            for (int i = 0; i < numProperties; ++i)
            {
                juce::String name;
                juce::var value;

                if (i >= SafeValueTreeReader::maxPropertiesPerNode || ! takeEntry()
                     || ! readString (name) || name.isEmpty() || ! readValue (value, 1))
                    return false;

                // A repeated name replaces the earlier value in its place, as in the
                // framework. Clearing it first spares the framework's comparison of the
                // two values, which reaches memcmp with null pointers for empty binaries.
                if (result.hasProperty (name))
                    result.setProperty (name, juce::var(), nullptr);

                result.setProperty (name, value, nullptr);
            }

            int numChildren = 0;

            if (! readCompressedInt (numChildren) || numChildren < 0)
                return false;

            for (int i = 0; i < numChildren; ++i)
            {
                if (level >= SafeValueTreeReader::maxDepth)
                    return false;

                juce::ValueTree child;

                if (! readTree (child, level + 1))
                    return false;

                result.appendChild (child, nullptr);
            }

            return true;
        }

    private:
        size_t remaining() const noexcept    { return static_cast<size_t> (end - pos); }

        bool takeEntry() noexcept
        {
            if (entriesLeft <= 0)
                return false;

            --entriesLeft;
            return true;
        }

        /** OutputStream::writeCompressedInt's format: a byte holding the sign
            (top bit) and the number of little-endian bytes that follow (0 to 4). */
        bool readCompressedInt (int& result) noexcept
        {
            if (remaining() < 1)
                return false;

            const auto sizeByte = static_cast<juce::uint8> (*pos);
            const auto numBytes = static_cast<size_t> (sizeByte & 0x7f);

            if (numBytes > 4 || remaining() < 1 + numBytes)
                return false;

            char bytes[4] = {};
            std::memcpy (bytes, pos + 1, numBytes);
            pos += 1 + numBytes;

            const auto magnitude = juce::ByteOrder::littleEndianInt (bytes);
            result = static_cast<int> ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
            return true;
        }

        /** A zero-terminated UTF-8 string (a type or a property name); the terminator
            must lie within the data. Bytes that are not UTF-8 the framework's writer can
            reproduce are not sane: it would write back fewer bytes than it holds and no
            terminator, and so damage every chunk saved afterwards. */
        bool readString (juce::String& result)
        {
            if (remaining() < 1)
                return false;

            const auto* terminator = static_cast<const char*> (std::memchr (pos, 0, remaining()));

            if (terminator == nullptr)
                return false;

            result = juce::String (juce::CharPointer_UTF8 (pos), juce::CharPointer_UTF8 (terminator + 1));

            if (result.getNumBytesAsUTF8() != static_cast<size_t> (terminator - pos))
                return false;

            pos = terminator + 1;
            return true;
        }

        /** var::writeToStream's format: the size of what follows, a marker, the payload. */
        bool readValue (juce::var& result, int arrayLevel)
        {
            int numBytes = 0;

            if (! readCompressedInt (numBytes) || numBytes < 0 || static_cast<size_t> (numBytes) > remaining())
                return false;

            if (numBytes == 0)
            {
                result = juce::var();
                return true;
            }

            const auto marker = static_cast<juce::uint8> (*pos);
            const auto* body = pos + 1;
            const auto bodySize = static_cast<size_t> (numBytes) - 1;
            pos += numBytes;

            switch (marker)
            {
                case intMarker:
                    if (bodySize != 4)
                        return false;

                    result = static_cast<int> (juce::ByteOrder::littleEndianInt (body));
                    return true;

                case int64Marker:
                    if (bodySize != 8)
                        return false;

                    result = static_cast<juce::int64> (juce::ByteOrder::littleEndianInt64 (body));
                    return true;

                case doubleMarker:
                {
                    if (bodySize != 8)
                        return false;

                    const auto bits = juce::ByteOrder::littleEndianInt64 (body);
                    double value;
                    std::memcpy (&value, &bits, sizeof (value));
                    result = value;
                    return true;
                }

                case boolTrueMarker:
                case boolFalseMarker:
                    if (bodySize != 0)
                        return false;

                    result = (marker == boolTrueMarker);
                    return true;

                case stringMarker:
                    // The framework keeps the payload's bytes as they are, terminator included.
                    result = bodySize == 0 ? juce::String()
                                           : juce::String (juce::CharPointer_UTF8 (body),
                                                           juce::CharPointer_UTF8 (body + bodySize));
                    return true;

                case binaryMarker:
                    result = juce::MemoryBlock (body, bodySize);
                    return true;

                case arrayMarker:
                {
                    if (arrayLevel > SafeValueTreeReader::maxDepth)
                        return false;

                    // The elements must fill the array's payload exactly.
                    Reader elements (body, body + bodySize);
                    int numElements = 0;

                    if (! elements.readCompressedInt (numElements) || numElements < 0)
                        return false;

                    juce::Array<juce::var> array;

                    for (int i = 0; i < numElements; ++i)
                    {
                        juce::var element;

                        if (! elements.readValue (element, arrayLevel + 1))
                            return false;

                        array.add (std::move (element));
                    }

                    if (elements.remaining() != 0)
                        return false;

                    result = std::move (array);
                    return true;
                }

                default:
                    // The framework skips a value of a kind it does not know (an
                    // "undefined" among them) and reads it as void.
                    result = juce::var();
                    return true;
            }
        }

        const char* pos;
        const char* end;
        int entriesLeft = SafeValueTreeReader::maxEntries;
    };
}

//==============================================================================
juce::ValueTree SafeValueTreeReader::read (const void* data, size_t numBytes)
{
    if (data == nullptr)
        return {};

    const auto* start = static_cast<const char*> (data);
    Reader reader (start, start + numBytes);

    juce::ValueTree tree;
    reader.readTree (tree, 1);
    return tree;
}
