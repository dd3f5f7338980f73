#pragma once

#include "TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

/** What a careless or broken host may send through its set-parameter call: each
    parameter is given these normalised values in turn, and a block is processed
    after each.
*/
namespace OddParameterValues
{
    struct Step { float given, kept; };

    // NaN keeps the value before it, so it comes after values of either end.
    inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    inline constexpr float infinity = std::numeric_limits<float>::infinity();
    inline constexpr Step steps[] = { { 2.0f, 1.0f }, { notANumber, 1.0f }, { -infinity, 0.0f }, { notANumber, 0.0f },
                                      { -1.0f, 0.0f }, { 1.0e30f, 1.0f }, { infinity, 1.0f }, { -1.0e30f, 0.0f },
                                      { -notANumber, 0.0f } };

    inline bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    /** Gives every parameter of the hosted plug-in the steps above through the
        plug-in's set-parameter call and checks what its get-parameter call reads
        back, and that the audio stays finite. The plug-in must be prepared.
    */
    inline void giveEveryParameter (juce::AudioPluginInstance& plugin)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (11);
        const auto& parameters = plugin.getParameters();

        for (int index = 0; index < parameters.size(); ++index)
        {
            for (const auto& step : steps)
            {
                const auto label = parameters[index]->getName (100).toStdString() + " given " + std::to_string (step.given);

                // The framework's host calls the plug-in's set-parameter and get-parameter directly.
                parameters[index]->setValue (step.given);
                EXPECT_EQ (parameters[index]->getValue(), step.kept) << label;

                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    buffer.setSample (0, i, random.nextFloat() * 2.0f - 1.0f);
                    buffer.setSample (1, i, random.nextFloat() * 2.0f - 1.0f);
                }

                plugin.processBlock (buffer, midi);
                EXPECT_TRUE (allFinite (buffer)) << label;
            }
        }
    }

    /** The chunk of a plug-in restored into a fresh instance gives that instance
        the same parameter values, and it processes finite audio.
    */
    inline void expectChunkRestoresIntoASecondInstance (juce::AudioPluginInstance& plugin)
    {
        juce::String error;
        auto second = TestHost::load (error);
        ASSERT_NE (second, nullptr) << error;

        TestHost::setChunk (*second, TestHost::getChunk (plugin));

        for (int index = 0; index < plugin.getParameters().size(); ++index)
            EXPECT_EQ (second->getParameters()[index]->getValue(), plugin.getParameters()[index]->getValue()) << index;

        second->prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        juce::MidiBuffer midi;
        second->processBlock (buffer, midi);
        EXPECT_TRUE (allFinite (buffer));
        second->releaseResources();
    }
}
