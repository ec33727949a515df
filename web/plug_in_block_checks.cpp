/*
 * Checks or trims what a plug-in has written before the program acts on it. The two fault
 * functions test field after field and return a word for the first bad one, or null when all pass,
 * so one result serves both to decide and to report. The menu function has no such answer: it
 * bounds the count and leaves out items it cannot use.
 */
#include "web/plug_in_block_checks.h"

#include <algorithm>
#include <cmath>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "skyview/use_options_menu.h"
#include "web/plug_in_text.h"

namespace {

// What a location may hold: elevations from a deep mine to the engine's
// largest, and time zones within 14 hours.
constexpr double kLowestPlugInElevation = -12000.0;
// In seconds: 14 hours of 3600 seconds each.
constexpr std::int32_t kLargestPlugInZoneOffset = 50400;

bool IsPlugInLatitude(double latitude)
{
    return std::isfinite(latitude) && std::fabs(latitude) <= kPi / 2.0;
}

} // namespace

const char* PlugInLocationFault(const PlugInLocationRequest& request)
{
    if (!IsPlugInLatitude(request.latitude)) {
        return "latitude";
    }
    // The finite test is needed beside the range test: a NaN compares false with everything and
    // would slip past the greater-than check.
    if (!std::isfinite(request.longitude) || std::fabs(request.longitude) > kTwoPi) {
        return "longitude";
    }
    if (!std::isfinite(request.elevation) || request.elevation < kLowestPlugInElevation ||
        request.elevation > TPlanetSurfaceLocation::kMaximumElevation) {
        return "elevation";
    }
    if (request.zoneOffset < -kLargestPlugInZoneOffset || request.zoneOffset > kLargestPlugInZoneOffset) {
        return "time zone";
    }
    return nullptr;
}

const char* PlugInAimFault(const PlugInAimRequest& request)
{
    if (!std::isfinite(request.longitude) || !IsPlugInLatitude(request.latitude)) {
        return "direction";
    }
    // The value is looked at only when the plug-in says it set one, so anything may stand in an
    // unset field.
    if (request.setFieldOfView != 0 &&
        (!std::isfinite(request.fieldOfView) || request.fieldOfView <= 0.0 || request.fieldOfView > kTwoPi)) {
        return "field of view";
    }
    return nullptr;
}

void AppendPlugInContextItems(LMenu& menu, const PlugInContextMenuBlock& block)
{
    // A negative count becomes 0 and a count above the limit is cut to it, which keeps the index
    // inside the block's array.
    const std::int32_t count = std::clamp<std::int32_t>(block.itemCount, 0, kPlugInContextMenuItemLimit);
    for (std::int32_t i = 0; i < count; ++i) {
        const PlugInMenuItem& item = block.items[i];
        if (item.separator != 0) {
            menu.InsertItem(LPascalString255("-"), 0, menu.CountItems());
            continue;
        }
        if (item.command <= 0) {
            continue;
        }
        LPascalString255 literal;
        MakeLiteralMenuText(PlugInText(item.text), literal);
        // The item goes in under a placeholder and gets its real text in a second step; after the
        // insertion CountItems is the number of the item just appended.
        menu.InsertItem(LPascalString255("x"), item.command, menu.CountItems());
        menu.SetItemText(menu.CountItems(), literal);
    }
}

