#pragma once

#include <juce_data_structures/juce_data_structures.h>

//==============================================================================
/** Reads the framework's binary value-tree stream (ValueTree::writeToStream)
    from a block of bytes that may be damaged or hostile.

    On every block that the framework's writer produced, the result equals
    juce::ValueTree::readFromStream's, property for property and child for
    child. Unlike that reader, this one trusts no count in the data: it takes
    properties and children while complete ones remain, and stops at the first
    one that is incomplete or not sane; what was read up to there is the result.
    A child is attached only once it has been read whole, so a damaged child
    never stands in for a lost one. Nothing is allocated ahead of the bytes
    present, every string, array and binary value is bounded by the bytes left,
    nesting (of children, and of arrays inside a value) stops at maxDepth, the
    number of properties and nodes at the limits below, and a type or property
    name that the writer could not write back unchanged (bytes that are not
    UTF-8) is not sane.
*/
class SafeValueTreeReader
{
public:
    /** The deepest nesting that is read, counting the root as level 1; a child
        (or an array element) below it is not sane. */
    static constexpr int maxDepth = 16;

    /** The most properties read on one node. The framework's property set looks
        each new name up among those already there, so a node's cost grows with
        the square of their number (measured: 250,000 names in 2 MB take 20 s). */
    static constexpr int maxPropertiesPerNode = 4096;

    /** The most nodes and properties read in all; each new name also goes into
        the framework's global string pool, whose cost grows likewise. */
    static constexpr int maxEntries = 65536;

    /** Reads a tree from the block. Returns an invalid tree when the root's
        type is empty or cannot be read whole. */
    static juce::ValueTree read (const void* data, size_t numBytes);
};
