#include "MyIIRFilter.h"

#include <cmath>

//==============================================================================
MyIIRFilter::MyIIRFilter (float, float, float, int, int, int, bool)
{
    // The arguments are ignored. One channel is in use at this point, so the reset below touches
    // channel 0 only.
    setParameters (44100.0, 100.0, 0.707f, 0.0f, lowPass);
    resetParams (0.0f);
}

//==============================================================================
void MyIIRFilter::setParameters (double newSampleRate, double newFrequency, float newQ, float gainDb, int newType)
{
    sampleRate = newSampleRate;
    frequency = newFrequency;
    q = static_cast<double> (newQ);
    filterType = newType;

    // -20 dB gives 0.1. The floor of 0.0001 equals -80 dB and keeps the gain above zero, since the
    // peaking formula divides by its square root.
    const auto linear = std::pow (10.0f, gainDb / 20.0f);
    gain = static_cast<double> (linear < 0.0001f ? 0.0001f : linear);

    calculateCoeff();
    commitCoefficients();
}

void MyIIRFilter::calculateCoeff()
{
    // Held until the return, so two calculations cannot mix their terms in the shared raw and
    // normalised sets.
    const std::lock_guard<std::mutex> lock (coefficientLock);

    // The root of the linear gain, so A * A is the full gain: 12 dB gives a gain of about 3.98 and
    // an A of about 1.995.
    const auto A = std::sqrt (gain);
    const auto w0 = 6.283185307179586 * frequency / sampleRate;
    const auto cosW0 = std::cos (w0);
    // The sample rate and q must not be zero. At 100 Hz, 44100 Hz and Q 0.707, w0 is about 0.01425
    // and alpha about 0.01008.
    const auto alpha = std::sin (w0) / (2.0 * q);

    // The single-precision terms of the table are rounded exactly where marked.
    const auto c = static_cast<float> (cosW0);
    const auto cd = static_cast<double> (c);
    const auto k = static_cast<double> (2.0f * static_cast<float> (std::sqrt (A)));
    const auto p = static_cast<float> (std::exp (-w0));

    auto& r = rawCoefficients;

    switch (filterType)
    {
        case lowPass:
            // The b terms and the a terms both sum to 2 * (1 - c), so the gain at 0 Hz is 1.
            r.b0 = static_cast<double> ((1.0f - c) / 2.0f);
            r.b1 = static_cast<double> (1.0f - c);
            r.b2 = r.b0;
            r.a0 = 1.0 + alpha;
            r.a1 = static_cast<double> (-2.0f * c);
            r.a2 = 1.0 - alpha;
            break;

        case highPass:
            // The b terms sum to zero, which blocks 0 Hz.
            r.b0 = static_cast<double> ((1.0f + c) / 2.0f);
            r.b1 = static_cast<double> (-(1.0f + c));
            r.b2 = r.b0;
            r.a0 = 1.0 + alpha;
            r.a1 = static_cast<double> (-2.0f * c);
            r.a2 = 1.0 - alpha;
            break;

        case lowShelf:
            // The gain is A * A at 0 Hz and 1 at half the sample rate; the high shelf below
            // mirrors this.
            r.b0 = A * ((A + 1.0) - (A - 1.0) * cd + k * alpha);
            r.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cd);
            r.b2 = A * ((A + 1.0) - (A - 1.0) * cd - k * alpha);
            r.a0 = (A + 1.0) + (A - 1.0) * cd + k * alpha;
            r.a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cd);
            r.a2 = (A + 1.0) + (A - 1.0) * cd - k * alpha;
            break;

        case highShelf:
        case highShelfAlt:
            r.b0 = A * ((A + 1.0) + (A - 1.0) * cd + k * alpha);
            r.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cd);
            r.b2 = A * ((A + 1.0) + (A - 1.0) * cd - k * alpha);
            r.a0 = (A + 1.0) - (A - 1.0) * cd + k * alpha;
            r.a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cd);
            r.a2 = (A + 1.0) - (A - 1.0) * cd - k * alpha;
            break;

        case bandPass:
            // At the centre frequency the gain is q * alpha / alpha, hence Q; the next case drops
            // the factor and peaks at 1.
            r.b0 = q * alpha;
            r.b1 = 0.0;
            r.b2 = -q * alpha;
            r.a0 = 1.0 + alpha;
            r.a1 = -2.0 * cosW0;
            r.a2 = 1.0 - alpha;
            break;

        case bandPassZeroDb:
            r.b0 = alpha;
            r.b1 = 0.0;
            r.b2 = -alpha;
            r.a0 = 1.0 + alpha;
            r.a1 = -2.0 * cosW0;
            r.a2 = 1.0 - alpha;
            break;

        case notch:
            r.b0 = 1.0;
            r.b1 = -2.0 * cosW0;
            r.b2 = 1.0;
            r.a0 = 1.0 + alpha;
            r.a1 = -2.0 * cosW0;
            r.a2 = 1.0 - alpha;
            break;

        case peaking:
            // The gain at the centre is (alpha * A) / (alpha / A) = A * A. At 0 dB, A is 1 and the
            // b terms equal the a terms, so the signal passes unchanged.
            r.b0 = 1.0 + alpha * A;
            r.b1 = -2.0 * cosW0;
            r.b2 = 1.0 - alpha * A;
            r.a0 = 1.0 + alpha / A;
            r.a1 = -2.0 * cosW0;
            r.a2 = 1.0 - alpha / A;
            break;

        case allPass:
            // The b terms are the a terms in reverse order, which leaves every level as it is and
            // shifts only the phase.
            r.b0 = 1.0 - alpha;
            r.b1 = -2.0 * cosW0;
            r.b2 = 1.0 + alpha;
            r.a0 = 1.0 + alpha;
            r.a1 = -2.0 * cosW0;
            r.a2 = 1.0 - alpha;
            break;

        case onePoleLowPass:
            // 1 - p over 1 - p gives a gain of 1 at 0 Hz. With b1, b2 and a2 at zero, the biquad
            // and the one-pole form compute the same output.
            r.b0 = static_cast<double> (1.0f - p);
            r.b1 = 0.0;
            r.b2 = 0.0;
            r.a0 = 1.0;
            r.a1 = static_cast<double> (-p);
            r.a2 = 0.0;
            break;

        case onePoleHighPass:
            r.b0 = static_cast<double> ((1.0f + p) * 0.5f);
            // This term is not zero, so this type needs processSample; the one-pole form does not
            // read b1.
            r.b1 = static_cast<double> ((1.0f + p) * -0.5f);
            r.b2 = 0.0;
            r.a0 = 1.0;
            r.a1 = static_cast<double> (-p);
            r.a2 = 0.0;
            break;

        default:
            // No formula: the last raw set is normalised again.
            break;
    }

    // An unknown type finds a filled raw set here, because the constructor has already computed a
    // low-pass. New settings then have no effect on the coefficients.
    newCoefficients.a1 = r.a1 / r.a0;
    newCoefficients.a2 = r.a2 / r.a0;
    newCoefficients.b0 = r.b0 / r.a0;
    newCoefficients.b1 = r.b1 / r.a0;
    newCoefficients.b2 = r.b2 / r.a0;
}

void MyIIRFilter::commitCoefficients() noexcept
{
    coefficients = newCoefficients;
}

void MyIIRFilter::prepare (float newSampleRate, int channelCount)
{
    // Written so that a rate that is no number falls to 1 Hz too: NaN is not below 1.
    sampleRate = newSampleRate >= 1.0f ? static_cast<double> (newSampleRate) : 1.0;
    calculateCoeff();
    commitCoefficients();
    numChannels = channelCount < 1 ? 1 : (channelCount > maxChannels ? maxChannels : channelCount);
    resetParams (0.0f);
}

void MyIIRFilter::resetParams (float) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
        setHistory (channel, {});
}

bool MyIIRFilter::hasNonFiniteHistory() const noexcept
{
    // v * 0 is (signed) zero for every finite v and NaN for an infinity or a
    // NaN, so one comparison of the sum tests them all.
    double sum = 0.0;

    for (int channel = 0; channel < numChannels; ++channel)
        sum += x1[channel] * 0.0 + x2[channel] * 0.0 + y1[channel] * 0.0 + y2[channel] * 0.0;

    // A NaN compares unequal to everything, so it yields true. This relies on IEEE arithmetic: a
    // fast-math build may fold the products to zero.
    return sum != 0.0;
}
