#pragma once

#include <time.h>

//==============================================================================
/** The share of one core that this process used, all its threads together, while
    run ran: about 1 while a message loop keeps posting itself new work, about 0
    while it is idle. A busy machine can only lower it, never raise it.
*/
template <typename Run>
double processCpuShareDuring (Run&& run)
{
    const auto now = [] (clockid_t clock)
    {
        timespec t {};
        clock_gettime (clock, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    };

    const auto wallStart = now (CLOCK_MONOTONIC);
    const auto cpuStart = now (CLOCK_PROCESS_CPUTIME_ID);
    run();
    return (now (CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (now (CLOCK_MONOTONIC) - wallStart);
}
