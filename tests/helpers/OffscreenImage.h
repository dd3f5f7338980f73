#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

//==============================================================================
/** An ARGB image to paint into, with pixel probes. */
struct OffscreenImage
{
    /** A transparent image of the given size. */
    OffscreenImage (int width, int height)
        : image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true)
    {
    }

    /** An image of the component's size with the component (and its children) painted into it. */
    static OffscreenImage of (juce::Component& component)
    {
        OffscreenImage result (component.getWidth(), component.getHeight());
        juce::Graphics g (result.image);
        component.paintEntireComponent (g, true);
        return result;
    }

    /** The pixel at (x, y). */
    juce::Colour at (int x, int y) const                { return image.getPixelAt (x, y); }

    /** How many pixels satisfy the predicate. */
    int count (const std::function<bool (juce::Colour)>& predicate) const
    {
        int n = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (predicate (image.getPixelAt (x, y)))
                    ++n;

        return n;
    }

    /** How many pixels are exactly this colour. */
    int count (juce::Colour colour) const
    {
        return count ([colour] (juce::Colour c) { return c == colour; });
    }

    juce::Image image;
};
