#include "OddParameterValues.h"

TEST (HostedParameterValues, OddValuesLeaveTheAudioFiniteAndEveryParameterWithinItsRange)
{
    juce::String error;
    auto plugin = TestHost::load (error, 48000.0, 256);
    ASSERT_NE (plugin, nullptr) << error;

    // The LoFi filters run too, unlinked, so that they meet whatever the mix lets through.
    plugin->getParameters()[6]->setValue (1.0f);
    plugin->getParameters()[7]->setValue (0.0f);
    plugin->prepareToPlay (48000.0, 256);

    OddParameterValues::giveEveryParameter (*plugin);
    OddParameterValues::expectChunkRestoresIntoASecondInstance (*plugin);

    plugin->releaseResources();
}
