// Writes the seeds of the faint-star harness with the data build's writer:
// a small grid of one band of chunks and the layout of the shipped region
// files, each holding stars of every object class in a few cells, two with
// equal codes.
//   gsc_catalogue_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <vector>

#include "astro/core/constants.h"
#include "tools/datawriter/star_catalogue_writers.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gsc_catalogue_seeds FOLDER\n");
        return 2;
    }
    std::vector<datawriter::GSCStarInput> stars;
    const double places[][2] = {{20.0, 20.0}, {20.3, 20.1}, {181.0, -45.0}, {359.9, 89.9}, {0.0, -89.9}};
    std::uint16_t number = 1;
    for (const auto& place : places) {
        for (std::uint8_t objectClass = 0; objectClass < 6; ++objectClass) {
            const auto code = static_cast<std::uint16_t>(200 + 60 * objectClass + (objectClass == 1 ? 60 : 0));
            stars.push_back({(place[0] + 0.01 * objectClass) * kRadiansPerDegree, place[1] * kRadiansPerDegree, code, objectClass,
                             number++});
        }
    }
    const std::filesystem::path folder = argv[1];
    datawriter::MakeGSCCatalogueWriter("Guide stars seed", {8, 8, 1, 2, 4}, stars).WriteTo(folder / "small-grid.ssd");
    datawriter::MakeGSCCatalogueWriter("Guide stars N8230, Hipparcos", {48, 96, 2, 4, 24}, stars)
        .WriteTo(folder / "region-layout.ssd");
    return 0;
}
