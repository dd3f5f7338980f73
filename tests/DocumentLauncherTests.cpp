#include "DocumentLauncher.h"
#include "MessagePump.h"
#include "MyAboutScreen.h"
#include "MyPresetManager.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "ScopedDataHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace
{
    /** A program of the system's PATH, looked up before a test replaces PATH. */
    juce::File systemProgram (const char* name)
    {
        for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
            if (folder.startsWithChar ('/'))
                if (const auto program = juce::File (folder).getChildFile (name); program.existsAsFile())
                    return program;

        return {};
    }

    void writeScript (const juce::File& file, const juce::String& body)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("#!/bin/sh\n" + body, false, false, "\n");
        file.setExecutePermission (true);
    }

    /** A folder with a stand-in for the desktop's opener on PATH, which writes the
        arguments it was given to a file, one per line, and names full of what a
        shell would act on. PATH holds that folder alone, with the system's setsid
        beside the stand-in.

        A lingering stand-in sleeps after it has written, then leaves a "done" file:
        whoever waited for the opener would find that file. It runs in its own
        session when the launcher is right, and is killed with the fixture.
    */
    class FakeOpener
    {
    public:
        enum class Lingering { no, yes };

        explicit FakeOpener (Lingering lingers = Lingering::no) : lingering (lingers == Lingering::yes)
        {
            removeTraces();
            bin.createDirectory();

            if (! systemSetsid.existsAsFile() || ! systemSetsid.createSymbolicLink (bin.getChildFile ("setsid"), true))
                ADD_FAILURE() << "no setsid on the system's PATH to put beside the stand-in opener";

            writeScript (bin.getChildFile ("xdg-open"),
                         // First what it was started with, before it changes any of it.
                         "fds=; for fd in 0 1 2; do [ -L /proc/$$/fd/$fd ] && fds=\"${fds:+$fds }$fd\"; done\n"
                         "printf '%s\\n' \"$PATH\" \"$DISPLAY\" \"$HOME\" \"$fds\" > " + quoted (startRecord) + "\n"
                         // Away from the test runner's pipes, which ctest reads to the end.
                         "exec </dev/null >/dev/null 2>&1\n"
                         "PATH=/usr/bin:/bin\n"
                         + (lingering ? "sleep 30 &\necho $! > " + quoted (sleeperPidRecord) + "\n" : juce::String())
                         + "echo $$ > " + quoted (pidRecord) + "\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + quoted (record) + "\n"
                         + (lingering ? "wait\n: > " + quoted (doneRecord) + "\n" : juce::String()));
        }

        ~FakeOpener()
        {
            if (lingering)
                stopOpener();

            removeTraces();
        }

        /** What the opener was given, once it has run (empty if it never did). */
        juce::String received() const
        {
            // Existence alone is not enough, as the shell creates the file before it prints; the
            // closing line feed shows that text has arrived.
            dispatchMessagesUntil ([this] { return record.existsAsFile() && record.loadFileAsString().endsWithChar ('\n'); });
            return record.loadFileAsString();
        }

        /** The opener's process, once received() has seen it run; 0 if it never did. */
        pid_t openerPid() const
        {
            return (pid_t) pidRecord.loadFileAsString().trim().getIntValue();
        }

        bool openerFinished() const   { return doneRecord.exists(); }

        /** What the opener started with, once received() has seen it run. */
        struct Start { juce::String path, display, home, standardDescriptors; };

        Start start() const
        {
            juce::StringArray lines;
            lines.addLines (startRecord.loadFileAsString());
            return { lines[0], lines[1], lines[2], lines[3] };
        }

        /** A file that leaves a trace when it is run, not when it is opened. */
        juce::File executableDocument() const
        {
            const auto document = folder.folder.getChildFile ("Tramblevort 3 $(: > ran-by-shell) `: > ran-too` \"q\"'s manual.pdf");
            writeScript (document, ": > " + quoted (ranTrace) + "\n");
            return document;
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

        static juce::String quoted (const juce::File& f)   { return "\"" + f.getFullPathName() + "\""; }

        TempPresetFolder folder;
        juce::File bin { folder.folder.getChildFile ("bin") };
        juce::File record { folder.folder.getChildFile ("opened.txt") };
        juce::File pidRecord { folder.folder.getChildFile ("opener-pid.txt") };
        juce::File sleeperPidRecord { folder.folder.getChildFile ("sleeper-pid.txt") };
        juce::File doneRecord { folder.folder.getChildFile ("opener-done") };
        juce::File startRecord { folder.folder.getChildFile ("opener-start.txt") };
        juce::File ranTrace { folder.folder.getChildFile ("document-was-run") };

    private:
        /** Kills the lingering opener: its whole session's group when it leads one,
            else (a launcher that gave it none) the opener and its sleep one by one,
            never the tests' own group. */
        void stopOpener() const
        {
            const auto pid = openerPid();
            const auto sleeper = (pid_t) sleeperPidRecord.loadFileAsString().trim().getIntValue();

            if (pid > 1 && pid != getpid() && getsid (pid) == pid)
            {
                kill (-pid, SIGKILL);
                return;
            }

            for (const auto p : { pid, sleeper })
                if (p > 1 && p != getpid())
                    kill (p, SIGKILL);
        }

        bool lingering;
        juce::File systemSetsid { systemProgram ("setsid") };
        ScopedEnvironmentVariable path { "PATH", bin.getFullPathName().toRawUTF8() };
    };

    /** The parent process of a running process, from /proc; 0 if it is gone. */
    pid_t parentOf (pid_t pid)
    {
        // The fields after the command name, which is in parentheses and may hold spaces.
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});
        return fields.size() > 2 ? (pid_t) fields[2].getIntValue() : 0;
    }

    /** A line of /proc/<pid>/status, such as "SigBlk", without its name. */
    juce::String statusField (pid_t pid, const char* name)
    {
        juce::StringArray lines;
        lines.addLines (juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString());

        for (const auto& line : lines)
            if (line.upToFirstOccurrenceOf (":", false, false) == name)
                return line.fromFirstOccurrenceOf (":", false, false).trim();

        return {};
    }

    /** While it lives, SIGTERM is blocked on this thread and SIGHUP is ignored. */
    struct SignalsAsAHostMayHaveThem
    {
        SignalsAsAHostMayHaveThem()
        {
            sigset_t terminate;
            sigemptyset (&terminate);
            sigaddset (&terminate, SIGTERM);
            pthread_sigmask (SIG_BLOCK, &terminate, &previousMask);

            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigaction (SIGHUP, &ignore, &previousHangUp);
        }

        ~SignalsAsAHostMayHaveThem()
        {
            sigaction (SIGHUP, &previousHangUp, nullptr);
            pthread_sigmask (SIG_SETMASK, &previousMask, nullptr);
        }

        sigset_t previousMask {};
        struct sigaction previousHangUp {};
    };

    /** Which of the descriptors 0, 1 and 2 this process has open, as "0 1 2". */
    juce::String standardDescriptorsOpenHere()
    {
        juce::StringArray open;

        for (int fd = 0; fd <= 2; ++fd)
            if (fcntl (fd, F_GETFD) != -1)
                open.add (juce::String (fd));

        return open.joinIntoString (" ");
    }

    /** Makes a folder the working folder while it lives. */
    struct ScopedWorkingFolder
    {
        explicit ScopedWorkingFolder (const juce::File& f)   { f.setAsCurrentWorkingDirectory(); }
        ~ScopedWorkingFolder()                               { previous.setAsCurrentWorkingDirectory(); }

        juce::File previous = juce::File::getCurrentWorkingDirectory();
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
    struct Case { const char* what; std::function<void (FakeOpener&)> breakIt; };

    const Case cases[] = {
        { "no xdg-open", [] (FakeOpener& o) { o.bin.getChildFile ("xdg-open").deleteFile(); } },
        { "no setsid", [] (FakeOpener& o) { o.bin.getChildFile ("setsid").deleteFile(); } },
        { "setsid fails", [] (FakeOpener& o) { o.bin.getChildFile ("setsid").deleteFile();
                                               writeScript (o.bin.getChildFile ("setsid"), "exit 1\n"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FakeOpener opener;
        c.breakIt (opener);

        EXPECT_FALSE (DocumentLauncher::open (opener.executableDocument().getFullPathName()));
        EXPECT_FALSE (opener.anythingRan());
    }

    FakeOpener opener;
    EXPECT_FALSE (DocumentLauncher::open ("  "));
    EXPECT_FALSE (opener.record.exists());
}

TEST (DocumentLauncher, ReturnsWhileTheOpenerIsStillRunning)
{
    FakeOpener opener (FakeOpener::Lingering::yes);
    const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();

    ASSERT_TRUE (DocumentLauncher::open (name));
    ASSERT_EQ (opener.received(), name + "\n");

    // The opener sleeps after writing; a launcher that waited for it returns after that.
    EXPECT_FALSE (opener.openerFinished());
}

TEST (DocumentLauncher, TheOpenerRunsInASessionOfItsOwnAndHoldsNothingOfTheHost)
{
    // A descriptor the host left open without close-on-exec.
    int hostPipe[2];
    ASSERT_EQ (pipe (hostPipe), 0);
    const juce::ScopeGuard closeReadEnd { [&] { close (hostPipe[0]); } };

    FakeOpener opener (FakeOpener::Lingering::yes);
    const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();

    bool started = false;
    {
        const SignalsAsAHostMayHaveThem hostSignals;
        started = DocumentLauncher::open (name);
    }

    close (hostPipe[1]);
    ASSERT_TRUE (started);
    ASSERT_EQ (opener.received(), name + "\n");

    const auto pid = opener.openerPid();
    ASSERT_GT (pid, 1);

    // Its own session: no hang-up or signal to the host's group reaches it.
    EXPECT_EQ (getsid (pid), pid);
    EXPECT_NE (getsid (pid), getsid (0));

    // Not this process's child: nothing here has to collect it, and it leaves no zombie.
    EXPECT_NE (parentOf (pid), getpid());

    // It can be told to stop, and a hang-up ends it: none of the standard signals
    // (1 to 31) is blocked or ignored. glibc's posix_spawn itself leaves its two
    // internal ones, 32 and 33, ignored.
    const auto standardSignals = [&] (const char* field) { return statusField (pid, field).getHexValue64() & 0x7fffffff; };
    EXPECT_EQ (standardSignals ("SigBlk"), 0);
    EXPECT_EQ (standardSignals ("SigIgn"), 0);

    // The pipe's write end is gone from every process once this one has closed it.
    ASSERT_EQ (fcntl (hostPipe[0], F_SETFL, O_NONBLOCK), 0);
    char byte = 0;
    EXPECT_EQ (read (hostPipe[0], &byte, 1), 0) << "the opener still holds the host's pipe open";

    // But it has the standard three that the host has, as every program expects.
    EXPECT_EQ (opener.start().standardDescriptors, standardDescriptorsOpenHere());
}

TEST (DocumentLauncher, SkipsFoldersOfThePathThatAreNotAbsolute)
{
    // Each holds a decoy setsid and a decoy opener, found first if the folder were used.
    struct Case { const char* pathEntry; juce::File decoyFolder; };

    FakeOpener opener;
    const auto work = opener.folder.folder.getChildFile ("work");
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    const Case cases[] = {
        { "relative-bin", work.getChildFile ("relative-bin") },
        { "./relative-bin", work.getChildFile ("relative-bin") },
        { "", work },                                                // an empty entry means the working folder
        { "~/bin", juce::File (work.getFullPathName() + "/~/bin") }, // execvp takes "~" as a folder's name
        { "~/bin", home.getChildFile ("bin") },                      // a shell would expand it
    };

    work.createDirectory();
    const ScopedWorkingFolder inWork (work);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.pathEntry) + " -> " + c.decoyFolder.getFullPathName());
        opener.record.deleteFile();

        for (auto* program : { "setsid", "xdg-open" })
            writeScript (c.decoyFolder.getChildFile (program), "echo decoy > " + FakeOpener::quoted (opener.record) + "\n");

        const juce::String path = c.pathEntry + juce::String (":") + opener.bin.getFullPathName();
        const ScopedEnvironmentVariable pathVariable ("PATH", path.toRawUTF8());
        const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();

        EXPECT_TRUE (DocumentLauncher::open (name));
        EXPECT_EQ (opener.received(), name + "\n");

        for (auto* program : { "setsid", "xdg-open" })
            c.decoyFolder.getChildFile (program).deleteFile();
    }
}

TEST (DocumentLauncher, TheOpenerGetsTheHostsEnvironmentWithOnlyTheAbsoluteFoldersOfPath)
{
    // xdg-open looks up its helpers and the browser through the PATH it is given.
    FakeOpener opener;
    const auto bin = opener.bin.getFullPathName();
    const juce::String hostPath = "relbin::" + bin + ":.:~/bin:/usr/bin:relbin:";
    const ScopedEnvironmentVariable pathVariable ("PATH", hostPath.toRawUTF8());

    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    ASSERT_TRUE (display.isNotEmpty() && home.isNotEmpty());

    const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();
    ASSERT_TRUE (DocumentLauncher::open (name));
    ASSERT_EQ (opener.received(), name + "\n");

    const auto start = opener.start();
    EXPECT_EQ (start.path, bin + ":/usr/bin");
    EXPECT_EQ (start.display, display);
    EXPECT_EQ (start.home, home);
}

TEST (DocumentLauncher, PassesOverAnOpenerThatIsNoProgram)
{
    // A file of the opener's name without the execute bit, in a folder ahead of the real one.
    FakeOpener opener;
    const auto ahead = opener.folder.folder.getChildFile ("ahead");
    writeScript (ahead.getChildFile ("xdg-open"), "echo decoy > " + FakeOpener::quoted (opener.record) + "\n");
    ASSERT_TRUE (ahead.getChildFile ("xdg-open").setExecutePermission (false));

    const juce::String path = ahead.getFullPathName() + ":" + opener.bin.getFullPathName();
    const ScopedEnvironmentVariable pathVariable ("PATH", path.toRawUTF8());
    const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();

    EXPECT_TRUE (DocumentLauncher::open (name));
    EXPECT_EQ (opener.received(), name + "\n");
}

TEST (DocumentLauncher, StartsTheOpenerWhenTheHostsSignalsInterruptOrEndTheWait)
{
    // The host's own handling of signals, around the call.
    struct Case { const char* what; std::function<bool (const juce::String&, const juce::File& setsidPid)> open; };

    static std::atomic<int> interruptions { 0 };

    const Case cases[] = {
        { "a handler without SA_RESTART interrupts the wait for setsid", [] (const juce::String& name, const juce::File& setsidPid)
          {
              interruptions = 0;
              struct sigaction interrupt {}, previous {};
              interrupt.sa_handler = [] (int) { ++interruptions; };
              sigemptyset (&interrupt.sa_mask);
              sigaction (SIGUSR1, &interrupt, &previous);

              // Once setsid runs, and the caller waits for it, to the calling thread alone.
              const auto caller = pthread_self();
              std::thread signaller ([caller, setsidPid]
              {
                  for (int i = 0; i < 2000 && ! setsidPid.existsAsFile(); ++i)
                      juce::Thread::sleep (5);

                  juce::Thread::sleep (100);
                  pthread_kill (caller, SIGUSR1);
              });

              const auto started = DocumentLauncher::open (name);
              signaller.join();
              sigaction (SIGUSR1, &previous, nullptr);

              EXPECT_EQ (interruptions.load(), 1);
              return started;
          } },
        { "SIGCHLD ignored, so that the system collects setsid", [] (const juce::String& name, const juce::File&)
          {
              struct sigaction ignore {}, previous {};
              ignore.sa_handler = SIG_IGN;
              sigaction (SIGCHLD, &ignore, &previous);

              const auto started = DocumentLauncher::open (name);
              sigaction (SIGCHLD, &previous, nullptr);
              return started;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FakeOpener opener;

        // A setsid that takes its time before it starts the opener.
        const auto setsid = opener.bin.getChildFile ("setsid");
        const auto systemSetsid = setsid.getLinkedTarget();
        const auto setsidPid = opener.folder.folder.getChildFile ("setsid-pid.txt");
        ASSERT_TRUE (setsid.deleteFile());
        writeScript (setsid, "echo $$ > " + FakeOpener::quoted (setsidPid) + "\n"
                             "/bin/sleep 0.5\n"
                             "exec " + FakeOpener::quoted (systemSetsid) + " \"$@\"\n");

        const auto name = opener.folder.folder.getChildFile ("manual.pdf").getFullPathName();
        EXPECT_TRUE (c.open (name, setsidPid));
        EXPECT_EQ (opener.received(), name + "\n");

        // setsid was collected: it is no child of this process, running or a zombie.
        const auto pid = (pid_t) setsidPid.loadFileAsString().trim().getIntValue();
        ASSERT_GT (pid, 1);
        siginfo_t info {};
        const auto result = waitid (P_PID, (id_t) pid, &info, WEXITED | WNOHANG | WNOWAIT);
        const auto error = errno;
        EXPECT_EQ (result, -1);
        EXPECT_EQ (error, ECHILD);
    }
}

TEST (DocumentLauncher, TheAboutPanelsLinksAndThePresetBarsFolderOpenThroughIt)
{
    struct Case { const char* what; std::function<juce::String (FakeOpener&)> click; };

    // A caller's URL, parsed: its query and fragment are handed over with the rest.
    const auto link = [] (const char* page)
    {
        return [page] (FakeOpener&)
        {
            MyAboutScreen screen;
            screen.urlLink.setURL (juce::URL (page));
            screen.urlLink.triggerClick();
            EXPECT_TRUE (dispatchPendingMessages());
            return juce::String (page);
        };
    };

    const Case cases[] = {
        { "manual link", [] (FakeOpener& o)
          {
              MyAboutScreen screen;
              const auto path = o.executableDocument().getFullPathName();
              screen.manualLink.setURL (juce::URL::createWithoutParsing (path));
              screen.manualLink.triggerClick();
              EXPECT_TRUE (dispatchPendingMessages());
              return path;
          } },
        { "product page link", link ("https://example.com/tramblevort-3/$(: > ran-by-shell)") },
        { "link with a query", link ("https://example.com/tramblevort-3/p?ref=plugin&v=3") },
        { "link with a fragment", link ("https://example.com/tramblevort-3/p#manual") },
        { "link with both", link ("https://example.com/tramblevort-3/p?v=3#manual") },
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
        FakeOpener opener;
        const auto expected = c.click (opener);
        EXPECT_EQ (opener.received(), expected + "\n");
        EXPECT_FALSE (opener.anythingRan());
    }
}

TEST (DocumentLauncher, TheEditorsLinksHandOverTheWholeNameOrAddress)
{
    struct Case { const char* what; bool manual; };

    for (const auto& c : { Case { "manual link", true }, Case { "product page link", false } })
    {
        SCOPED_TRACE (c.what);
        FakeOpener opener;

        // A data folder whose name a URL parser would cut at "?" or "#".
        const auto dataHome = opener.folder.folder.getChildFile ("data ?v=3&ref=a #manual");
        ASSERT_TRUE (dataHome.createDirectory());
        const ScopedEnvironmentVariable dataHomeVariable ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8());

        Tramblevort2AudioProcessor processor;
        const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        auto* e = dynamic_cast<Tramblevort2AudioProcessorEditor*> (editor.get());
        ASSERT_NE (e, nullptr);

        auto& button = c.manual ? e->aboutScreen.manualLink : e->aboutScreen.urlLink;
        const auto expected = c.manual ? dataHome.getFullPathName() + "/Quennard/Tramblevort 3/Tramblevort_3_manual.pdf"
                                       : e->productPageUrl;

        button.triggerClick();
        ASSERT_TRUE (dispatchPendingMessages());
        EXPECT_EQ (opener.received(), expected + "\n");
    }
}
