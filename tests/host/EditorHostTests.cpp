#include "TestHost.h"
#include "OddParameterValues.h"
#include "../helpers/CpuUse.h"
#include "../helpers/Watchdog.h"
#include "../helpers/MessagePump.h"
#include "../helpers/ScopedDataHome.h"
#include "../helpers/SyntheticMouse.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#if defined (__SANITIZE_ADDRESS__)
 #include <sanitizer/lsan_interface.h>
#endif

namespace
{
    using TestHost::getChunk;
    using TestHost::setChunk;
    using TestHost::treeOf;

    /** The plug-in's own chunk with another stored window size. */
    juce::MemoryBlock chunkWithSize (juce::AudioPluginInstance& plugin, int width, int height)
    {
        auto tree = treeOf (getChunk (plugin));
        tree.getOrCreateChildWithName ("editor", nullptr)
            .setProperty ("size-x", width, nullptr)
            .setProperty ("size-y", height, nullptr);

        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        tree.writeToStream (stream);
        return block;
    }

    juce::Point<int> storedSize (juce::AudioPluginInstance& plugin)
    {
        const auto editor = treeOf (getChunk (plugin)).getChildWithName ("editor");
        return { static_cast<int> (editor["size-x"]), static_cast<int> (editor["size-y"]) };
    }

    /** effEditGetRect: the plug-in builds its editor if needed and reports its size. */
    std::optional<juce::Rectangle<int>> editorRect (juce::AudioPluginInstance& plugin)
    {
        ERect* rect = nullptr;
        TestHost::dispatch (plugin, effEditGetRect, 0, 0, &rect, 0.0f);

        if (rect == nullptr)
            return std::nullopt;

        return juce::Rectangle<int> (rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    }

    /** The framework's VST host on Linux finds the plug-in's window with XQueryTree
        and never frees the child list it returns; that is not the plug-in's leak.
    */
    struct IgnoreHostWindowLeaks
    {
       #if defined (__SANITIZE_ADDRESS__)
        IgnoreHostWindowLeaks()    { __lsan_disable(); }
        ~IgnoreHostWindowLeaks()   { __lsan_enable(); }
       #endif
    };

    /** A loaded instance whose editor lists a preset folder of the test's own. */
    class EditorHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::String error;
            plugin = TestHost::load (error);
            ASSERT_NE (plugin, nullptr) << error;
        }

        void TearDown() override
        {
            if (plugin != nullptr)
                TestHost::dispatch (*plugin, effEditClose, 0, 0, nullptr, 0.0f);

            plugin.reset();
        }

        ScopedDataHome dataHome;
        std::unique_ptr<juce::AudioPluginInstance> plugin;
    };
}

//==============================================================================
TEST_F (EditorHost, ReportsAnEditorThatOpensAtTheDefaultSize)
{
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_NE (TestHost::descriptor (*plugin).flags & effFlagsHasEditor, 0);

    const auto rect = editorRect (*plugin);
    ASSERT_TRUE (rect.has_value());
    EXPECT_EQ (*rect, juce::Rectangle<int> (0, 0, 750, 329));

    // Opening stored the size, so the next chunk carries it.
    EXPECT_EQ (storedSize (*plugin), juce::Point<int> (750, 329));
}

TEST_F (EditorHost, TheEditorOpensAtTheStoredSizeWhenTheLimitsAllowIt)
{
    struct Case { int storedWidth, storedHeight, width, height; };

    for (const auto& c : { Case { 1920, 844, 1920, 844 }, Case { 1000, 440, 1000, 440 }, Case { 1000, 800, 1000, 800 },
                           Case { 750, 330, 750, 330 }, Case { 1921, 844, 750, 329 }, Case { 749, 500, 750, 329 },
                           Case { 0, 0, 750, 329 } })
    {
        juce::String error;
        plugin = TestHost::load (error);
        ASSERT_NE (plugin, nullptr) << error;
        const auto label = std::to_string (c.storedWidth) + " x " + std::to_string (c.storedHeight);

        setChunk (*plugin, chunkWithSize (*plugin, c.storedWidth, c.storedHeight));
        const auto rect = editorRect (*plugin);

        ASSERT_TRUE (rect.has_value()) << label;
        EXPECT_EQ (rect->getWidth(), c.width) << label;
        EXPECT_EQ (rect->getHeight(), c.height) << label;
        EXPECT_EQ (storedSize (*plugin), juce::Point<int> (c.width, c.height)) << label;

        // Closed and opened again: the same size.
        TestHost::dispatch (*plugin, effEditClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ (editorRect (*plugin)->getWidth(), c.width) << label;
        TestHost::dispatch (*plugin, effEditClose, 0, 0, nullptr, 0.0f);
    }
}

TEST_F (EditorHost, ARestoredChunkWithASizeResizesTheOpenEditor)
{
    ASSERT_TRUE (editorRect (*plugin).has_value());

    setChunk (*plugin, chunkWithSize (*plugin, 1100, 484));
    EXPECT_EQ (*editorRect (*plugin), juce::Rectangle<int> (0, 0, 1100, 484));

    // A size the limits refuse leaves the open editor as it is.
    setChunk (*plugin, chunkWithSize (*plugin, 0, 0));
    EXPECT_EQ (*editorRect (*plugin), juce::Rectangle<int> (0, 0, 1100, 484));

    setChunk (*plugin, chunkWithSize (*plugin, 1920, 844));
    EXPECT_EQ (*editorRect (*plugin), juce::Rectangle<int> (0, 0, 1920, 844));
}

TEST_F (EditorHost, HostWindowTakesTheEditorSizeAndFollowsARestoredSize)
{
    setChunk (*plugin, chunkWithSize (*plugin, 1000, 440));

    std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 1000);
    EXPECT_EQ (window->getHeight(), 440);

    {
        // On screen, the host embeds the plug-in's window, which then asks the host
        // to resize when its size changes.
        const IgnoreHostWindowLeaks ignoreHostWindowLeaks;
        SyntheticMouse::OnDesktop onDesktop (*window);
        ASSERT_TRUE (dispatchPendingMessages());

        setChunk (*plugin, chunkWithSize (*plugin, 1200, 527));
        EXPECT_TRUE (dispatchMessagesUntil ([&] { return window->getWidth() == 1200; }));
        EXPECT_EQ (window->getWidth(), 1200);
        EXPECT_EQ (window->getHeight(), 527);
        EXPECT_EQ (*editorRect (*plugin), juce::Rectangle<int> (0, 0, 1200, 527));
    }

    window.reset();
    ASSERT_TRUE (dispatchPendingMessages());

    // Closed and opened again, on screen each time: every new editor reads the stored size.
    for (int i = 0; i < 2; ++i)
    {
        const IgnoreHostWindowLeaks ignoreHostWindowLeaks;
        window.reset();
        window.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        SyntheticMouse::OnDesktop onDesktop (*window);
        ASSERT_TRUE (dispatchPendingMessages());
        EXPECT_EQ (window->getWidth(), 1200) << i;
        EXPECT_EQ (window->getHeight(), 527) << i;
    }

    window.reset();
    ASSERT_TRUE (dispatchPendingMessages());
}

TEST_F (EditorHost, OddValuesFromTheHostLeaveTheOpenEditorAnswering)
{
    const IgnoreHostWindowLeaks ignoreHostWindowLeaks;
    std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
    ASSERT_NE (window, nullptr);

    {
        // A plug-in whose message thread never returns from a dispatch stops the
        // host's calls that need that thread: fail rather than hang.
        const ScopedWatchdog watchdog ("the hosted plug-in with its editor open", std::chrono::seconds (60));
        SyntheticMouse::OnDesktop onDesktop (*window);
        ASSERT_TRUE (dispatchPendingMessages());

        plugin->prepareToPlay (48000.0, 256);
        OddParameterValues::giveEveryParameter (*plugin);

        // The plug-in runs its own message thread here: it must go idle again, not
        // keep posting itself the controls' updates.
        EXPECT_TRUE (processGoesIdle());

        // And it still answers the host.
        EXPECT_EQ (*editorRect (*plugin), juce::Rectangle<int> (0, 0, 750, 329));
        OddParameterValues::expectChunkRestoresIntoASecondInstance (*plugin);
        plugin->releaseResources();
    }

    window.reset();
    ASSERT_TRUE (dispatchPendingMessages());
}
