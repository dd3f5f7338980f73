/*
 * Compares colours and rectangles part by part within a tolerance and, on failure, returns a
 * message with both values.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

/** Assertions for drawing tests: colours and rectangles equal within a tolerance. */
namespace DrawingAssertions
{
    /** Colours equal within `tolerance` steps per channel (the renderer rounds). */
    inline ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 1)
    {
        /* Works on ints, so the difference can be negative before abs: 250 against 252 gives 2. */
        const auto diff = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b); };

        /* Alpha counts like the other channels, and the colours are not premultiplied, so two
           fully transparent colours with different red are not near. */
        if (diff (actual.getAlpha(), expected.getAlpha()) <= tolerance
            && diff (actual.getRed(), expected.getRed()) <= tolerance
            && diff (actual.getGreen(), expected.getGreen()) <= tolerance
            && diff (actual.getBlue(), expected.getBlue()) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                             << " is not " << expected.toDisplayString (true);
    }

    inline ::testing::AssertionResult sameRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected,
                                                float tolerance = 1.0e-3f)
    {
        /* The tolerance applies to position and size separately, so the right edge may be off by
           twice as much. A NaN fails, since comparing it gives false. */
        if (std::abs (actual.getX() - expected.getX()) <= tolerance
            && std::abs (actual.getY() - expected.getY()) <= tolerance
            && std::abs (actual.getWidth() - expected.getWidth()) <= tolerance
            && std::abs (actual.getHeight() - expected.getHeight()) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << actual.toString() << " is not " << expected.toString();
    }
}
