/*
 * Fits a picture to the sky from three anchor pixels and writes the constellation picture file
 * with its companion. PlaceConstellationArt lays a tangent plane through the anchors' mean
 * direction, fits pixels to that plane and carries the corners and centre back to the sphere;
 * UnpicturedConstellation gives the plain record. SetRecord turns either into bytes at once, and
 * Bytes joins them behind the kind byte, so each constellation must be set before Bytes or WriteTo
 * runs.
 */
#include "tools/datawriter/constellation_art_writer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/big_endian_writer.h"
#include "platform/file_replacement.h"
#include "platform/resource_image.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace datawriter {
namespace {

// Anchors spanning a triangle smaller than this (in square pixels) fix no
// map.
constexpr double kSmallestArtAnchorArea = 1.0;

double ArtDot(const UnitVector& a, const UnitVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Right-handed, so the order of the arguments matters: swapping them flips the result and would
// mirror the tangent plane's axes.
UnitVector ArtCross(const UnitVector& a, const UnitVector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

UnitVector ArtNormalised(const UnitVector& v)
{
    const double length = std::sqrt(ArtDot(v, v));
    // The negated test also refuses a NaN length, which a plain comparison with zero would let
    // through.
    if (!(length > 0.0)) {
        throw std::runtime_error("a picture's anchors cancel out: no centre");
    }
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The tangent plane at a direction, with its east and north axes.
struct ArtTangentPlane {
    // The direction must already have unit length, since Project and Unproject use it as an axis
    // without scaling it.
    explicit ArtTangentPlane(const UnitVector& at) : centre(at)
    {
        // East is pole x centre, which shrinks to nothing near the celestial poles. Within about
        // 2.6 degrees of either (|z| of 0.999 or more) the x axis takes the pole's part. At (1, 0,
        // 0) the usual choice gives east (0, 1, 0) and north (0, 0, 1).
        const UnitVector pole = std::abs(at[2]) < 0.999 ? UnitVector{0.0, 0.0, 1.0} : UnitVector{1.0, 0.0, 0.0};
        east = ArtNormalised(ArtCross(pole, centre));
        // Centre and east are perpendicular unit vectors, so their product already has length one.
        north = ArtCross(centre, east);
    }

    // Gnomonic projection: dividing by the component along the centre moves the direction onto the
    // plane at distance one, where great circles become straight lines.
    std::array<double, 2> Project(const UnitVector& direction) const
    {
        const double along = ArtDot(direction, centre);
        // At 90 degrees the division has no finite result, and beyond that a direction would land
        // on the point of its opposite.
        if (!(along > 0.0)) {
            throw std::runtime_error("a picture's anchor lies a quarter of the sky or more from the others");
        }
        return {ArtDot(direction, east) / along, ArtDot(direction, north) / along};
    }

    // Undoes Project for directions in the centre's hemisphere. The sum before scaling is at least
    // one long, so finite u and v cannot make ArtNormalised throw.
    UnitVector Unproject(double u, double v) const
    {
        return ArtNormalised({centre[0] + u * east[0] + v * north[0], centre[1] + u * east[1] + v * north[1],
                           centre[2] + u * east[2] + v * north[2]});
    }

    UnitVector centre;
    UnitVector east{};
    UnitVector north{};
};

// The affine map value = a x + b y + c through three (x, y, value) points.
struct ArtAffineMap {
    double a = 0;
    double b = 0;
    double c = 0;

    double At(double x, double y) const { return a * x + b * y + c; }
};

// Cramer's rule on differences from the first anchor. Pixels (0,0), (10,0), (0,10) with values 1,
// 3, 6 give determinant 100, a = 0.2, b = 0.5 and c = 1. The determinant is not tested here;
// PlaceConstellationArt refuses collinear anchors first.
ArtAffineMap SolveArtAffine(const std::array<ArtAnchor, 3>& anchors, const std::array<double, 3>& values)
{
    const double x1 = anchors[0].x;
    const double y1 = anchors[0].y;
    const double x2 = anchors[1].x;
    const double y2 = anchors[1].y;
    const double x3 = anchors[2].x;
    const double y3 = anchors[2].y;
    const double determinant = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    ArtAffineMap map;
    map.a = ((values[1] - values[0]) * (y3 - y1) - (values[2] - values[0]) * (y2 - y1)) / determinant;
    map.b = ((x2 - x1) * (values[2] - values[0]) - (x3 - x1) * (values[1] - values[0])) / determinant;
    map.c = values[0] - map.a * x1 - map.b * y1;
    return map;
}

void PutArtDirection(platform::BigEndianWriter& out, const FixedDirection& direction)
{
    for (const std::int32_t component : direction) {
        out.Put32(static_cast<std::uint32_t>(component));
    }
}

} // namespace

FixedDirection FixedOfUnit(const UnitVector& direction)
{
    // Rounding can leave z a hair beyond 1 or -1, where asin would answer NaN; hence the clamp.
    return FixedUnitDirection(std::atan2(direction[1], direction[0]),
                              std::asin(std::fmax(-1.0, std::fmin(1.0, direction[2]))));
}

ConstellationArtRecord PlaceConstellationArt(std::int32_t width, std::int32_t height,
                                             const std::array<ArtAnchor, 3>& anchors)
{
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels cannot be placed");
    }
    UnitVector sum{};
    for (const ArtAnchor& anchor : anchors) {
        // Coordinates are pixel edges, so x = width and y = height are still inside. NaN fails the
        // test and is refused.
        if (!(anchor.x >= 0.0 && anchor.x <= width && anchor.y >= 0.0 && anchor.y <= height)) {
            throw std::runtime_error("the anchor pixel (" + std::to_string(anchor.x) + ", " +
                                     std::to_string(anchor.y) + ") lies outside the " + std::to_string(width) +
                                     " x " + std::to_string(height) + " picture");
        }
        // Scaled to unit length so that the three anchors weigh equally in the centre, whatever
        // lengths the caller passes.
        const UnitVector direction = ArtNormalised(anchor.direction);
        for (std::size_t i = 0; i < 3; ++i) {
            sum[i] += direction[i];
        }
    }
    // This is the size of the determinant SolveArtAffine divides by, so the test below must come
    // before the two fits.
    const double area = std::abs((anchors[1].x - anchors[0].x) * (anchors[2].y - anchors[0].y) -
                                 (anchors[2].x - anchors[0].x) * (anchors[1].y - anchors[0].y));
    if (!(area >= kSmallestArtAnchorArea)) {
        throw std::runtime_error("a picture's three anchor pixels lie on one line");
    }
    // The plane needs the complete sum, hence a second pass over the anchors to project them.
    // Directions that cancel out throw here.
    const ArtTangentPlane plane(ArtNormalised(sum));
    std::array<double, 3> east{};
    std::array<double, 3> north{};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const std::array<double, 2> projected = plane.Project(ArtNormalised(anchors[i].direction));
        east[i] = projected[0];
        north[i] = projected[1];
    }
    // East and north are fitted separately, so the map can rotate, stretch, skew or mirror the
    // picture; the downward y axis needs no special case because the fit finds its sign.
    const ArtAffineMap toEast = SolveArtAffine(anchors, east);
    const ArtAffineMap toNorth = SolveArtAffine(anchors, north);
    const auto place = [&](double x, double y) {
        return FixedOfUnit(plane.Unproject(toEast.At(x, y), toNorth.At(x, y)));
    };
    ConstellationArtRecord record;
    const double w = width;
    const double h = height;
    record.anchor = place(w / 2.0, h / 2.0);
    // The corners go row by row, not round the edge. The picture id stays 0, so the caller has to
    // fill it in for a picture to be named.
    record.corners = {place(0.0, 0.0), place(w, 0.0), place(0.0, h), place(w, h)};
    return record;
}

ConstellationArtRecord UnpicturedConstellation(const UnitVector& direction)
{
    const FixedDirection fixed = FixedOfUnit(ArtNormalised(direction));
    ConstellationArtRecord record;
    record.anchor = fixed;
    record.corners = {fixed, fixed, fixed, fixed};
    return record;
}

std::vector<std::uint8_t> ConstellationArtRecordBytes(const ConstellationArtRecord& record)
{
    // The order is the file's layout: five directions of 12 bytes, then 4 + 2 + 4 + 4, together
    // 74, the size Bytes insists on.
    platform::BigEndianWriter out;
    PutArtDirection(out, record.anchor);
    for (const FixedDirection& corner : record.corners) {
        PutArtDirection(out, corner);
    }
    out.Put32(static_cast<std::uint32_t>(record.firstKeptValue));
    out.Put16(static_cast<std::uint16_t>(record.pictureId));
    out.Put32(static_cast<std::uint32_t>(record.scale));
    out.Put32(static_cast<std::uint32_t>(record.secondKeptValue));
    return out.Bytes();
}

void ConstellationArtWriter::SetRecord(std::int32_t number, const ConstellationArtRecord& record)
{
    if (number < 0 || number >= kConstellationArtCount) {
        throw std::runtime_error("constellation " + std::to_string(number) + " outside 0 to 88");
    }
    // The record is encoded now, so later changes to the caller's copy have no effect; setting a
    // number again replaces its bytes.
    records_[static_cast<std::size_t>(number)] = ConstellationArtRecordBytes(record);
}

void ConstellationArtWriter::AttachPicture(CompanionPicture picture)
{
    pictures_.push_back(std::move(picture));
}

std::vector<std::uint8_t> ConstellationArtWriter::Bytes() const
{
    // Braces make this a vector of one byte holding the kind; parentheses would make the kind a
    // length.
    std::vector<std::uint8_t> bytes{kConstellationArtFileKind};
    bytes.reserve(kConstellationArtFileSize);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A constellation never set still has an empty vector, which is how the gap is noticed.
        if (records_[i].size() != kConstellationArtRecordSize) {
            throw std::runtime_error("constellation " + std::to_string(i) + " has no picture record");
        }
        bytes.insert(bytes.end(), records_[i].begin(), records_[i].end());
    }
    return bytes;
}

std::vector<std::uint8_t> ConstellationArtWriter::CompanionBytes() const
{
    return EncodeCompanionPictures(pictures_);
}

void ConstellationArtWriter::WriteTo(const std::filesystem::path& path) const
{
    // Bytes runs before the replacement starts, so an unset constellation throws before either
    // file is touched.
    ReplaceWholeFile(path, Bytes());
    ReplaceWholeFile(CompanionPath(path), CompanionBytes());
}

} // namespace datawriter
