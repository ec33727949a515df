/*
 * Turns an ordered list of boundary boxes into a grid of patches with one owner each, and answers
 * region questions from that grid. The constructor cuts the sky at every box limit and every
 * lookup-cell line, so no border runs through the inside of a patch. Point lookup, ring tracing
 * and the candidates of a cell all read the same owner table. The search for an inside point
 * combines the traced ring with point lookup. Positions are B1875.0, in the boundary table's
 * integer units inside the grid and in degrees for angles.
 */
#include "tools/databuild/constellation_regions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "astro/core/constants.h"
#include "tools/databuild/zone_geometry.h"

namespace {

constexpr std::int32_t kColumnUnits = kRaUnitsFull / datawriter::kConstellationCellColumns;   // 6 degrees
constexpr std::int32_t kRowUnits = 4 * kDecUnitsPerDegree;                                   // 4 degrees
// One past the highest constellation number, so it cannot be mistaken for a real owner.
constexpr std::size_t kNoConstellation = datawriter::kConstellationCount;
constexpr double kSampleStepDegrees = 0.2;

// The direction in which a ring runs along an edge. With right ascension drawn to the right and
// declination upward, the traced constellation lies on the left of each edge.
enum class Heading { East, North, West, South };

// A crossing of two cuts. Taking the right-ascension index modulo the column count makes the 0h
// and 24h cuts the same vertex, without which a ring crossing 0h would not close. The ordering
// lets it serve as a map key.
struct GridVertex {
    std::size_t ra = 0;    // index of the right-ascension cut, modulo the column count
    std::size_t dec = 0;   // index of the declination cut

    friend auto operator<=>(const GridVertex&, const GridVertex&) = default;
};

struct GridEdge {
    GridVertex to;
    Heading heading = Heading::East;
};

double RaDegrees(double raUnits)
{
    return raUnits * 15.0 / kRaUnitsPerHour;
}

double DecDegrees(double decUnits)
{
    return decUnits / kDecUnitsPerDegree;
}

// The angle from a point to a ring edge: a piece of a meridian or of a
// parallel between two corners (degrees), the parallel edge running east
// or west as the ring does.
double AngleToEdge(double ra, double dec, const ConstellationRegions::Corner& from,
                   const ConstellationRegions::Corner& to)
{
    // Angles are compared and returned in radians, although the position comes in degrees.
    const std::array<double, 3> point = UnitVectorOfDegrees(ra, dec);
    const double fromRa = RaDegrees(from.ra);
    const double toRa = RaDegrees(to.ra);
    const double ends = std::min(ZoneAngle(point, UnitVectorOfDegrees(fromRa, DecDegrees(from.dec))),
                                 ZoneAngle(point, UnitVectorOfDegrees(toRa, DecDegrees(to.dec))));
    if (from.ra == to.ra) {
        const double meridian = fromRa * kRadiansPerDegree;
        // The component of the point toward the place where the meridian crosses the equator. A
        // positive value means that the foot of the perpendicular lies on this half of the great
        // circle and not on the opposite meridian.
        const double along = point[0] * std::cos(meridian) + point[1] * std::sin(meridian);
        const double footDec = std::atan2(point[2], along) / kRadiansPerDegree;
        const double low = std::min(DecDegrees(from.dec), DecDegrees(to.dec));
        const double high = std::max(DecDegrees(from.dec), DecDegrees(to.dec));
        // If the foot falls within the edge, the distance is the arcsine of the component at right
        // angles to the meridian's plane. For an edge at 0 degrees from declination -10 to 10 and
        // a point at (5, 0), the foot is at 0 and the result is 5 degrees in radians. Otherwise
        // the nearest place is an end.
        if (along > 0 && footDec >= low && footDec <= high) {
            return std::asin(std::min(1.0, std::abs(-point[0] * std::sin(meridian) + point[1] * std::cos(meridian))));
        }
        return ends;
    }
    // The direction is taken as the shorter way round, so this holds just for edges under half a
    // circle. Ring cuts longer parallels into pieces to guarantee that.
    const bool eastward = std::fmod(to.ra - from.ra + kRaUnitsFull, kRaUnitsFull) <
                          std::fmod(from.ra - to.ra + kRaUnitsFull, kRaUnitsFull);
    const double west = eastward ? fromRa : toRa;
    const double span = std::fmod((eastward ? toRa - fromRa : fromRa - toRa) + 360.0, 360.0);
    // Both differences are wrapped into one turn: for an edge from 350 to 10 degrees the span is
    // 20, and a point at 5 lies 15 east of its west end, so it is within. The nearest place is
    // then on the point's own meridian, and the angle is the plain difference in declination.
    if (std::fmod(ra - west + 360.0, 360.0) <= span) {
        return std::abs(dec - DecDegrees(from.dec)) * kRadiansPerDegree;
    }
    return ends;
}

} // namespace

ConstellationRegions::ConstellationRegions(std::vector<BoundaryBox> boxes) : boxes_(std::move(boxes))
{
    // The box count stands for a constellation without a box, which sorts it after those that have
    // one.
    firstBox_.fill(boxes_.size());
    std::set<std::int32_t> raCuts;
    std::set<std::int32_t> decCuts;
    for (std::size_t index = 0; index < boxes_.size(); ++index) {
        const BoundaryBox& box = boxes_[index];
        raCuts.insert({box.raFrom, box.raTo});
        decCuts.insert(box.decLower);
        firstBox_[box.constellation] = std::min(firstBox_[box.constellation], index);
    }
    // The cell lines are added as cuts too, so each patch lies wholly inside one lookup cell and
    // CellCandidates need not split any.
    for (std::int32_t column = 0; column <= datawriter::kConstellationCellColumns; ++column) {
        raCuts.insert(column * kColumnUnits);
    }
    for (std::int32_t row = 0; row <= datawriter::kConstellationCellRows; ++row) {
        decCuts.insert(kDecUnitsPole - row * kRowUnits);
    }
    raCuts_.assign(raCuts.begin(), raCuts.end());
    decCuts_.assign(decCuts.begin(), decCuts.end());
    const std::size_t columns = raCuts_.size() - 1;
    const std::size_t rows = decCuts_.size() - 1;
    owners_.resize(columns * rows);
    for (std::size_t ra = 0; ra < columns; ++ra) {
        for (std::size_t dec = 0; dec < rows; ++dec) {
            // No cut passes through a patch, so testing its centre settles the whole patch and
            // avoids the question of which side a border belongs to.
            const double raCentre = (raCuts_[ra] + raCuts_[ra + 1]) / 2.0;
            const double decCentre = (decCuts_[dec] + decCuts_[dec + 1]) / 2.0;
            std::size_t owner = kNoConstellation;
            // The first matching box wins, so the order of the boxes carries meaning. With lower
            // limits of 80 and then 60 degrees over the same hours, a patch centred at 85
            // satisfies both and goes to the first.
            for (const BoundaryBox& box : boxes_) {
                if (decCentre >= box.decLower && raCentre >= box.raFrom && raCentre < box.raTo) {
                    owner = box.constellation;
                    break;
                }
            }
            // The marker must be caught here, before the owner is narrowed to a byte and stored.
            if (owner == kNoConstellation) {
                throw std::runtime_error("the boundary table leaves a point of the sky to no constellation");
            }
            owners_[ra * rows + dec] = static_cast<std::uint8_t>(owner);
        }
    }
}

std::size_t ConstellationRegions::Owner(std::size_t raIndex, std::size_t decIndex) const
{
    // The stride must match the layout the constructor fills: all declination rows of one column,
    // then the next column.
    return owners_[raIndex * (decCuts_.size() - 1) + decIndex];
}

std::size_t ConstellationRegions::ConstellationAt(double raUnits, double decUnits) const
{
    // Finds the last cut not above the value, so a point on a cut belongs to the patch east or
    // north of it. Leaving out the final cut keeps the pole in the top row: with cuts 0, 10 and
    // 20, the value 20 gives index 1. Right ascension is not wrapped, so callers pass it within
    // one turn.
    const auto raAt = std::upper_bound(raCuts_.begin(), raCuts_.end() - 1, raUnits);
    const auto decAt = std::upper_bound(decCuts_.begin(), decCuts_.end() - 1, decUnits);
    const auto raIndex = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, raAt - raCuts_.begin() - 1));
    const auto decIndex = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, decAt - decCuts_.begin() - 1));
    return Owner(raIndex, decIndex);
}

// Collects the patch sides that face another owner, chains them into one closed walk, and reduces
// that to corners. A constellation in several parts, with a hole, or meeting itself at a corner
// throws.
std::vector<ConstellationRegions::Corner> ConstellationRegions::Ring(std::size_t constellation) const
{
    const std::size_t columns = raCuts_.size() - 1;
    const std::size_t rows = decCuts_.size() - 1;
    const std::string name = "constellation " + std::to_string(constellation);
    std::map<GridVertex, std::vector<GridEdge>> edges;
    std::size_t edgeCount = 0;
    const auto add = [&](GridVertex from, GridVertex to, Heading heading) {
        from.ra %= columns;
        to.ra %= columns;
        edges[from].push_back({to, heading});
        ++edgeCount;
    };
    for (std::size_t ra = 0; ra < columns; ++ra) {
        const std::size_t east = (ra + 1) % columns;
        const std::size_t west = (ra + columns - 1) % columns;
        for (std::size_t dec = 0; dec < rows; ++dec) {
            if (Owner(ra, dec) != constellation) {
                continue;
            }
            // The lowest and highest rows get no side along the pole, which is a single point. A
            // constellation that surrounds a pole is therefore bounded by its far side alone.
            if (dec > 0 && Owner(ra, dec - 1) != constellation) {
                add({ra, dec}, {ra + 1, dec}, Heading::East);
            }
            if (Owner(east, dec) != constellation) {
                add({ra + 1, dec}, {ra + 1, dec + 1}, Heading::North);
            }
            if (dec + 1 < rows && Owner(ra, dec + 1) != constellation) {
                add({ra + 1, dec + 1}, {ra, dec + 1}, Heading::West);
            }
            if (Owner(west, dec) != constellation) {
                add({ra, dec + 1}, {ra, dec}, Heading::South);
            }
        }
    }
    if (edges.empty()) {
        throw std::runtime_error(name + " has no boundary");
    }
    // Follow the edges from the first vertex; each vertex must lead on by
    // exactly one edge, and the walk must use every edge.
    std::vector<std::pair<GridVertex, Heading>> walk;
    GridVertex at = edges.begin()->first;
    do {
        const auto found = edges.find(at);
        // Two edges leaving one vertex mean that two patches meet there just by their corners,
        // which leaves the way on ambiguous.
        if (found == edges.end() || found->second.size() != 1) {
            throw std::runtime_error(name + " touches itself at a corner or does not close");
        }
        walk.emplace_back(at, found->second.front().heading);
        // The edge count bounds the walk, which could otherwise circle forever in a loop that
        // misses the starting vertex.
        at = found->second.front().to;
    } while (!(at == edges.begin()->first) && walk.size() <= edgeCount);
    // Edges left over belong to a second loop, either a separate part or a hole.
    if (walk.size() != edgeCount) {
        throw std::runtime_error(name + " traces to more than one ring");
    }

    // Keep the corners: the vertices where the heading changes.
    std::vector<std::pair<GridVertex, Heading>> corners;
    for (std::size_t index = 0; index < walk.size(); ++index) {
        // The index wraps, so the first vertex is compared with the last and is dropped if it
        // merely lies along a straight side.
        const Heading before = walk[(index + walk.size() - 1) % walk.size()].second;
        if (walk[index].second != before) {
            corners.push_back(walk[index]);
        }
    }
    if (corners.empty()) {
        // A whole parallel round a pole: one vertex, its edge all the way
        // round (cut into pieces below).
        corners.push_back(walk.front());
    }
    std::vector<Corner> ring;
    double winding = 0;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const auto& [vertex, heading] = corners[index];
        const GridVertex next = corners[(index + 1) % corners.size()].first;
        const Corner corner{static_cast<double>(raCuts_[vertex.ra]), static_cast<double>(decCuts_[vertex.dec])};
        ring.push_back(corner);
        if (heading != Heading::East && heading != Heading::West) {
            continue;
        }
        double span = heading == Heading::East ? raCuts_[next.ra] - corner.ra : corner.ra - raCuts_[next.ra];
        // A side that crosses 0h gives a negative difference: 350 to 10 degrees is -340, corrected
        // to 20. A whole parallel has itself as next corner, so its 0 becomes a full turn.
        if (span <= 0) {
            span += kRaUnitsFull;
        }
        winding += heading == Heading::East ? span : -span;
        // Each piece comes out shorter than half a turn: 100 degrees stays whole, 200 becomes two
        // pieces of 100, and 360 becomes three of 120. Exactly 180 is also split in two.
        const double pieces = std::floor(span / (kRaUnitsFull / 2.0)) + 1.0;
        for (double piece = 1; piece < pieces; ++piece) {
            const double step = span * piece / pieces * (heading == Heading::East ? 1.0 : -1.0);
            ring.push_back({std::fmod(corner.ra + step + kRaUnitsFull, kRaUnitsFull), corner.dec});
        }
    }
    // Eastward and westward spans cancel unless the ring goes round a pole. A ring round the south
    // pole runs west as traced, giving minus one turn, and is reversed so that both kinds of polar
    // ring run east.
    if (winding < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

std::vector<std::uint8_t> ConstellationRegions::CellCandidates(std::int32_t column, std::int32_t row) const
{
    const double west = column * kColumnUnits;
    const double east = west + kColumnUnits;
    // Rows count down from the north pole, while the declination cuts ascend from the south.
    const double north = kDecUnitsPole - row * kRowUnits;
    const double south = north - kRowUnits;
    std::set<std::size_t> found;
    for (std::size_t ra = 0; ra + 1 < raCuts_.size(); ++ra) {
        if (raCuts_[ra] < west || raCuts_[ra + 1] > east) {
            continue;
        }
        for (std::size_t dec = 0; dec + 1 < decCuts_.size(); ++dec) {
            if (decCuts_[dec] >= south && decCuts_[dec + 1] <= north) {
                found.insert(Owner(ra, dec));
            }
        }
    }
    std::vector<std::uint8_t> candidates(found.begin(), found.end());
    // The set has removed duplicates but sorts by number. Candidates are put in the order of their
    // first boxes, the same precedence that decides ownership in the constructor.
    std::sort(candidates.begin(), candidates.end(),
              [this](std::uint8_t a, std::uint8_t b) { return firstBox_[a] < firstBox_[b]; });
    return candidates;
}

// Tries each point of a 0.2 degree grid that ConstellationAt gives to the constellation, and keeps
// the one whose nearest ring edge is farthest away. The answer is right ascension and declination
// in B1875.0 degrees.
std::array<double, 2> ConstellationRegions::PointFarthestFromBoundary(std::size_t constellation) const
{
    const std::vector<Corner> ring = Ring(constellation);
    double lowest = kDecUnitsPole;
    double highest = -kDecUnitsPole;
    for (const Corner& corner : ring) {
        lowest = std::min(lowest, corner.dec);
        highest = std::max(highest, corner.dec);
    }
    std::array<double, 2> best{};
    double bestAngle = -1;
    const auto steps = static_cast<std::int32_t>(std::lround(360.0 / kSampleStepDegrees));
    // Starts at the first grid line not below the lowest corner: -7.5 degrees gives step -37, or
    // -7.4. Counting whole steps keeps rounding errors from adding up along the scan.
    for (auto decStep = static_cast<std::int32_t>(std::ceil(DecDegrees(lowest) / kSampleStepDegrees));
         decStep * kSampleStepDegrees <= DecDegrees(highest); ++decStep) {
        const double dec = decStep * kSampleStepDegrees;
        for (std::int32_t raStep = 0; raStep < steps; ++raStep) {
            const double ra = raStep * kSampleStepDegrees;
            if (ConstellationAt(ra / 15.0 * kRaUnitsPerHour, dec * kDecUnitsPerDegree) != constellation) {
                continue;
            }
            // No angle on the sphere exceeds pi, so the first edge tested can replace it.
            double nearest = std::numbers::pi;
            for (std::size_t index = 0; index < ring.size(); ++index) {
                nearest = std::min(nearest, AngleToEdge(ra, dec, ring[index], ring[(index + 1) % ring.size()]));
            }
            // The strict comparison keeps the first of equal points, which is the southernmost and
            // then the one of lowest right ascension.
            if (nearest > bestAngle) {
                bestAngle = nearest;
                best = {ra, dec};
            }
        }
    }
    // Real angles are never negative, so the starting -1 survives just when no grid point fell
    // inside.
    if (bestAngle < 0) {
        throw std::runtime_error("constellation " + std::to_string(constellation) + " holds no point of the grid");
    }
    return best;
}
