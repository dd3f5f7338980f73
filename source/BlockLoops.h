#pragma once

#include "MyIIRFilter.h"

#if defined (__SSE2__) || defined (_M_X64)
 #include <emmintrin.h>
#endif

#include <type_traits>

/** The per-frame loops of the audio path. processBlock() picks one per block from the
    block's settings, so that each loop has no branch inside it; every loop gives
    exactly the results of the straightforward per-sample algorithm. */
namespace BlockLoops
{
    /** The LoFi filter's make-up gain, applied in double precision. */
    inline constexpr double loFiMakeUpGain = 1.4;

    /** x times a polarity gain. A gain of exactly +1 is left out where the
        caller knows it: x * 1 is x, and every result goes through a further
        operation that quiets a signalling NaN and flushes a denormal just as
        the multiplication would. */
    template <bool unitPolarity>
    float polarised (float x, float gain) noexcept
    {
        return unitPolarity ? x : x * gain;
    }

    /** The wet pair without the mono sum. a = x0 x polL and b = x1 x polR; the
        swap exchanges them. */
    template <bool swapped, bool unitPolarity>
    struct StereoWet
    {
        float polL, polR;

        void operator() (float x0, float x1, float& wL, float& wR) const noexcept
        {
            const auto a = polarised<unitPolarity> (x0, polL);
            const auto b = polarised<unitPolarity> (x1, polR);
            wL = swapped ? b : a;
            wR = swapped ? a : b;
        }
    };

    /** The wet pair with the mono sum s = A + B, where A and B are each a (0) or
        b (1) as the swap and the input choice pick them; outputL and outputR are
        the pan-law gain times each output's routing gain. */
    template <int sourceA, int sourceB, bool unitPolarity, bool sameOutputGains>
    struct MonoWet
    {
        float polL, polR, outputL, outputR;

        void operator() (float x0, float x1, float& wL, float& wR) const noexcept
        {
            const auto a = polarised<unitPolarity> (x0, polL);
            const auto b = polarised<unitPolarity> (x1, polR);
            const auto s = (sourceA == 0 ? a : b) + (sourceB == 0 ? a : b);
            wL = s * outputL;
            wR = sameOutputGains ? wL : s * outputR;   // the same product when the gains are equal
        }
    };

    inline float applyMakeUpGain (float x) noexcept
    {
        return static_cast<float> (static_cast<double> (x) * loFiMakeUpGain);
    }

    /** The LoFi filter off. */
    struct NoFilter
    {
        void operator() (float&, float&) const noexcept {}
    };

    /** The LoFi filter through the filters' own per-sample forms, which pass a
        channel that a filter does not use (before the first prepareToPlay, the
        right one) unchanged. */
    struct FilterChain
    {
        MyIIRFilter& highPass;
        MyIIRFilter& lowPass;
        MyIIRFilter& peak;

        void operator() (float& wL, float& wR) const noexcept
        {
            wL = peak.processSample (0, lowPass.processSampleOnePole (0, highPass.processSample (0, wL)));
            wR = peak.processSample (1, lowPass.processSampleOnePole (1, highPass.processSample (1, wR)));
            wL = applyMakeUpGain (wL);
            wR = applyMakeUpGain (wR);
        }
    };

    //==============================================================================
    /** Two doubles side by side, the left channel's and the right one's, so that
        one instruction does the same step for both. Each operation is the IEEE
        operation of each lane: the results are those of the scalar code.
        The conversions are written out because GCC 12's straight-line vectoriser
        drops a double -> float -> double round trip when it pairs the channels
        of scalar code itself. */
   #if defined (__SSE2__) || defined (_M_X64)
    struct DoublePair
    {
        __m128d v;

        static DoublePair of (double left, double right) noexcept   { return { _mm_set_pd (right, left) }; }
        static DoublePair both (double x) noexcept                  { return { _mm_set1_pd (x) }; }

        static DoublePair fromFloats (float left, float right) noexcept
        {
            // Only the two low lanes are converted, so the upper ones need no zeroing.
            return { _mm_cvtps_pd (_mm_unpacklo_ps (_mm_set1_ps (left), _mm_set1_ps (right))) };
        }

        double left() const noexcept    { return _mm_cvtsd_f64 (v); }
        double right() const noexcept   { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

        /** Both lanes rounded to single precision. */
        void toFloats (float& l, float& r) const noexcept
        {
            const auto f = _mm_cvtpd_ps (v);
            l = _mm_cvtss_f32 (f);
            r = _mm_cvtss_f32 (_mm_shuffle_ps (f, f, 1));
        }

        /** Both lanes rounded to single precision and widened again. */
        DoublePair roundedToFloat() const noexcept   { return { _mm_cvtps_pd (_mm_cvtpd_ps (v)) }; }

        friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
        friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
        friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
    };
   #else
    struct DoublePair
    {
        double l, r;

        static DoublePair of (double leftValue, double rightValue) noexcept   { return { leftValue, rightValue }; }
        static DoublePair both (double x) noexcept                            { return { x, x }; }

        static DoublePair fromFloats (float leftValue, float rightValue) noexcept
        {
            return { static_cast<double> (leftValue), static_cast<double> (rightValue) };
        }

        double left() const noexcept    { return l; }
        double right() const noexcept   { return r; }

        void toFloats (float& outL, float& outR) const noexcept
        {
            outL = static_cast<float> (l);
            outR = static_cast<float> (r);
        }

        DoublePair roundedToFloat() const noexcept
        {
            auto fl = static_cast<float> (l), fr = static_cast<float> (r);
           #if defined (__GNUC__) && ! defined (__clang__)
            // Keeps GCC's vectoriser from pairing the lanes and dropping the rounding.
            asm ("" : "+m" (fl), "+m" (fr));
           #endif
            return { static_cast<double> (fl), static_cast<double> (fr) };
        }

        friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return { a.l + b.l, a.r + b.r }; }
        friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return { a.l - b.l, a.r - b.r }; }
        friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return { a.l * b.l, a.r * b.r }; }
    };
   #endif

    /** One frame: the dry input is read before the frame is written, then wet,
        filter and mix. With a mono input the right dry input is the left
        channel. With the mix at exactly 1, w x 1 is w and is left out (as for
        the polarity above). */
    template <bool monoInput, bool fullMix, typename Wet, typename Chain>
    void processFrame (float* left, float* right, int i, float mix, float dry, const Wet& wet, Chain& chain) noexcept
    {
        const auto x0 = left[i];
        const auto x1 = monoInput ? x0 : right[i];

        float wL, wR;
        wet (x0, x1, wL, wR);
        chain (wL, wR);

        left[i] = (fullMix ? wL : wL * mix) + x0 * dry;
        right[i] = (fullMix ? wR : wR * mix) + x1 * dry;
    }

    /** One pass over the block with the LoFi filter, frame by frame with both
        channels together; out of line like the loops below. */
    template <typename Chain, bool monoInput, typename Wet>
    [[gnu::noinline]] void processFiltered (float* left, float* right, int numSamples, float mix, Wet wet,
                                            MyIIRFilter& highPass, MyIIRFilter& lowPass, MyIIRFilter& peak) noexcept
    {
        Chain chain { highPass, lowPass, peak };
        const auto dry = 1.0f - mix;

        for (int i = 0; i < numSamples; ++i)
            processFrame<monoInput, false> (left, right, i, mix, dry, wet, chain);
    }

    /** processFiltered for filters that use both channels: the LoFi chain with
        the coefficients and histories in locals for the block, so that they
        stay in registers, and the two channels computed side by side. Each
        stage is MyIIRFilter's arithmetic, in its order, on both lanes. */
    template <bool monoInput, typename Wet>
    [[gnu::noinline]] void processPaired (float* left, float* right, int numSamples, float mix, Wet wet,
                                          MyIIRFilter& highPass, MyIIRFilter& lowPass, MyIIRFilter& peak) noexcept
    {
        const auto both = [] (double x) { return DoublePair::both (x); };
        const auto& hc = highPass.getCoefficients();
        const auto& lc = lowPass.getCoefficients();
        const auto& pc = peak.getCoefficients();
        const auto hb0 = both (hc.b0), hb1 = both (hc.b1), hb2 = both (hc.b2), ha1 = both (hc.a1), ha2 = both (hc.a2);
        const auto lb0 = both (lc.b0), la1 = both (lc.a1);
        const auto pb0 = both (pc.b0), pb1 = both (pc.b1), pb2 = both (pc.b2), pa1 = both (pc.a1), pa2 = both (pc.a2);
        const auto makeUp = both (loFiMakeUpGain);

        const auto pair = [] (const MyIIRFilter& f, double MyIIRFilter::History::* field)
        {
            return DoublePair::of (f.getHistory (0).*field, f.getHistory (1).*field);
        };

        using H = MyIIRFilter::History;
        auto hx1 = pair (highPass, &H::x1), hx2 = pair (highPass, &H::x2), hy1 = pair (highPass, &H::y1), hy2 = pair (highPass, &H::y2);
        auto ly1 = pair (lowPass, &H::y1);
        auto px1 = pair (peak, &H::x1), px2 = pair (peak, &H::x2), py1 = pair (peak, &H::y1), py2 = pair (peak, &H::y2);

        const auto dry = 1.0f - mix;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x0 = left[i];
            const auto x1 = monoInput ? x0 : right[i];

            float wL, wR;
            wet (x0, x1, wL, wR);

            const auto hx = DoublePair::fromFloats (wL, wR);
            const auto hy = hb0 * hx + hb1 * hx1 + hb2 * hx2 - ha1 * hy1 - ha2 * hy2;
            hx2 = hx1;
            hx1 = hx;
            hy2 = hy1;
            hy1 = hy;

            const auto lx = hy.roundedToFloat();
            ly1 = lb0 * lx - la1 * ly1;

            const auto px = ly1.roundedToFloat();
            const auto py = pb0 * px + pb1 * px1 + pb2 * px2 - pa1 * py1 - pa2 * py2;
            px2 = px1;
            px1 = px;
            py2 = py1;
            py1 = py;

            (py.roundedToFloat() * makeUp).toFloats (wL, wR);

            left[i] = wL * mix + x0 * dry;
            right[i] = wR * mix + x1 * dry;
        }

        const auto store = [] (MyIIRFilter& f, DoublePair a, DoublePair b, DoublePair c, DoublePair d)
        {
            f.setHistory (0, { a.left(), b.left(), c.left(), d.left() });
            f.setHistory (1, { a.right(), b.right(), c.right(), d.right() });
        };

        store (highPass, hx1, hx2, hy1, hy2);
        store (lowPass, pair (lowPass, &H::x1), pair (lowPass, &H::x2), ly1, pair (lowPass, &H::y2));
        store (peak, px1, px2, py1, py2);
    }

    /** One pass over the block without the filter: each combination of the
        block's flags gets its own loop, which vectorises. Kept out of line so
        that every combination is compiled alike. */
    template <bool monoInput, bool fullMix, typename Wet>
    [[gnu::noinline]] void processFrames (float* left, float* right, int numSamples, float mix, Wet wet, NoFilter chain) noexcept
    {
        const auto dry = 1.0f - mix;

       #if defined (__GNUC__) && ! defined (__clang__)
        #pragma GCC unroll 4
       #endif
        for (int i = 0; i < numSamples; ++i)
            processFrame<monoInput, fullMix> (left, right, i, mix, dry, wet, chain);
    }

    /** Calls run with the mono wet form of the given sources. This and withWet are
        always inlined into processBlock(): left to the compiler, they end up out of
        line and cost every block their calls. */
    template <int sourceA, int sourceB, bool unitPolarity, typename Run>
    [[gnu::always_inline]] inline void withMonoWet (float polL, float polR, float outputL, float outputR,
                                                    bool shareOutputGains, Run&& run)
    {
        if (shareOutputGains && outputL == outputR)
            run (MonoWet<sourceA, sourceB, unitPolarity, true> { polL, polR, outputL, outputR });
        else
            run (MonoWet<sourceA, sourceB, unitPolarity, false> { polL, polR, outputL, outputR });
    }

    /** Calls run with the wet form that the block's flags select. */
    template <bool unitPolarity, bool shareOutputGains, typename Run>
    [[gnu::always_inline]] inline void withWet (bool mono, bool swapped, bool useLeft, bool useRight,
                                                float polL, float polR, float outputL, float outputR, Run&& run)
    {
        if (! mono)
        {
            if (swapped)
                run (StereoWet<true, unitPolarity> { polL, polR });
            else
                run (StereoWet<false, unitPolarity> { polL, polR });

            return;
        }

        // sL is a, or b when swapped; A = useLeft ? sL : sR; B = useRight ? sR : A.
        const auto sL = swapped ? 1 : 0;
        const auto sR = 1 - sL;
        const auto sourceA = useLeft ? sL : sR;
        const auto sourceB = useRight ? sR : sourceA;

        switch (sourceA * 2 + sourceB)
        {
            case 0:  withMonoWet<0, 0, unitPolarity> (polL, polR, outputL, outputR, shareOutputGains, run); break;
            case 1:  withMonoWet<0, 1, unitPolarity> (polL, polR, outputL, outputR, shareOutputGains, run); break;
            case 2:  withMonoWet<1, 0, unitPolarity> (polL, polR, outputL, outputR, shareOutputGains, run); break;
            default: withMonoWet<1, 1, unitPolarity> (polL, polR, outputL, outputR, shareOutputGains, run); break;
        }
    }

    //==============================================================================
    /** What one block runs with: the processor's snapshot and its input layout. */
    struct BlockSettings
    {
        bool monoInput, mono, swapped, useLeftInput, useRightInput, loFi;
        float polarityL, polarityR, panLawGain, outputGainL, outputGainR, mix;
    };

    /** Runs the one loop that the settings select over a stereo block, in place. */
    [[gnu::always_inline]] inline void processBlock (float* left, float* right, int numSamples, const BlockSettings& s,
                                                     MyIIRFilter& highPass, MyIIRFilter& lowPass, MyIIRFilter& peak) noexcept
    {
        using Yes = std::true_type;
        using No = std::false_type;

        const auto mix = s.mix;

        // Without the filter, each wet form gets loops of its own: the polarity
        // gains at +1 and equal output gains are left out or shared there.
        const auto wetForms = [&] (auto unitPolarity, auto shareOutputGains, auto run)
        {
            withWet<decltype (unitPolarity)::value, decltype (shareOutputGains)::value> (
                s.mono, s.swapped, s.useLeftInput, s.useRightInput, s.polarityL, s.polarityR,
                s.panLawGain * s.outputGainL, s.panLawGain * s.outputGainR, run);
        };

        if (s.loFi)
        {
            // A NaN or infinity that reached a history would otherwise stay there,
            // and poison every later sample, until the next prepareToPlay. Only a
            // block that runs the filters reads or writes the histories.
            for (auto* filter : { &highPass, &lowPass, &peak })
                if (filter->hasNonFiniteHistory())
                    filter->resetParams (0.0f);

            // Filters that are not yet prepared for two channels pass the right one
            // unchanged, which only their own per-sample forms do.
            const auto bothChannelsFiltered = highPass.getNumChannels() > 1
                                           && lowPass.getNumChannels() > 1
                                           && peak.getNumChannels() > 1;

            // The filters dominate here: one general loop per wet form.
            wetForms (No {}, No {}, [&] (auto wet)
            {
                if (bothChannelsFiltered)
                {
                    if (s.monoInput)
                        processPaired<true> (left, right, numSamples, mix, wet, highPass, lowPass, peak);
                    else
                        processPaired<false> (left, right, numSamples, mix, wet, highPass, lowPass, peak);
                }
                else
                {
                    if (s.monoInput)
                        processFiltered<FilterChain, true> (left, right, numSamples, mix, wet, highPass, lowPass, peak);
                    else
                        processFiltered<FilterChain, false> (left, right, numSamples, mix, wet, highPass, lowPass, peak);
                }
            });

            return;
        }

        const auto withoutFilter = [&] (auto unitPolarity)
        {
            wetForms (unitPolarity, Yes {}, [&] (auto wet)
            {
                const auto frames = [&] (auto fullMix)
                {
                    if (s.monoInput)
                        processFrames<true, decltype (fullMix)::value> (left, right, numSamples, mix, wet, NoFilter {});
                    else
                        processFrames<false, decltype (fullMix)::value> (left, right, numSamples, mix, wet, NoFilter {});
                };

                if (mix == 1.0f)
                    frames (Yes {});
                else
                    frames (No {});
            });
        };

        if (s.polarityL == 1.0f && s.polarityR == 1.0f)
            withoutFilter (Yes {});
        else
            withoutFilter (No {});
    }
}
