#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datawriter/catalogue_file_writer.h"
#include "tools/datawriter/catalogue_layout.h"

// Faint-light outlines of the sky (the Milky Way's band, the Magellanic
// Clouds) as closed polygons in right ascension and declination, and the
// polygon data files made of them: each polygon cut into the 10-degree cells
// it crosses, each piece's edges divided into steps of at most 1 degree, and
// each cell's pieces written as one run. Failures throw std::runtime_error
// with the reason.

// A vertex in degrees: right ascension (unwrapped around its polygon, so it
// may lie outside 0 to 360) and declination.
struct OutlineVertex {
    double rightAscension = 0.0;
    double declination = 0.0;

    friend bool operator==(const OutlineVertex&, const OutlineVertex&) = default;
};
// A closed polygon: after its last vertex the outline returns to its first.
using OutlinePolygon = std::vector<OutlineVertex>;

// A whole turn of right ascension, in degrees.
inline constexpr double kDegreesPerTurn = 360.0;

// The polygon file kinds.
inline constexpr std::uint8_t kMilkyWayFileKind = 4;
inline constexpr std::uint8_t kFurtherPolygonsFileKind = 5;
// The longest edge of a written piece, in degrees of right ascension or
// declination.
inline constexpr double kLongestPieceEdge = 1.0;

// 18 rows by 36 columns of 10 degrees, one cap row at each pole, chunks of
// 4 rows by 9 columns.
datawriter::CatalogueLayout PolygonFileLayout();

// The polygons of an outline text: lines "M|D|S hours degrees"; M starts a
// polygon, D and S add vertices. A closing vertex that repeats the first is
// dropped. where names the text in messages.
std::vector<OutlinePolygon> ParseOutlines(std::string_view text, const std::string& where);

// The polygon with its right ascensions unwrapped, so that no edge steps
// more than 180 degrees; refused when the outline winds around a pole.
OutlinePolygon UnwrapOutline(const OutlinePolygon& polygon);

// The part of an unwrapped polygon inside the box of right ascension
// [left, right] and declination [bottom, top]; empty when less than a
// triangle is left.
OutlinePolygon ClipOutline(const OutlinePolygon& polygon, double left, double right, double bottom, double top);

// The polygon with each edge divided into equal steps of at most
// kLongestPieceEdge degrees in both coordinates; an edge gives the same
// points whichever way it runs.
OutlinePolygon DensifyOutline(const OutlinePolygon& polygon);

// The pieces of one cell, as its run is written.
struct PolygonCell {
    datawriter::CellPosition cell;
    std::vector<OutlinePolygon> pieces;
};
// Every polygon cut into the cells of the layout and densified, cells in
// row then column order; the cap rows' pieces go to their cap's cell. The
// polygons, and then their pieces, first take one another's vertices along
// the borders they share (ShareBorderVertices), so that both sides of every
// border are drawn through the same points.
std::vector<PolygonCell> CutIntoCells(const std::vector<OutlinePolygon>& polygons);

// A cell's run: the piece count, then each piece's unused word (0), vertex
// count and vertices (1.31 direction and an unused word, 0).
std::vector<std::uint8_t> PolygonRun(const std::vector<OutlinePolygon>& pieces);

// The data file of the polygons, ready to write; refused when a cell's run
// is longer than an index entry can hold.
datawriter::CatalogueFileWriter MakePolygonFile(std::uint8_t kind, std::string_view name,
                                                const std::vector<OutlinePolygon>& polygons);
