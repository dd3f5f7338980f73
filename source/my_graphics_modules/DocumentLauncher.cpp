#include "DocumentLauncher.h"

#if JUCE_LINUX || JUCE_BSD
 #include <signal.h>
 #include <spawn.h>
 #include <sys/wait.h>
 #include <unistd.h>

 #include <cerrno>
 #include <string>

 extern char** environ;
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** The absolute path of a program in the folders of PATH; relative ones are
        skipped, as they name whatever the host's working folder holds. Checked by
        hand because File::isAbsolutePath also takes "~/..." as absolute. */
    std::string findProgram (const char* name)
    {
        const auto folders = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}),
                                                            ":", {});

        for (const auto& folder : folders)
        {
            if (! folder.startsWithChar ('/'))
                continue;

            const auto candidate = juce::File (folder).getChildFile (name).getFullPathName().toStdString();

            if (access (candidate.c_str(), X_OK) == 0)
                return candidate;
        }

        return {};
    }

    /** Runs a program (argv[0], an absolute path) with no shell and waits for it;
        true if it exited with 0. Only for programs that end at once. */
    bool runToSuccess (const char* const* argv)
    {
        posix_spawnattr_t attributes;

        if (posix_spawnattr_init (&attributes) != 0)
            return false;

        const juce::ScopeGuard destroyAttributes { [&] { posix_spawnattr_destroy (&attributes); } };

        // A host may block or ignore signals on its threads; the program and the
        // opener after it start with none blocked and every handler at its default.
        sigset_t noSignals, allSignals;
        sigemptyset (&noSignals);
        sigfillset (&allSignals);

        if (posix_spawnattr_setsigmask (&attributes, &noSignals) != 0
            || posix_spawnattr_setsigdefault (&attributes, &allSignals) != 0
            || posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0)
            return false;

        posix_spawn_file_actions_t fileActions;

        if (posix_spawn_file_actions_init (&fileActions) != 0)
            return false;

        const juce::ScopeGuard destroyFileActions { [&] { posix_spawn_file_actions_destroy (&fileActions); } };

       #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Nothing the host left open without close-on-exec, an audio device or a pipe,
        // stays held by a browser for as long as it runs.
        if (posix_spawn_file_actions_addclosefrom_np (&fileActions, STDERR_FILENO + 1) != 0)
            return false;
       #endif

        pid_t child = -1;

        if (posix_spawn (&child, argv[0], &fileActions, &attributes, const_cast<char* const*> (argv), environ) != 0)
            return false;

        int status = 0;
        pid_t result;

        do
            result = waitpid (child, &status, 0);
        while (result < 0 && errno == EINTR);

        // ECHILD: the host ignores SIGCHLD or reaps every child itself, and the status
        // is gone; the program did start.
        if (result < 0)
            return errno == ECHILD;

        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }
}
#endif

bool DocumentLauncher::open (const juce::String& fileOrUrl)
{
    const auto target = fileOrUrl.trim();

    if (target.isEmpty())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    const auto sessionStarter = findProgram ("setsid");
    const auto opener = findProgram ("xdg-open");

    if (sessionStarter.empty() || opener.empty())
        return false;

    // posix_spawn copies none of the host's memory map, so its threads go on while
    // the program starts. setsid --fork starts the opener in a session of its own and
    // exits at once: only setsid is waited for, and the opener, no child of the host,
    // is reaped by the system when it ends.
    const auto argument = target.toStdString();
    const char* const argv[] = { sessionStarter.c_str(), "--fork", "--", opener.c_str(), argument.c_str(), nullptr };

    return runToSuccess (argv);
   #else
    return juce::URL (target).launchInDefaultBrowser();
   #endif
}

//==============================================================================
void MyHyperlinkButton::clicked()
{
    // With the query and fragment, as the framework's own button hands them over.
    DocumentLauncher::open (getURL().toString (true));
}
