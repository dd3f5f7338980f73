#include "DocumentLauncher.h"

#if JUCE_LINUX || JUCE_BSD
 #include <signal.h>
 #include <spawn.h>
 #include <sys/wait.h>
 #include <unistd.h>

 #include <cerrno>
 #include <cstring>
 #include <string>
 #include <vector>

 extern char** environ;
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** The folders of PATH that begin with "/", in their order. The others name
        whatever the host's working folder holds (an empty entry is that folder
        itself), so neither the lookup nor the opener may use them. Checked by hand
        because File::isAbsolutePath also takes "~/..." as absolute. */
    juce::StringArray absoluteFoldersOfPath()
    {
        juce::StringArray absolute;

        for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}),
                                                                 ":", {}))
            if (folder.startsWithChar ('/'))
                absolute.add (folder);

        return absolute;
    }

    /** The absolute path of an executable program in one of the folders; empty if none has it. */
    std::string findProgram (const juce::StringArray& folders, const char* name)
    {
        for (const auto& folder : folders)
        {
            const auto candidate = juce::File (folder).getChildFile (name).getFullPathName().toStdString();

            if (access (candidate.c_str(), X_OK) == 0)
                return candidate;
        }

        return {};
    }

    /** The host's environment, with PATH holding the given folders alone. xdg-open is
        a script that finds its helpers and the browser through PATH; every other
        variable (the display, HOME, the XDG_ and D-Bus ones) is what it needs to reach
        the desktop, and stays as it is. */
    std::vector<std::string> environmentWithPath (const juce::StringArray& folders)
    {
        std::vector<std::string> variables { "PATH=" + folders.joinIntoString (":").toStdString() };

        for (auto** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp (*variable, "PATH=", 5) != 0)
                variables.emplace_back (*variable);

        return variables;
    }

    /** Runs a program (argv[0], an absolute path) with no shell and waits for it;
        true if it exited with 0. Only for programs that end at once. */
    bool runToSuccess (const char* const* argv, const std::vector<std::string>& environment)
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

        std::vector<char*> envp;

        for (const auto& variable : environment)
            envp.push_back (const_cast<char*> (variable.c_str()));

        envp.push_back (nullptr);

        pid_t child = -1;

        if (posix_spawn (&child, argv[0], &fileActions, &attributes, const_cast<char* const*> (argv), envp.data()) != 0)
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
    const auto folders = absoluteFoldersOfPath();
    const auto sessionStarter = findProgram (folders, "setsid");
    const auto opener = findProgram (folders, "xdg-open");

    if (sessionStarter.empty() || opener.empty())
        return false;

    // posix_spawn copies none of the host's memory map, so its threads go on while
    // the program starts. setsid --fork starts the opener in a session of its own and
    // exits at once: only setsid is waited for, and the opener, no child of the host,
    // is reaped by the system when it ends.
    const auto argument = target.toStdString();
    const char* const argv[] = { sessionStarter.c_str(), "--fork", "--", opener.c_str(), argument.c_str(), nullptr };

    // Both were found in those folders, so the opener's PATH is never empty.
    return runToSuccess (argv, environmentWithPath (folders));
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
