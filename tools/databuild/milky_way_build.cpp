#include "tools/databuild/milky_way_build.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/databuild/milky_way_outlines.h"
#include "tools/databuild/star_source_files.h"

namespace {

const std::filesystem::path kOutlineFolder = "usr/share/kstars";
// The outline files are a few tens of kilobytes.
constexpr std::size_t kMaxOutlineFileBytes = 4 * 1024 * 1024;

std::vector<OutlinePolygon> ReadOutlines(const std::filesystem::path& root, const char* file)
{
    const std::filesystem::path relative = kOutlineFolder / file;
    return ParseOutlines(ReadStarSourceFile(root, relative, kMaxOutlineFileBytes), relative.string());
}

void WritePolygonFile(const std::filesystem::path& folder, std::uint8_t kind, const char* name,
                      const std::vector<OutlinePolygon>& polygons)
{
    std::size_t pieces = 0;
    const std::vector<PolygonCell> cells = CutIntoCells(polygons);
    for (const PolygonCell& cell : cells) {
        pieces += cell.pieces.size();
    }
    MakePolygonFile(kind, name, polygons).WriteTo(folder / (std::string(name) + ".ssd"));
    std::printf("%s: %zu polygons, %zu pieces in %zu cells\n", name, polygons.size(), pieces, cells.size());
}

} // namespace

void BuildMilkyWayFiles(const std::filesystem::path& root, const std::filesystem::path& folder)
{
    const std::vector<OutlinePolygon> milkyWay = ReadOutlines(root, "milkyway.dat");
    std::vector<OutlinePolygon> clouds = ReadOutlines(root, "lmc.dat");
    for (OutlinePolygon& polygon : ReadOutlines(root, "smc.dat")) {
        clouds.push_back(std::move(polygon));
    }
    std::filesystem::create_directories(folder);
    WritePolygonFile(folder, kMilkyWayFileKind, "Milky Way", milkyWay);
    WritePolygonFile(folder, kFurtherPolygonsFileKind, "Magellanic Clouds", clouds);
}
