/*
 * Checks that the processor's audio calls allocate nothing. The replaced allocators report to one
 * count, an AllocationCounter clears and arms it for a scope, and a test reads it while that scope
 * is open. The first test shows that allocations do get counted, without which the zero expected
 * by the second would prove nothing. The count is shared by the whole process, so only one
 * AllocationCounter may live at a time.
 */
#include "ProcessorSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of this test binary goes through the functions below; they
// count only while armed, and only on the thread that armed them.
namespace
{
    std::atomic<bool> armed { false };
    std::atomic<long> allocations { 0 };
    // Each thread has its own copy, false at first, so another thread that allocates during a
    // measurement adds nothing.
    thread_local bool armedThread = false;

    // Runs inside malloc, so it must not allocate or it would recurse. Relaxed order is enough, as
    // the counts that matter are made and read on the arming thread.
    void noteAllocation() noexcept
    {
        if (armed.load (std::memory_order_relaxed) && armedThread)
            allocations.fetch_add (1, std::memory_order_relaxed);
    }
}

#if defined (__SANITIZE_ADDRESS__)
 #define TRAMBLEVORT_COUNT_MALLOC 0
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer)
  #define TRAMBLEVORT_COUNT_MALLOC 0
 #endif
#endif
#ifndef TRAMBLEVORT_COUNT_MALLOC
 #define TRAMBLEVORT_COUNT_MALLOC 1
#endif

#if TRAMBLEVORT_COUNT_MALLOC
// The C allocator too, which the framework's heap blocks use; the sanitizers
// keep their own, so there only operator new is counted.
extern "C"
{
    // glibc's own entry points. The replacements forward to them because calling malloc again
    // would recurse, and the blocks stay in glibc's heap, where the unreplaced free can release
    // them.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);

    void* malloc (size_t size) noexcept                  { noteAllocation(); return __libc_malloc (size); }
    void* calloc (size_t count, size_t size) noexcept    { noteAllocation(); return __libc_calloc (count, size); }
    void* realloc (void* block, size_t size) noexcept    { noteAllocation(); return __libc_realloc (block, size); }
}
#endif

void* operator new (std::size_t size)
{
    // Noted here as well as in malloc, so that it counts under a sanitizer too; elsewhere one
    // plain new adds 2. The tests therefore ask for zero or for a minimum.
    noteAllocation();

    // malloc may answer a size of 0 with null, which would look like a failure here, so one byte
    // is asked for.
    if (auto* block = std::malloc (size == 0 ? 1 : size))
        return block;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)                                 { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { noteAllocation(); return std::malloc (size == 0 ? 1 : size); }
void operator delete (void* block) noexcept                             { std::free (block); }
void operator delete[] (void* block) noexcept                           { std::free (block); }
void operator delete (void* block, std::size_t) noexcept                { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept              { std::free (block); }

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);

    // The size is rounded up to a multiple of the alignment: 20 bytes aligned to 16 become (20 +
    // 15) / 16 * 16 = 32.
    if (auto* block = std::aligned_alloc (align, (size + align - 1) / align * align))
        return block;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)     { return operator new (size, alignment); }
void operator delete (void* block, std::align_val_t) noexcept           { std::free (block); }
void operator delete[] (void* block, std::align_val_t) noexcept         { std::free (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept   { std::free (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { std::free (block); }

namespace
{
    /** Counts the allocations made on this thread while it lives. */
    struct AllocationCounter
    {
        AllocationCounter()
        {
            allocations = 0;
            armedThread = true;
            armed = true;
        }

        ~AllocationCounter()
        {
            armed = false;
            armedThread = false;
        }

        long count() const { return allocations.load(); }
    };
}

//==============================================================================
TEST (RealtimeSafety, TheCounterSeesAllocations)
{
    AllocationCounter counter;
    auto block = std::make_unique<int[]> (16);
    juce::HeapBlock<float> heap (32);
    // Under a sanitizer the heap block goes unseen and only the array from operator new counts, so
    // 1 has to do there.
    EXPECT_GE (counter.count(), TRAMBLEVORT_COUNT_MALLOC ? 2 : 1);
}

TEST (RealtimeSafety, AudioCallsAllocateNothingInAnyMode)
{
    std::vector<ProcessorSettings> modes;
    // Each mode starts from default settings and differs only in what its change names.
    const auto add = [&modes] (auto change) { ProcessorSettings s; change (s); modes.push_back (s); };

    add ([] (auto&) {});
    add ([] (auto& s) { s.enabled = false; });
    add ([] (auto& s) { s.polarityL = s.polarityR = true; });
    add ([] (auto& s) { s.swap = true; });
    add ([] (auto& s) { s.mix = 50.0f; });
    add ([] (auto& s) { s.lofi = true; s.lofiLink = false; });
    add ([] (auto& s) { s.lofi = true; s.mono = true; s.swap = true; s.mix = 30.0f; });

    // Nine mono modes, one for each input and output pair. The pan law turns with them, so each
    // input meets all three laws: input 2 gives 2, 0 and 1.
    for (int input = 0; input < 3; ++input)
        for (int output = 0; output < 3; ++output)
            add ([=] (auto& s) { s.mono = true; s.input = input; s.output = output; s.panLaw = (input + output) % 3; });

    for (const bool stereoInput : { true, false })
    {
        for (const bool prepared : { true, false })
        {
            Tramblevort2AudioProcessor processor;

            if (! stereoInput)
                ASSERT_TRUE (useMonoInput (processor));

            // 4096 is also the largest block below, so no call exceeds the size announced here.
            if (prepared)
                processor.prepareToPlay (48000.0, 4096);

            for (const auto& mode : modes)
            {
                mode.applyTo (processor);

                for (const int blockSize : { 0, 1, 64, 4096 })
                {
                    // Signal and buffers are built before the counter exists, since their own
                    // memory would be counted.
                    const auto signal = makeTestSignal (blockSize, blockSize);
                    juce::AudioBuffer<float> buffer (2, blockSize);
                    juce::AudioBuffer<double> doubles (2, blockSize);

                    for (int i = 0; i < blockSize; ++i)
                    {
                        buffer.setSample (0, i, signal[(size_t) i]);
                        buffer.setSample (1, i, -signal[(size_t) i]);
                        doubles.setSample (0, i, signal[(size_t) i]);
                    }

                    juce::MidiBuffer midi;
                    // Declared outside the scope so that the check, whose failure message
                    // allocates, runs after counting has stopped.
                    long counted = 0;

                    {
                        AllocationCounter counter;
                        processor.processBlock (buffer, midi);
                        processor.processBlock (buffer, midi);
                        processor.processBlockBypassed (buffer, midi);
                        processor.processBlockBypassed (doubles, midi);
                        counted = counter.count();
                    }

                    EXPECT_EQ (counted, 0) << mode.describe() << ", " << blockSize << " samples"
                                           << (stereoInput ? "" : ", mono input")
                                           << (prepared ? "" : ", not prepared");
                }
            }
        }
    }
}
