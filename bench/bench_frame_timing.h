#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Runs the frame warmUp times untimed, then times it timedFrames times and
// answers the median in milliseconds (at least one timed run).
template <typename Frame>
double MedianMilliseconds(int warmUp, int timedFrames, Frame&& frame)
{
    for (int i = 0; i < warmUp; ++i) {
        frame();
    }
    std::vector<double> times;
    for (int i = 0; i < std::max(1, timedFrames); ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
