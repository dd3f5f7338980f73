#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
}
