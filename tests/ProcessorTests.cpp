#include "PluginProcessor.h"

#include <gtest/gtest.h>

TEST (Processor, Builds)
{
    Tramblevort2AudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tramblevort 3");
}
