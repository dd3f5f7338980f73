#pragma once

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "MessagePump.h"
#include "SyntheticMouse.h"
#include "ScopedDataHome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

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
        SyntheticMouse::send (*editor, p, mods, delayMs);
    }

    /** A click on the centre of a component, never a drag or a double click.
        keys are held during it (e.g. alt).
    */
    void click (juce::Component& c, juce::ModifierKeys keys = {})
    {
        showOnDesktop();
        SyntheticMouse::click (*editor, centreOf (c), keys);
    }

    /** A double click on the centre of a component. */
    void doubleClick (juce::Component& c)
    {
        showOnDesktop();
        SyntheticMouse::doubleClick (*editor, centreOf (c));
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

/** "101": the toggle states of a selector group's three keys, in the given order. */
inline std::string lights (const juce::Button& a, const juce::Button& b, const juce::Button& c)
{
    std::string s;

    for (auto* button : { &a, &b, &c })
        s += button->getToggleState() ? '1' : '0';

    return s;
}
