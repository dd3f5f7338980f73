/*
 * Times building a processor on the heap and destroying it again, once per iteration.
 */
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

static void constructAndDestroyProcessor (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<Tramblevort2AudioProcessor>();
        // Makes the pointer count as used, so the optimiser cannot discard it.
        benchmark::DoNotOptimize (processor.get());
    }
}
BENCHMARK (constructAndDestroyProcessor);
