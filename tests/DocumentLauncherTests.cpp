/*
 * Checks what DocumentLauncher::open hands to the desktop's opener, both called directly and
 * through the about panel's links and the preset bar's folder button. FakeOpener puts a script
 * named xdg-open on PATH that writes its arguments to a file, and received() waits for that file.
 * The names used hold shell commands that would leave files behind if a shell read them, so the
 * tests end by asking anythingRan(). A FakeOpener has to exist before the call under test, since
 * it sets PATH.
 */
#include "DocumentLauncher.h"
#include "MessagePump.h"
#include "MyAboutScreen.h"
#include "MyPresetManager.h"
#include "ScopedDataHome.h"

#include <gtest/gtest.h>

namespace
{
    /** A folder with a stand-in for the desktop's opener on PATH, which writes the
        arguments it was given to a file, one per line, and names full of what a
        shell would act on.
    */
    class FakeOpener
    {
    public:
        FakeOpener()
        {
            // Traces left by an interrupted run would make anythingRan() true before anything was
            // opened.
            removeTraces();
            bin.createDirectory();
            const auto opener = bin.getChildFile ("xdg-open");
            // One line per argument, so a name split at its spaces would show as several lines.
            // The redirection covers the whole loop, so the file exists, still empty, before the
            // first line is printed.
            opener.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.getFullPathName() + "\"\n", false, false, "\n");
            opener.setExecutePermission (true);
        }

        /** What the opener was given, once it has run (empty if it never did). */
        juce::String received() const
        {
            // Existence alone is not enough, as the shell creates the file before it prints; the
            // closing line feed shows that text has arrived.
            dispatchMessagesUntil ([this] { return record.existsAsFile() && record.loadFileAsString().endsWithChar ('\n'); });
            return record.loadFileAsString();
        }

        /** A file that leaves a trace when it is run, not when it is opened. */
        juce::File executableDocument() const
        {
            // A shell reading this name would run two commands, one in $( ) and one in backquotes,
            // each creating a file.
            const auto document = folder.folder.getChildFile ("Tramblevort 3 $(: > ran-by-shell) `: > ran-too` \"q\"'s manual.pdf");
            document.replaceWithText ("#!/bin/sh\n: > \"" + ranTrace.getFullPathName() + "\"\n", false, false, "\n");
            document.setExecutePermission (true);
            return document;
        }

        ~FakeOpener()
        {
            removeTraces();
        }

        bool anythingRan() const
        {
            return ranTrace.exists() || shellTrace (0).exists() || shellTrace (1).exists();
        }

        /** What a shell would leave, in its working folder, if it ran the names' commands. */
        static juce::File shellTrace (int index)
        {
            // The commands name their files without a path, so they would land in the working
            // folder that a child process inherits.
            return juce::File::getCurrentWorkingDirectory().getChildFile (index == 0 ? "ran-by-shell" : "ran-too");
        }

        static void removeTraces()
        {
            shellTrace (0).deleteFile();
            shellTrace (1).deleteFile();
        }

        TempPresetFolder folder;
        juce::File bin { folder.folder.getChildFile ("bin") };
        juce::File record { folder.folder.getChildFile ("opened.txt") };
        juce::File ranTrace { folder.folder.getChildFile ("document-was-run") };
        // bin alone makes up PATH, so once the script is deleted no installed xdg-open can be
        // found through it.
        ScopedEnvironmentVariable path { "PATH", bin.getFullPathName().toRawUTF8() };
    };
}

//==============================================================================
TEST (DocumentLauncher, HandsTheNameToTheOpenerAsItIsAndRunsNothing)
{
    FakeOpener opener;
    const auto document = opener.executableDocument();

    EXPECT_TRUE (DocumentLauncher::open (document.getFullPathName()));
    EXPECT_EQ (opener.received(), document.getFullPathName() + "\n");
    EXPECT_FALSE (opener.anythingRan());
}

TEST (DocumentLauncher, OpensNothingWithoutAnOpenerOrAName)
{
    FakeOpener opener;
    opener.bin.getChildFile ("xdg-open").deleteFile();

    EXPECT_FALSE (DocumentLauncher::open (opener.executableDocument().getFullPathName()));
    EXPECT_FALSE (DocumentLauncher::open ("  "));
    EXPECT_FALSE (opener.anythingRan());
}

TEST (DocumentLauncher, TheAboutPanelsLinksAndThePresetBarsFolderOpenThroughIt)
{
    struct Case { const char* what; std::function<juce::String (FakeOpener&)> click; };

    const Case cases[] = {
        { "manual link", [] (FakeOpener& o)
          {
              MyAboutScreen screen;
              const auto path = o.executableDocument().getFullPathName();
              screen.manualLink.setURL (juce::URL (path));
              screen.manualLink.triggerClick();
              // triggerClick() posts the click as a message, which has to be dispatched while
              // screen is still alive.
              EXPECT_TRUE (dispatchPendingMessages());
              return path;
          } },
        { "product page link", [] (FakeOpener&)
          {
              MyAboutScreen screen;
              const juce::String page ("https://example.com/tramblevort-3/$(: > ran-by-shell)");
              screen.urlLink.setURL (juce::URL (page));
              screen.urlLink.triggerClick();
              EXPECT_TRUE (dispatchPendingMessages());
              return page;
          } },
        { "preset folder button", [] (FakeOpener& o)
          {
              MyPresetManager bar;
              bar.presetFolder = o.folder.folder.getChildFile ("Presets $(: > ran-by-shell)");
              bar.presetFolder.createDirectory();
              bar.folderButton.triggerClick();
              EXPECT_TRUE (dispatchPendingMessages());
              return bar.presetFolder.getFullPathName();
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new opener for each case: with a shared one, received() would return the previous
        // click's record at once.
        FakeOpener opener;
        const auto expected = c.click (opener);
        EXPECT_EQ (opener.received(), expected + "\n");
        EXPECT_FALSE (opener.anythingRan());
    }
}
