// orvanta-planetdata: measures how many rows of each VSOP87D series, and of
// the Moon and Pluto series, the planet data keeps per time range and
// precision level, and prints them.
//
//   orvanta-planetdata <data folder: vsop87d/, moon/, pluto-terms.csv>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/planetdata/moon_series.h"
#include "tools/planetdata/pluto_series.h"
#include "tools/planetdata/vsop87_series.h"
#include "tools/planetdata/vsop87_truncation.h"

namespace {

constexpr const char* kSeriesFiles[] = {"VSOP87D.mer", "VSOP87D.ven", "VSOP87D.ear", "VSOP87D.mar",
                                        "VSOP87D.jup", "VSOP87D.sat", "VSOP87D.ura", "VSOP87D.nep"};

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

void PrintCounts(const char* body, const char* span, const PeriodicCounts& counts)
{
    std::printf("%-8s %s:", body, span);
    for (int count : counts) {
        std::printf("  %5d", count);
    }
    std::printf("  rows per level\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const std::filesystem::path folder = data / "vsop87d";
        for (const char* name : kSeriesFiles) {
            VsopPlanet planet = ReadVsopFile(folder / name);
            SortByAmplitude(planet);
            const TruncationTable table = MeasureTruncation(planet);
            const int total = static_cast<int>(planet.TermCount());
            for (int range = 0; range < kTruncationRanges; ++range) {
                std::printf("%-8s +-%4.0f years:", planet.body.c_str(), kRangeMillennia[range] * 1000.0);
                for (int level = 0; level < kTruncationLevels; ++level) {
                    std::printf("  %5d (%6.1f\")", RowsKept(table.counts[range][level]),
                                table.errorArcseconds[range][level]);
                }
                std::printf("  of %d rows\n", total);
            }
        }
        MoonTables moon = ReadMoonTables(data / "moon" / "moonLR.dat", data / "moon" / "moonB.dat");
        SortMoonTables(moon);
        PrintCounts("MOON", "+-3000 years", MeasureMoonCounts(moon));
        PrintCounts("PLUTO", "1885 to 2099", MeasurePlutoCounts(ReadPlutoTerms(data / "pluto-terms.csv")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-planetdata: %s\n", error.what());
        return 1;
    }
    return 0;
}
