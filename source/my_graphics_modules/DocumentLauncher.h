#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** Opens a file, a folder or a web address with the desktop's default application.

    On Linux the framework's own opener (juce::Process::openDocument, also behind
    juce::URL::launchInDefaultBrowser) hands the text to /bin/sh: the shell expands
    "$(...)" and backquotes in it, and a file that has the execute bit is run rather
    than opened. This one starts the desktop's opener, xdg-open, with the text as its
    one argument and no shell in between, so nothing in a name can run.

    Both xdg-open and util-linux's setsid are looked for in the absolute folders of
    PATH only, and the opener gets the host's environment with PATH cut down to those
    folders: xdg-open is a script that finds its helpers and the browser through PATH,
    and a relative entry would name whatever the host's working folder holds.
    posix_spawn starts setsid without copying the host's memory map, so
    none of the host's threads is held up; setsid starts xdg-open in a session of its
    own (default signal mask and handlers, no descriptors but the standard three)
    and exits at once. The caller waits only for setsid; the opener is not the
    host's child, so it leaves no zombie, and nothing of this code is left running
    to collect it.

    Elsewhere it uses the framework's opener, which asks the system directly.
*/
namespace DocumentLauncher
{
    /** Starts opening fileOrUrl without waiting for the opener.

        True means that setsid and xdg-open were found, and that setsid started and
        forked the opener's process. It does not tell whether xdg-open then ran, or
        found an application for the name: only waiting for the opener could.
        False for an empty name, when setsid or xdg-open is missing, or when setsid
        could not be started or failed.
    */
    bool open (const juce::String& fileOrUrl);
}

//==============================================================================
/** A juce::HyperlinkButton whose click opens its URL through DocumentLauncher. */
class MyHyperlinkButton : public juce::HyperlinkButton
{
public:
    using juce::HyperlinkButton::HyperlinkButton;

protected:
    /** @internal */
    void clicked() override;

private:
    // The framework's button calls this one first; it leads to the one above.
    void clicked (const juce::ModifierKeys&) override   { clicked(); }
};
