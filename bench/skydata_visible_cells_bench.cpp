// Times what a catalogue layer does per drawing: the visible cells of a sky
// grid, the catalogue's PrepareRect, Purge and VisitRect with a visitor that
// reads every record's magnitude. The catalogue is written once with the
// data writer: 600,000 records of 16 bytes, uniform over the sphere, with
// magnitudes that follow the star counts of a catalogue complete to 10.5
// (fixed seed), in 90 rows by 180 columns, polar caps of one row and band
// chunks of 8 rows by 20 columns. 100 gaze directions (fixed seed) in an
// 800 x 600 view whose larger side spans 60 degrees, equatorial orientation.
// Prints the median and 95th percentile in milliseconds and the records
// visited, mapped and loaded chunk by chunk (cold, then warm).
//
// With --limit-ms N it prints the mapped median against that target and
// exits with 1 when the median is above it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <unistd.h>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/ports/sky_view.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "bench/bench_sky.h"
#include "framework/io/file_stream.h"
#include "framework/ports/toolbox_state.h"
#include "graphics/sphere_grid.h"
#include "platform/file_access.h"
#include "platform/memory_facts.h"
#include "platform/file_spec.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_file_header.h"
#include "skydata/ports/memory_status.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "tools/datawriter/catalogue_file_writer.h"

namespace {

constexpr int kRecords = 600000;
constexpr int kRecordSize = 16;
constexpr int kGazes = 100;
constexpr double kFieldDegrees = 60.0;
constexpr SkyViewSize kViewSize{600, 800};

// The view the grid asks for its projection; nothing else is used.
class BenchSkyView : public TSkyViewInterface {
public:
    explicit BenchSkyView(TSkyProjection& projection) : projection_(projection) {}
    bool IsRedrawPending() const override { return false; }
    LWindow* GetSkyWindow() const override { return nullptr; }
    bool IsDrawingDirectly() const override { return false; }
    void GetFrameRect(LongRect& rect) const override { rect = LongRect(0, 0, kViewSize.height, kViewSize.width); }
    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return nullptr; }
    double GetMarginScale() const override { return 1.0; }

private:
    TSkyProjection& projection_;
};

// Reads each record's magnitude (its first two bytes).
class MagnitudeReader : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        for (std::int32_t at = 0; at + kRecordSize <= byteCount; at += kRecordSize) {
            sum += static_cast<std::int16_t>(records[at] << 8 | records[at + 1]);
            ++visited;
        }
    }
    std::int64_t sum = 0;
    std::int64_t visited = 0;
};

std::filesystem::path WriteCatalogue()
{
    datawriter::CatalogueFileWriter writer(0, "Bench stars", datawriter::CatalogueLayout{90, 180, 1, 8, 20});
    std::mt19937 random(19700101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < kRecords; ++i) {
        const double rightAscension = unit(random) * 2.0 * std::numbers::pi;
        const double declination = std::asin(2.0 * unit(random) - 1.0);
        // Star counts grow about threefold per magnitude down to 10.5.
        const double magnitude = std::max(-1.5, 10.5 + std::log10(std::max(unit(random), 1e-12)) / 0.48);
        const auto magnitude100 = static_cast<std::int16_t>(magnitude * 100.0);
        std::vector<std::uint8_t> record(kRecordSize, 0);
        record[0] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(magnitude100) >> 8);
        record[1] = static_cast<std::uint8_t>(magnitude100);
        writer.AddObjectAt(rightAscension, declination, magnitude100, std::move(record));
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(::getpid()) + ".ssd");
    writer.WriteTo(path);
    return path;
}


struct Figures {
    double median = 0.0;
    double percentile95 = 0.0;
    std::int64_t records = 0;
};

Figures TimeDrawings(TChunkedCatalogue& catalogue, const std::vector<std::pair<double, double>>& gazes,
                     BenchSkyState& state)
{
    const double halfAngle = kFieldDegrees * std::numbers::pi / 360.0;
    const double scale = 400.0 / (std::sin(halfAngle) * (1.5 - 0.5 * std::cos(halfAngle)));
    TStandardProjection projection(kViewSize, 0.0, 0.0, scale, state.GetReferenceFrames());
    BenchSkyView view(projection);
    TSphereGrid grid(kFrameEquatorJ2000, catalogue.Columns(), catalogue.Rows(), &catalogue.GetEdgeTables(),
                     &catalogue);
    MagnitudeReader reader;
    std::vector<double> times;
    for (const auto& [longitude, latitude] : gazes) {
        projection.SetGazeDirection(kFrameEquatorJ2000, {longitude, latitude, 1.0}, false);
        const auto start = std::chrono::steady_clock::now();
        grid.ComputeVisibleCells(view, LongRect(0, 0, kViewSize.height, kViewSize.width), false);
        TSkyGridCells cells(grid);
        const std::int64_t toLoad = catalogue.PrepareRect(cells, reader);
        // The catalogue layer's budget.
        std::int64_t toFree = 0;
        if (!allCataloguesMapped && toLoad >= kBudgetThresholdBytes) {
            toFree = toLoad - AvailableCatalogueMemory() + kBudgetReserveBytes;
        }
        catalogue.Purge(toFree, false);
        catalogue.VisitRect(cells, reader);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    Figures figures;
    figures.median = times[times.size() / 2];
    figures.percentile95 = times[times.size() * 95 / 100];
    figures.records = reader.visited;
    return figures;
}

void Print(const char* name, const Figures& figures)
{
    std::printf("%-14s median %7.3f ms, 95th percentile %7.3f ms, %lld records visited\n", name, figures.median,
                figures.percentile95, static_cast<long long>(figures.records));
}

} // namespace

int main(int argc, char** argv)
{
    double limit = 0.0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--limit-ms") == 0) {
            limit = std::atof(argv[i + 1]);
        }
    }
    gToolboxActive = true;
    BenchSkyApplication application;
    BenchSkyState state;
    state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    gTotalPhysicalMemory = platform::CurrentMemoryFacts().totalPhysical;
    gMemoryStatusKnown = true;

    std::mt19937 random(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::pair<double, double>> gazes;
    for (int i = 0; i < kGazes; ++i) {
        gazes.emplace_back(unit(random) * 2.0 * std::numbers::pi, std::asin(2.0 * unit(random) - 1.0));
    }

    const std::filesystem::path path = WriteCatalogue();
    auto mapped = OpenChunkedCatalogue(path, ECatalogueAccess::kMapped);
    const Figures mappedFigures = TimeDrawings(*mapped, gazes, state);
    auto loaded = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);
    const Figures cold = TimeDrawings(*loaded, gazes, state);
    const Figures warm = TimeDrawings(*loaded, gazes, state);
    std::filesystem::remove(path);

    Print("mapped", mappedFigures);
    Print("loaded, cold", cold);
    Print("loaded, warm", warm);
    if (limit > 0.0) {
        std::printf("target: mapped median at most %.1f ms: %s\n", limit, mappedFigures.median > limit ? "MISSED" : "met");
    }
    return limit > 0.0 && mappedFigures.median > limit ? 1 : 0;
}
