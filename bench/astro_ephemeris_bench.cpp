// Times the geocentric directions of the Sun, the Moon, Mercury to Neptune
// and Pluto made from the shipped planet file: 2000 successive times an
// hour apart, each a new ephemeris stamp, the observer at the Earth's
// centre. Prints body positions per second at full precision (1e-9 rad) and
// at one pixel of the default 800-pixel view (1/457 rad), the best of three
// runs.
//
// Usage: astro_ephemeris_bench PLANET_FILE [--min-full N] [--min-pixel N];
// prints the figures against those targets and exits with 1 when a figure
// is below its minimum.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "bench/bench_sky.h"
#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/solar_body_node.h"
#include "astro/series_body_record.h"
#include "astro/solar_body_factory.h"
#include "framework/io/memory_stream.h"

namespace {

constexpr int kTimes = 2000;
constexpr int kRuns = 3;
constexpr double kHourInCenturies = 1.0 / 24.0 / kDaysPerJulianCentury;
const std::int32_t kObservedIds[] = {1, 5, 2, 3, 6, 9, 17, 28, 34, 37};

using RecordMap = std::map<std::int32_t, std::unique_ptr<TSolarBodyRecord>>;

RecordMap ReadRecords(std::vector<unsigned char>& bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::vector<std::unique_ptr<TSolarBodyRecord>> read;
    ReadPlanetFileRecords(stream, -1, read, false);
    RecordMap records;
    for (auto& record : read) {
        const std::int32_t id = record->GetId();
        records[id] = std::move(record);
    }
    return records;
}

// Positions per second over the run, for one precision.
double Run(RecordMap& records, double precision)
{
    BenchSkyState state;
    std::vector<TSolarBodyNode*> bodies;
    for (auto& [id, record] : records) {
        bodies.push_back(MakeBody(*record, state.GetTimeFlow(), &state).release());
    }
    state.SetRootBody(static_cast<TSolarBody*>(BuildBodyTree(bodies)));
    TSolarBody* earth = state.FindBody(kEarthId);
    std::vector<TSolarBody*> observed;
    for (const std::int32_t id : kObservedIds) {
        observed.push_back(state.FindBody(id));
    }

    const auto start = std::chrono::steady_clock::now();
    double checksum = 0.0;
    for (int step = 0; step < kTimes; ++step) {
        const double T = 0.24 + step * kHourInCenturies;
        ++state.stamp;
        Vector3 observer;
        earth->GetHeliocentricPositionAt(observer, T, state.stamp, precision);
        for (TSolarBody* body : observed) {
            Vector3 direction;
            body->ComputeObserverVector(precision, observer, T, direction);
            checksum += direction.x;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (checksum == 0.0) {
        std::printf("(no positions)\n");
    }
    return static_cast<double>(kTimes) * static_cast<double>(std::size(kObservedIds)) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PLANET_FILE [--min-full N] [--min-pixel N]\n", argv[0]);
        return 2;
    }
    double minimumFull = 0.0;
    double minimumPixel = 0.0;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--min-full") == 0) {
            minimumFull = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--min-pixel") == 0) {
            minimumPixel = std::atof(argv[i + 1]);
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }

    gToolboxActive = true;
    BenchSkyApplication application;
    RecordMap records = ReadRecords(bytes);
    InitBodyScaleTables();

    double full = 0.0;
    double pixel = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        full = std::max(full, Run(records, 1e-9));
        pixel = std::max(pixel, Run(records, 1.0 / 457.0));
    }
    std::printf("full precision (1e-9 rad):  %.0f body positions per second\n", full);
    std::printf("one pixel (1/457 rad):      %.0f body positions per second\n", pixel);
    const bool slow = full < minimumFull || pixel < minimumPixel;
    std::printf("target: at least %.0f full, %.0f one pixel: %s\n", minimumFull, minimumPixel,
                slow ? "MISSED" : "met");
    return slow ? 1 : 0;
}
