/*
 * These tests check the built Milky Way file against known places in the sky without drawing
 * anything. ShippedPieces visits every cell and collects its polygons as lists of positions in
 * degrees, and InsideAnyPiece then asks whether a point falls in one of them. FromGalactic
 * supplies points on the galactic equator and at its poles; the Magellanic Clouds are given
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "astro/core/constants.h"
#include "platform/big_endian_reader.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/catalogue/every_cell_visibility.h"

namespace {

const std::filesystem::path kShippedFolder = ORVANTA_BUILT_DATA_FOLDER;

struct SkyPosition {
    double ra = 0.0;    // degrees
    double dec = 0.0;   // degrees
};
using Piece = std::vector<SkyPosition>;

// The pieces of every cell, their vertices turned back into positions.
class PieceCollector : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        platform::BigEndianReader reader(records, static_cast<std::size_t>(byteCount));
        const std::uint32_t count = reader.Read32();
        // A cell is a 32-bit count, then for each polygon a skipped word, a vertex count and 16
        // bytes per vertex, so a triangle takes 8 + 48 = 56 bytes. Testing Failed in both loops
        // stops a count larger than the data from running on.
        for (std::uint32_t polygon = 0; polygon < count && !reader.Failed(); ++polygon) {
            reader.Read32();
            const std::uint32_t vertices = reader.Read32();
            Piece& piece = pieces.emplace_back();
            for (std::uint32_t vertex = 0; vertex < vertices && !reader.Failed(); ++vertex) {
                const double x = reader.ReadInt32();
                const double y = reader.ReadInt32();
                const double z = reader.ReadInt32();
                reader.Read32();
                // Both angles depend only on ratios of the components, so the fixed-point scale
                // cancels out and need not be removed.
                piece.push_back({std::atan2(y, x) / kRadiansPerDegree, std::atan2(z, std::hypot(x, y)) / kRadiansPerDegree});
            }
        }
    }
    std::vector<Piece> pieces;
};

std::vector<Piece> ShippedPieces(const char* name)
{
    auto catalogue = OpenChunkedCatalogue(kShippedFolder / name, ECatalogueAccess::kLoaded);
    EveryCellVisibility cells(catalogue->Rows(), catalogue->Columns());
    PieceCollector collector;
    catalogue->VisitAll(cells, collector);
    return collector.pieces;
}

double WrapAround(double degrees)
{
    // The result lies between -180 and 180, so 350 becomes -10 and a piece across right ascension
    // 0 stays in one part.
    return std::remainder(degrees, 360.0);
}

// Whether the point lies inside a piece, right ascensions taken around the
// point's own.
bool InsideAnyPiece(const std::vector<Piece>& pieces, SkyPosition point)
{
    for (const Piece& piece : pieces) {
        bool inside = false;
        // j trails i by one and starts at the last vertex, which brings in the closing edge. An
        // empty piece never enters the loop.
        for (std::size_t i = 0, j = piece.size() - 1; i < piece.size(); j = i++) {
            const double xi = WrapAround(piece[i].ra - point.ra);
            const double xj = WrapAround(piece[j].ra - point.ra);
            const double yi = piece[i].dec;
            const double yj = piece[j].dec;
            // Counts the edges crossed on one side of the point; an odd number means inside. An
            // edge from (-2, 0) to (4, 10) at declination 5 gives -2 + 5 * 6 / 10 = 1, which is
            // above 0 and flips the answer. The first test also keeps yj - yi from being zero.
            if ((yi > point.dec) != (yj > point.dec) && 0.0 < xi + (point.dec - yi) * (xj - xi) / (yj - yi)) {
                inside = !inside;
            }
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

// Galactic longitude and latitude (degrees) to J2000 right ascension and
// declination.
SkyPosition FromGalactic(double l, double b)
{
    const double poleRa = 192.85948 * kRadiansPerDegree;
    const double poleDec = 27.12825 * kRadiansPerDegree;
    const double celestialPoleLongitude = 122.93192 * kRadiansPerDegree;
    const double lr = l * kRadiansPerDegree;
    const double br = b * kRadiansPerDegree;
    const double dec = std::asin(std::sin(poleDec) * std::sin(br) +
                                 std::cos(poleDec) * std::cos(br) * std::cos(celestialPoleLongitude - lr));
    // At b = 90 the atan2 term vanishes and the result is the pole itself, 192.86 and 27.13
    // degrees. The sum can pass 360, which WrapAround absorbs later.
    const double ra = poleRa + std::atan2(std::cos(br) * std::sin(celestialPoleLongitude - lr),
                                          std::cos(poleDec) * std::sin(br) -
                                              std::sin(poleDec) * std::cos(br) * std::cos(celestialPoleLongitude - lr));
    return {ra / kRadiansPerDegree, dec / kRadiansPerDegree};
}

TEST(MilkyWayAccuracyTest, TheGalacticEquatorIsPaintedAndThePolesAreNot)
{
    const std::vector<Piece> pieces = ShippedPieces("Milky Way.ssd");
    ASSERT_FALSE(pieces.empty());
    for (const double l : {0.0, 90.0, 180.0, 270.0}) {
        EXPECT_TRUE(InsideAnyPiece(pieces, FromGalactic(l, 0.0))) << "l = " << l;
    }
    EXPECT_FALSE(InsideAnyPiece(pieces, FromGalactic(0.0, 90.0)));
    EXPECT_FALSE(InsideAnyPiece(pieces, FromGalactic(0.0, -90.0)));
}

// The clouds are part of the Milky Way's faint light, in its file.
TEST(MilkyWayAccuracyTest, TheMagellanicCloudCentresLieInTheMilkyWayPieces)
{
    const std::vector<Piece> pieces = ShippedPieces("Milky Way.ssd");
    // Hours times 15 give degrees: 5h 23.6m is 80.9. The last point, at 45 degrees, lies in the
    // gap between the two clouds and must be outside.
    EXPECT_TRUE(InsideAnyPiece(pieces, {(5.0 + 23.6 / 60.0) * 15.0, -(69.0 + 45.0 / 60.0)}));
    EXPECT_TRUE(InsideAnyPiece(pieces, {(0.0 + 52.7 / 60.0) * 15.0, -(72.0 + 50.0 / 60.0)}));
    EXPECT_FALSE(InsideAnyPiece(pieces, {(3.0 + 0.0 / 60.0) * 15.0, -71.0}));
}

} // namespace
