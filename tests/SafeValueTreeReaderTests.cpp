/*
 * Holds the saved-state reader to two rules. Trees that the framework's writer produces within the
 * reader's limits must come out as the framework's own reader gives them, which is checked by
 * writing both results back to bytes. Cut, forged or random bytes must give either no tree or one
 * of limited depth and size that keeps what was whole before the damage. The bytes hold a
 * zero-terminated type, a property count and the properties, then a child count and the children,
 * each child in the same form.
 */
#include "PluginProcessor.h"
#include "ParameterIDs.h"
#include "SafeValueTreeReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        return block;
    }

    juce::ValueTree safeRead (const juce::MemoryBlock& block)
    {
        return SafeValueTreeReader::read (block.getData(), block.getSize());
    }

    /** Exact equality: both trees written back give the same bytes, so types,
        values, order of properties and order of children all match. */
    void expectSameAsFrameworkReader (const juce::MemoryBlock& block)
    {
        const auto ours = safeRead (block);
        const auto framework = juce::ValueTree::readFromData (block.getData(), block.getSize());

        // Two invalid trees would write the same bytes and pass the comparison, so a valid result
        // is required first.
        ASSERT_TRUE (ours.isValid());
        // Comparing bytes also lets a NaN property match itself, which comparing the values would
        // not.
        EXPECT_TRUE (bytesOf (ours) == bytesOf (framework)) << ours.toXmlString() << framework.toXmlString();
    }

    // An invalid tree has depth 0 and a lone root 1. The function calls itself once per level, so
    // it counts on the reader's depth limit.
    int depthOf (const juce::ValueTree& tree)
    {
        int deepest = 0;

        for (const auto& child : tree)
            deepest = juce::jmax (deepest, depthOf (child));

        return tree.isValid() ? deepest + 1 : 0;
    }

    int nodesOf (const juce::ValueTree& tree)
    {
        int count = tree.isValid() ? 1 : 0;

        for (const auto& child : tree)
            count += nodesOf (child);

        return count;
    }

    juce::MemoryBlock chunkOf (Tramblevort2AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    /** A chain of nested nodes, each with one child, as the writer would produce it. */
    juce::ValueTree chain (int levels)
    {
        juce::ValueTree root ("n");
        // A ValueTree is a handle to shared data, so node can walk down and append while root
        // keeps hold of the top.
        auto node = root;

        for (int i = 1; i < levels; ++i)
        {
            juce::ValueTree child ("n");
            node.appendChild (child, nullptr);
            node = child;
        }

        return root;
    }

    //==============================================================================
    /** Random values of every kind the writer knows, nested arrays included. */
    juce::var randomValue (juce::Random& random, int arrayLevel)
    {
        // Case 10, the array, is only drawn below level 4. Callers start at 1, so arrays nest at
        // most three deep and the recursion ends.
        switch (random.nextInt (arrayLevel < 4 ? 11 : 10))
        {
            case 0:  return {};
            case 1:  return juce::var::undefined();
            case 2:  return random.nextInt();
            case 3:  return random.nextInt64();
            case 4:  return random.nextBool();
            case 5:  return random.nextDouble() * 1.0e6 - 5.0e5;
            case 6:  return juce::String();
            case 7:
            {
                juce::String text;

                // Characters run from 1 to 0x2fff: zero would end the text early, and the rest
                // take one to three bytes in UTF-8, so byte size and length differ.
                for (int i = random.nextInt (20); --i >= 0;)
                    text << juce::String::charToString (static_cast<juce::juce_wchar> (1 + random.nextInt (0x2fff)));

                return text;
            }
            // Has its own case because the random block below comes out empty only once in 64
            // draws.
            case 8:  return juce::MemoryBlock();
            case 9:
            {
                juce::MemoryBlock block (static_cast<size_t> (random.nextInt (64)));
                random.fillBitsRandomly (block.getData(), block.getSize());
                return block;
            }
            default:
            {
                juce::Array<juce::var> array;

                for (int i = random.nextInt (5); --i >= 0;)
                    array.add (randomValue (random, arrayLevel + 1));

                return array;
            }
        }
    }

    juce::ValueTree randomTree (juce::Random& random, int level)
    {
        // Just four type names, so siblings often share one and a mix-up in their order shows in
        // their contents.
        juce::ValueTree tree ("node" + juce::String (random.nextInt (4)));

        // The index is part of the name, so no property replaces an earlier one on the same node.
        for (int i = random.nextInt (6); --i >= 0;)
            tree.setProperty ("p" + juce::String (i), randomValue (random, 1), nullptr);

        // The root is level 1, so a tree has at most five levels.
        if (level < 5)
            for (int i = random.nextInt (4); --i >= 0;)
                tree.appendChild (randomTree (random, level + 1), nullptr);

        return tree;
    }
}

//==============================================================================
TEST (SafeValueTreeReader, ReadsRealChunksAsTheFrameworkDoes)
{
    Tramblevort2AudioProcessor processor;
    expectSameAsFrameworkReader (chunkOf (processor));

    for (auto* id : { ParameterIDs::mix, ParameterIDs::mono, ParameterIDs::panLaw })
        processor.parameters.getParameter (id)->setValueNotifyingHost (0.5f);

    {
        const juce::ScopedLock lock (processor.editorStateLock);
        processor.editorWidth = 1200;
        processor.editorHeight = 527;
        // CharPointer_UTF8 is needed because juce::String takes a plain char pointer as ASCII.
        // Each accented letter is two bytes, so a reader that mixed up bytes and characters would
        // fail.
        processor.lastPresetName = juce::String (juce::CharPointer_UTF8 ("Wide \xc3\xa9t\xc3\xa9 / Bass"));
    }

    const auto chunk = chunkOf (processor);
    expectSameAsFrameworkReader (chunk);

    // And again after the chunk has gone through a restore.
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    expectSameAsFrameworkReader (chunkOf (processor));
}

TEST (SafeValueTreeReader, ReadsTreesWithEveryValueKindAsTheFrameworkDoes)
{
    juce::Random random (0x5eed);

    for (int i = 0; i < 500; ++i)
    {
        const auto block = bytesOf (randomTree (random, 1));
        expectSameAsFrameworkReader (block);

        // A failed ASSERT in the helper only leaves the helper, so the loop has to look for
        // failures itself to stop at the first bad tree.
        if (HasFailure())
            FAIL() << "tree " << i;
    }

    // Edge values of each kind, one property each.
    juce::ValueTree edges ("edges");
    edges.setProperty ("intMin", std::numeric_limits<int>::min(), nullptr);
    edges.setProperty ("int64Max", std::numeric_limits<juce::int64>::max(), nullptr);
    edges.setProperty ("nan", std::numeric_limits<double>::quiet_NaN(), nullptr);
    edges.setProperty ("inf", -std::numeric_limits<double>::infinity(), nullptr);
    edges.setProperty ("void", juce::var(), nullptr);
    edges.setProperty ("emptyArray", juce::Array<juce::var>(), nullptr);
    // With its marker and terminator this passes 65535 bytes, so its size field needs three bytes.
    edges.setProperty ("long", juce::String::repeatedString ("x", 70000), nullptr);
    expectSameAsFrameworkReader (bytesOf (edges));

    // As many properties on one node as are read.
    juce::ValueTree wide ("wide");

    for (int i = 0; i < SafeValueTreeReader::maxPropertiesPerNode; ++i)
        wide.setProperty ("p" + juce::String (i), i, nullptr);

    expectSameAsFrameworkReader (bytesOf (wide));
}

TEST (SafeValueTreeReader, ReadsTreesUpToTheDepthLimitWhole)
{
    const auto atLimit = chain (SafeValueTreeReader::maxDepth);
    expectSameAsFrameworkReader (bytesOf (atLimit));
    // The comparison above shows that both readers agree; this shows that the chain really has the
    // full depth.
    EXPECT_EQ (depthOf (safeRead (bytesOf (atLimit))), SafeValueTreeReader::maxDepth);

    // One level more: the child that holds the too-deep part is not taken.
    auto tooDeep = chain (SafeValueTreeReader::maxDepth + 1);
    // Set on the root, ahead of the child in the bytes, so it has to survive the loss of that
    // child.
    tooDeep.setProperty ("kept", 1, nullptr);
    const auto read = safeRead (bytesOf (tooDeep));
    ASSERT_TRUE (read.isValid());
    // The loss reaches up to the root: each parent drops a child that could not be read whole, so
    // none of the chain below the root remains.
    EXPECT_EQ (read.getNumChildren(), 0);
    EXPECT_EQ (static_cast<int> (read["kept"]), 1);
}

TEST (SafeValueTreeReader, TruncatedChunkGivesTheWholeChildrenBeforeTheCut)
{
    Tramblevort2AudioProcessor processor;
    const auto chunk = chunkOf (processor);
    const auto whole = safeRead (chunk);
    // Guards the loop below, which would prove little on an almost empty tree. The number has to
    // follow when the saved state gains or loses a child.
    ASSERT_EQ (whole.getNumChildren(), 13);

    // Ten letters and the terminator make 11, so cuts of 1 to 10 bytes give no tree and from 11 on
    // the root exists.
    const auto rootTypeSize = std::strlen ("Parameters") + 1;

    for (size_t size = 1; size < chunk.getSize(); ++size)
    {
        const auto read = SafeValueTreeReader::read (chunk.getData(), size);

        if (size < rootTypeSize)
        {
            EXPECT_FALSE (read.isValid()) << size;
            continue;
        }

        ASSERT_TRUE (read.isValid()) << size;
        EXPECT_EQ (read.getType().toString(), "Parameters");
        // Strictly fewer, since the children come last and even a cut of one byte damages the last
        // of them.
        ASSERT_LT (read.getNumChildren(), whole.getNumChildren()) << size;

        for (int i = 0; i < read.getNumChildren(); ++i)
            EXPECT_TRUE (read.getChild (i).isEquivalentTo (whole.getChild (i))) << size << " " << i;
    }
}

TEST (SafeValueTreeReader, EmptyRootTypeGivesNoTree)
{
    // A single zero byte is a terminated but empty type, unlike the call below with no bytes at
    // all.
    const char zero = 0;
    EXPECT_FALSE (SafeValueTreeReader::read (&zero, 1).isValid());
    EXPECT_FALSE (SafeValueTreeReader::read (nullptr, 0).isValid());
    // The literal does have a terminator in memory, just past the 3 bytes given, so a reader that
    // looked beyond the size would wrongly find a type.
    EXPECT_FALSE (SafeValueTreeReader::read ("abc", 3).isValid()) << "a root type without its terminator";
}

//==============================================================================
namespace
{
    /** Bytes written by hand, so that counts and sizes can lie. */
    struct Bytes
    {
        // The terminator is written too, as the format marks the end of names and types by it.
        Bytes& string (const char* text)      { stream.write (text, std::strlen (text) + 1); return *this; }
        // Written as a byte that tells how many bytes follow, then those bytes: 5 becomes 1, 5 and
        // zero is a single 0.
        Bytes& count (int value)              { stream.writeCompressedInt (value); return *this; }
        Bytes& raw (std::initializer_list<int> values)
        {
            for (auto v : values)
                stream.writeByte (static_cast<char> (v));

            return *this;
        }

        juce::MemoryOutputStream stream;
    };

    /** Nested levels of "n" with one child each, the innermost with none. */
    juce::MemoryBlock nestedLevels (int levels)
    {
        // Written in a loop, since recursion over a million levels could exhaust the stack. A
        // parent's counts come before its child, so nothing has to be closed afterwards.
        juce::MemoryOutputStream stream;

        for (int i = 0; i < levels; ++i)
        {
            stream.write ("n", 2);
            stream.writeCompressedInt (0);
            stream.writeCompressedInt (i + 1 < levels ? 1 : 0);
        }

        return stream.getMemoryBlock();
    }

    struct HostileCase
    {
        const char* name;
        // A function rather than a block, so the large inputs are built when their case runs and
        // not at program start.
        std::function<juce::MemoryBlock()> bytes;
        const char* rootType;
        int properties, children;   // what the root keeps
    };

    // A value is stored as its size, a marker byte which that size includes, and its data. The
    // last two numbers of a row are the properties and children the root keeps: what was whole
    // before the damage stays, so "int value of the wrong size" keeps a and loses b.
    const HostileCase hostileCases[] = {
        { "root claims 0x7FFFFFFF properties in 16 bytes",
          [] { Bytes b; b.string ("Parameters").count (0x7fffffff); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "child count of 300 million, then one child",
          [] { Bytes b; b.string ("Parameters").count (0).count (300000000).string ("PARAM").count (0).count (0);
               // Reading has to end with the bytes and not with the count, and the one real child
               // is kept.
               return b.stream.getMemoryBlock(); }, "Parameters", 0, 1 },
        { "array claiming 0x7FFFFFFF elements",
          [] { Bytes b; b.string ("Parameters").count (1).string ("v").count (6).raw ({ 7 }).count (0x7fffffff);
               // The size of 6 is true, one byte for the marker 7 and five for the element count;
               // only that count lies.
               b.raw ({ 0, 0, 0, 0, 0, 0 }); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "binary claiming 2 GB",
          [] { Bytes b; b.string ("Parameters").count (1).string ("v").count (0x7fffffff).raw ({ 8, 1, 2, 3 });
               // Three bytes follow the marker. Believing the size would mean asking for 2 GB, so
               // the property has to go.
               return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "string claiming 2 GB",
          [] { Bytes b; b.string ("Parameters").count (1).string ("v").count (0x7fffffff).raw ({ 5, 'a', 0 });
               return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "1,000,000 nested levels", [] { return nestedLevels (1000000); }, "n", 0, 0 },
        { "40,000 nested levels", [] { return nestedLevels (40000); }, "n", 0, 0 },
        { "property name without terminator",
          [] { Bytes b; b.string ("Parameters").count (1).raw ({ 'i', 'd' }); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "empty property name",
          [] { Bytes b; b.string ("Parameters").count (1).string ("").count (0); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "negative property count",
          [] { Bytes b; b.string ("Parameters").count (-5).count (0); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "compressed int of more than four bytes",
          [] { Bytes b; b.string ("Parameters").count (0).raw ({ 0x05, 1, 0, 0, 0, 0 }); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "int value of the wrong size",
          [] { Bytes b; b.string ("Parameters").count (2).string ("a").count (1).raw ({ 2 })
                 .string ("b").count (3).raw ({ 1, 7, 7 }); return b.stream.getMemoryBlock(); }, "Parameters", 1, 0 },
        { "array elements overrunning the array",
          [] { Bytes b; b.string ("Parameters").count (1).string ("v").count (3).raw ({ 7 }).count (1).count (5);
               // The size of 3 covers the marker and the two bytes of the element count. The
               // element is well formed but lies wholly outside its array.
               b.raw ({ 1, 0, 0, 0, 0 }); return b.stream.getMemoryBlock(); }, "Parameters", 0, 0 },
        { "child with an empty type",
          [] { Bytes b; b.string ("Parameters").count (0).count (2).string ("PARAM").count (0).count (0).string ("");
               // The second child has no type, which ends the list, while the first one stays.
               return b.stream.getMemoryBlock(); }, "Parameters", 0, 1 },
        { "250,000 distinct property names on one node",
          [] { Bytes b; b.string ("Parameters").count (250000);
               for (int i = 0; i < 250000; ++i) { b.string (("p" + juce::String (i)).toRawUTF8()); b.count (0); }
               b.count (0); return b.stream.getMemoryBlock(); }, "Parameters", SafeValueTreeReader::maxPropertiesPerNode, 0 },
        { "250,000 children of distinct types",
          [] { Bytes b; b.string ("Parameters").count (0).count (250000);
               for (int i = 0; i < 250000; ++i) { b.string (("c" + juce::String (i)).toRawUTF8()); b.count (0).count (0); }
               // Together with the root, the children kept make exactly maxEntries nodes.
               return b.stream.getMemoryBlock(); }, "Parameters", 0, SafeValueTreeReader::maxEntries - 1 },
        { "repeated name with empty binary values",
          [] { Bytes b; b.string ("Parameters").count (3).string ("a").count (1).raw ({ 8 }).string ("b").count (0)
                 .string ("a").count (1).raw ({ 8 }).count (0); return b.stream.getMemoryBlock(); }, "Parameters", 2, 0 },
        { "property name that is not UTF-8",
          [] { Bytes b; b.string ("Parameters").count (2).string ("a").count (0).raw ({ 0x80, 'b', 0 }).count (0).count (0);
               // 0x80 cannot begin a UTF-8 character, so this name is refused, while the property
               // a before it stays.
               return b.stream.getMemoryBlock(); }, "Parameters", 1, 0 },
        { "damaged child dropped whole",
          [] { Bytes b; b.string ("Parameters").count (0).count (2).string ("PARAM").count (0).count (0)
                 .string ("PARAM").count (2).string ("id").count (3).raw ({ 5, 'x', 0 }).string ("value").count (9);
               // The second child's id is whole, but its value claims 9 bytes and none follow. The
               // child is dropped with its id rather than kept in part.
               return b.stream.getMemoryBlock(); }, "Parameters", 0, 1 },
    };

    // A node takes at least 4 bytes: a one-letter type, its terminator and two zero counts. The
    // extra 1 allows for a root cut off after its type, as 2 bytes can still give one node.
    void expectBoundedTree (const juce::ValueTree& tree, size_t numBytes)
    {
        EXPECT_LE (depthOf (tree), SafeValueTreeReader::maxDepth);
        EXPECT_LE (static_cast<size_t> (nodesOf (tree)), numBytes / 4 + 1);
    }
}

TEST (SafeValueTreeReader, HostileShapesGiveBoundedTrees)
{
    for (const auto& c : hostileCases)
    {
        const auto block = c.bytes();
        const auto tree = safeRead (block);

        ASSERT_TRUE (tree.isValid()) << c.name;
        EXPECT_EQ (tree.getType().toString(), c.rootType) << c.name;
        EXPECT_EQ (tree.getNumProperties(), c.properties) << c.name;
        EXPECT_EQ (tree.getNumChildren(), c.children) << c.name;
        expectBoundedTree (tree, block.getSize());
    }
}

TEST (SafeValueTreeReader, MutatedChunksAndRandomBlocksGiveBoundedTrees)
{
    Tramblevort2AudioProcessor processor;
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        // A name with some length gives the random changes below a real string to hit.
        processor.lastPresetName = "Some preset";
    }
    const auto chunk = chunkOf (processor);
    juce::Random random (0xfade);

    for (int i = 0; i < 20000; ++i)
    {
        // Each round damages a new copy, so changes do not pile up and every block stays close to
        // a real chunk.
        auto block = chunk;

        for (int n = 1 + random.nextInt (8); --n >= 0;)
            static_cast<juce::uint8*> (block.getData())[random.nextInt (static_cast<int> (block.getSize()))]
                = static_cast<juce::uint8> (random.nextInt (256));

        // Validity is not asked for, as damage to the root's type may rightly give no tree; that
        // counts as depth 0 with no nodes and meets both bounds.
        expectBoundedTree (safeRead (block), block.getSize());
    }

    for (int i = 0; i < 20000; ++i)
    {
        // Sizes run from 1 to 200; the empty input has its own check in EmptyRootTypeGivesNoTree.
        juce::MemoryBlock block (static_cast<size_t> (1 + random.nextInt (200)));
        random.fillBitsRandomly (block.getData(), block.getSize());
        expectBoundedTree (safeRead (block), block.getSize());
    }
}
