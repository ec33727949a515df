#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the parent of the start-up benchmark learns of one child: the
// progress steps in the order they came and the facts of its report lines,
// in milliseconds from just before the fork.
struct StartupRunReport {
    struct Step {
        std::int16_t step = 0;
        double ms = 0.0;
    };
    std::vector<Step> steps;
    std::optional<double> firstFrameMs;
    std::optional<double> residentMib;
    std::optional<double> idleProcessorMs;
    std::optional<double> idleWallMs;
    bool wrote = false;
    std::optional<int> exitStatus;

    // The idle processor time as a share of the idle wall time, in percent.
    std::optional<double> IdlePercent() const
    {
        if (!idleProcessorMs || !idleWallMs || *idleWallMs <= 0.0) {
            return std::nullopt;
        }
        return 100.0 * *idleProcessorMs / *idleWallMs;
    }

    // Takes one line of the child's output: a report line (after the
    // prefix) or anything else, which is ignored. forkNs is the parent's
    // steady clock just before the fork. A step list never grows past
    // kMaxSteps, so that a runaway child cannot fill the memory.
    void Take(std::string_view line, std::string_view prefix, std::int64_t forkNs)
    {
        if (line.substr(0, prefix.size()) != prefix) {
            return;
        }
        const std::string fact(line.substr(prefix.size()));
        char name[32] = {};
        long long first = 0;
        long long second = 0;
        double a = 0.0;
        double b = 0.0;
        const auto sinceFork = [forkNs](long long ns) { return static_cast<double>(ns - forkNs) / 1e6; };
        if (std::sscanf(fact.c_str(), "step %lld %lld", &first, &second) == 2) {
            if (steps.size() < kMaxSteps) {
                steps.push_back({static_cast<std::int16_t>(first), sinceFork(second)});
            }
        } else if (std::sscanf(fact.c_str(), "first-frame %lld", &first) == 1) {
            firstFrameMs = sinceFork(first);
        } else if (std::sscanf(fact.c_str(), "resident-kib %lld", &first) == 1) {
            residentMib = static_cast<double>(first) / 1024.0;
        } else if (std::sscanf(fact.c_str(), "idle %lf %lf", &a, &b) == 2) {
            idleProcessorMs = a;
            idleWallMs = b;
        } else if (std::sscanf(fact.c_str(), "%31s", name) == 1 && std::string_view(name) == "wrote") {
            wrote = true;
        }
    }

    static constexpr std::size_t kMaxSteps = 256;
};

// The median and the maximum of some figures (none for no figures).
struct StartupFigures {
    double median = 0.0;
    double max = 0.0;

    static std::optional<StartupFigures> Of(std::vector<double> values)
    {
        if (values.empty()) {
            return std::nullopt;
        }
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        const double median =
            values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
        return StartupFigures {median, values.back()};
    }
};
