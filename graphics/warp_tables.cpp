#include "graphics/warp_tables.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "astro/core/truncation.h"
#include "graphics/warp_body.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

std::array<Fract31, kWarpTableRows + 1> gWarpRowRadius {};
std::array<Fract31, kWarpTableRows + 1> gWarpRowHeight {};
std::array<Fract31, kWarpTableColumns + 1> gWarpColumnCos {};
std::array<Fract31, kWarpTableColumns + 1> gWarpColumnSin {};

namespace {

constexpr double kFract31Scale = 2147483647.0;

// The row heights of steps 2 ... 6; step 1 reads gWarpRowHeight itself.
std::array<std::vector<Fract31>, kWarpCoarsestStep + 1> gSteppedRowHeights;

Fract31 WarpFraction(double value)
{
    return TruncateToInt32(value * kFract31Scale);
}

} // namespace

void InitWarpTables()
{
    for (std::int16_t i = 0; i <= kWarpTableRows; ++i) {
        const double latitude = std::numbers::pi / 2.0 - i * std::numbers::pi / kWarpTableRows;
        gWarpRowRadius[static_cast<std::size_t>(i)] = MultiplyFract31(kBodySurfaceLength, WarpFraction(std::cos(latitude)));
        gWarpRowHeight[static_cast<std::size_t>(i)] = MultiplyFract31(kBodySurfaceLength, WarpFraction(std::sin(latitude)));
    }
    for (std::int16_t j = 0; j <= kWarpTableColumns; ++j) {
        const double longitude = std::numbers::pi + j * 2.0 * std::numbers::pi / kWarpTableColumns;
        gWarpColumnCos[static_cast<std::size_t>(j)] = WarpFraction(std::cos(longitude));
        gWarpColumnSin[static_cast<std::size_t>(j)] = WarpFraction(std::sin(longitude));
    }
    for (std::int16_t step = 2; step <= kWarpCoarsestStep; ++step) {
        std::vector<Fract31>& heights = gSteppedRowHeights[static_cast<std::size_t>(step)];
        heights.clear();
        for (std::int16_t i = 0; i <= kWarpTableRows; i = static_cast<std::int16_t>(i + step)) {
            heights.push_back(gWarpRowHeight[static_cast<std::size_t>(i)]);
        }
    }
}

std::span<const Fract31> WarpRowHeights(std::int16_t step)
{
    if (step < kWarpFinestStep || step > kWarpCoarsestStep) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (step == kWarpFinestStep) {
        return gWarpRowHeight;
    }
    return gSteppedRowHeights[static_cast<std::size_t>(step)];
}
