/*
 * Saves the processor's state to a block of bytes and restores it, including from damaged, partial
 * and foreign input. A typical test brings a processor to a known state, edits or cuts what
 * another instance wrote, restores it and compares the parameters, the editor size and the preset
 * name. Starting values are picked so that a kept, a defaulted and a replaced value can be told
 * apart. The later tests open an editor and restore from a second thread; that resize waits in the
 * message queue until the test dispatches it, so the tests must run on the message thread.
 */
#include "MessagePump.h"
#include "MessageThreadCall.h"
#include "ScopedDataHome.h"
#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace
{
    using namespace ParameterIDs;

    juce::MemoryBlock chunkOf (Tramblevort2AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Reads the chunk with the framework's own reader, so the checks on the tree do not depend on
    // the code that restores it.
    juce::ValueTree treeOf (Tramblevort2AudioProcessor& processor)
    {
        const auto block = chunkOf (processor);
        return juce::ValueTree::readFromData (block.getData(), block.getSize());
    }

    juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        return block;
    }

    void restore (Tramblevort2AudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    // Goes through the binary form, so a tree built or edited by a test takes the same path as a
    // chunk from a host.
    void restore (Tramblevort2AudioProcessor& processor, const juce::ValueTree& tree)
    {
        restore (processor, bytesOf (tree));
    }

    // The result is in the parameter's own units, such as 63 for the mix, not normalised to 0..1.
    // The ID must exist, since the pointer is not checked.
    float value (Tramblevort2AudioProcessor& processor, const char* id)
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }

    // The parameter takes normalised values, so the real value is converted first. This changes
    // the parameter only; the copy in the state tree follows later, when the parameter set flushes
    // it.
    void setValue (Tramblevort2AudioProcessor& processor, const char* id, float realValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    // The state that is saved beside the parameters. Comparing it as one value lets a single
    // expectation cover the size and the name.
    struct Stored
    {
        int width, height;
        juce::String name;

        bool operator== (const Stored& other) const
        {
            return width == other.width && height == other.height && name == other.name;
        }
    };

    // Lets GoogleTest print both sides of a failed comparison in readable form instead of as raw
    // bytes.
    std::ostream& operator<< (std::ostream& os, const Stored& s)
    {
        return os << s.width << " x " << s.height << " \"" << s.name << "\"";
    }

    // Copies all three fields under one lock, so they belong to the same moment even if another
    // thread is restoring.
    Stored stored (Tramblevort2AudioProcessor& processor)
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        return { processor.editorWidth, processor.editorHeight, processor.lastPresetName };
    }

    // Writes the fields directly and posts no resize. The tests with an open editor rely on this
    // to change the stored size without touching the window.
    void store (Tramblevort2AudioProcessor& processor, Stored s)
    {
        const juce::ScopedLock lock (processor.editorStateLock);
        processor.editorWidth = s.width;
        processor.editorHeight = s.height;
        processor.lastPresetName = s.name;
    }

    // Builds a parameter's child as a chunk holds it. A void var leaves "value" out altogether,
    // which is how the tests get a child with an ID but no value.
    juce::ValueTree param (const char* id, juce::var v)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);

        if (! v.isVoid())
            child.setProperty ("value", v, nullptr);

        return child;
    }

    // The round trip test pairs its values with these IDs by index, so a change of order here must
    // be made there too.
    const char* const allIDs[] = { enable, mix, mono, polarityL, polarityR, swap,
                                   bandpass, bandpassLink, inputChoice, outputChoice, panLaw };
}

//==============================================================================
TEST (StateChunk, FreshInstanceWritesParametersThenEditorThenLastPreset)
{
    Tramblevort2AudioProcessor processor;
    const auto tree = treeOf (processor);

    ASSERT_EQ (tree.getType().toString(), "Parameters");
    // Eleven parameters come first, at 0 to 10, then the editor at 11 and the last preset at 12.
    ASSERT_EQ (tree.getNumChildren(), 13);

    // The order in which a new instance holds its parameters. It differs from allIDs, and the
    // truncation test depends on it to know which children a cut removes.
    const char* const sortedIDs[] = { bandpassLink, bandpass, inputChoice, mix, mono, outputChoice,
                                      panLaw, enable, polarityL, polarityR, swap };

    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "PARAM");
        EXPECT_EQ (tree.getChild (i)["id"].toString(), sortedIDs[i]);
    }

    EXPECT_EQ (static_cast<double> (tree.getChild (0)["value"]), 1.0);

    const auto editor = tree.getChild (11);
    EXPECT_EQ (editor.getType().toString(), "editor");
    // The binary form keeps the type of a property, so this fails if the size were written as text
    // or as a double, even though the number would convert back to the same int.
    EXPECT_TRUE (editor["size-x"].isInt());
    EXPECT_EQ (static_cast<int> (editor["size-x"]), 0);
    EXPECT_EQ (static_cast<int> (editor["size-y"]), 0);

    const auto preset = tree.getChild (12);
    EXPECT_EQ (preset.getType().toString(), "lastpreset");
    EXPECT_TRUE (preset.hasProperty ("name"));
    EXPECT_EQ (preset["name"].toString(), "");

    // Writing adds nothing to the parameter set's own tree.
    EXPECT_EQ (processor.parameters.state.getNumChildren(), 11);
}

TEST (StateChunk, TwoWritesWithoutAChangeGiveTheSameBytes)
{
    Tramblevort2AudioProcessor processor;
    setValue (processor, mix, 42.0f);
    store (processor, { 1000, 440, "Preset" });

    EXPECT_TRUE (chunkOf (processor) == chunkOf (processor));
}

// The parameter set copies changed values into its tree on a timer, and no message loop runs here.
// The values can be in the chunk only if saving flushes them first.
TEST (StateChunk, ValueSetJustBeforeTheRequestIsInTheChunk)
{
    Tramblevort2AudioProcessor processor;
    setValue (processor, mix, 37.0f);
    setValue (processor, outputChoice, 2.0f);

    const auto tree = treeOf (processor);
    EXPECT_EQ (static_cast<double> (tree.getChildWithProperty ("id", mix)["value"]), 37.0);
    EXPECT_EQ (static_cast<double> (tree.getChildWithProperty ("id", outputChoice)["value"]), 2.0);
}

TEST (StateChunk, RoundTripsEveryParameterTheSizeAndTheName)
{
    Tramblevort2AudioProcessor source;
    const float values[] = { 0.0f, 63.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f, 0.0f, 2.0f };

    for (int i = 0; i < 11; ++i)
        setValue (source, allIDs[i], values[i]);

    // The name has a two-byte UTF-8 character, so a length counted in characters rather than bytes
    // would show up as a difference.
    store (source, { 1234, 543, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 / Mono")) });
    const auto chunk = chunkOf (source);

    Tramblevort2AudioProcessor target;
    restore (target, chunk);

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (value (target, allIDs[i]), values[i]) << allIDs[i];

    EXPECT_EQ (stored (target), stored (source));
    // The processor keeps the mix a second time as a fraction, so 63 must arrive there as 0.63.
    // Restoring the parameter alone would not be enough.
    EXPECT_FLOAT_EQ (target.mixAmount.load(), 0.63f);
    // Saving again from the restored instance must give identical bytes, which also covers the
    // order and types of the properties.
    EXPECT_TRUE (chunkOf (target) == chunk);
}

// A size of 0 that is present in the chunk is a value like any other: it replaces 1000 x 500 and
// is not taken as missing.
TEST (StateChunk, FreshChunkRestoresAZeroSizeAndAnEmptyName)
{
    Tramblevort2AudioProcessor fresh;
    const auto chunk = chunkOf (fresh);

    Tramblevort2AudioProcessor processor;
    store (processor, { 1000, 500, "Old" });
    restore (processor, chunk);

    EXPECT_EQ (stored (processor), (Stored { 0, 0, "" }));
}

// A missing property and a missing child differ. Without "size-x" the width becomes 900, but
// without the whole "editor" child the stored 11 x 22 stays. The last two cases convert numbers:
// 1200.75 is cut to 1200, and 1.0e30 stops at the largest int instead of overflowing.
TEST (StateChunk, MissingPropertiesGiveTheirDefaults)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::ValueTree&)> change;
        Stored expected;
    };

    const Case cases[] = {
        { "no size-y",      [] (juce::ValueTree& t) { t.getChildWithName ("editor").removeProperty ("size-y", nullptr); },
          { 1000, 500, "Chunk" } },
        { "no size-x",      [] (juce::ValueTree& t) { t.getChildWithName ("editor").removeProperty ("size-x", nullptr); },
          { 900, 600, "Chunk" } },
        { "no name",        [] (juce::ValueTree& t) { t.getChildWithName ("lastpreset").removeProperty ("name", nullptr); },
          { 1000, 600, "" } },
        { "no editor",      [] (juce::ValueTree& t) { t.removeChild (t.getChildWithName ("editor"), nullptr); },
          { 11, 22, "Chunk" } },
        { "no lastpreset",  [] (juce::ValueTree& t) { t.removeChild (t.getChildWithName ("lastpreset"), nullptr); },
          { 1000, 600, "Old" } },
        { "size as double", [] (juce::ValueTree& t) { t.getChildWithName ("editor").setProperty ("size-x", 1200.75, nullptr); },
          { 1200, 600, "Chunk" } },
        { "huge size",      [] (juce::ValueTree& t) { t.getChildWithName ("editor").setProperty ("size-x", 1.0e30, nullptr); },
          { std::numeric_limits<int>::max(), 600, "Chunk" } },
    };

    Tramblevort2AudioProcessor source;
    store (source, { 1000, 600, "Chunk" });
    const auto base = treeOf (source);

    for (const auto& c : cases)
    {
        // A ValueTree is a handle to shared data, so a plain copy would carry the change of one
        // case into the next.
        auto tree = base.createCopy();
        c.change (tree);

        Tramblevort2AudioProcessor processor;
        // These values match neither the chunk nor the defaults, so a result of 11, 22 or "Old"
        // can only mean that it was kept.
        store (processor, { 11, 22, "Old" });
        restore (processor, tree);
        EXPECT_EQ (stored (processor), c.expected) << c.name;
    }
}

TEST (StateChunk, ParameterChildrenSetClampOrKeepValues)
{
    Tramblevort2AudioProcessor processor;
    setValue (processor, mono, 1.0f);
    setValue (processor, mix, 30.0f);
    setValue (processor, panLaw, 2.0f);

    juce::ValueTree tree ("Parameters");
    tree.appendChild (param (mix, 250.0), nullptr);
    tree.appendChild (param (panLaw, juce::var()), nullptr);   // no "value": the default
    // A switch takes the nearer end of its range, so 0.7 becomes 1.
    tree.appendChild (param (swap, 0.7), nullptr);
    restore (processor, tree);

    EXPECT_EQ (value (processor, mix), 100.0f);
    EXPECT_EQ (value (processor, panLaw), 0.0f);
    EXPECT_EQ (value (processor, swap), 1.0f);
    EXPECT_EQ (value (processor, mono), 1.0f) << "no child for mono: unchanged";
    // These flags are held apart from the parameters and must follow the restore, for a parameter
    // that was kept as well as for one that was set.
    EXPECT_TRUE (processor.isMono.load());
    EXPECT_TRUE (processor.isSwapped.load());

    // A parameter without a child gets one, appended in byte-wise order of IDs,
    // holding the value it kept.
    const auto state = processor.parameters.copyState();
    // The chunk's own three children keep places 0 to 2: mix, panLaw and swap. The eight missing
    // ones follow from 3, starting with bandpassLink and ending with polarityR at 10.
    ASSERT_EQ (state.getNumChildren(), 11);
    EXPECT_EQ (state.getChild (0)["id"].toString(), mix);
    EXPECT_EQ (state.getChild (3)["id"].toString(), bandpassLink);
    EXPECT_EQ (state.getChild (10)["id"].toString(), polarityR);
    EXPECT_EQ (static_cast<double> (state.getChildWithProperty ("id", mono)["value"]), 1.0);

    // A "value" with no value of its own gives the mix its default.
    setValue (processor, mix, 30.0f);
    // The default of panLaw is 0, which a plain conversion of nothing would give as well. The
    // default of the mix is 100, so this case proves that the default itself is used.
    juce::ValueTree noValue ("Parameters");
    noValue.appendChild (param (mix, juce::var()), nullptr);
    restore (processor, noValue);
    EXPECT_EQ (value (processor, mix), 100.0f);
}

TEST (StateChunk, ValuesAreClampedAndNotANumberGivesTheDefault)
{
    struct Case
    {
        const char* id;
        // A var, because a chunk can hold a double, an int or text for the same parameter. The
        // text "42" is read as a number, while "nan" gives the default.
        juce::var chunkValue;
        float expected;
    };

    // Every comparison with NaN is false, so a plain clamp would let it through. It needs a check
    // of its own, unlike infinity, which a clamp brings to the end of the range.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    const Case cases[] = {
        { mix, 250.0, 100.0f },   { mix, -inf, 0.0f },   { mix, 1.0e300, 100.0f },
        { mix, nan, 100.0f },     { mix, "nan", 100.0f }, { mix, "42", 42.0f },
        { mono, nan, 0.0f },      { panLaw, 7, 2.0f },    { panLaw, nan, 0.0f },
        { inputChoice, -3, 0.0f },
    };

    for (const auto& c : cases)
    {
        Tramblevort2AudioProcessor processor;
        // Each start value differs from the results expected for its parameter, so a restore that
        // did nothing would fail every case.
        setValue (processor, mix, 30.0f);
        setValue (processor, mono, 1.0f);
        setValue (processor, panLaw, 1.0f);
        setValue (processor, inputChoice, 2.0f);

        juce::ValueTree tree ("Parameters");
        tree.appendChild (param (c.id, c.chunkValue), nullptr);
        restore (processor, tree);

        EXPECT_EQ (value (processor, c.id), c.expected) << c.id << " " << c.chunkValue.toString();
        EXPECT_TRUE (std::isfinite (processor.mixAmount.load()));
    }
}

TEST (StateChunk, RestoreClearsTheUndoHistory)
{
    Tramblevort2AudioProcessor processor;
    const auto chunk = chunkOf (processor);

    setValue (processor, mix, 10.0f);
    processor.parameters.copyState();   // copies the change into the tree, recorded for undo
    // Without this the checks below could pass on a history that had been empty all along.
    ASSERT_TRUE (processor.undoManager.canUndo());

    restore (processor, chunk);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.undoManager.canRedo());
    EXPECT_EQ (value (processor, mix), 100.0f);
}

TEST (StateChunk, RefusedBlocksChangeNothing)
{
    // The first two blocks begin with a zero byte, so the name of the root type is empty. The
    // third ends before the zero that would close the name.
    const std::vector<std::vector<char>> blocks = {
        { 0 },
        { 0, 'x', 0, 0, 0 },
        { 'P', 'a', 'r' },   // the root type is cut off
    };

    for (const auto& bytes : blocks)
    {
        Tramblevort2AudioProcessor processor;
        setValue (processor, mix, 20.0f);
        store (processor, { 800, 400, "Kept" });
        // Comparing whole chunks before and after covers the parameters too, not just the size and
        // name checked below.
        const auto before = chunkOf (processor);

        processor.setStateInformation (bytes.data(), static_cast<int> (bytes.size()));

        EXPECT_TRUE (chunkOf (processor) == before) << bytes.size();
        EXPECT_EQ (stored (processor), (Stored { 800, 400, "Kept" }));
    }
}

TEST (StateChunk, TruncatedChunkKeepsWhatWasLost)
{
    Tramblevort2AudioProcessor source;
    setValue (source, swap, 1.0f);
    setValue (source, mix, 55.0f);
    store (source, { 1000, 600, "Chunk" });
    const auto chunk = chunkOf (source);

    // Cut inside the child of "Polarity_R_Btn_ID", the tenth: the first nine are whole.
    const auto tree = treeOf (source);
    // Children are written one after another at the end of the root's data, so the last four take
    // exactly the sum of their own sizes. Taking that from the chunk's size gives the start of the
    // tenth child, and 5 more bytes land inside it.
    const auto tail = bytesOf (tree.getChild (9)).getSize() + bytesOf (tree.getChild (10)).getSize()
                    + bytesOf (tree.getChild (11)).getSize() + bytesOf (tree.getChild (12)).getSize();
    const auto cut = static_cast<int> (chunk.getSize() - tail) + 5;

    Tramblevort2AudioProcessor processor;
    setValue (processor, polarityR, 1.0f);
    store (processor, { 11, 22, "Old" });
    processor.setStateInformation (chunk.getData(), cut);

    EXPECT_EQ (value (processor, mix), 55.0f);
    // The source left this parameter alone while the target set it to 1, so 1 shows that the
    // damaged child was dropped rather than half read.
    EXPECT_EQ (value (processor, polarityR), 1.0f) << "its child was lost";
    EXPECT_EQ (value (processor, swap), 0.0f) << "its child was lost: still the default";
    EXPECT_EQ (stored (processor), (Stored { 11, 22, "Old" }));
}

TEST (StateChunk, TreeOfAnotherTypeIsAcceptedAndKeptInPlace)
{
    juce::ValueTree tree ("SomeOtherPlugin");
    tree.appendChild (juce::ValueTree ("lastpreset"), nullptr);
    tree.getChild (0).setProperty ("name", "Theirs", nullptr);
    tree.appendChild (juce::ValueTree ("editor"), nullptr);
    tree.getChild (1).setProperty ("size-x", 800, nullptr).setProperty ("size-y", 350, nullptr);
    tree.appendChild (param (mono, 1), nullptr);
    tree.appendChild (param ("Gain", 3.0), nullptr);

    Tramblevort2AudioProcessor processor;
    restore (processor, tree);

    EXPECT_EQ (value (processor, mono), 1.0f);
    EXPECT_EQ (stored (processor), (Stored { 800, 350, "Theirs" }));

    // The next chunk keeps the type, the children and their places.
    store (processor, { 1000, 440, "Mine" });
    const auto written = treeOf (processor);
    EXPECT_EQ (written.getType().toString(), "SomeOtherPlugin");
    // Four children came from the chunk. It held only mono of the eleven parameters, so ten are
    // appended: 4 + 10 = 14.
    ASSERT_EQ (written.getNumChildren(), 14);
    EXPECT_EQ (written.getChild (0).getType().toString(), "lastpreset");
    EXPECT_EQ (written.getChild (0)["name"].toString(), "Mine");
    EXPECT_EQ (written.getChild (1).getType().toString(), "editor");
    EXPECT_EQ (static_cast<int> (written.getChild (1)["size-x"]), 1000);
    // A child with an unknown ID sets nothing but must survive the next save.
    EXPECT_EQ (written.getChild (3)["id"].toString(), "Gain");
}

//==============================================================================
namespace
{
    /** A processor with an open editor that has the editor's size limits. */
    struct OpenEditor
    {
        OpenEditor()
        {
            editor.reset (processor->createEditorIfNeeded());
            editor->setResizeLimits (750, 329, 1920, 844);
            // The position is not at the origin, so the tests can see that a resize changes the
            // size and leaves the top left corner where it was.
            editor->setBounds (40, 30, 900, 395);
        }

        // The editor refers to its processor and must be deleted while that still exists.
        // Resetting an already empty pointer does nothing, so a test may delete both earlier.
        ~OpenEditor()
        {
            editor.reset();
        }

        // A separate instance writes the chunk, so the size reaches the open processor through the
        // restore alone.
        juce::MemoryBlock chunkWithSize (int width, int height)
        {
            Tramblevort2AudioProcessor source;
            store (source, { width, height, "" });
            return chunkOf (source);
        }

        // Members are built in this order and destroyed in reverse, so the data home is there
        // before the processor and outlasts it.
        ScopedDataHome dataHome; // the editor lists presets of its own
        std::unique_ptr<Tramblevort2AudioProcessor> processor = std::make_unique<Tramblevort2AudioProcessor>();
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    // The join means the restore has finished on return. The message loop does not run meanwhile,
    // so whatever the restore posted is still pending.
    void restoreOnAnotherThread (Tramblevort2AudioProcessor& processor, const juce::MemoryBlock& chunk)
    {
        std::thread thread ([&] { restore (processor, chunk); });
        thread.join();
    }
}

TEST (StateChunk, OpenEditorIsResizedAtOnceOnTheMessageThread)
{
    OpenEditor open;
    restore (*open.processor, open.chunkWithSize (1000, 600));
    // No messages were dispatched, so the resize must have happened inside the restore.
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 1000, 600));

    // A size the limits refuse leaves the editor alone, but is stored.
    restore (*open.processor, open.chunkWithSize (0, 0));
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 1000, 600));
    EXPECT_EQ (stored (*open.processor).width, 0);

    // One pixel over the largest width. The size is refused as a whole, not trimmed to 1920 x 600.
    restore (*open.processor, open.chunkWithSize (1921, 600));
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 1000, 600));
}

TEST (StateChunk, RestoreFromAnotherThreadPostsTheResize)
{
    OpenEditor open;
    restoreOnAnotherThread (*open.processor, open.chunkWithSize (1100, 500));
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 900, 395)) << "not touched off the message thread";

    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 1100, 500));

    // The posted resize takes the size stored when it runs.
    restoreOnAnotherThread (*open.processor, open.chunkWithSize (1300, 700));
    // Changes the stored size after the resize was posted. The editor ends at 1400 x 800, not 1300
    // x 700, so the message carries no size of its own.
    store (*open.processor, { 1400, 800, "" });
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (40, 30, 1400, 800));
}

TEST (StateChunk, PostedResizeIsCancelledWhenTheProcessorGoesFirst)
{
    {
        OpenEditor open;
        restoreOnAnotherThread (*open.processor, open.chunkWithSize (1100, 500));
        open.editor.reset();
        open.processor.reset();
    }

    // A resize that outlived its processor would run on whatever took the processor's
    // memory next: as a rule the next processor, which here has an open editor and a
    // stored size of its own.
    OpenEditor next;
    store (*next.processor, { 1300, 700, "" });
    ASSERT_TRUE (dispatchPendingMessages());
    // Storing a size posts nothing, so the editor stays at 900 x 395 unless the resize left over
    // from the first processor runs here and applies 1300 x 700.
    EXPECT_EQ (next.editor->getBounds(), juce::Rectangle<int> (40, 30, 900, 395));
}

TEST (MessageThreadCall, RunsOnceOnTheMessageThreadUnlessCancelledOrDestroyed)
{
    int runs = 0;
    // A plain variable is enough, like the counter: the callback writes both on the message
    // thread, which is also the thread that reads them.
    std::thread::id ranOn;
    auto call = std::make_unique<MessageThreadCall> ([&]
    {
        ++runs;
        ranOn = std::this_thread::get_id();
    });

    // Two posts before the loop runs merge into one pending call, hence one run below.
    std::thread ([&] { call->post(); call->post(); }).join();
    EXPECT_TRUE (call->isPending());
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (ranOn, std::this_thread::get_id());
    EXPECT_FALSE (call->isPending());

    call->post();
    call->cancel();
    EXPECT_FALSE (call->isPending());
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (runs, 1) << "cancelled";

    call->post();
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (runs, 2) << "a cancelled call can be posted again";

    // The counter outlives the call, so a call run after its object is gone shows here.
    call->post();
    call.reset();
    ASSERT_TRUE (dispatchPendingMessages());
    EXPECT_EQ (runs, 2) << "destroyed while pending";
}

//==============================================================================
// The fuzzer's seed chunks double as the pinned byte format of the chunk.
TEST (StateChunk, BytesMatchTheCommittedChunks)
{
    // A file that cannot be read leaves the block empty, so the comparison fails instead of
    // passing unnoticed.
    const auto committed = [] (const char* name)
    {
        juce::MemoryBlock block;
        juce::File (TRAMBLEVORT_STATE_SEEDS).getChildFile (name).loadFileAsData (block);
        return block;
    };

    Tramblevort2AudioProcessor fresh;
    EXPECT_TRUE (chunkOf (fresh) == committed ("fresh.chunk"));

    Tramblevort2AudioProcessor changed;
    // The IDs are in chunk order here, not in the order of allIDs, and the values below match them
    // by index: the fourth, 37, is the mix.
    const char* const ids[] = { bandpassLink, bandpass, inputChoice, mix, mono, outputChoice,
                                panLaw, enable, polarityL, polarityR, swap };
    const float values[] = { 0, 1, 2, 37, 1, 0, 2, 0, 1, 1, 1 };

    for (int i = 0; i < 11; ++i)
        setValue (changed, ids[i], values[i]);

    store (changed, { 1200, 527, "Bright Stereo" });
    EXPECT_TRUE (chunkOf (changed) == committed ("changed.chunk"));
}
