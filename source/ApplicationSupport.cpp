#include "ApplicationSupport.h"

juce::File ApplicationSupport::getPluginFolder()
{
    return {};
}
