#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/** The editor's five header icons, built as filled outlines (non-zero winding).
    Coordinates are the icons' own units with y downward; the buttons fit each
    icon's bounds into their area, so only the shapes matter.
*/
namespace EditorIcons
{
    /** Power symbol: a ring open at the top and a vertical bar with rounded ends
        in the gap; bounds about x 32..480, y 15.5..495.5.
    */
    juce::Path createPowerIcon();

    /** Circular arrow running clockwise: a ring open on the right whose upper
        right end carries a right-triangle arrowhead; bounds about 0..512 square.
    */
    juce::Path createResetIcon();

    /** Question mark: a hook and a square dot; bounds about x 18.8..36.9, y 7.6..33.1. */
    juce::Path createQuestionMarkIcon();

    /** Curved arrow whose band arches from the lower right over the top and down
        into an arrowhead at the lower left; bounds about x 0..512, y 143.4..368.6.
        Not yet turned: the editor rotates it.
    */
    juce::Path createUndoIcon();

    /** The undo arrow mirrored left to right; not yet turned. */
    juce::Path createRedoIcon();
}
