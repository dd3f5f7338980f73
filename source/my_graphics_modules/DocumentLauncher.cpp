#include "DocumentLauncher.h"

#if JUCE_LINUX || JUCE_BSD
 #include <sys/wait.h>
 #include <unistd.h>

 #include <string>

 extern char** environ;
#endif

#if JUCE_LINUX || JUCE_BSD
namespace
{
    /** The absolute path of a program in the folders of PATH (relative ones are
        skipped), looked up before forking: the forked child may only exec. */
    std::string findProgram (const char* name)
    {
        const auto folders = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}),
                                                            ":", {});

        for (const auto& folder : folders)
        {
            if (! juce::File::isAbsolutePath (folder))
                continue;

            const auto candidate = juce::File (folder).getChildFile (name).getFullPathName().toStdString();

            if (access (candidate.c_str(), X_OK) == 0)
                return candidate;
        }

        return {};
    }
}
#endif

bool DocumentLauncher::open (const juce::String& fileOrUrl)
{
    const auto target = fileOrUrl.trim();

    if (target.isEmpty())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    const auto opener = findProgram ("xdg-open");

    if (opener.empty())
        return false;

    const auto argument = target.toStdString();
    char* const argv[] = { const_cast<char*> (opener.c_str()), const_cast<char*> (argument.c_str()), nullptr };

    // Forked twice, so the opener belongs to no one here and leaves no zombie behind
    // once it exits; the first child ends at once, and only it is waited for.
    const auto child = fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        setsid();

        if (fork() == 0)
            execve (argv[0], argv, environ);

        _exit (0);
    }

    waitpid (child, nullptr, 0);
    return true;
   #else
    return juce::URL (target).launchInDefaultBrowser();
   #endif
}

//==============================================================================
void MyHyperlinkButton::clicked()
{
    DocumentLauncher::open (getURL().toString (false));
}
