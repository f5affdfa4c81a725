#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace duvuved::bench {

// Median wall time of `runs` calls, in milliseconds: the median resists a noisy, shared machine.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One line per figure: name, value, target, and whether it holds.
inline void report(const char *name, double value, const char *unit, double target)
{
    std::printf("%-48s %10.3f %-3s target <= %-8g %s\n", name, value, unit, target,
                value <= target ? "OK" : "MISSED");
}

} // namespace duvuved::bench
