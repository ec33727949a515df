#include "tools/databuild/milky_way_shared_borders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "astro/core/constants.h"

namespace {

// A right ascension difference taken the short way round.
double RightAscensionStep(double from, double to)
{
    return std::remainder(to - from, kDegreesPerTurn);
}

// The whole turns of right ascension that bring `from` nearest to `near`.
double TurnsToward(double from, double near)
{
    return std::round((near - from) / kDegreesPerTurn);
}

// The vertex moved by whole turns of right ascension to lie near a given
// right ascension, so it joins the unwrapping of the outline it is put in.
OutlineVertex NearRightAscension(const OutlineVertex& vertex, double near)
{
    const double turns = TurnsToward(vertex.rightAscension, near);
    if (turns == 0.0) {
        return vertex;
    }
    return OutlineVertex{vertex.rightAscension + turns * kDegreesPerTurn, vertex.declination};
}

double DistanceBetween(const OutlineVertex& a, const OutlineVertex& b)
{
    const double scale = std::cos(a.declination * kRadiansPerDegree);
    return std::hypot(RightAscensionStep(a.rightAscension, b.rightAscension) * scale,
                      b.declination - a.declination);
}

// Where a vertex lies against an edge, on the plane of right ascension
// scaled by the cosine of the edge's mean declination, and declination: the
// fraction along the edge, and the distance from the edge's line in degrees.
struct PlaceOnEdge {
    double along = 0.0;
    double across = 0.0;
};

PlaceOnEdge PlaceAgainstEdge(const OutlineVertex& vertex, const OutlineVertex& from, const OutlineVertex& to)
{
    const double scale = std::cos((from.declination + to.declination) / 2.0 * kRadiansPerDegree);
    const double edgeEast = RightAscensionStep(from.rightAscension, to.rightAscension) * scale;
    const double edgeNorth = to.declination - from.declination;
    const double east = RightAscensionStep(from.rightAscension, vertex.rightAscension) * scale;
    const double north = vertex.declination - from.declination;
    const double lengthSquared = edgeEast * edgeEast + edgeNorth * edgeNorth;
    if (lengthSquared == 0.0) {
        return PlaceOnEdge{0.0, std::hypot(east, north)};
    }
    return PlaceOnEdge{(east * edgeEast + north * edgeNorth) / lengthSquared,
                       std::abs(east * edgeNorth - north * edgeEast) / std::sqrt(lengthSquared)};
}

// An outline's extent in its own unwrapping, widened by a border distance.
struct OutlineBounds {
    double west = 0.0;
    double east = 0.0;
    double south = 0.0;
    double north = 0.0;

    // The turns of right ascension that bring the other outline beside
    // this one, or nothing when the two do not come near each other.
    bool Meets(const OutlineBounds& other, double& turns) const
    {
        turns = TurnsToward((other.west + other.east) / 2.0, (west + east) / 2.0);
        const double shift = turns * kDegreesPerTurn;
        return other.south <= north && south <= other.north && other.west + shift <= east &&
               west <= other.east + shift;
    }
};

OutlineBounds BoundsOf(const OutlinePolygon& outline, double borderDistance)
{
    OutlineBounds bounds{outline.front().rightAscension, outline.front().rightAscension,
                         outline.front().declination, outline.front().declination};
    for (const OutlineVertex& vertex : outline) {
        bounds.west = std::min(bounds.west, vertex.rightAscension);
        bounds.east = std::max(bounds.east, vertex.rightAscension);
        bounds.south = std::min(bounds.south, vertex.declination);
        bounds.north = std::max(bounds.north, vertex.declination);
    }
    // Right ascension degrees shrink towards the poles; widening them by the
    // declination margin everywhere keeps the test generous.
    const double polewardCosine =
        std::cos(std::min(89.0, std::max(std::abs(bounds.south), std::abs(bounds.north))) * kRadiansPerDegree);
    bounds.west -= borderDistance / polewardCosine;
    bounds.east += borderDistance / polewardCosine;
    bounds.south -= borderDistance;
    bounds.north += borderDistance;
    return bounds;
}

// Drops vertices that repeat their predecessor, the last one included when
// it repeats the first.
void DropRepeatedVertices(OutlinePolygon& outline)
{
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    while (outline.size() > 1 && outline.front() == outline.back()) {
        outline.pop_back();
    }
}

// Moves every vertex onto the first one met within kSameVertexDistance. The
// vertices met are hashed by squares of that size in declination and right
// ascension, so only the nine squares around a vertex are searched.
void MergeCloseVertices(std::vector<OutlinePolygon>& outlines)
{
    using Square = std::pair<std::int64_t, std::int64_t>;
    const auto squareOf = [](const OutlineVertex& vertex) {
        const double turnRa = vertex.rightAscension - std::floor(vertex.rightAscension / kDegreesPerTurn) * kDegreesPerTurn;
        return Square{static_cast<std::int64_t>(std::floor(vertex.declination / kSameVertexDistance)),
                      static_cast<std::int64_t>(std::floor(turnRa / kSameVertexDistance))};
    };
    const auto hashSquare = [](const Square& square) {
        return std::hash<std::int64_t>{}(square.first * 1000003 + square.second);
    };
    std::unordered_map<Square, std::vector<OutlineVertex>, decltype(hashSquare)> met(0, hashSquare);
    for (OutlinePolygon& outline : outlines) {
        for (OutlineVertex& vertex : outline) {
            const Square square = squareOf(vertex);
            const OutlineVertex* same = nullptr;
            for (std::int64_t row = square.first - 1; row <= square.first + 1 && same == nullptr; ++row) {
                for (std::int64_t column = square.second - 1; column <= square.second + 1 && same == nullptr;
                     ++column) {
                    const auto found = met.find({row, column});
                    if (found == met.end()) {
                        continue;
                    }
                    for (const OutlineVertex& candidate : found->second) {
                        if (DistanceBetween(vertex, candidate) <= kSameVertexDistance) {
                            same = &candidate;
                            break;
                        }
                    }
                }
            }
            if (same != nullptr) {
                vertex = NearRightAscension(*same, vertex.rightAscension);
            } else {
                met[square].push_back(vertex);
            }
        }
        DropRepeatedVertices(outline);
    }
}

// The vertices to add to each edge of an outline: where along the edge, and
// the vertex in the outline's unwrapping.
using EdgeAdditions = std::vector<std::vector<std::pair<double, OutlineVertex>>>;

// Notes every vertex of `other` that lies on an edge of `outline`.
void FindVerticesOnEdges(const OutlinePolygon& outline, const OutlinePolygon& other, double turns,
                         double borderDistance, EdgeAdditions& additions)
{
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineVertex& from = outline[i];
        const OutlineVertex& to = outline[(i + 1) % outline.size()];
        const double south = std::min(from.declination, to.declination) - borderDistance;
        const double north = std::max(from.declination, to.declination) + borderDistance;
        for (const OutlineVertex& given : other) {
            if (given.declination < south || given.declination > north) {
                continue;
            }
            const OutlineVertex vertex{given.rightAscension + turns * kDegreesPerTurn, given.declination};
            const PlaceOnEdge place = PlaceAgainstEdge(vertex, from, to);
            if (place.along <= 0.0 || place.along >= 1.0 || place.across > borderDistance ||
                DistanceBetween(vertex, from) <= kSameVertexDistance ||
                DistanceBetween(vertex, to) <= kSameVertexDistance) {
                continue;
            }
            additions[i].emplace_back(place.along, NearRightAscension(given, from.rightAscension));
        }
    }
}

OutlinePolygon WithAdditions(const OutlinePolygon& outline, EdgeAdditions& additions)
{
    OutlinePolygon shared;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        shared.push_back(outline[i]);
        std::sort(additions[i].begin(), additions[i].end(), [](const auto& a, const auto& b) {
            return std::pair{a.first, std::pair{a.second.rightAscension, a.second.declination}} <
                   std::pair{b.first, std::pair{b.second.rightAscension, b.second.declination}};
        });
        for (const auto& [along, vertex] : additions[i]) {
            shared.push_back(vertex);
        }
    }
    DropRepeatedVertices(shared);
    if (shared.size() < 3) {
        shared.clear();
    }
    return shared;
}

} // namespace

void ShareBorderVertices(std::vector<OutlinePolygon>& outlines, double borderDistance)
{
    MergeCloseVertices(outlines);
    std::vector<OutlineBounds> bounds;
    bounds.reserve(outlines.size());
    for (const OutlinePolygon& outline : outlines) {
        bounds.push_back(outline.empty() ? OutlineBounds{} : BoundsOf(outline, borderDistance));
    }
    std::vector<EdgeAdditions> additions(outlines.size());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        additions[i].resize(outlines[i].size());
    }
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        for (std::size_t j = 0; j < outlines.size(); ++j) {
            double turns = 0.0;
            if (i != j && !outlines[i].empty() && !outlines[j].empty() && bounds[i].Meets(bounds[j], turns)) {
                FindVerticesOnEdges(outlines[i], outlines[j], turns, borderDistance, additions[i]);
            }
        }
    }
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        outlines[i] = WithAdditions(outlines[i], additions[i]);
    }
}
