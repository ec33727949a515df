// orvanta-planetdata: writes the planet data file from the sources in the
// data folder: the body records (solar-bodies.json), the VSOP87D series
// (vsop87d/), the lunar series (moon/) and Pluto's terms (pluto-terms.csv).
// It prints how many rows of each series the file keeps per time range and
// precision level.
//
//   orvanta-planetdata <data folder> <planet data file>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/file_replacement.h"
#include "tools/planetdata/planet_file_writer.h"

namespace {

int RowsKept(const RowCounts& counts)
{
    int total = 0;
    for (const auto& coordinate : counts) {
        for (int count : coordinate) {
            total += count;
        }
    }
    return total;
}

void PrintPlanetCounts(const VsopPlanet& planet, const TruncationTable& table)
{
    const int total = static_cast<int>(planet.TermCount());
    for (int range = 0; range < kTruncationRanges; ++range) {
        std::printf("%-8s +-%4.0f years:", planet.body.c_str(), kRangeMillennia[range] * 1000.0);
        for (int level = 0; level < kTruncationLevels; ++level) {
            std::printf("  %5d (%6.1f\")", RowsKept(table.counts[range][level]), table.errorArcseconds[range][level]);
        }
        std::printf("  of %d rows\n", total);
    }
}

void PrintCounts(const char* body, const char* span, const PeriodicCounts& counts)
{
    std::printf("%-8s %s:", body, span);
    for (int count : counts) {
        std::printf("  %5d", count);
    }
    std::printf("  rows per level\n");
}

PlanetFileSources ReadSources(const std::filesystem::path& data)
{
    PlanetFileSources sources;
    sources.bodies = ReadSolarBodies(data / "solar-bodies.json");
    for (const SolarBodySource& body : sources.bodies.bodies) {
        if (body.series != BodySeries::kPlanet || sources.planets.count(body.seriesFile) != 0) {
            continue;
        }
        PlanetSeriesSource planet;
        planet.series = ReadVsopFile(data / body.seriesFile);
        SortByAmplitude(planet.series);
        planet.counts = MeasureTruncation(planet.series);
        PrintPlanetCounts(planet.series, planet.counts);
        sources.planets.emplace(body.seriesFile, std::move(planet));
    }
    sources.moon = ReadMoonTables(data / "moon" / "moonLR.dat", data / "moon" / "moonB.dat");
    SortMoonTables(sources.moon);
    sources.moonCounts = MeasureMoonCounts(sources.moon);
    PrintCounts("MOON", "+-3000 years", sources.moonCounts);
    sources.pluto = ReadPlutoTerms(data / "pluto-terms.csv");
    sources.plutoCounts = MeasurePlutoCounts(sources.pluto);
    PrintCounts("PLUTO", "1885 to 2099", sources.plutoCounts);
    return sources;
}

// Writes through the platform's atomic replacement (a new file beside the
// target, synced, renamed over it), so that an interrupted or failed build
// never leaves half a file behind nor loses the old one.
void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    const platform::ErrorCode error =
        platform::ReplaceFileWith(path, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (error != platform::kNoError) {
        throw std::runtime_error(path.string() + ": cannot write (file error " + std::to_string(error) + ")");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <planet data file>\n", argv[0]);
        return 2;
    }
    try {
        const PlanetFileSources sources = ReadSources(argv[1]);
        const std::vector<unsigned char> bytes = WritePlanetFile(sources);
        WriteFile(argv[2], bytes);
        std::printf("%s: %zu records, %zu bytes\n", argv[2], sources.bodies.bodies.size(), bytes.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-planetdata: %s\n", error.what());
        return 1;
    }
    return 0;
}
