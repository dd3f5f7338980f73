/*
 * Checks the settings, coefficients, clamping and sample processing of MyIIRFilter, alone and as
 * the high-pass, low-pass and peak filters of the plug-in processor. The path under test runs from
 * setParameters, which turns settings into a raw set, through its division by a0, to the
 * per-channel histories that the sample methods read and write. prepare sets the rate and channel
 * count and clears those histories, so tests that process audio call it first. Expected values are
 * worked out here with separate arithmetic and often compared exactly, so a change of rounding or
 * of evaluation order in the filter makes them fail.
 */
#include "MyIIRFilter.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
    // The %.6g format drops trailing zeros, so an expected string must do so too: -1.95570 has to
    // be written "-1.9557".
    std::string sixDigits (double value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.6g", value);
        return text;
    }

    /** The magnitude of the active response at a frequency. */
    double magnitudeAt (const MyIIRFilter& filter, double frequency)
    {
        // Evaluates the transfer function on the unit circle, with z1 standing for one sample of
        // delay. The leading 1.0 in the denominator is a0 after normalisation, so the raw set
        // would give wrong results here. At DC z1 is 1 and the result is (b0 + b1 + b2) / (1 + a1
        // + a2); at Nyquist z1 is -1.
        const auto& c = filter.getCoefficients();
        const auto w = 6.283185307179586 * frequency / filter.getSampleRate();
        const auto z1 = std::polar (1.0, -w);
        const auto z2 = z1 * z1;
        return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
    }

    /** A signal without denormals, different on every call. */
    std::vector<float> testSignal (int length, int seed)
    {
        // The sequence depends only on the seed, so a failure can be repeated, and two signals
        // differ only if their seeds do. Samples lie from -1 up to, but not including, 1.
        juce::Random random (seed);
        std::vector<float> signal ((size_t) length);

        for (auto& x : signal)
            x = random.nextFloat() * 2.0f - 1.0f;

        return signal;
    }

    // Compares with == and no tolerance, so a NaN in either set makes the result false.
    bool sameBits (const MyIIRFilter::Coefficients& a, const MyIIRFilter::Coefficients& b)
    {
        return a.a1 == b.a1 && a.a2 == b.a2 && a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2;
    }
}

//==============================================================================
TEST (MyIIRFilter, StartsInTheSameStateWhateverTheConstructorArguments)
{
    MyIIRFilter plain;
    MyIIRFilter withArguments (48000.0f, 1000.0f, 3.0f, 6, 10, 4, true);

    for (const auto* filter : { &plain, &withArguments })
    {
        EXPECT_EQ (filter->getSampleRate(), 44100.0);
        EXPECT_EQ (filter->getNumChannels(), 1);
        // This is 0.707f widened to double. The double literal 0.707 is a different number and
        // would not compare equal.
        EXPECT_EQ (filter->getQ(), 0.7070000171661377);
        EXPECT_EQ (filter->getGain(), 1.0);
        EXPECT_EQ (filter->getFrequency(), 100.0);
        EXPECT_EQ (filter->getFilterType(), MyIIRFilter::lowPass);
    }

    MyIIRFilter reference;
    reference.setParameters (44100.0, 100.0, 0.707f, 0.0f, MyIIRFilter::lowPass);
    EXPECT_TRUE (sameBits (withArguments.getCoefficients(), reference.getCoefficients()));
    // The low-pass formula has b0 = (1 - c) / 2 and b1 = 1 - c. Halving is exact in binary and
    // both are divided by the same a0, so the relation holds to the last bit.
    EXPECT_EQ (withArguments.getCoefficients().b0, 0.5 * withArguments.getCoefficients().b1);
}

TEST (MyIIRFilter, ProcessorFiltersHaveTheirCoefficientsAt44100And48000Hz)
{
    struct Expected { const char* b0; const char* b1; const char* b2; const char* a1; const char* a2; };

    const auto check = [] (const MyIIRFilter& filter, const Expected& e, bool onePole)
    {
        const auto& c = filter.getCoefficients();
        EXPECT_EQ (sixDigits (c.b0), e.b0);
        EXPECT_EQ (sixDigits (c.a1), e.a1);

        // A one-pole set has no second-order terms, and these must be exactly zero, not merely
        // round to it. The unused strings in its Expected are left empty and are not compared.
        if (onePole)
        {
            EXPECT_EQ (c.b1, 0.0);
            EXPECT_EQ (c.b2, 0.0);
            EXPECT_EQ (c.a2, 0.0);
        }
        else
        {
            EXPECT_EQ (sixDigits (c.b1), e.b1);
            EXPECT_EQ (sixDigits (c.b2), e.b2);
            EXPECT_EQ (sixDigits (c.a2), e.a2);
        }
    };

    Tramblevort2AudioProcessor processor;

    EXPECT_EQ (processor.highPassFilter.getQ(), 0.6000000238418579);
    EXPECT_EQ (processor.lowPassFilter.getQ(), 0.7070000171661377);
    EXPECT_EQ (processor.peakFilter.getQ(), 0.699999988079071);
    // The gain is +2 dB as a factor. Neighbouring floats near 1.26 are about 1.2e-7 apart, so this
    // tolerance accepts only the one float and merely absorbs the digits cut from the literal.
    EXPECT_NEAR (processor.peakFilter.getGain(), 1.258925437927246, 1e-15);
    // These codes select case 2, 13 and 10 of the formulas written out in the rounding test below.
    EXPECT_EQ (processor.highPassFilter.getFilterType(), 2);
    EXPECT_EQ (processor.lowPassFilter.getFilterType(), 13);
    EXPECT_EQ (processor.peakFilter.getFilterType(), 10);

    {
        // prepareToPlay has not run yet, so the processor's constructor alone must have left
        // usable coefficients.
        SCOPED_TRACE ("44100 Hz, set up at construction");
        check (processor.highPassFilter, { "0.975919", "-1.95184", "0.975919", "-1.95142", "0.952258" }, false);
        check (processor.lowPassFilter,  { "0.43442", "", "", "-0.56558", "" }, true);
        check (processor.peakFilter,     { "1.03684", "-1.65622", "0.678634", "-1.65622", "0.71547" }, false);
    }

    // The cut-off frequencies stay the same in Hz, so a new rate must move the coefficients. For
    // the one-pole at 4000 Hz, p goes from 0.56558 to 0.592385 and b0 = 1 - p from 0.43442 to
    // 0.407615.
    processor.prepareToPlay (48000.0, 512);

    {
        SCOPED_TRACE ("48000 Hz, after prepareToPlay");
        check (processor.highPassFilter, { "0.977848", "-1.9557", "0.977848", "-1.95534", "0.956051" }, false);
        check (processor.lowPassFilter,  { "0.407615", "", "", "-0.592385", "" }, true);
        check (processor.peakFilter,     { "1.03429", "-1.68449", "0.700822", "-1.68449", "0.735115" }, false);
    }

    // The one-pole low-pass: b0 = 1 - p and a1 = -p with p rounded to single precision.
    const auto p = static_cast<float> (std::exp (-6.283185307179586 * 4000.0 / 48000.0));
    // The subtraction happens in single precision and is widened afterwards; 1.0 - p in double
    // could differ in the low bits.
    EXPECT_EQ (processor.lowPassFilter.getCoefficients().b0, static_cast<double> (1.0f - p));
    EXPECT_EQ (processor.lowPassFilter.getCoefficients().a1, -static_cast<double> (p));
}

TEST (MyIIRFilter, EveryFormulaHasItsResponse)
{
    // The gain of each response where it is defined: DC, the centre frequency
    // and Nyquist, for a set-up of 1000 Hz, Q 2 and +6 dB at 48000 Hz.
    constexpr double none = -1.0;
    // Computed in single precision like the filter's own gain, about 1.99526 for +6 dB.
    const auto gain = static_cast<double> (std::pow (10.0f, 6.0f / 20.0f));
    const auto q = 2.0;
    const auto p = static_cast<double> (static_cast<float> (std::exp (-6.283185307179586 * 1000.0 / 48000.0)));

    // A magnitude cannot be negative, so -1 can mark a centre value that is not checked. The
    // shelves reach half their decibels at the centre, hence sqrt (gain). For the one-pole
    // low-pass, p is about 0.8773 here, which leaves (1 - p) / (1 + p), about 0.065, at Nyquist
    // instead of zero.
    struct Case { int type; double dc, atCentre, nyquist; };
    const Case cases[] = {
        { MyIIRFilter::lowPass,         1.0,  q,                 0.0 },
        { MyIIRFilter::highPass,        0.0,  q,                 1.0 },
        { MyIIRFilter::lowShelf,        gain, std::sqrt (gain),  1.0 },
        { MyIIRFilter::highShelf,       1.0,  std::sqrt (gain),  gain },
        { MyIIRFilter::highShelfAlt,    1.0,  std::sqrt (gain),  gain },
        { MyIIRFilter::bandPass,        0.0,  q,                 0.0 },
        { MyIIRFilter::bandPassZeroDb,  0.0,  1.0,               0.0 },
        { MyIIRFilter::notch,           1.0,  0.0,               1.0 },
        { MyIIRFilter::peaking,         1.0,  gain,              1.0 },
        { MyIIRFilter::allPass,         1.0,  1.0,               1.0 },
        { MyIIRFilter::onePoleLowPass,  1.0,  none,              (1.0 - p) / (1.0 + p) },
        { MyIIRFilter::onePoleHighPass, 0.0,  none,              1.0 },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE ("type " + std::to_string (test.type));
        MyIIRFilter filter;
        filter.setParameters (48000.0, 1000.0, 2.0f, 6.0f, test.type);

        const auto& raw = filter.getRawCoefficients();
        const auto& c = filter.getCoefficients();
        // Exact equality requires one division by a0 per coefficient. Multiplying by a precomputed
        // 1 / a0 could change the last bit.
        EXPECT_EQ (c.b0, raw.b0 / raw.a0);
        EXPECT_EQ (c.a2, raw.a2 / raw.a0);

        // The tolerance leaves room for the coefficient terms that are rounded to single
        // precision; the exact bits are the subject of the next test.
        EXPECT_NEAR (magnitudeAt (filter, 0.0), test.dc, 1e-5);
        EXPECT_NEAR (magnitudeAt (filter, 24000.0), test.nyquist, 1e-5);

        if (test.atCentre != none)
            EXPECT_NEAR (magnitudeAt (filter, 1000.0), test.atCentre, 1e-5);
    }
}

TEST (MyIIRFilter, EveryFormulaRoundsToSinglePrecisionExactlyWhereMarked)
{
    // The raw sets written out term by term: c, k and p are rounded to single
    // precision, and so are the terms built from them in single precision;
    // everything else is double. A rounding moved or left out changes the
    // low bits, which the responses above cannot see.
    using Raw = MyIIRFilter::RawCoefficients;

    const auto expected = [] (int type, double sampleRate, double frequency, float qf, double gain)
    {
        const double q = qf;
        // gain is an amplitude factor and A its square root. At the centre the peaking formula
        // gives (alpha * A) / (alpha / A) = A * A, which is the gain again.
        const auto A = std::sqrt (gain);
        const auto w0 = 6.283185307179586 * frequency / sampleRate;
        const auto cosW0 = std::cos (w0);
        const auto alpha = std::sin (w0) / (2.0 * q);
        // Three forms of the cosine are in play: c for arithmetic in single precision, cd for the
        // same rounded value used in double, and cosW0 unrounded. Swapping one for another changes
        // low bits.
        const float c = (float) cosW0;
        const double cd = c;
        // Doubling a float is exact, so the only rounding here is the narrowing of sqrt (A).
        const double k = (float) (2.0f * (float) std::sqrt (A));
        const float p = (float) std::exp (-w0);

        Raw r;

        // Each list runs a0, a1, a2, b0, b1, b2.
        switch (type)
        {
            case 0:  r = { 1 + alpha, (double) (-2.0f * c), 1 - alpha, (double) ((1.0f - c) / 2.0f), (double) (1.0f - c), (double) ((1.0f - c) / 2.0f) }; break;
            // The casts stand outside the sums on purpose of precision: 1.0f + c is rounded as a
            // float first. With c between 0.5 and 1 the sum lies between 1.5 and 2, where floats
            // are twice as far apart, so the last bit of c can be lost.
            case 2:  r = { 1 + alpha, (double) (-2.0f * c), 1 - alpha, (double) ((1.0f + c) / 2.0f), (double) (-(1.0f + c)), (double) ((1.0f + c) / 2.0f) }; break;
            case 3:  r = { (A + 1) + (A - 1) * cd + k * alpha, -2 * ((A - 1) + (A + 1) * cd), (A + 1) + (A - 1) * cd - k * alpha,
                           A * ((A + 1) - (A - 1) * cd + k * alpha), 2 * A * ((A - 1) - (A + 1) * cd), A * ((A + 1) - (A - 1) * cd - k * alpha) }; break;
            // Both codes must give identical sets. Compared with the low shelf, the sign of cd is
            // flipped throughout, and so are the signs of a1 and b1.
            case 4:
            case 18: r = { (A + 1) - (A - 1) * cd + k * alpha, 2 * ((A - 1) - (A + 1) * cd), (A + 1) - (A - 1) * cd - k * alpha,
                           A * ((A + 1) + (A - 1) * cd + k * alpha), -2 * A * ((A - 1) + (A + 1) * cd), A * ((A + 1) + (A - 1) * cd - k * alpha) }; break;
            // The numerator is q times that of case 6, which lifts the centre gain from 1 to q.
            case 5:  r = { 1 + alpha, -2 * cosW0, 1 - alpha, q * alpha, 0.0, -(q * alpha) }; break;
            case 6:  r = { 1 + alpha, -2 * cosW0, 1 - alpha, alpha, 0.0, -alpha }; break;
            case 9:  r = { 1 + alpha, -2 * cosW0, 1 - alpha, 1.0, -2 * cosW0, 1.0 }; break;
            case 10: r = { 1 + alpha / A, -2 * cosW0, 1 - alpha / A, 1 + alpha * A, -2 * cosW0, 1 - alpha * A }; break;
            // The numerator is the denominator in reverse order, which is what keeps the magnitude
            // at 1 for every frequency.
            case 12: r = { 1 + alpha, -2 * cosW0, 1 - alpha, 1 - alpha, -2 * cosW0, 1 + alpha }; break;
            case 13: r = { 1.0, (double) -p, 0.0, (double) (1.0f - p), 0.0, 0.0 }; break;
            case 14: r = { 1.0, (double) -p, 0.0, (double) ((1.0f + p) * 0.5f), (double) ((1.0f + p) * -0.5f), 0.0 }; break;
            default: break;
        }

        return r;
    };

    struct SetUp { double sampleRate, frequency; float q, gainDb; };
    // The last set-up reaches two extremes. At 50 Hz and 22050 Hz the cosine is so close to 1 that
    // 1 - c is only about 1e-4, and -90 dB falls below the gain floor, so A is about 0.01.
    const SetUp setUps[] = {
        { 44100.0, 206.0, 0.6f, 0.0f },
        { 44100.0, 1850.0, 0.7f, 2.0f },
        { 48000.0, 4000.0, 0.707f, 0.0f },
        { 96000.0, 12000.0, 0.3f, -12.0f },
        { 22050.0, 50.0, 5.0f, -90.0f },
    };

    for (const auto& s : setUps)
    {
        for (const auto type : { 0, 2, 3, 4, 5, 6, 9, 10, 12, 13, 14, 18 })
        {
            SCOPED_TRACE ("type " + std::to_string (type) + " at " + std::to_string (s.frequency) + " Hz");
            MyIIRFilter filter;
            filter.setParameters (s.sampleRate, s.frequency, s.q, s.gainDb, type);

            // The gain is taken from the filter itself, so a mismatch points at the formulas; the
            // gain has its own test below.
            const auto want = expected (type, s.sampleRate, s.frequency, s.q, filter.getGain());
            const auto& got = filter.getRawCoefficients();
            EXPECT_EQ (got.a0, want.a0);
            EXPECT_EQ (got.a1, want.a1);
            EXPECT_EQ (got.a2, want.a2);
            EXPECT_EQ (got.b0, want.b0);
            EXPECT_EQ (got.b1, want.b1);
            EXPECT_EQ (got.b2, want.b2);

            const auto& n = filter.getCoefficients();
            // The normalised set must come from the raw doubles with no further rounding in
            // between.
            EXPECT_EQ (n.a1, want.a1 / want.a0);
            EXPECT_EQ (n.a2, want.a2 / want.a0);
            EXPECT_EQ (n.b0, want.b0 / want.a0);
            EXPECT_EQ (n.b1, want.b1 / want.a0);
            EXPECT_EQ (n.b2, want.b2 / want.a0);
        }
    }
}

TEST (MyIIRFilter, CodesWithoutAFormulaKeepTheLastRawSet)
{
    // The gaps between the codes that have a formula, followed by values outside their range.
    for (const auto code : { 1, 7, 8, 11, 15, 16, 17, -1, 19, 1000 })
    {
        SCOPED_TRACE ("type " + std::to_string (code));
        MyIIRFilter filter;
        filter.setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
        // Both sets have to be copies. References into the filter would follow the second
        // setParameters call, and the comparisons would then pass whatever it did.
        const auto highPass = filter.getCoefficients();
        const auto raw = filter.getRawCoefficients();

        filter.setParameters (48000.0, 3000.0, 4.0f, 12.0f, code);

        // The new settings are stored although the coefficients stay, so the reported type and
        // rate may not describe the response in use.
        EXPECT_EQ (filter.getFilterType(), code);
        EXPECT_EQ (filter.getSampleRate(), 48000.0);
        EXPECT_TRUE (sameBits (filter.getCoefficients(), highPass));
        EXPECT_EQ (filter.getRawCoefficients().a0, raw.a0);
        EXPECT_EQ (filter.getRawCoefficients().b1, raw.b1);
    }
}

TEST (MyIIRFilter, GainIsComputedInSinglePrecisionWithAFloor)
{
    MyIIRFilter filter;

    // -90 dB would be a factor of about 0.0000316, below the floor of 0.0001, which corresponds to
    // -80 dB.
    filter.setParameters (44100.0, 1000.0, 1.0f, -90.0f, MyIIRFilter::peaking);
    EXPECT_EQ (filter.getGain(), static_cast<double> (0.0001f));

    filter.setParameters (44100.0, 1000.0, 1.0f, -200.0f, MyIIRFilter::peaking);
    EXPECT_EQ (filter.getGain(), static_cast<double> (0.0001f));

    filter.setParameters (44100.0, 1000.0, 1.0f, 2.0f, MyIIRFilter::peaking);
    EXPECT_EQ (filter.getGain(), static_cast<double> (std::pow (10.0f, 0.1f)));

    filter.setParameters (44100.0, 1000.0, 1.0f, -6.0f, MyIIRFilter::peaking);
    EXPECT_EQ (filter.getGain(), static_cast<double> (std::pow (10.0f, -6.0f / 20.0f)));
}

TEST (MyIIRFilter, PrepareClampsRateAndChannelsAndClearsHistories)
{
    struct Case { float rate; int channels; double expectedRate; int expectedChannels; };
    // The rate is raised to at least 1 and the channel count held between 1 and 16. Positive
    // infinity is not below 1 and stays as it is.
    const Case cases[] = {
        { 0.0f, 20, 1.0, 16 },
        { -48000.0f, 0, 1.0, 1 },
        { 0.5f, -3, 1.0, 1 },
        { 1.0f, 16, 1.0, 16 },
        { 96000.0f, 2, 96000.0, 2 },
        // A host that sends no number: NaN is not below 1, yet must not reach the coefficients.
        { std::numeric_limits<float>::quiet_NaN(), 2, 1.0, 2 },
        { -std::numeric_limits<float>::quiet_NaN(), 2, 1.0, 2 },
        { -std::numeric_limits<float>::infinity(), 2, 1.0, 2 },
        { std::numeric_limits<float>::infinity(), 2, (double) std::numeric_limits<float>::infinity(), 2 },
    };

    for (const auto& test : cases)
    {
        MyIIRFilter filter;
        filter.setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
        filter.prepare (test.rate, test.channels);
        EXPECT_EQ (filter.getSampleRate(), test.expectedRate) << test.rate;
        EXPECT_EQ (filter.getNumChannels(), test.expectedChannels) << test.channels;
        // Even an infinite rate must give a finite output: w0 becomes 206 / infinity = 0, so alpha
        // is 0 and the high-pass b0 is 1.
        EXPECT_TRUE (std::isfinite (filter.processSample (0, 1.0f))) << test.rate;
    }

    // A prepared filter forgets its past: it answers like a new one.
    MyIIRFilter used, fresh;
    for (auto* filter : { &used, &fresh })
    {
        filter->setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
        filter->prepare (48000.0f, 2);
    }

    for (const auto x : testSignal (50, 1))
        used.processSample (1, x);

    // Rate and channel count are the same as before, so only a leftover history could make the two
    // filters differ.
    used.prepare (48000.0f, 2);

    for (const auto x : testSignal (50, 2))
        EXPECT_EQ (used.processSample (1, x), fresh.processSample (1, x));
}

TEST (MyIIRFilter, BiquadIsDirectFormOneInDoublePerChannel)
{
    MyIIRFilter filter;
    filter.setParameters (48000.0, 1850.0, 0.7f, 2.0f, MyIIRFilter::peaking);
    filter.prepare (48000.0f, 3);
    const auto c = filter.getCoefficients();

    // Each channel keeps its own history: interleaving them changes nothing.
    const std::vector<float> signals[] = { testSignal (300, 3), testSignal (300, 4), testSignal (300, 5) };
    double x1[3] = {}, x2[3] = {}, y1[3] = {}, y2[3] = {};

    for (size_t i = 0; i < signals[0].size(); ++i)
    {
        // Out of numerical order, so the result cannot depend on channels being visited from 0
        // upwards.
        for (int channel : { 2, 0, 1 })
        {
            const auto x = signals[channel][i];
            const auto xd = (double) x;
            // The order of the terms is part of the expectation, since floating-point sums depend
            // on it.
            const double y = c.b0 * xd + c.b1 * x1[channel] + c.b2 * x2[channel] - c.a1 * y1[channel] - c.a2 * y2[channel];
            // The older value must move first; updating x1 before x2 would put the new sample in
            // both.
            x2[channel] = x1[channel];
            x1[channel] = xd;
            y2[channel] = y1[channel];
            // The history keeps the full double. Feeding back the rounded output instead would
            // drift away from the filter.
            y1[channel] = y;

            // Stops at the first mismatch, because feedback would carry the error into the samples
            // that follow.
            ASSERT_EQ (filter.processSample (channel, x), (float) y) << "channel " << channel << ", sample " << i;
        }
    }
}

TEST (MyIIRFilter, OnePoleImpulseResponseIsB0TimesPowersOfP)
{
    MyIIRFilter onePole, biquad;
    for (auto* filter : { &onePole, &biquad })
    {
        filter->setParameters (44100.0, 4000.0, 0.707f, 0.0f, MyIIRFilter::onePoleLowPass);
        filter->prepare (44100.0f, 1);
    }

    const auto b0 = onePole.getCoefficients().b0;
    const auto p = -onePole.getCoefficients().a1;
    // Starts at b0 and shrinks by p per sample: 0.43442, then about 0.2457, then about 0.1390. It
    // stays in double and is rounded only for the comparison.
    auto expected = b0;

    for (int i = 0; i < 40; ++i)
    {
        const auto x = i == 0 ? 1.0f : 0.0f;
        const auto y = onePole.processSampleOnePole (0, x);
        EXPECT_EQ (y, (float) expected) << i;
        // With b1, b2 and a2 at zero the biquad reduces to the same recursion, so both methods
        // must agree exactly.
        EXPECT_EQ (biquad.processSample (0, x), y) << i;
        expected *= p;
    }
}

TEST (MyIIRFilter, ChannelsOutsideTheOnesInUsePassUnchanged)
{
    MyIIRFilter filter, untouched;
    for (auto* f : { &filter, &untouched })
    {
        f->setParameters (44100.0, 206.0, 0.6f, 0.0f, MyIIRFilter::highPass);
        f->prepare (44100.0f, 2);
    }

    // Gives channel 0 a non-zero history, so that a stray write or reset by the calls below would
    // show up afterwards.
    filter.processSample (0, 0.5f);
    untouched.processSample (0, 0.5f);

    // Two channels are in use, so 2 is the first one outside; 15 and 16 lie on either side of the
    // 16-channel limit.
    for (const auto channel : { 2, 15, 16, 100, -1 })
    {
        EXPECT_EQ (filter.processSample (channel, 0.25f), 0.25f) << channel;
        EXPECT_EQ (filter.processSampleOnePole (channel, -0.75f), -0.75f) << channel;
    }

    // The channels in use carry on as if nothing happened.
    for (const auto x : testSignal (20, 6))
    {
        EXPECT_EQ (filter.processSample (0, x), untouched.processSample (0, x));
        EXPECT_EQ (filter.processSample (1, x), untouched.processSample (1, x));
    }
}

TEST (MyIIRFilter, ReportsAndClearsNonFiniteHistories)
{
    MyIIRFilter filter;
    filter.prepare (44100.0f, 2);
    EXPECT_FALSE (filter.hasNonFiniteHistory());

    // Uses the second channel, so a check that looks only at channel 0 would miss it.
    filter.processSample (1, std::numeric_limits<float>::infinity());
    EXPECT_TRUE (filter.hasNonFiniteHistory());

    // An infinite value in the history would keep feeding back into later output, so the reset has
    // to clear it on this channel too.
    filter.resetParams (0.0f);
    EXPECT_FALSE (filter.hasNonFiniteHistory());
    EXPECT_EQ (filter.getHistory (1).x1, 0.0);
}
