#include "ApplicationSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The main of every test executable. Each test process gets a display and a home
// of its own before anything runs:
//  - its own X server, so no window of another process takes the keyboard focus,
//    dismisses a menu or feels a moved pointer, and windowed tests run side by side;
//  - HOME, XDG_DATA_HOME and TMPDIR inside a fresh temporary folder, so nothing
//    lists, reads or writes the data of whoever runs the tests (the host tests'
//    plug-in reads the same variables, in this process).
namespace
{
    //==============================================================================
    /** An Xvfb of this process, on a display number the server picks itself
        (-displayfd), so processes started side by side never share one. It goes
        when the process goes, even when the process dies.
    */
    class PrivateDisplay
    {
    public:
        PrivateDisplay()
        {
            int fds[2];

            if (pipe (fds) != 0)
                return;

            // Forked before any thread exists, so the child only sets itself up and execs.
            const auto parent = getpid();
            pid = fork();

            if (pid < 0)
            {
                close (fds[0]);
                close (fds[1]);
                return;
            }

            if (pid == 0)
            {
                close (fds[0]);
                prctl (PR_SET_PDEATHSIG, SIGTERM);

                if (getppid() != parent)
                    _exit (1);

                if (const auto devNull = open ("/dev/null", O_RDWR); devNull >= 0)
                {
                    dup2 (devNull, STDIN_FILENO);
                    dup2 (devNull, STDOUT_FILENO);
                    dup2 (devNull, STDERR_FILENO);
                }

                const auto fd = std::to_string (fds[1]);
                execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                        "-nolisten", "tcp", "-noreset", static_cast<char*> (nullptr));
                _exit (127);
            }

            close (fds[1]);
            const auto number = readDisplayNumber (fds[0]);
            close (fds[0]);

            if (number.empty())
                return;

            started = true;
            setenv ("DISPLAY", (":" + number).c_str(), 1);
            unsetenv ("XAUTHORITY");
        }

        ~PrivateDisplay()
        {
            if (pid <= 0)
                return;

            // The server may take a SIGTERM just before it next sleeps, notice it only
            // when its sleep ends (minutes later), and so hold this process's exit
            // that long. It is told again until it goes, and killed after 5 s.
            for (int waitedMs = 0; waitpid (pid, nullptr, WNOHANG) == 0; waitedMs += 10)
            {
                if (waitedMs % 200 == 0)
                    kill (pid, waitedMs < 5000 ? SIGTERM : SIGKILL);

                usleep (10000);
            }
        }

        bool started = false;

    private:
        static std::string readDisplayNumber (int fd)
        {
            std::string number;
            pollfd p { fd, POLLIN, 0 };

            // Generous, for a machine busy with parallel builds and tests.
            while (poll (&p, 1, 60000) > 0)
            {
                char c = 0;

                if (read (fd, &c, 1) != 1 || c == '\n')
                    break;

                number += c;
            }

            return number;
        }

        pid_t pid = -1;

        JUCE_DECLARE_NON_COPYABLE (PrivateDisplay)
    };

    //==============================================================================
    /** A fresh folder that stands in for the user's home, data and temporary
        folders while it lives; removed with everything in it at the end.
    */
    class Sandbox
    {
    public:
        Sandbox()
        {
            root.createDirectory();
            const auto home = root.getChildFile ("home");
            const auto temp = root.getChildFile ("tmp");
            home.getChildFile (".local/share").createDirectory();
            temp.createDirectory();

            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
            setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
            unsetenv ("XDG_CONFIG_HOME");
            unsetenv ("XDG_CACHE_HOME");

            // Every temporary folder of a test (TempPresetFolder's too) lands in here.
            setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
        }

        ~Sandbox()
        {
            root.deleteRecursively();
        }

        /** Whether the plug-in's data folder, as it resolves it now, lies in the sandbox. */
        ::testing::AssertionResult holdsTheDataFolder() const
        {
            const auto dataFolder = ApplicationSupport::getPluginFolder();

            if (dataFolder.isAChildOf (root))
                return ::testing::AssertionSuccess();

            return ::testing::AssertionFailure()
                   << "the plug-in's data folder is " << dataFolder.getFullPathName()
                   << ", outside the test's own folder " << root.getFullPathName();
        }

    private:
        juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("TramblevortTest-" + juce::Uuid().toDashedString()) };

        JUCE_DECLARE_NON_COPYABLE (Sandbox)
    };

    /** Fails the test that leaves the data folder pointing outside the sandbox, so
        the next test could not touch the user's real presets unnoticed.
    */
    class DataFolderCheck : public ::testing::EmptyTestEventListener
    {
    public:
        explicit DataFolderCheck (const Sandbox& s) : sandbox (s) {}

        // Called before the result printer's OnTestEnd, so the failure is the test's own.
        void OnTestEnd (const ::testing::TestInfo&) override
        {
            EXPECT_TRUE (sandbox.holdsTheDataFolder()) << "a test changed HOME or XDG_DATA_HOME and left it changed";
        }

    private:
        const Sandbox& sandbox;
    };
}

// One framework initialiser for the whole run: the test thread is the message thread.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // ctest's test discovery only lists names: no display, no folders.
    if (GTEST_FLAG_GET (list_tests))
        return RUN_ALL_TESTS();

    Sandbox sandbox;
    PrivateDisplay display; // started in the sandbox: the X server reads files from HOME too

    if (! display.started)
    {
        std::fprintf (stderr, "Test display: Xvfb did not start (scripts/install-deps.sh installs it)\n");
        return 1;
    }

    if (const auto inSandbox = sandbox.holdsTheDataFolder(); ! inSandbox)
    {
        std::fprintf (stderr, "Test sandbox: %s; HOME and XDG_DATA_HOME did not take\n", inSandbox.message());
        return 1;
    }

    ::testing::UnitTest::GetInstance()->listeners().Append (std::make_unique<DataFolderCheck> (sandbox).release());

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
