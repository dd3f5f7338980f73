#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

//==============================================================================
/** Builds mouse events for a component as the framework would deliver them,
    from the desktop's main mouse source.
*/
namespace SyntheticMouse
{
    /** An event at a position in the component's own coordinates. A drag is
        marked as dragged; mouseDownPos is where the current press began.
    */
    inline juce::MouseEvent event (juce::Component& target,
                                   juce::Point<float> position,
                                   juce::ModifierKeys modifiers = {},
                                   juce::Point<float> mouseDownPos = {},
                                   bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();

        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                                 position, modifiers,
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &target, &target, now, mouseDownPos, now, 1, dragged);
    }

    /** Wheel details with the given deltas and the default flags. */
    inline juce::MouseWheelDetails wheel (float deltaX, float deltaY)
    {
        juce::MouseWheelDetails w {};
        w.deltaX = deltaX;
        w.deltaY = deltaY;
        w.isReversed = false;
        w.isSmooth = false;
        w.isInertial = false;
        return w;
    }
    //==============================================================================
    /** Puts a component on the desktop and sends it mouse events through its
        window peer, so the framework's own dispatch (enter, exit, down, drag, up,
        wheel, modifier keys) runs as it does for a real mouse.
    */
    class OnDesktop
    {
    public:
        explicit OnDesktop (juce::Component& c) : component (c)
        {
            ignoreXErrors();
            component.addToDesktop (0);
            component.setVisible (true);
        }

        ~OnDesktop()
        {
            juce::ModifierKeys::currentModifiers = {};
            component.removeFromDesktop();
        }

        /** The keyboard modifiers held from now on (e.g. juce::ModifierKeys::shiftModifier). */
        void setKeys (juce::ModifierKeys newKeys)   { keys = newKeys; }

        void move (juce::Point<float> p)            { send (p, {}); }
        void down (juce::Point<float> p)            { send (p, juce::ModifierKeys::leftButtonModifier); }
        void drag (juce::Point<float> p)            { send (p, juce::ModifierKeys::leftButtonModifier); }
        void up (juce::Point<float> p)              { send (p, {}); }

        void wheel (juce::Point<float> p, const juce::MouseWheelDetails& w)
        {
            juce::ModifierKeys::currentModifiers = keys;
            component.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, nextTime(), w);
        }

    private:
        /** A bare X server (xvfb, no window manager) lacks atoms such as WM_PROTOCOLS
            that the framework sets on each new window, and Xlib's default handler
            exits the process on the resulting BadAtom. The framework installs an
            ignoring handler only in its own applications; do the same here.
        */
        static void ignoreXErrors()
        {
            static const bool done = []
            {
                using Handler = int (*) (void*, void*);
                using SetHandler = Handler (*) (Handler);

                if (auto* lib = dlopen ("libX11.so.6", RTLD_LAZY))
                    if (auto* set = reinterpret_cast<SetHandler> (dlsym (lib, "XSetErrorHandler")))
                        set ([] (void*, void*) { return 0; });

                return true;
            }();

            juce::ignoreUnused (done);
        }

        void send (juce::Point<float> p, juce::ModifierKeys buttons)
        {
            const auto mods = keys.withFlags (buttons.getRawFlags());
            juce::ModifierKeys::currentModifiers = mods;
            component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                                   juce::MouseInputSource::defaultPressure,
                                                   juce::MouseInputSource::defaultOrientation,
                                                   nextTime());
        }

        static juce::int64 nextTime()
        {
            // Far apart, so no two presses count as a double click.
            static juce::int64 t = juce::Time::currentTimeMillis();
            return t += 1000;
        }

        juce::Component& component;
        juce::ModifierKeys keys;
    };
}
