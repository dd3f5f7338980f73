/*
 * Runs audio blocks through the processor and compares the output, mostly bit for bit, with a
 * plain sample-by-sample model of the same steps. A test describes a mode in a settings object,
 * applies it to the processor and hands the same settings to the model. Both keep filter histories
 * from block to block, so the two must see the same filtered blocks in the same order. Other tests
 * check exact formulas for simple modes, the pass-through of disabled and bypassed blocks,
 * denormals, empty blocks and recovery from non-finite input.
 */
#include "ProcessorSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace
{
    using Signal = std::vector<float>;

    /** The block algorithm written out step by step, sample by sample, from the
        settings themselves, with filters of its own set up like the processor's. */
    struct Reference
    {
        MyIIRFilter highPass, lowPass, peak;

        // With the default rate of 0 the filters stay unprepared, which models a processor whose
        // prepareToPlay has not run yet.
        explicit Reference (double sampleRate = 0.0)
        {
            // The filters are first set up for 44100 Hz, and prepare() then brings them to the
            // rate and the two channels of the test.
            lowPass.setParameters (44100.0, 4000.0, 0.707f, 0.0f, 13);
            highPass.setParameters (44100.0, 206.0, 0.6f, 0.0f, 2);
            peak.setParameters (44100.0, 1850.0, 0.7f, 2.0f, 10);

            if (sampleRate > 0.0)
                for (auto* filter : { &highPass, &lowPass, &peak })
                    filter->prepare ((float) sampleRate, 2);
        }

        // Works in place: L and R are input and output at once and must have the same length. With
        // a mono input the content of R is ignored.
        void process (const ProcessorSettings& s, bool stereoInput, Signal& L, Signal& R)
        {
            // Returns before the filters are touched, so their histories survive a disabled block.
            // It also comes before denormals are switched off, so they pass through unchanged.
            if (! s.enabled)
            {
                if (! stereoInput)
                    R = L;

                return;
            }

            // Flushes denormals to zero until this call ends, then brings back the previous mode.
            juce::ScopedNoDenormals noDenormals;

            const float polL = s.polarityL ? -1.0f : 1.0f;
            const float polR = s.polarityR ? -1.0f : 1.0f;
            // While the link is on, the filter runs only together with mono. With the link off it
            // follows its own switch.
            const bool lofi = s.lofi && (! s.lofiLink || s.mono);
            // For both choices 0 means left, 1 means both and 2 means right. Input 0 thus turns
            // off useRight, and output 0 turns off gR.
            const bool useLeft = s.input != 2;
            const bool useRight = s.input != 0;
            const float gL = s.output != 2 ? 1.0f : 0.0f;
            const float gR = s.output != 0 ? 1.0f : 0.0f;
            // Powers of ten for the pan laws: -0.3 gives about 0.501 (-6 dB), -0.15 about 0.708
            // (-3 dB), and 0 gives 1.
            const float exponents[] = { -0.3f, -0.15f, 0.0f };
            const float p = std::pow (10.0f, exponents[s.panLaw]);
            const float m = s.mix / 100.0f;

            if (! stereoInput)
                std::fill (R.begin(), R.end(), 0.0f);

            // A block with the filter starts over from cleared histories where the
            // last one left a NaN or an infinity in them.
            if (lofi)
                for (auto* filter : { &highPass, &lowPass, &peak })
                    if (filter->hasNonFiniteHistory())
                        filter->resetParams (0.0f);

            for (size_t i = 0; i < L.size(); ++i)
            {
                // Both dry samples are read before anything is written, because the mix at the end
                // needs them and overwrites the same positions.
                const float x0 = L[i];
                const float x1 = stereoInput ? R[i] : L[i];
                // Polarity belongs to the input channel and is applied before the swap. With left
                // polarity and swap on, the right output gets the negated left input.
                const float a = x0 * polL;
                const float b = x1 * polR;
                const float sL = s.swap ? b : a;
                const float sR = s.swap ? a : b;
                float wL = sL, wR = sR;

                if (s.mono)
                {
                    // A single chosen input is counted twice. For input 0, A and B are both sL and
                    // the sum is 2 * sL; for input 2 both are sR. At -6 dB that comes back to
                    // roughly the original level.
                    const float A = useLeft ? sL : sR;
                    const float B = useRight ? sR : A;
                    const float sum = A + B;
                    // The pan factor and the output gain are multiplied first. Grouping the
                    // product differently could round differently and break the comparison of
                    // bits.
                    wL = sum * (p * gL);
                    wR = sum * (p * gR);
                }

                if (lofi)
                {
                    // The order of the three filters and the channel number matter: each channel
                    // has its own history, and the low-pass uses its one-pole form.
                    wL = highPass.processSample (0, wL);
                    wL = lowPass.processSampleOnePole (0, wL);
                    wL = peak.processSample (0, wL);
                    wR = highPass.processSample (1, wR);
                    wR = lowPass.processSampleOnePole (1, wR);
                    wR = peak.processSample (1, wR);
                    // The gain is applied in double precision and then rounded once to float. A
                    // float factor of 1.4 could give another last bit.
                    wL = (float) ((double) wL * 1.4);
                    wR = (float) ((double) wR * 1.4);
                }

                // The dry part is the untouched input, without polarity or swap. Even at mix 0 the
                // wet part is multiplied and added, so an infinite wet sample gives NaN rather
                // than disappearing.
                L[i] = wL * m + x0 * (1.0f - m);
                R[i] = wR * m + x1 * (1.0f - m);
            }
        }
    };

    // The buffer needs two channels with room for the signals' full length.
    void toBuffer (const Signal& L, const Signal& R, juce::AudioBuffer<float>& buffer)
    {
        std::copy (L.begin(), L.end(), buffer.getWritePointer (0));
        std::copy (R.begin(), R.end(), buffer.getWritePointer (1));
    }

    // The sizes of L and R decide how much is read, so they must already have the length of the
    // block.
    void fromBuffer (const juce::AudioBuffer<float>& buffer, Signal& L, Signal& R)
    {
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + L.size(), L.begin());
        std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + R.size(), R.begin());
    }

    /** Runs one block through processBlock; R is ignored as input with a mono input bus. */
    void processBlock (Tramblevort2AudioProcessor& processor, Signal& L, Signal& R)
    {
        juce::AudioBuffer<float> buffer (2, (int) L.size());
        toBuffer (L, R, buffer);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        fromBuffer (buffer, L, R);
    }

    /** Bit for bit, except that any NaN matches any NaN: the hardware picks their payloads. */
    bool sameBits (float a, float b)
    {
        if (std::isnan (a) || std::isnan (b))
            return std::isnan (a) && std::isnan (b);

        // Comparing bytes tells 0.0 from -0.0, which the equality operator would treat as the
        // same.
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    /** The first sample that differs bit for bit (NaN as NaN), or -1. */
    int firstDifference (const Signal& a, const Signal& b)
    {
        // Walks the length of the first signal, so the second must be at least as long.
        for (size_t i = 0; i < a.size(); ++i)
            if (! sameBits (a[i], b[i]))
                return (int) i;

        return -1;
    }

    // Computed with the same power as in the reference, so that expected values can be compared
    // exactly instead of with a tolerance.
    const float minus6dB = std::pow (10.0f, -0.3f);

    /** The test signal with its last samples replaced by the values where a skipped
        multiplication or addition shows: signed zeros, infinities, the largest
        finite values, denormals and NaN. The left channel takes them in order; the
        right one first the same value (the mono sum of two), then the next one. */
    void addSpecialValues (Signal& L, Signal& R)
    {
        constexpr auto inf = std::numeric_limits<float>::infinity();
        constexpr auto max = std::numeric_limits<float>::max();
        constexpr auto denormal = std::numeric_limits<float>::denorm_min();
        const float special[] = { 0.0f, -0.0f, inf, -inf, max, -max, denormal, -denormal,
                                  std::numeric_limits<float>::min() / 4.0f,
                                  std::numeric_limits<float>::quiet_NaN(), 0.5f };
        // The 11 values are used twice, so the last 22 samples are replaced. The signal needs at
        // least that many, or the unsigned subtraction below would wrap around. With 64 samples
        // the first one replaced is at index 42.
        constexpr size_t n = std::size (special);
        const auto start = L.size() - 2 * n;

        for (size_t k = 0; k < 2 * n; ++k)
        {
            // For k from 0 to 10 both channels take the same value, so max plus max overflows.
            // From k = 11 on, k / n is 1 and the right channel is one value ahead: at k = 13 the
            // left has inf and the right -inf, whose sum is NaN.
            L[start + k] = special[k % n];
            R[start + k] = special[(k + k / n) % n];
        }
    }
}

//==============================================================================
TEST (ProcessBlock, EveryModeMatchesTheStepsBitForBit)
{
    const float mixes[] = { 0.0f, 37.0f, 50.0f, 100.0f };
    int cases = 0;

    for (const bool stereoInput : { true, false })
    {
        // One processor serves all modes of a bus layout, so prepareToPlay has to remove what the
        // previous mode left in the filters.
        Tramblevort2AudioProcessor processor;

        if (! stereoInput)
            ASSERT_TRUE (useMonoInput (processor));

        // The six bits of the mask stand for the six switches set below, so 64 values cover their
        // combinations.
        for (int mask = 0; mask < 64; ++mask)
        for (int input = 0; input < 3; ++input)
        for (int output = 0; output < 3; ++output)
        for (int panLaw = 0; panLaw < 3; ++panLaw)
        for (const auto mix : mixes)
        {
            ProcessorSettings s;
            s.polarityL = mask & 1;
            s.polarityR = mask & 2;
            s.swap = mask & 4;
            s.mono = mask & 8;
            s.lofi = mask & 16;
            s.lofiLink = mask & 32;
            s.input = input;
            s.output = output;
            s.panLaw = panLaw;
            s.mix = mix;
            s.applyTo (processor);
            // Called again for each mode, to match the new reference below, whose histories start
            // out empty.
            processor.prepareToPlay (48000.0, 64);
            Reference reference (48000.0);

            // Three blocks, so the filters' histories carry from one into the next; the
            // second ends in special values, which can leave the third cleared histories.
            for (int block = 0; block < 3; ++block)
            {
                // The seeds are 1 and 2, then 3 and 4, then 5 and 6, so the channels and the
                // blocks differ and an exchange of them would show.
                auto L = makeTestSignal (64, 2 * block + 1), R = makeTestSignal (64, 2 * block + 2);

                if (block == 1)
                    addSpecialValues (L, R);

                // Copied before processing, since both the reference and the processor overwrite
                // their input.
                auto expectedL = L, expectedR = R;
                reference.process (s, stereoInput, expectedL, expectedR);
                processBlock (processor, L, R);

                // Stops at the first mismatch, because one fault could otherwise fail in thousands
                // of modes. The message names the mode and the block.
                ASSERT_EQ (firstDifference (L, expectedL), -1) << s.describe() << (stereoInput ? "" : ", mono input") << ", block " << block;
                ASSERT_EQ (firstDifference (R, expectedR), -1) << s.describe() << (stereoInput ? "" : ", mono input") << ", block " << block;
            }

            ++cases;
        }
    }

    // 13824 modes. The count would catch a loop that ends early or is skipped.
    EXPECT_EQ (cases, 2 * 64 * 27 * 4);
}

TEST (ProcessBlock, LoFiBeforeTheFirstPrepareFiltersOnlyTheLeftChannel)
{
    // The filters have one channel until prepareToPlay: the right wet signal
    // passes the chain unchanged but still gets the make-up gain.
    for (const bool stereoInput : { true, false })
    {
        Tramblevort2AudioProcessor processor;

        if (! stereoInput)
            ASSERT_TRUE (useMonoInput (processor));

        // The link is off because mono is off too, and with the link on the filter would not run
        // at all. The mix of 50 brings in the dry signal as well.
        ProcessorSettings s;
        s.lofi = true;
        s.lofiLink = false;
        s.mix = 50.0f;
        s.applyTo (processor);
        // Left without a sample rate, so its filters are in the same unprepared state as the
        // processor's.
        Reference reference;

        auto L = makeTestSignal (200, 7), R = makeTestSignal (200, 8);
        auto expectedL = L, expectedR = R;
        reference.process (s, stereoInput, expectedL, expectedR);
        processBlock (processor, L, R);

        EXPECT_EQ (firstDifference (L, expectedL), -1);
        EXPECT_EQ (firstDifference (R, expectedR), -1);
    }
}

TEST (ProcessBlock, ExactResultsOfTheSimpleModes)
{
    // Expected outputs are given as formulas for one sample pair. With a mono input x1 is the same
    // sample as x0.
    struct Case
    {
        const char* name;
        ProcessorSettings settings;
        bool stereoInput;
        float (*left) (float x0, float x1);
        float (*right) (float x0, float x1);
    };

    // Starts from default settings and applies the change, so a case lists only what differs.
    const auto make = [] (auto change) { ProcessorSettings s; change (s); return s; };

    // In the case with mono to the left output at mix 50, the left wet part is the sum at -6 dB
    // and the right one is silent. Halving and adding the halved dry input leaves just x1 * 0.5 on
    // the right.
    const Case cases[] = {
        { "defaults", {}, true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "mix 0 with everything on",
          make ([] (auto& s) { s.polarityL = s.polarityR = s.swap = s.mono = s.lofi = true; s.lofiLink = false; s.mix = 0; }), true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "mix 0, mono input", make ([] (auto& s) { s.polarityR = s.swap = true; s.mix = 0; }), false,
          [] (float x0, float) { return x0; }, [] (float x0, float) { return x0; } },
        { "left polarity and swap",
          make ([] (auto& s) { s.polarityL = s.swap = true; }), true,
          [] (float, float x1) { return x1; }, [] (float x0, float) { return -x0; } },
        { "mono from the left to both outputs at -6 dB",
          make ([] (auto& s) { s.mono = true; s.input = 0; }), true,
          [] (float x0, float) { return 2.0f * x0 * minus6dB; }, [] (float x0, float) { return 2.0f * x0 * minus6dB; } },
        { "swap, then mono from the left: the right input",
          make ([] (auto& s) { s.swap = s.mono = true; s.input = 0; }), true,
          [] (float, float x1) { return 2.0f * x1 * minus6dB; }, [] (float, float x1) { return 2.0f * x1 * minus6dB; } },
        { "mono to the left output, mix 100",
          make ([] (auto& s) { s.mono = true; s.output = 0; s.panLaw = 2; }), true,
          [] (float x0, float x1) { return x0 + x1; }, [] (float, float) { return 0.0f; } },
        { "mono to the right output, mix 100",
          make ([] (auto& s) { s.mono = true; s.output = 2; s.panLaw = 2; }), true,
          [] (float, float) { return 0.0f; }, [] (float x0, float x1) { return x0 + x1; } },
        { "mono to the left output, mix 50: the right output is half its input",
          make ([] (auto& s) { s.mono = true; s.output = 0; s.mix = 50; }), true,
          [] (float x0, float x1) { return (x0 + x1) * minus6dB * 0.5f + x0 * 0.5f; }, [] (float, float x1) { return x1 * 0.5f; } },
        { "pan law -3 dB without mono", make ([] (auto& s) { s.panLaw = 1; }), true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "pan law 0 dB without mono", make ([] (auto& s) { s.panLaw = 2; }), true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "LoFi linked without mono: no filter, no gain", make ([] (auto& s) { s.lofi = true; }), true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "mono input, defaults: both outputs carry it", {}, false,
          [] (float x0, float) { return x0; }, [] (float x0, float) { return x0; } },
        { "disabled, stereo input", make ([] (auto& s) { s.enabled = false; s.swap = s.mono = true; }), true,
          [] (float x0, float) { return x0; }, [] (float, float x1) { return x1; } },
        { "disabled, mono input", make ([] (auto& s) { s.enabled = false; s.polarityL = true; }), false,
          [] (float x0, float) { return x0; }, [] (float x0, float) { return x0; } },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        Tramblevort2AudioProcessor processor;

        if (! test.stereoInput)
            ASSERT_TRUE (useMonoInput (processor));

        test.settings.applyTo (processor);
        processor.prepareToPlay (44100.0, 128);

        // The inputs stay constant because the formulas need them after the block has been
        // overwritten.
        const auto inL = makeTestSignal (128, 11), inR = makeTestSignal (128, 12);
        auto L = inL, R = inR;
        processBlock (processor, L, R);

        for (size_t i = 0; i < L.size(); ++i)
        {
            const auto x1 = test.stereoInput ? inR[i] : inL[i];
            // Plain equality is used here, so a silent output may be 0.0 or -0.0.
            ASSERT_EQ (L[i], test.left (inL[i], x1)) << i;
            ASSERT_EQ (R[i], test.right (inL[i], x1)) << i;
        }
    }

    // Ties the computed constant to its decimal value, since the cases above would also hold with
    // a wrong power if the processor used the same one.
    EXPECT_NEAR (minus6dB, 0.5011872f, 1e-7f);
}

TEST (ProcessBlock, FilterHistoriesCarryAcrossBlocksAndPauses)
{
    // LoFi on, then a block with LoFi off, a disabled block and a bypassed one:
    // none of those touches the filters, so the chain continues where it stopped.
    Tramblevort2AudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    Reference reference (48000.0);

    // Left polarity stays off and right polarity is on, so the two channels' histories differ even
    // in sign.
    ProcessorSettings lofi;
    lofi.lofi = true;
    lofi.lofiLink = false;
    lofi.polarityR = true;

    auto pausedSettings = lofi;
    pausedSettings.lofi = false;
    auto disabled = lofi;
    disabled.enabled = false;

    struct Step { const ProcessorSettings* settings; int length; bool bypassed; };
    // The filter sees blocks of 100, 0, 1 and 155 samples, then pauses for three blocks, then gets
    // 300 more. The uneven lengths show that block borders leave no trace in the output.
    const Step steps[] = {
        { &lofi, 100, false }, { &lofi, 0, false }, { &lofi, 1, false }, { &lofi, 155, false },
        { &pausedSettings, 64, false }, { &disabled, 64, false }, { &lofi, 32, true },
        { &lofi, 300, false },
    };

    int seed = 20;

    for (const auto& step : steps)
    {
        step.settings->applyTo (processor);
        // The two initialisers run in order, so the left channel takes the lower seed.
        auto L = makeTestSignal (step.length, seed++), R = makeTestSignal (step.length, seed++);
        auto expectedL = L, expectedR = R;

        // A bypassed block is expected to return its input, so the reference is not run and its
        // filters rest as well.
        if (step.bypassed)
        {
            juce::AudioBuffer<float> buffer (2, step.length);
            toBuffer (L, R, buffer);
            juce::MidiBuffer midi;
            processor.processBlockBypassed (buffer, midi);
            fromBuffer (buffer, L, R);
        }
        else
        {
            // The reference also runs for the paused and disabled steps, since its own rules leave
            // the filters alone there.
            reference.process (*step.settings, true, expectedL, expectedR);
            processBlock (processor, L, R);
        }

        ASSERT_EQ (firstDifference (L, expectedL), -1) << step.length;
        ASSERT_EQ (firstDifference (R, expectedR), -1) << step.length;
    }

    // The right channel of the last filter in the chain depends on what came before it, so equal
    // histories show that both chains saw the same samples. The check against zero rules out two
    // filters that never ran.
    const auto history = processor.peakFilter.getHistory (1);
    EXPECT_EQ (history.y1, reference.peak.getHistory (1).y1);
    EXPECT_NE (history.y1, 0.0);
}

TEST (ProcessBlock, DisabledAndBypassedBlocksLeaveTheFiltersAlone)
{
    Tramblevort2AudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);

    ProcessorSettings s;
    s.lofi = true;
    s.lofiLink = false;
    s.applyTo (processor);

    auto L = makeTestSignal (64, 30), R = makeTestSignal (64, 31);
    // One filtered block fills the histories. Otherwise the comparison at the end could be between
    // zeros.
    processBlock (processor, L, R);
    // A copy, so later blocks cannot change it.
    const auto before = processor.highPassFilter.getHistory (0);

    s.enabled = false;
    s.applyTo (processor);
    // New signals, different from the first pair, so a filter that ran by mistake would end up
    // with another history.
    L = makeTestSignal (64, 32);
    R = makeTestSignal (64, 33);
    processBlock (processor, L, R);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    processor.processBlockBypassed (buffer, midi);

    const auto after = processor.highPassFilter.getHistory (0);
    EXPECT_EQ (after.x1, before.x1);
    EXPECT_EQ (after.y2, before.y2);
}

TEST (ProcessBlock, ABlockOfNoSamplesChangesNothing)
{
    for (const bool lofi : { false, true })
    {
        Tramblevort2AudioProcessor processor;
        processor.prepareToPlay (44100.0, 64);
        ProcessorSettings s;
        s.lofi = lofi;
        s.lofiLink = false;
        s.applyTo (processor);

        auto L = makeTestSignal (16, 40), R = makeTestSignal (16, 41);
        // Gives the filters something to remember before the empty blocks arrive.
        processBlock (processor, L, R);
        const auto history = processor.peakFilter.getHistory (0);

        Signal none;
        // The same empty signal can serve both channels, as there is nothing to read or write.
        processBlock (processor, none, none);
        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        processor.processBlockBypassed (empty, midi);

        EXPECT_EQ (processor.peakFilter.getHistory (0).y1, history.y1);
    }
}

TEST (ProcessBlock, BypassPassesTheInputThroughInBothPrecisions)
{
    for (const bool stereoInput : { true, false })
    {
        SCOPED_TRACE (stereoInput ? "stereo input" : "mono input");
        Tramblevort2AudioProcessor processor;

        if (! stereoInput)
            ASSERT_TRUE (useMonoInput (processor));

        ProcessorSettings s;
        // These settings would change the output if bypassing took notice of them.
        s.swap = s.mono = s.polarityL = true;
        s.applyTo (processor);
        juce::MidiBuffer midi;

        const auto inL = makeTestSignal (32, 50), inR = makeTestSignal (32, 51);
        juce::AudioBuffer<float> single (2, 32);
        toBuffer (inL, inR, single);
        processor.processBlockBypassed (single, midi);

        // The added 0.1 makes values that a float generally cannot hold exactly, so rounding on
        // the way becomes visible.
        juce::AudioBuffer<double> doubles (2, 32);
        for (int i = 0; i < 32; ++i)
        {
            doubles.setSample (0, i, 0.1 + inL[(size_t) i]);
            doubles.setSample (1, i, 0.1 + inR[(size_t) i]);
        }
        processor.processBlockBypassed (doubles, midi);

        for (int i = 0; i < 32; ++i)
        {
            const auto l = 0.1 + inL[(size_t) i];
            const auto r = stereoInput ? 0.1 + inR[(size_t) i] : l;
            EXPECT_EQ (single.getSample (0, i), inL[(size_t) i]);
            EXPECT_EQ (single.getSample (1, i), stereoInput ? inR[(size_t) i] : inL[(size_t) i]);
            // The double-precision path goes through float: the result is the input rounded to
            // float and widened again, not the original double.
            EXPECT_EQ (doubles.getSample (0, i), (double) (float) l);
            EXPECT_EQ (doubles.getSample (1, i), (double) (float) r);
        }
    }
}

TEST (ProcessBlock, FlushesDenormalsOnlyWhileAnEnabledBlockRuns)
{
    Tramblevort2AudioProcessor processor;
    processor.prepareToPlay (44100.0, 8);
    // Still far below the smallest normal float, but large enough that halving it does not reach
    // zero by itself.
    const auto denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;
    ASSERT_NE (std::fpclassify (denormal), FP_NORMAL);

    Signal L (8, denormal), R (8, -denormal);
    processBlock (processor, L, R);

    // The previous mode is back once the block returns.
    volatile float small = denormal;
    // If flushing were still switched on, this product would be 0.
    EXPECT_NE (small * 0.5f, 0.0f);

    for (size_t i = 0; i < L.size(); ++i)
    {
        // Even with default settings, where the signal is otherwise unchanged, the arithmetic
        // turns denormal samples into zeros.
        EXPECT_EQ (L[i], 0.0f);
        EXPECT_EQ (R[i], 0.0f);
    }

    // The pass-through keeps them.
    ProcessorSettings off;
    off.enabled = false;
    off.applyTo (processor);
    // Filled again because the first block left zeros in it.
    L.assign (8, denormal);
    processBlock (processor, L, R);
    EXPECT_EQ (L[3], denormal);
}

TEST (ProcessBlock, ANonFiniteInputDoesNotPoisonLaterBlocks)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        Tramblevort2AudioProcessor processor;
        processor.prepareToPlay (48000.0, 64);
        ProcessorSettings s;
        s.lofi = true;
        s.lofiLink = false;
        s.applyTo (processor);

        auto L = makeTestSignal (64, 60), R = makeTestSignal (64, 61);
        // Only the right channel gets the bad sample, while the left stays clean.
        R[10] = bad;
        processBlock (processor, L, R);
        // Ten samples later the output is still not finite, because the filter feeds its own
        // history back into itself.
        EXPECT_FALSE (std::isfinite (R[20]));

        // A block without the LoFi filter in between changes nothing.
        auto off = s;
        off.lofi = false;
        off.applyTo (processor);
        L = makeTestSignal (64, 64);
        R = makeTestSignal (64, 65);
        processBlock (processor, L, R);
        // Switches the filter on again, so the next block is the first one that meets the spoiled
        // histories.
        s.applyTo (processor);

        // The next clean block with the filter starts from cleared histories:
        // both channels answer like a freshly prepared chain.
        Reference fresh (48000.0);
        L = makeTestSignal (64, 62);
        R = makeTestSignal (64, 63);
        auto expectedL = L, expectedR = R;
        fresh.process (s, true, expectedL, expectedR);
        processBlock (processor, L, R);

        // This check is needed besides the comparison below, since that one accepts NaN against
        // NaN.
        for (size_t i = 0; i < L.size(); ++i)
            ASSERT_TRUE (std::isfinite (L[i]) && std::isfinite (R[i])) << i;

        EXPECT_EQ (firstDifference (R, expectedR), -1);
        // The left channel restarts as well, though its input was clean: a filter with a
        // non-finite history is cleared for both channels.
        EXPECT_EQ (firstDifference (L, expectedL), -1);
    }
}
