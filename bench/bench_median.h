// The figure of a benchmark's job: the median of its timed runs.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <vector>

// The middle value, or the mean of the middle two for an even count; 0 when there is none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Timings taken in nanoseconds, as a median in milliseconds.
inline double MedianMs(const std::vector<qint64>& nsecs)
{
    return Median(std::vector<double>(nsecs.begin(), nsecs.end())) / 1e6;
}

// `runs` timed runs of `run`, each after `before` (untimed) when one is given: their median in
// milliseconds. `ok` turns false when a run or its preparation fails.
inline double MedianMs(int runs, const std::function<bool()>& run, bool& ok, const std::function<bool()>& before = {})
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        if (before)
            ok = before() && ok;
        timer.start();
        ok = run() && ok;
        times.push_back(timer.nsecsElapsed());
    }
    return MedianMs(times);
}

// `runs` timed runs of a job that cannot fail: their median in milliseconds.
inline double MedianMs(int runs, const std::function<void()>& run)
{
    bool ok = true;
    return MedianMs(runs, [&run] {
        run();
        return true;
    }, ok);
}

// The run whose `key` is the median of the runs' keys (the upper of the middle two for an even
// count): a run of several figures keeps them together. `runs` holds one at least.
template <class TRun, class TKey>
TRun MedianRun(std::vector<TRun> runs, TKey key)
{
    std::sort(runs.begin(), runs.end(), [&key](const TRun& a, const TRun& b) { return key(a) < key(b); });
    return runs[runs.size() / 2];
}
