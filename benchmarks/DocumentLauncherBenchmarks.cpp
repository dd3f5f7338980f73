#include "DocumentLauncher.h"
#include "ScopedDataHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
    using Clock = std::chrono::steady_clock;

    /** A thread that writes one byte of every page of a block in turn, as an audio
        thread keeps touching its buffers, and keeps the longest gap between two of
        its writes: the time anything done to the process's memory map held it up.
    */
    class MemoryWriter
    {
    public:
        explicit MemoryWriter (std::vector<unsigned char>& block)
            : memory (block.data()), size (block.size()), thread ([this] { run(); })
        {
        }

        ~MemoryWriter()
        {
            running = false;
            thread.join();
        }

        /** The longest gap since the last call, in nanoseconds; waits until the writer
            has written again, so a gap that is still going on is counted whole. */
        std::int64_t takeLongestGap()
        {
            const auto seen = writes.load();

            while (writes.load() < seen + 2)
                std::this_thread::yield();

            return longestGapNs.exchange (0);
        }

    private:
        void run()
        {
            const auto pageSize = (std::size_t) sysconf (_SC_PAGESIZE);
            auto* const bytes = static_cast<volatile unsigned char*> (memory);
            auto last = Clock::now();

            for (std::size_t offset = 0; running.load (std::memory_order_relaxed); offset = (offset + pageSize) % size)
            {
                bytes[offset] = (unsigned char) (bytes[offset] + 1);

                const auto now = Clock::now();
                const auto gap = std::chrono::duration_cast<std::chrono::nanoseconds> (now - last).count();
                last = now;

                for (auto longest = longestGapNs.load(); gap > longest && ! longestGapNs.compare_exchange_weak (longest, gap);)
                    ;

                writes.fetch_add (1);
            }
        }

        unsigned char* memory;
        std::size_t size;
        std::atomic<bool> running { true };
        std::atomic<std::int64_t> longestGapNs { 0 };
        std::atomic<std::uint64_t> writes { 0 };
        std::thread thread;
    };

    /** The sizes of the block held while opening, in GiB: TRAMBLEVORT_LAUNCH_GIB="1,4"
        picks them; 1 alone unless told, to keep a plain run light. */
    void blockSizes (benchmark::internal::Benchmark* b)
    {
        const auto* chosen = std::getenv ("TRAMBLEVORT_LAUNCH_GIB");

        for (const auto& size : juce::StringArray::fromTokens (chosen != nullptr ? chosen : "1", ",", {}))
            if (size.getIntValue() > 0)
                b->Arg (size.getIntValue());
    }
}

/** DocumentLauncher::open in a process that holds a large block of written memory
    while another thread writes it: the time per open, and how long the writer was
    held up by it (the longest gap of any open, and the mean of each open's longest).
*/
static void openWhileAThreadWritesMemory (benchmark::State& state)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("TramblevortLauncherBenchmark-" + juce::Uuid().toDashedString());
    folder.createDirectory();
    const auto opener = folder.getChildFile ("xdg-open");
    const auto runs = folder.getChildFile ("runs");
    opener.replaceWithText ("#!/bin/sh\necho >> \"" + runs.getFullPathName() + "\"\n", false, false, "\n");
    opener.setExecutePermission (true);

    // The stand-in first; everything else the launcher looks for comes from the system.
    const auto path = folder.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ScopedEnvironmentVariable pathVariable ("PATH", path.toRawUTF8());

    std::vector<unsigned char> block ((std::size_t) state.range (0) << 30, 1);
    std::int64_t longest = 0, sumOfLongest = 0, opens = 0;
    bool allStarted = true;

    {
        MemoryWriter writer (block);
        writer.takeLongestGap();

        for (auto _ : state)
        {
            allStarted = DocumentLauncher::open (folder.getChildFile ("manual.pdf").getFullPathName()) && allStarted;

            state.PauseTiming();
            const auto gap = writer.takeLongestGap();
            longest = std::max (longest, gap);
            sumOfLongest += gap;
            ++opens;
            state.ResumeTiming();
        }
    }

    // The openers are not waited for; the last ones may still be starting.
    for (int i = 0; i < 1000 && runs.loadFileAsString().length() < opens; ++i)
        juce::Thread::sleep (10);

    folder.deleteRecursively();

    if (! allStarted)
        state.SkipWithError ("the stand-in opener could not be started");

    state.counters["writer_stall_max"] = (double) longest * 1e-9;
    state.counters["writer_stall_mean"] = opens > 0 ? (double) sumOfLongest / (double) opens * 1e-9 : 0.0;
}
BENCHMARK (openWhileAThreadWritesMemory)
    ->Name ("DocumentLauncher/open")
    ->ArgName ("GiB")
    ->Apply (blockSizes)
    ->UseRealTime()
    ->Unit (benchmark::kMillisecond);
