/*
 * Gathers the outlines of three source files into one polygon list, writes it as a single polygon
 * file and prints the counts. The whole list is read and parsed before the folder is created, so
 * an outline that fails to parse leaves nothing behind.
 */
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
    // The path below the root also serves as the name in the parser's error messages.
    const std::filesystem::path relative = kOutlineFolder / file;
    return ParseOutlines(ReadStarSourceFile(root, relative, kMaxOutlineFileBytes), relative.string());
}

void WritePolygonFile(const std::filesystem::path& folder, std::uint8_t kind, const char* name,
                      const std::vector<OutlinePolygon>& polygons, std::size_t clouds)
{
    std::size_t pieces = 0;
    // This cut serves only the printed counts; MakePolygonFile is given the uncut polygons and
    // cuts them itself.
    const std::vector<PolygonCell> cells = CutIntoCells(polygons);
    for (const PolygonCell& cell : cells) {
        pieces += cell.pieces.size();
    }
    MakePolygonFile(kind, name, polygons).WriteTo(folder / (std::string(name) + ".ssd"));
    std::printf("%s: %zu polygons (%zu of the Magellanic Clouds), %zu pieces in %zu cells\n", name, polygons.size(),
                clouds, pieces, cells.size());
}

} // namespace

void BuildMilkyWayFiles(const std::filesystem::path& root, const std::filesystem::path& folder)
{
    // The clouds are faint light of the same kind as the Milky Way's band:
    // their outlines join its polygons and are painted with them.
    std::vector<OutlinePolygon> polygons = ReadOutlines(root, "milkyway.dat");
    // Cloud polygons are counted here and also stand in the list, so the printed total includes
    // them.
    std::size_t clouds = 0;
    for (const char* file : {"lmc.dat", "smc.dat"}) {
        for (OutlinePolygon& polygon : ReadOutlines(root, file)) {
            polygons.push_back(std::move(polygon));
            ++clouds;
        }
    }
    std::filesystem::create_directories(folder);
    WritePolygonFile(folder, kMilkyWayFileKind, "Milky Way", polygons, clouds);
}
