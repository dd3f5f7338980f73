#pragma once

#include <mutex>

//==============================================================================
/** A second-order IIR filter for up to 16 channels that share one coefficient
    set, in direct form I and double precision; samples enter and leave in single
    precision.

    The set-up operations (setParameters, prepare, resetParams) must not run
    while a sample is being processed; the processing takes no lock.
*/
class MyIIRFilter
{
public:
    //==============================================================================
    /** The type codes that have a formula; every other code keeps the last
        computed raw coefficients.
    */
    static constexpr int lowPass          = 0;
    static constexpr int highPass         = 2;
    static constexpr int lowShelf         = 3;
    static constexpr int highShelf        = 4;
    static constexpr int bandPass         = 5;   // peak gain Q
    static constexpr int bandPassZeroDb   = 6;
    static constexpr int notch            = 9;
    static constexpr int peaking          = 10;
    static constexpr int allPass          = 12;
    static constexpr int onePoleLowPass   = 13;
    static constexpr int onePoleHighPass  = 14;
    static constexpr int highShelfAlt     = 18;  // same response as highShelf

    /** The most channels a filter keeps a history for. */
    static constexpr int maxChannels = 16;

    /** A normalised coefficient set (a0 is 1). */
    struct Coefficients
    {
        double a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    };

    /** A coefficient set before the division by a0. */
    struct RawCoefficients
    {
        double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    };

    /** One channel's histories, copied out so that a block loop can keep them
        in registers and write them back afterwards.
    */
    struct History
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    //==============================================================================
    /** Every filter starts in the same state, whatever the arguments: one channel,
        44100 Hz, a 0 dB low-pass at 100 Hz with Q 0.707, coefficients active and
        channel 0's history cleared.
    */
    MyIIRFilter (float = 0.0f, float = 0.0f, float = 0.0f, int = 0, int = 0, int = 0, bool = false);

    //==============================================================================
    /** Stores the settings, turns the gain into a linear factor (at least 0.0001)
        and makes the new coefficients active at once.
    */
    void setParameters (double newSampleRate, double newFrequency, float newQ, float gainDb, int newType);

    /** Computes the raw and normalised coefficients from the settings, holding
        coefficientLock; the active set does not change.
    */
    void calculateCoeff();

    /** Makes the coefficients that calculateCoeff computed the active ones. */
    void commitCoefficients() noexcept;

    /** Sets the sample rate (at least 1 Hz), recomputes and activates the
        coefficients, sets the channel count (1 to 16) and clears the histories.
    */
    void prepare (float newSampleRate, int channelCount);

    /** Clears the histories of the channels in use; the argument is not used. */
    void resetParams (float) noexcept;

    //==============================================================================
    /** One sample of one channel through the biquad; a channel outside the
        channels in use passes unchanged.
    */
    float processSample (int channel, float x) noexcept
    {
        if (! isChannelInUse (channel))
            return x;

        auto h = getHistory (channel);
        const auto y = biquad (coefficients, h, x);
        setHistory (channel, h);
        return y;
    }

    /** One sample of one channel through the one-pole form, which reads only b0
        and a1; a channel outside the channels in use passes unchanged.
    */
    float processSampleOnePole (int channel, float x) noexcept
    {
        if (! isChannelInUse (channel))
            return x;

        auto h = getHistory (channel);
        const auto y = onePole (coefficients, h, x);
        setHistory (channel, h);
        return y;
    }

    /** The biquad recurrence of processSample on a history held elsewhere. */
    static float biquad (const Coefficients& c, History& h, float x) noexcept
    {
        const auto xd = static_cast<double> (x);
        const auto y = c.b0 * xd + c.b1 * h.x1 + c.b2 * h.x2 - c.a1 * h.y1 - c.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = xd;
        h.y2 = h.y1;
        h.y1 = y;
        return static_cast<float> (y);
    }

    /** The one-pole recurrence of processSampleOnePole on a history held elsewhere. */
    static float onePole (const Coefficients& c, History& h, float x) noexcept
    {
        const auto y = c.b0 * static_cast<double> (x) - c.a1 * h.y1;
        h.y1 = y;
        return static_cast<float> (y);
    }

    //==============================================================================
    /** The active coefficients, as the processing reads them. */
    const Coefficients& getCoefficients() const noexcept         { return coefficients; }
    /** The coefficients that the last calculateCoeff produced. */
    const Coefficients& getNewCoefficients() const noexcept      { return newCoefficients; }
    /** The last computed coefficients before normalisation. */
    const RawCoefficients& getRawCoefficients() const noexcept   { return rawCoefficients; }

    /** The histories of a channel in use. */
    History getHistory (int channel) const noexcept
    {
        return { x1[channel], x2[channel], y1[channel], y2[channel] };
    }

    /** Replaces the histories of a channel in use. */
    void setHistory (int channel, const History& h) noexcept
    {
        x1[channel] = h.x1;
        x2[channel] = h.x2;
        y1[channel] = h.y1;
        y2[channel] = h.y2;
    }

    /** True when a history of a channel in use holds a NaN or an infinity. */
    bool hasNonFiniteHistory() const noexcept;

    double getSampleRate() const noexcept   { return sampleRate; }
    int getNumChannels() const noexcept     { return numChannels; }
    double getQ() const noexcept            { return q; }
    double getGain() const noexcept         { return gain; }
    double getFrequency() const noexcept    { return frequency; }
    int getFilterType() const noexcept      { return filterType; }

private:
    //==============================================================================
    bool isChannelInUse (int channel) const noexcept
    {
        // One unsigned comparison also turns away a negative channel.
        return static_cast<unsigned int> (channel) < static_cast<unsigned int> (numChannels);
    }

    double sampleRate = 44100.0;
    int numChannels = 1;
    double q = static_cast<double> (0.707f);
    double gain = 1.0;
    double x1[maxChannels] = {};
    double x2[maxChannels] = {};
    double y1[maxChannels] = {};
    double y2[maxChannels] = {};
    double frequency = 100.0;
    Coefficients coefficients;
    Coefficients newCoefficients;
    RawCoefficients rawCoefficients;
    int filterType = lowPass;
    std::mutex coefficientLock;
};
