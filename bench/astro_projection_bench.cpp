// Times the projection of sky directions onto the screen: one million
// pseudo-random unit vectors through TStandardProjection::SkyToScreenLong of
// an 800 x 600 view at the default scale, local orientation, with the view
// matrix cached. Prints nanoseconds per direction (the best of five runs).
//
// With --limit-ns N it prints the figure against that target and exits with
// 1 when the figure is above it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "bench/bench_sky.h"
#include "astro/frame_codes.h"
#include "astro/standard_projection.h"

namespace {

constexpr std::size_t kDirections = 1000000;
constexpr int kRuns = 5;

std::vector<FixedVector3> RandomDirections()
{
    std::mt19937 random(20240601);
    std::normal_distribution<double> normal;
    std::vector<FixedVector3> directions;
    directions.reserve(kDirections);
    while (directions.size() < kDirections) {
        Vector3 v {normal(random), normal(random), normal(random)};
        if (VectorLength(v) < 1e-6) {
            continue;
        }
        NormalizeVector(v);
        directions.push_back(VectorToFixed(v));
    }
    return directions;
}

} // namespace

int main(int argc, char** argv)
{
    double limit = 0.0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--limit-ns") == 0) {
            limit = std::atof(argv[i + 1]);
        }
    }

    gToolboxActive = true;
    BenchSkyApplication application;
    BenchSkyState state;
    TStandardProjection projection(SkyViewSize {600, 800}, 0.0, 0.0, -1.0, state.GetReferenceFrames());
    const std::vector<FixedVector3> directions = RandomDirections();

    LongPoint point;
    projection.SkyToScreenLong(kFrameLocal, directions.front(), point);

    double best = 1e30;
    std::int64_t checksum = 0;
    std::size_t visible = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (const FixedVector3& direction : directions) {
            visible += projection.SkyToScreenLong(kFrameLocal, direction, point) ? 1 : 0;
            checksum += point.v ^ point.h;
        }
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, ns / static_cast<double>(kDirections));
    }
    if (projection.GetViewFrameCode() != kFrameLocal) {
        std::printf("the view matrix was not kept\n");
        return 1;
    }

    std::printf("SkyToScreenLong: %.2f ns per direction (%zu of %zu in front, checksum %lld)\n", best,
                visible / kRuns, kDirections, static_cast<long long>(checksum));
    if (limit > 0.0) {
        std::printf("target: at most %.0f ns per direction: %s\n", limit, best > limit ? "MISSED" : "met");
    }
    return limit > 0.0 && best > limit ? 1 : 0;
}
