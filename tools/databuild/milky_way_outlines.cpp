/*
 * Parses text outlines into polygons, cuts them into cells of the sky and encodes each cell's
 * pieces as big-endian unit vectors. CutIntoCells unwraps the right ascensions, shares border
 * vertices, clips, shares again and then adds points to long edges; MakePolygonFile encodes its
 * cells and hands them to the catalogue writer. Unwrapping has to come first, because the extents
 * and the clipping treat right ascension as a plain number that doesn't jump at 360. No state is
 * kept between calls.
 */
#include "tools/databuild/milky_way_outlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "astro/core/constants.h"
#include "platform/big_endian_writer.h"
#include "tools/databuild/milky_way_shared_borders.h"
#include "tools/databuild/star_source_files.h"
#include "tools/datawriter/cell_placement.h"

namespace {

constexpr double kCellDegrees = 10.0;
constexpr double kDegreesPerHour = 15.0;
// How far an outline may miss closing its unwrapped loop and still count
// as closed.
constexpr double kUnwrapTolerance = 1e-6;

// Brings a difference into (-180, 180], the short way round: from 350 to 10 the step is -340 and
// becomes 20.
double WrapStep(double step)
{
    while (step > 180.0) {
        step -= 360.0;
    }
    while (step <= -180.0) {
        step += 360.0;
    }
    return step;
}

// Runs of blanks count as one separator, and a carriage return counts as a blank, so lines ending
// in CR LF parse alike. The fields are views into the line and hold only as long as its text.
std::vector<std::string_view> BlankSeparatedFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
            ++at;
        }
        if (at > start) {
            fields.push_back(line.substr(start, at - start));
        }
    }
    return fields;
}

// One side of a clip box: keeps the points whose coordinate is on the kept
// side of the limit.
template <typename Inside, typename Cross>
OutlinePolygon ClipSide(const OutlinePolygon& polygon, Inside inside, Cross cross)
{
    // Each edge adds its start when that is inside, and the crossing point when its ends lie on
    // different sides. A concave outline cut into several parts stays one polygon, its parts
    // joined by edges along the limit.
    OutlinePolygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlineVertex& from = polygon[i];
        const OutlineVertex& to = polygon[(i + 1) % polygon.size()];
        const bool fromInside = inside(from);
        const bool toInside = inside(to);
        if (fromInside) {
            kept.push_back(from);
        }
        if (fromInside != toInside) {
            kept.push_back(cross(from, to));
        }
    }
    return kept;
}

// Called only for an edge whose ends lie on different sides of the limit, so the divisor is not
// zero. The limit itself is stored rather than a computed value, which puts cut points exactly on
// the cell edge. From (8, 0) to (12, 4) with limit 10, t is 0.5 and the point (10, 2).
OutlineVertex CrossAtRightAscension(const OutlineVertex& from, const OutlineVertex& to, double limit)
{
    const double t = (limit - from.rightAscension) / (to.rightAscension - from.rightAscension);
    return OutlineVertex{limit, from.declination + t * (to.declination - from.declination)};
}

OutlineVertex CrossAtDeclination(const OutlineVertex& from, const OutlineVertex& to, double limit)
{
    const double t = (limit - from.declination) / (to.declination - from.declination);
    return OutlineVertex{from.rightAscension + t * (to.rightAscension - from.rightAscension), limit};
}

// The shoelace sum; its sign follows the direction of the outline, and it is zero for a flat one.
double TwiceArea(const OutlinePolygon& polygon)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlineVertex& a = polygon[i];
        const OutlineVertex& b = polygon[(i + 1) % polygon.size()];
        sum += a.rightAscension * b.declination - b.rightAscension * a.declination;
    }
    return sum;
}

// Rounds down, not towards zero: -5 degrees lies in cell -1, not in cell 0.
std::int32_t FloorCell(double degrees)
{
    return static_cast<std::int32_t>(std::floor(degrees / kCellDegrees));
}

// Integer division rounds towards zero, so a negative remainder means the quotient is one too
// high: -1 by 36 gives 0 with remainder -1, hence -1. The divisor must be positive.
std::int32_t FloorDivide(std::int32_t value, std::int32_t divisor)
{
    const std::int32_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// The piece moved by whole turns of right ascension, so that every piece of
// a column holds the same right ascensions whichever way its polygon was
// unwrapped.
OutlinePolygon InFirstTurn(OutlinePolygon piece, std::int32_t turns)
{
    for (OutlineVertex& vertex : piece) {
        vertex.rightAscension -= turns * kDegreesPerTurn;
    }
    return piece;
}

// A right ascension in [0, 360), so that the same direction written from
// either side of right ascension 0 gives the same bytes.
double FirstTurnRightAscension(double degrees)
{
    while (degrees >= kDegreesPerTurn) {
        degrees -= kDegreesPerTurn;
    }
    while (degrees < 0.0) {
        degrees += kDegreesPerTurn;
    }
    return degrees;
}

} // namespace

// Must agree with kCellDegrees: 18 rows of 10 degrees reach from pole to pole, and 36 columns go
// once round.
datawriter::CatalogueLayout PolygonFileLayout()
{
    return datawriter::CatalogueLayout{18, 36, 1, 4, 9};
}

// An M line starts a polygon and gives its first vertex; D and S lines are treated alike and add
// one vertex each.
std::vector<OutlinePolygon> ParseOutlines(std::string_view text, const std::string& where)
{
    std::vector<OutlinePolygon> polygons;
    std::size_t lineNumber = 0;
    for (std::string_view line : SourceLines(text)) {
        // Counted before lines without fields are skipped, so they still advance the number shown
        // in errors.
        ++lineNumber;
        const std::vector<std::string_view> fields = BlankSeparatedFields(line);
        if (fields.empty()) {
            continue;
        }
        const std::string place = where + ":" + std::to_string(lineNumber);
        if (fields.size() != 3 || fields[0].size() != 1 || std::string_view("MDS").find(fields[0][0]) == std::string_view::npos) {
            throw std::runtime_error(place + ": not a line \"M|D|S hours degrees\"");
        }
        const double hours = SourceDecimal(fields[1], place);
        const double degrees = SourceDecimal(fields[2], place);
        if (hours < 0.0 || hours > 24.0 || degrees < -90.0 || degrees > 90.0) {
            throw std::runtime_error(place + ": position out of range");
        }
        if (fields[0][0] == 'M') {
            polygons.emplace_back();
        } else if (polygons.empty()) {
            throw std::runtime_error(place + ": a vertex before the first M line");
        }
        polygons.back().push_back(OutlineVertex{hours * kDegreesPerHour, degrees});
    }
    for (OutlinePolygon& polygon : polygons) {
        // Polygons close by themselves, so a repeated first vertex would make an edge of no
        // length. It is dropped before the count is checked: A B C A keeps three vertices, while A
        // B A keeps two and is refused.
        if (polygon.size() > 1 && polygon.front() == polygon.back()) {
            polygon.pop_back();
        }
        if (polygon.size() < 3) {
            throw std::runtime_error(where + ": a polygon of fewer than three vertices");
        }
    }
    return polygons;
}

// Places each vertex within half a turn of the one before: 350, 10, 355 becomes 350, 370, 355, so
// results may leave [0, 360). The polygon must not be empty.
OutlinePolygon UnwrapOutline(const OutlinePolygon& polygon)
{
    OutlinePolygon unwrapped;
    unwrapped.reserve(polygon.size());
    double previous = 0.0;
    for (const OutlineVertex& vertex : polygon) {
        const double ra = unwrapped.empty() ? vertex.rightAscension
                                            : previous + WrapStep(vertex.rightAscension - previous);
        unwrapped.push_back(OutlineVertex{ra, vertex.declination});
        previous = ra;
    }
    // Steps from the last vertex back to the first. Right ascensions 0, 120, 240 close at 360
    // instead of 0: such an outline goes round a pole and has no closed shape in flat coordinates.
    const double closing = previous + WrapStep(unwrapped.front().rightAscension - previous);
    if (std::abs(closing - unwrapped.front().rightAscension) > kUnwrapTolerance) {
        throw std::runtime_error("a polygon winds around a celestial pole");
    }
    return unwrapped;
}

OutlinePolygon ClipOutline(const OutlinePolygon& polygon, double left, double right, double bottom, double top)
{
    OutlinePolygon piece = polygon;
    piece = ClipSide(
        piece, [left](const OutlineVertex& v) { return v.rightAscension >= left; },
        [left](const OutlineVertex& a, const OutlineVertex& b) { return CrossAtRightAscension(a, b, left); });
    piece = ClipSide(
        piece, [right](const OutlineVertex& v) { return v.rightAscension <= right; },
        [right](const OutlineVertex& a, const OutlineVertex& b) { return CrossAtRightAscension(a, b, right); });
    piece = ClipSide(
        piece, [bottom](const OutlineVertex& v) { return v.declination >= bottom; },
        [bottom](const OutlineVertex& a, const OutlineVertex& b) { return CrossAtDeclination(a, b, bottom); });
    piece = ClipSide(
        piece, [top](const OutlineVertex& v) { return v.declination <= top; },
        [top](const OutlineVertex& a, const OutlineVertex& b) { return CrossAtDeclination(a, b, top); });
    // A vertex lying exactly on a limit can be kept and also returned as the crossing point.
    // unique removes such neighbours, and the loop below does the same for the last and first
    // points.
    piece.erase(std::unique(piece.begin(), piece.end()), piece.end());
    while (piece.size() > 1 && piece.front() == piece.back()) {
        piece.pop_back();
    }
    // Points on a limit count as inside, so a polygon that only touches the box leaves a point or
    // a flat line, which is dropped here.
    if (piece.size() < 3 || TwiceArea(piece) == 0.0) {
        return {};
    }
    return piece;
}

// Splits each edge into equal steps, none longer than kLongestPieceEdge in either coordinate; an
// edge of 2.5 times that length gets three steps and so two new points. They lie on the straight
// line in right ascension and declination, which a single chord between the edge's ends would not
// follow.
OutlinePolygon DensifyOutline(const OutlinePolygon& polygon)
{
    OutlinePolygon dense;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlineVertex& from = polygon[i];
        const OutlineVertex& to = polygon[(i + 1) % polygon.size()];
        const double span = std::max(std::abs(to.rightAscension - from.rightAscension),
                                     std::abs(to.declination - from.declination));
        const auto steps = std::max(1, static_cast<int>(std::ceil(span / kLongestPieceEdge)));
        // The steps are measured from the lesser end whichever way the edge
        // runs, so the two pieces on either side of a shared edge get the
        // very same points.
        const bool forward = std::pair{from.rightAscension, from.declination} <
                             std::pair{to.rightAscension, to.declination};
        const OutlineVertex& low = forward ? from : to;
        const OutlineVertex& high = forward ? to : from;
        dense.push_back(from);
        for (int step = 1; step < steps; ++step) {
            // In an edge of four steps run backwards, step 1 takes t = 3/4 from the lesser end,
            // the same point that the neighbour running forwards reaches at step 3.
            const double t = static_cast<double>(forward ? step : steps - step) / steps;
            dense.push_back(OutlineVertex{low.rightAscension + t * (high.rightAscension - low.rightAscension),
                                          low.declination + t * (high.declination - low.declination)});
        }
    }
    return dense;
}

// Returns only cells that hold a piece, ordered by row and then column; within a cell the pieces
// keep the order of their polygons.
std::vector<PolygonCell> CutIntoCells(const std::vector<OutlinePolygon>& polygons)
{
    const datawriter::CatalogueLayout layout = PolygonFileLayout();
    const datawriter::CellPlacement placement(layout.rows, layout.columns);
    // The outlines share their border vertices before they are cut, so that
    // both sides of a border are cut at the same points, and the pieces
    // again after, for the borders that the cell edges make: there only
    // points cut on the same cell edge meet, and a vertex merely near an
    // edge would bend one side of the border and not the other.
    std::vector<OutlinePolygon> unwrapped;
    unwrapped.reserve(polygons.size());
    for (const OutlinePolygon& outline : polygons) {
        unwrapped.push_back(UnwrapOutline(outline));
    }
    ShareBorderVertices(unwrapped, kSharedBorderDistance);
    std::vector<OutlinePolygon> pieces;
    // Entry i is the row and column of pieces[i]. The two lists must stay in step, so a piece that
    // becomes empty is skipped later, not erased.
    std::vector<std::pair<std::int32_t, std::int32_t>> pieceCells;
    for (const OutlinePolygon& polygon : unwrapped) {
        if (polygon.empty()) {
            continue;
        }
        double left = polygon.front().rightAscension;
        double right = left;
        double south = polygon.front().declination;
        double north = south;
        for (const OutlineVertex& vertex : polygon) {
            left = std::min(left, vertex.rightAscension);
            right = std::max(right, vertex.rightAscension);
            south = std::min(south, vertex.declination);
            north = std::max(north, vertex.declination);
        }
        // Rows count down from the north pole: declination 37 gives 5.3 and so row 5, from 40 down
        // to 30. A polygon reaching -90 would give row 18, which is brought back to the last row,
        // 17.
        const std::int32_t firstRow = std::max(0, FloorCell(90.0 - north));
        const std::int32_t lastRow = std::min(layout.rows - 1, FloorCell(90.0 - south));
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            const double top = 90.0 - row * kCellDegrees;
            const double bottom = top - kCellDegrees;
            // A cap row is a single cell for all right ascensions, so the polygon's own extents
            // serve as its sides and only the declination limits cut.
            const bool cap = row < layout.capRows || row >= layout.rows - layout.capRows;
            const std::int32_t firstColumn = cap ? 0 : FloorCell(left);
            const std::int32_t lastColumn = cap ? 0 : FloorCell(right);
            for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
                const double west = cap ? left : column * kCellDegrees;
                const double east = cap ? right : west + kCellDegrees;
                const OutlinePolygon piece = ClipOutline(polygon, west, east, bottom, top);
                if (piece.empty()) {
                    continue;
                }
                // Unwrapped columns may lie outside 0 to 35. Column -1 gives turns -1 and wrapped
                // 35, column 37 gives turns 1 and wrapped 1; InFirstTurn then moves the piece by
                // the same turns.
                const std::int32_t turns = FloorDivide(column, layout.columns);
                const std::int32_t wrapped = column - turns * layout.columns;
                const double centreRa = (wrapped + 0.5) * kCellDegrees * kRadiansPerDegree;
                const double centreDec = (top - kCellDegrees / 2.0) * kRadiansPerDegree;
                // The centre is asked for, not a vertex, because a vertex may lie on the border
                // between two cells.
                const datawriter::CellPosition cell = placement.CellOfPosition(centreRa, centreDec);
                pieces.push_back(InFirstTurn(piece, cap ? 0 : turns));
                pieceCells.emplace_back(cell.row, cell.column);
            }
        }
    }
    ShareBorderVertices(pieces, kSameVertexDistance);
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<OutlinePolygon>> cells;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].empty()) {
            // Points are added only after the vertices are shared, because two sides of a border
            // get equal points only when their edges have equal ends.
            cells[pieceCells[i]].push_back(DensifyOutline(pieces[i]));
        }
    }
    std::vector<PolygonCell> result;
    for (auto& [position, cellPieces] : cells) {
        // The key holds the row first for the sorting, while CellPosition takes the column first.
        result.push_back(
            PolygonCell{datawriter::CellPosition{position.second, position.first}, std::move(cellPieces)});
    }
    return result;
}

// The run is a piece count, then for each piece a zero word, its vertex count and four words per
// vertex: x, y, z and zero. One triangle takes 4 + 8 + 3 * 16 = 60 bytes.
std::vector<std::uint8_t> PolygonRun(const std::vector<OutlinePolygon>& pieces)
{
    platform::BigEndianWriter run;
    run.Put32(static_cast<std::uint32_t>(pieces.size()));
    for (const OutlinePolygon& piece : pieces) {
        run.Put32(0);
        run.Put32(static_cast<std::uint32_t>(piece.size()));
        for (const OutlineVertex& vertex : piece) {
            // Brought into one turn before the cosine and sine, since truncating to fixed point
            // can turn a tiny rounding difference into a different stored value.
            const double ra = FirstTurnRightAscension(vertex.rightAscension) * kRadiansPerDegree;
            const double dec = vertex.declination * kRadiansPerDegree;
            run.Put32(static_cast<std::uint32_t>(datawriter::TruncatedFixed(std::cos(dec) * std::cos(ra))));
            run.Put32(static_cast<std::uint32_t>(datawriter::TruncatedFixed(std::cos(dec) * std::sin(ra))));
            run.Put32(static_cast<std::uint32_t>(datawriter::TruncatedFixed(std::sin(dec))));
            run.Put32(0);
        }
    }
    return run.Bytes();
}

datawriter::CatalogueFileWriter MakePolygonFile(std::uint8_t kind, std::string_view name,
                                                const std::vector<OutlinePolygon>& polygons)
{
    datawriter::CatalogueFileWriter writer(kind, name, PolygonFileLayout());
    for (const PolygonCell& cell : CutIntoCells(polygons)) {
        std::vector<std::uint8_t> run = PolygonRun(cell.pieces);
        // Checked before the run is handed over; an oversized cell throws, so no writer with part
        // of the cells is returned.
        if (run.size() > datawriter::kMaxCellRunBytes) {
            throw std::runtime_error("the run of cell (" + std::to_string(cell.cell.column) + ", " +
                                     std::to_string(cell.cell.row) + ") holds " + std::to_string(run.size()) +
                                     " bytes, more than a cell can hold");
        }
        // Each cell becomes one object placed at its centre, so that the writer files the run
        // under the cell it was cut for: row 5 gives declination 90 - 55 = 35.
        const double centreRa = (cell.cell.column + 0.5) * kCellDegrees * kRadiansPerDegree;
        const double centreDec = (90.0 - (cell.cell.row + 0.5) * kCellDegrees) * kRadiansPerDegree;
        writer.AddObjectAt(centreRa, centreDec, 0, std::move(run));
    }
    return writer;
}
