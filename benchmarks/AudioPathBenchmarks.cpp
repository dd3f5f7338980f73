#include "PluginProcessor.h"
#include "ProcessorSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

// Stereo blocks of 512 frames at 48 kHz. Every benchmark reports "per_frame",
// the time per stereo frame; scripts/callgrind-per-frame.sh counts the
// instructions per frame of the same per-block functions.
namespace
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;

    /** A stereo test block, and a work copy that the per-block function
        processes in place. The work copy is refilled every 64 blocks, so that
        modes with a gain above 1 never run into infinities; the refill costs
        about one block copy per 64 blocks. */
    struct Blocks
    {
        Blocks()
        {
            const auto left = makeTestSignal (blockSize, 1), right = makeTestSignal (blockSize, 2);
            std::copy (left.begin(), left.end(), input.getWritePointer (0));
            std::copy (right.begin(), right.end(), input.getWritePointer (1));
            refill();
        }

        void refill()
        {
            for (int channel = 0; channel < 2; ++channel)
                std::copy (input.getReadPointer (channel), input.getReadPointer (channel) + blockSize,
                           work.getWritePointer (channel));
        }

        juce::AudioBuffer<float> input { 2, blockSize }, work { 2, blockSize };
    };

    template <typename PerBlock>
    void runBlocks (benchmark::State& state, Blocks& blocks, PerBlock&& perBlock)
    {
        // As the processor's own blocks do, so that the baselines meet no denormals either.
        juce::ScopedNoDenormals noDenormals;
        int untilRefill = 64;

        for (auto _ : state)
        {
            if (--untilRefill == 0)
            {
                blocks.refill();
                untilRefill = 64;
            }

            perBlock();
            benchmark::ClobberMemory();
        }

        // Shown as seconds per frame with an SI prefix: "398p" is 0.398 ns.
        state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    //==============================================================================
    void processorBlocks (benchmark::State& state, ProcessorSettings settings, bool bypassed)
    {
        Tramblevort2AudioProcessor processor;
        settings.applyTo (processor);
        processor.prepareToPlay (sampleRate, blockSize);

        Blocks blocks;
        juce::MidiBuffer midi;

        if (bypassed)
            runBlocks (state, blocks, [&] { processor.processBlockBypassed (blocks.work, midi); });
        else
            runBlocks (state, blocks, [&] { processor.processBlock (blocks.work, midi); });
    }

    const char* const choiceNames[] = { "Left", "LeftRight", "Right" };

    const bool processorBenchmarksRegistered = []
    {
        const auto add = [] (const std::string& name, ProcessorSettings s, bool bypassed = false)
        {
            benchmark::RegisterBenchmark (("processBlock/" + name).c_str(),
                                          [s, bypassed] (benchmark::State& state) { processorBlocks (state, s, bypassed); });
        };

        ProcessorSettings s;
        add ("default", s);

        for (int input = 0; input < 3; ++input)
        {
            for (int output = 0; output < 3; ++output)
            {
                ProcessorSettings mono;
                mono.mono = true;
                mono.input = input;
                mono.output = output;
                add (std::string ("mono_in_") + choiceNames[input] + "_out_" + choiceNames[output], mono);
            }
        }

        ProcessorSettings mix50;
        mix50.mix = 50.0f;
        add ("mix50", mix50);

        ProcessorSettings lofi;
        lofi.lofi = true;
        lofi.lofiLink = false;
        add ("lofi", lofi);

        ProcessorSettings lofiMono;
        lofiMono.lofi = lofiMono.mono = true;
        add ("lofi_mono", lofiMono);

        ProcessorSettings disabled;
        disabled.enabled = false;
        add ("disabled", disabled);

        add ("bypassed", s, true);
        return true;
    }();

    //==============================================================================
    // Baselines: the least a block can cost, with the same compiler flags.

    /** Copies both channels, as a plain loop (GCC would otherwise turn it into
        two memcpy calls). */
   #if defined (__GNUC__) && ! defined (__clang__)
    __attribute__ ((noinline, optimize ("no-tree-loop-distribute-patterns")))
   #else
    __attribute__ ((noinline))
   #endif
    void copyBlock (const float* inL, const float* inR, float* outL, float* outR, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            outL[i] = inL[i];
            outR[i] = inR[i];
        }
    }

    /** The LoFi filter's coefficients and histories for the baselines. */
    struct Chain
    {
        Chain()
        {
            lowPass.setParameters (44100.0, 4000.0, 0.707f, 0.0f, MyIIRFilter::onePoleLowPass);
            highPass.setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
            peak.setParameters (44100.0, 1850.0, 0.7f, 2.0f, MyIIRFilter::peaking);

            for (auto* filter : { &highPass, &lowPass, &peak })
                filter->prepare ((float) sampleRate, 2);

            hp = highPass.getCoefficients();
            lp = lowPass.getCoefficients();
            pk = peak.getCoefficients();
        }

        MyIIRFilter highPass, lowPass, peak;
        MyIIRFilter::Coefficients hp, lp, pk;
        double hx1[2] {}, hx2[2] {}, hy1[2] {}, hy2[2] {}, ly1[2] {}, px1[2] {}, px2[2] {}, py1[2] {}, py2[2] {};
    };

    /** The three recurrences, frame by frame through all three stages, with
        the two channels' chains side by side in locals. GCC 12's straight-line
        vectoriser pairs the two channels and then drops the double -> float ->
        double round trips between the stages, so it is kept off here. */
   #if defined (__GNUC__) && ! defined (__clang__)
    __attribute__ ((noinline, optimize ("no-tree-slp-vectorize")))
   #else
    __attribute__ ((noinline))
   #endif
    void recurrencesSideBySide (Chain& c, float* left, float* right, int numSamples)
    {
        const auto hp = c.hp, lp = c.lp, pk = c.pk;
        double hx1l = c.hx1[0], hx2l = c.hx2[0], hy1l = c.hy1[0], hy2l = c.hy2[0], ly1l = c.ly1[0];
        double px1l = c.px1[0], px2l = c.px2[0], py1l = c.py1[0], py2l = c.py2[0];
        double hx1r = c.hx1[1], hx2r = c.hx2[1], hy1r = c.hy1[1], hy2r = c.hy2[1], ly1r = c.ly1[1];
        double px1r = c.px1[1], px2r = c.px2[1], py1r = c.py1[1], py2r = c.py2[1];

        for (int i = 0; i < numSamples; ++i)
        {
            const double xl = left[i], xr = right[i];
            const double hl = hp.b0 * xl + hp.b1 * hx1l + hp.b2 * hx2l - hp.a1 * hy1l - hp.a2 * hy2l;
            const double hr = hp.b0 * xr + hp.b1 * hx1r + hp.b2 * hx2r - hp.a1 * hy1r - hp.a2 * hy2r;
            hx2l = hx1l; hx1l = xl; hy2l = hy1l; hy1l = hl;
            hx2r = hx1r; hx1r = xr; hy2r = hy1r; hy1r = hr;

            const double lxl = (float) hl, lxr = (float) hr;
            ly1l = lp.b0 * lxl - lp.a1 * ly1l;
            ly1r = lp.b0 * lxr - lp.a1 * ly1r;

            const double pxl = (float) ly1l, pxr = (float) ly1r;
            const double yl = pk.b0 * pxl + pk.b1 * px1l + pk.b2 * px2l - pk.a1 * py1l - pk.a2 * py2l;
            const double yr = pk.b0 * pxr + pk.b1 * px1r + pk.b2 * px2r - pk.a1 * py1r - pk.a2 * py2r;
            px2l = px1l; px1l = pxl; py2l = py1l; py1l = yl;
            px2r = px1r; px1r = pxr; py2r = py1r; py1r = yr;

            left[i] = (float) yl;
            right[i] = (float) yr;
        }

        c.hx1[0] = hx1l; c.hx2[0] = hx2l; c.hy1[0] = hy1l; c.hy2[0] = hy2l; c.ly1[0] = ly1l;
        c.px1[0] = px1l; c.px2[0] = px2l; c.py1[0] = py1l; c.py2[0] = py2l;
        c.hx1[1] = hx1r; c.hx2[1] = hx2r; c.hy1[1] = hy1r; c.hy2[1] = hy2r; c.ly1[1] = ly1r;
        c.px1[1] = px1r; c.px2[1] = px2r; c.py1[1] = py1r; c.py2[1] = py2r;
    }

    /** The same recurrences, each filter over the whole block in turn, one
        channel after the other. */
    __attribute__ ((noinline))
    void recurrencesFilterByFilter (Chain& c, float* left, float* right, int numSamples)
    {
        float* channels[] = { left, right };

        for (int channel = 0; channel < 2; ++channel)
        {
            auto* x = channels[channel];

            for (int i = 0; i < numSamples; ++i)
                x[i] = c.highPass.processSample (channel, x[i]);

            for (int i = 0; i < numSamples; ++i)
                x[i] = c.lowPass.processSampleOnePole (channel, x[i]);

            for (int i = 0; i < numSamples; ++i)
                x[i] = c.peak.processSample (channel, x[i]);
        }
    }

    /** Both recurrence baselines give the filters' own results, bit for bit. */
    bool recurrencesAgree()
    {
        Chain a, b;
        const auto left = makeTestSignal (2 * blockSize, 3), right = makeTestSignal (2 * blockSize, 4);
        auto al = left, ar = right, bl = left, br = right;

        for (int offset = 0; offset < 2 * blockSize; offset += blockSize)
        {
            recurrencesSideBySide (a, al.data() + offset, ar.data() + offset, blockSize);
            recurrencesFilterByFilter (b, bl.data() + offset, br.data() + offset, blockSize);
        }

        return al == bl && ar == br;
    }

    void baselineCopy (benchmark::State& state)
    {
        Blocks blocks;
        juce::AudioBuffer<float> output (2, blockSize);
        runBlocks (state, blocks, [&]
        {
            copyBlock (blocks.work.getReadPointer (0), blocks.work.getReadPointer (1),
                       output.getWritePointer (0), output.getWritePointer (1), blockSize);
        });
    }
    BENCHMARK (baselineCopy)->Name ("baseline/copyBlock");

    void baselineSideBySide (benchmark::State& state)
    {
        if (! recurrencesAgree())
            state.SkipWithError ("the side-by-side recurrences differ from the filters' own results");

        Chain chain;
        Blocks blocks;
        runBlocks (state, blocks, [&]
        {
            recurrencesSideBySide (chain, blocks.work.getWritePointer (0), blocks.work.getWritePointer (1), blockSize);
        });
    }
    BENCHMARK (baselineSideBySide)->Name ("baseline/recurrencesSideBySide");

    void baselineFilterByFilter (benchmark::State& state)
    {
        Chain chain;
        Blocks blocks;
        runBlocks (state, blocks, [&]
        {
            recurrencesFilterByFilter (chain, blocks.work.getWritePointer (0), blocks.work.getWritePointer (1), blockSize);
        });
    }
    BENCHMARK (baselineFilterByFilter)->Name ("baseline/recurrencesFilterByFilter");
}
