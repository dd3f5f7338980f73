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
    /** The time stamp of the next event sent through a peer, delayMs after the
        previous one. One clock for every sender of the process: events never go
        back in time, so the framework's double-click and drag timing sees what
        the test meant.
    */
    inline juce::int64 nextEventTime (juce::int64 delayMs)
    {
        static juce::int64 time = juce::Time::currentTimeMillis();
        return time += delayMs;
    }

    /** A mouse event through the window peer of a component on the desktop,
        delayMs after the previous one. mods holds the keys and the buttons down
        during it; as on the platform, they stay the current modifiers after it.
    */
    inline void send (juce::Component& onDesktop, juce::Point<float> p, juce::ModifierKeys mods, juce::int64 delayMs)
    {
        // The platform sets these before it hands an event to the peer.
        juce::ModifierKeys::currentModifiers = mods;
        onDesktop.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                               juce::MouseInputSource::defaultPressure,
                                               juce::MouseInputSource::defaultOrientation,
                                               nextEventTime (delayMs));
    }

    /** A press and release 20 ms apart, a second after the previous event: a
        click, never a drag or a double click. keys are held during it (e.g. alt).
    */
    inline void click (juce::Component& onDesktop, juce::Point<float> p, juce::ModifierKeys keys = {})
    {
        send (onDesktop, p, keys, 1000);
        send (onDesktop, p, keys.withFlags (juce::ModifierKeys::leftButtonModifier), 10);
        send (onDesktop, p, keys, 20);
    }

    /** Two clicks 60 ms apart: a double click. */
    inline void doubleClick (juce::Component& onDesktop, juce::Point<float> p)
    {
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        send (onDesktop, p, {}, 1000);
        send (onDesktop, p, left, 10);
        send (onDesktop, p, {}, 20);
        send (onDesktop, p, left, 40);
        send (onDesktop, p, {}, 20);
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
            component.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p,
                                                   nextEventTime (apart), w);
        }

    private:
        // Far apart, so no two presses count as a double click.
        static constexpr juce::int64 apart = 1000;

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
            SyntheticMouse::send (component, p, keys.withFlags (buttons.getRawFlags()), apart);
        }

        juce::Component& component;
        juce::ModifierKeys keys;
    };
}
