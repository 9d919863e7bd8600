// The headline of a benchmark: its figure beside the plain work it stands on, their ratio and the
// goal the ratio should meet. `make bench` gathers these lines into one table after the runs.
#pragma once

#include <cstdio>

inline void PrintRatio(const char* job, double figure, const char* baseline, double baselineFigure, double goal,
                       const char* unit = "ms")
{
    const double ratio = baselineFigure > 0 ? figure / baselineFigure : 0;
    std::printf("RATIO %-34s %9.1f %-2s | %-40s %9.1f %-2s | %5.2fx  goal <= %.1fx  %s\n", job, figure, unit, baseline,
                baselineFigure, unit, ratio, goal, ratio <= goal ? "met" : "NOT MET");
    std::fflush(stdout);
}
