#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "framework/windows/window.h"
#include "platform/event_pump.h"
#include "platform/pointer_position.h"
#include "platform/toolbox_geometry.h"
#include "skyview/hover_identifier.h"
#include "skyview/sky_view.h"

// The cost of the hover identification in a shown sky view.
struct HoverPassTiming {
    // The first pass over the point, which hit-tests it.
    double identifyingPassMicroseconds = 0.0;
    // Passes over the resting pointer, the sky unchanged.
    double restingMedianMicroseconds = 0.0;
    double restingMaxMicroseconds = 0.0;
    // Whether the view was under the pointer and something was identified.
    bool identified = false;
};

// Rests the pointer on the view's local point and times a hover identifier's
// passes there: the first, then restingPasses more (at least one). The
// view's window must be shown and its sky drawn.
inline HoverPassTiming TimeHoverPasses(TSkyView& view, platform::ToolboxPoint local, int restingPasses)
{
    using Clock = std::chrono::steady_clock;
    const auto microseconds = [](Clock::duration elapsed) {
        return std::chrono::duration<double, std::micro>(elapsed).count();
    };
    platform::ToolboxPoint screen = local;
    view.LocalToPortPoint(screen);
    view.GetContainingWindow()->PortToGlobalPoint(screen);
    const platform::ScopedPointerPosition pointer(screen);
    THoverIdentifier identifier;
    identifier.StopIdling();
    const platform::ToolboxEvent event = platform::MakeNullToolboxEvent();

    HoverPassTiming timing;
    const Clock::time_point start = Clock::now();
    identifier.SpendTime(event);
    timing.identifyingPassMicroseconds = microseconds(Clock::now() - start);
    timing.identified = identifier.GetIdentifiedObject() != nullptr;

    std::vector<double> times;
    for (int pass = 0; pass < std::max(1, restingPasses); ++pass) {
        const Clock::time_point passStart = Clock::now();
        identifier.SpendTime(event);
        times.push_back(microseconds(Clock::now() - passStart));
    }
    std::sort(times.begin(), times.end());
    timing.restingMedianMicroseconds = times[times.size() / 2];
    timing.restingMaxMicroseconds = times.back();
    return timing;
}
