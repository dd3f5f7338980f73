#include "TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    /** Sets a host parameter to the normalised value of a choice or switch. */
    void setParameter (juce::AudioPluginInstance& plugin, int index, float normalised)
    {
        plugin.getParameters()[index]->setValue (normalised);
    }
}

TEST (HostedAudio, MonoFromTheLeftReachesBothOutputsAtMinus6dB)
{
    juce::String error;
    auto plugin = TestHost::load (error, 48000.0, 512);
    ASSERT_NE (plugin, nullptr) << error;

    setParameter (*plugin, 2, 1.0f);    // Mono on
    setParameter (*plugin, 8, 0.0f);    // Input Channels "Left"
    setParameter (*plugin, 9, 0.5f);    // Output Channels "Left + Right"
    setParameter (*plugin, 10, 0.0f);   // Pan Law "-6dB"
    ASSERT_EQ (plugin->getParameters()[8]->getCurrentValueAsText(), "Left");
    ASSERT_EQ (plugin->getParameters()[9]->getCurrentValueAsText(), "Left + Right");
    ASSERT_EQ (plugin->getParameters()[10]->getCurrentValueAsText(), "-6dB");

    plugin->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::Random random (7);

    for (int i = 0; i < 512; ++i)
    {
        buffer.setSample (0, i, random.nextFloat() * 2.0f - 1.0f);
        // The right channel carries its own noise, so any of it that reached an output would break
        // the equality below.
        buffer.setSample (1, i, random.nextFloat() * 2.0f - 1.0f);
    }

    // processBlock writes its output over the input, so the expected values need this copy.
    const juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    // -6 dB is 10^(-6/20) = 10^-0.3, about 0.50119. With the factor of two the gain is about
    // 1.0024: a left sample of 0.5 leaves both outputs near 0.5012. Doubling a float does not
    // round, so exact comparison holds in whichever order the two factors are applied.
    const auto panLaw = std::pow (10.0f, -0.3f);

    for (int i = 0; i < 512; ++i)
    {
        const auto x0 = input.getSample (0, i);
        ASSERT_EQ (buffer.getSample (0, i), 2.0f * x0 * panLaw) << i;
        ASSERT_EQ (buffer.getSample (1, i), 2.0f * x0 * panLaw) << i;
        ASSERT_NEAR (buffer.getSample (1, i), 2.0 * x0 * 0.5011872, 1e-6) << i;
    }

    plugin->releaseResources();
}

TEST (HostedAudio, AnyRateTheHostSetsLeavesTheLoFiOutputFinite)
{
    // NaN among them: it is not below the filters' lowest rate, and would reach
    // their coefficients if a limit only asked for that.
    const double rates[] = { std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                             0.0, 1.0, -48000.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1.0e7 };

    for (const auto rate : rates)
    {
        SCOPED_TRACE (rate);
        juce::String error;
        auto plugin = TestHost::load (error, 48000.0, 512);
        ASSERT_NE (plugin, nullptr) << error;

        setParameter (*plugin, 6, 1.0f);   // LoFi on,
        setParameter (*plugin, 7, 0.0f);   // not linked to mono

        // Suspended first, so that the resume prepares the plug-in at the new rate.
        plugin->releaseResources();
        plugin->prepareToPlay (rate, 512);

        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (5);
        int nonFinite = 0;

        for (int block = 0; block < 3; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            plugin->processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    nonFinite += std::isfinite (buffer.getSample (channel, i)) ? 0 : 1;
        }

        EXPECT_EQ (nonFinite, 0);
        plugin->releaseResources();
    }
}
