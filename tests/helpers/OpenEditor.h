#pragma once

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "MessagePump.h"
#include "SyntheticMouse.h"
#include "TempPresetFolder.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

//==============================================================================
/** Points XDG_DATA_HOME at a fresh temporary folder while it lives, so that an
    editor built meanwhile lists a preset folder of the test's own.
*/
class ScopedDataHome
{
public:
    ScopedDataHome()
    {
        if (auto* old = std::getenv ("XDG_DATA_HOME"))
            previous = std::string (old);

        setenv ("XDG_DATA_HOME", home.folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedDataHome()
    {
        if (previous.has_value())
            setenv ("XDG_DATA_HOME", previous->c_str(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
    }

    /** The folder the editor takes its presets from. */
    juce::File presetFolder() const   { return home.folder.getChildFile ("Quennard/Tramblevort 3/Presets"); }

    TempPresetFolder home;

private:
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDataHome)
};

//==============================================================================
/** A processor and the editor it made, as a host opens the window; prepare runs
    on the processor before the editor is built (stored size, parameters).
*/
struct OpenEditor
{
    using Editor = Tramblevort2AudioProcessorEditor;

    explicit OpenEditor (const std::function<void (Tramblevort2AudioProcessor&)>& prepare = {})
    {
        if (prepare)
            prepare (*processor);

        open();
    }

    ~OpenEditor()
    {
        close();
    }

    /** Builds the editor through the processor, so it is the processor's active editor. */
    void open()
    {
        editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
    }

    void close()
    {
        desktop.reset();
        editor.reset();
    }

    /** Puts the editor on the desktop, so mouse events reach it through its peer. */
    void showOnDesktop()
    {
        if (! desktop.has_value())
            desktop.emplace (*editor);
    }

    juce::Point<float> centreOf (juce::Component& c) const
    {
        return editor->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    /** A mouse event through the editor's peer, delayMs after the previous one. */
    void sendMouse (juce::Point<float> p, juce::ModifierKeys mods, juce::int64 delayMs)
    {
        showOnDesktop();

        static juce::int64 time = juce::Time::currentTimeMillis();
        time += delayMs;

        // The platform sets these before it hands an event to the peer.
        juce::ModifierKeys::currentModifiers = mods;
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, time);
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
    }

    /** A press and release 20 ms apart, a second after the previous event: a click,
        never a drag or a double click. keys are held during it (e.g. alt).
    */
    void click (juce::Component& c, juce::ModifierKeys keys = {})
    {
        const auto p = centreOf (c);
        sendMouse (p, keys, 1000);
        sendMouse (p, keys.withFlags (juce::ModifierKeys::leftButtonModifier), 10);
        sendMouse (p, keys, 20);
    }

    /** Two clicks 60 ms apart: a double click. */
    void doubleClick (juce::Component& c)
    {
        const auto p = centreOf (c);
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        sendMouse (p, {}, 1000);
        sendMouse (p, left, 10);
        sendMouse (p, {}, 20);
        sendMouse (p, left, 40);
        sendMouse (p, {}, 20);
    }

    /** Moves the mouse onto the centre of a component and leaves it there. */
    void hover (juce::Component& c)         { sendMouse (centreOf (c), {}, 1000); }

    /** A key press delivered to whatever has the keyboard focus. */
    void press (const juce::KeyPress& key)
    {
        editor->getPeer()->handleKeyPress (key);
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress ((int) c, {}, c));
    }

    //==============================================================================
    float value (const char* id) const
    {
        return processor->parameters.getRawParameterValue (id)->load();
    }

    /** Sets a parameter to a real value as host automation on the message thread does. */
    void automate (const char* id, float realValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue));
    }

    ScopedDataHome dataHome;
    std::unique_ptr<Tramblevort2AudioProcessor> processor = std::make_unique<Tramblevort2AudioProcessor>();
    std::unique_ptr<Editor> editor;
    std::optional<SyntheticMouse::OnDesktop> desktop;

    JUCE_DECLARE_NON_COPYABLE (OpenEditor)
};

/** Stores an editor size in a processor, as a restored state or an earlier editor would. */
inline void storeEditorSize (Tramblevort2AudioProcessor& processor, int width, int height)
{
    const juce::ScopedLock lock (processor.editorStateLock);
    processor.editorWidth = width;
    processor.editorHeight = height;
}

/** The stored editor size of a processor. */
inline juce::Point<int> storedEditorSize (Tramblevort2AudioProcessor& processor)
{
    const juce::ScopedLock lock (processor.editorStateLock);
    return { processor.editorWidth, processor.editorHeight };
}
