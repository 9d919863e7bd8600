// How a job's time grows with the size of the data it works on: the least-squares slope of log
// time over log size. 1 is linear growth, 2 quadratic; `make bench` lists these lines after the
// ratios. Times are medians of repeated runs, taken by the caller.
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

struct TGrowthPoint {
    double Size;  // in the job's own unit (days, diaries, pages)
    double Ms;
};

inline double GrowthExponent(const std::vector<TGrowthPoint>& points)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const TGrowthPoint& p : points) {
        if (p.Size <= 0 || p.Ms <= 0)
            continue;
        const double x = std::log(p.Size), y = std::log(p.Ms);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return n >= 2 && d != 0 ? (n * sxy - sx * sy) / d : 0;
}

// Prints the time at each size, then "GROWTH <job> <exponent>" beside its goal.
inline void PrintGrowth(const char* job, const char* unit, const std::vector<TGrowthPoint>& points, double goal)
{
    for (const TGrowthPoint& p : points)
        std::printf("  %-34s %8.0f %-8s %10.1f ms\n", job, p.Size, unit, p.Ms);
    const double e = GrowthExponent(points);
    std::printf("GROWTH %-33s %5.2f  goal <= %.1f  %s\n", job, e, goal, e <= goal ? "met" : "NOT MET");
    std::fflush(stdout);
}
