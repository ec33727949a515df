#include "skydata/constellations/constellation_data.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "astro/core/fixed_scalar.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/resource_manager.h"
#include "skydata/constellations/constellation_precession.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/ports/finder.h"

namespace {

constexpr std::int32_t kCellIndexSize =
    kConstellationGridColumns * kConstellationGridRows * kConstellationCellEntrySize;
constexpr std::int32_t kIndexSize = kConstellationAreaCount * kConstellationIndexRecordSize;
constexpr std::int32_t kLabelDirectionOffset = 76;
constexpr std::int32_t kZodiacFlagOffset = 102;
constexpr std::int32_t kShapeHeadBytes = 4;
constexpr std::int32_t kDirectionBytes = 12;
// Crossing sums of a point inside an ordinary constellation, and the one
// step of a polar constellation's sign rule.
constexpr std::int32_t kInsideCrossings = 4;

std::uint32_t ConstellationRead32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

FixedVector3 ConstellationReadDirection(const std::uint8_t* bytes)
{
    return FixedVector3{static_cast<Fract31>(ConstellationRead32(bytes)),
                        static_cast<Fract31>(ConstellationRead32(bytes + 4)),
                        static_cast<Fract31>(ConstellationRead32(bytes + 8))};
}

std::span<const std::uint8_t> HandleBytes(platform::Handle handle)
{
    if (handle == nullptr || *handle == nullptr) {
        return {};
    }
    return {reinterpret_cast<const std::uint8_t*>(*handle), static_cast<std::size_t>(platform::HandleSize(handle))};
}

// The resource's bytes copied out, when they pass the check; 'Plin' when
// the resource is missing or fails it.
std::vector<std::uint8_t> KeptConstellationResource(std::int16_t id,
                                                    bool (*isValid)(std::span<const std::uint8_t>))
{
    const std::span<const std::uint8_t> bytes =
        HandleBytes(platform::LookUpResource(kConstellationResourceType, id));
    if (bytes.empty() || !isValid(bytes)) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
    return {bytes.begin(), bytes.end()};
}

// The outcome of the last check of each shape resource, so that a handle is
// checked once, not on every drawing pass.
struct ShapeCheck {
    platform::Handle handle = nullptr;
    std::uint64_t chainSerial = 0;
    std::int32_t size = -1;
    bool valid = false;
};
std::array<ShapeCheck, kAstronomicalFiguresResource + 1> gShapeChecks;

// The sum of the edge crossings turned into the inside answer: 4 or -4
// inside an ordinary area; the areas round a pole keep only one sign.
std::int32_t ApplyPolarSignRule(std::int32_t crossings, std::int32_t n)
{
    if (std::abs(crossings) == kInsideCrossings || crossings == 0) {
        return crossings;
    }
    if (n == kOctans) {
        return crossings < 0 ? -kInsideCrossings : 0;
    }
    if (n == kUrsaMinor) {
        return crossings >= 1 ? kInsideCrossings : 0;
    }
    return kInsideCrossings;
}

// x x + y y of a direction, held to 0 ... 1 so that damaged directions
// cannot wrap it.
std::int32_t RadiusSquared(const FixedVector3& v)
{
    const std::int64_t sum = std::int64_t{MultiplyFract31(v.x, v.x)} + MultiplyFract31(v.y, v.y);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kFract31One));
}

std::int64_t PlaneDot(const FixedVector3& a, const FixedVector3& b)
{
    return std::int64_t{MultiplyFract31(a.x, b.x)} + MultiplyFract31(a.y, b.y);
}

std::int64_t SpaceDot(const FixedVector3& a, const FixedVector3& b)
{
    return PlaneDot(a, b) + MultiplyFract31(a.z, b.z);
}

// The square root of a ratio of two squared radii (2.30), moved one unit
// toward zero so that twice it stays within 32 bits.
Frac30 RadiusRatio(std::int32_t smaller, std::int32_t larger)
{
    const Frac30 root = FracSqrt(FracDivide(smaller, larger));
    return root >= 1 ? root - 1 : root + 1;
}

// Brings Q's x and y to the radius of the other vector: Q's own radius
// squared is rQ, the other's rOther.
void ScaleToRadius(FixedVector3& q, std::int32_t rQ, std::int32_t rOther)
{
    if (rQ < rOther) {
        FixedDivideVectorByLength(q, 2 * RadiusRatio(rQ, rOther));
    } else {
        const Frac30 s = RadiusRatio(rOther, rQ);
        q.x = MultiplyFract31(q.x, 2 * s);
        q.y = MultiplyFract31(q.y, 2 * s);
    }
}

// The z of the plane cross product: positive when v lies east of u.
std::int64_t PlaneCross(const FixedVector3& u, const FixedVector3& v)
{
    return std::int64_t{MultiplyFract31(u.x, v.y)} - MultiplyFract31(u.y, v.x);
}

// Whether the right ascension of P lies on the shorter arc of the parallel
// from A to B, its western end included and its eastern end not, so that a
// point at the right ascension of a corner meets exactly one of the two
// parallel edges there. Comparing the distances of P's point on the
// parallel to the ends with the ends' own distance would answer it only for
// arcs up to 120 degrees, and leaves a gap round the ends of short arcs
// that fixed-point rounding falls into; P's own x and y, not a rescaled
// copy, keep the answer the same for both edges at a corner.
bool IsOnShorterArc(const FixedVector3& a, const FixedVector3& b, const FixedVector3& p)
{
    const bool eastward = PlaneCross(a, b) > 0;
    const FixedVector3& west = eastward ? a : b;
    const FixedVector3& east = eastward ? b : a;
    return PlaneCross(west, p) >= 0 && PlaneCross(p, east) > 0;
}

std::int32_t CrossingSign(const FixedVector3& p, const FixedVector3& q, const FixedVector3& edge)
{
    return SpaceDot(FixedCrossProduct(p, q), edge) <= 0 ? -1 : 1;
}

struct AsterismAlias {
    std::int32_t constellation;
    std::string_view text;
};

constexpr std::array<AsterismAlias, 10> kAsterismAliases{{
    {30, "THE NORTHERN CROSS"},
    {39, "THE KEYSTONE"},
    {59, "ORION'S BELT"},
    {61, "THE SQUARE OF PEGASUS"},
    {61, "THE GREAT SQUARE"},
    {65, "THE CIRCLET"},
    {71, "THE TEAPOT"},
    {83, "THE BIG DIPPER"},
    {83, "THE PLOUGH"},
    {84, "THE LITTLE DIPPER"},
}};

bool AliasMatches(std::int32_t n, const TFinderInterface& finder)
{
    for (const AsterismAlias& alias : kAsterismAliases) {
        if (alias.constellation == n &&
            finder.NameMatches(LPascalString255(alias.text.data(), static_cast<std::int32_t>(alias.text.size())))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsValidConstellationIndex(std::span<const std::uint8_t> bytes)
{
    return bytes.size() == static_cast<std::size_t>(kIndexSize);
}

bool IsValidConstellationCellIndex(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != static_cast<std::size_t>(kCellIndexSize)) {
        return false;
    }
    for (std::size_t entry = 0; entry < bytes.size(); entry += kConstellationCellEntrySize) {
        const std::uint8_t code = bytes[entry + 1];
        if (code > kLargestCandidateCode) {
            return false;
        }
        for (std::size_t candidate = 0; candidate <= code; ++candidate) {
            if (bytes[entry + 2 + candidate] >= kConstellationAreaCount) {
                return false;
            }
        }
    }
    return true;
}

bool IsValidConstellationShapes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> index,
                                std::int32_t offsetField, bool evenCounts)
{
    if (!IsValidConstellationIndex(index)) {
        return false;
    }
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        const std::uint64_t offset = ConstellationRead32(&index[static_cast<std::size_t>(
            n * kConstellationIndexRecordSize + 4 * offsetField)]);
        if (offset + kShapeHeadBytes > bytes.size()) {
            return false;
        }
        const std::uint64_t count = ConstellationRead32(&bytes[static_cast<std::size_t>(offset)]);
        if (offset + kShapeHeadBytes + count * kDirectionBytes > bytes.size() || (evenCounts && count % 2 != 0)) {
            return false;
        }
    }
    return true;
}

ConstellationShapes::ConstellationShapes(std::int16_t resourceId, std::int32_t offsetField,
                                         std::span<const std::uint8_t> index)
{
    const platform::Handle handle = platform::LookUpResource(kConstellationResourceType, resourceId);
    const std::span<const std::uint8_t> bytes = HandleBytes(handle);
    if (bytes.empty()) {
        return;
    }
    ShapeCheck& check = gShapeChecks.at(static_cast<std::size_t>(resourceId));
    const std::uint64_t serial = platform::ResourceChainSerial();
    const auto size = static_cast<std::int32_t>(bytes.size());
    if (check.handle != handle || check.chainSerial != serial || check.size != size) {
        check = ShapeCheck{handle, serial, size,
                           IsValidConstellationShapes(bytes, index, offsetField,
                                                      resourceId != kBoundariesResource)};
    }
    if (!check.valid) {
        return;
    }
    platform::LockHandle(handle);
    handle_ = handle;
    bytes_ = HandleBytes(handle);
    TakeOffsets(offsetField, index);
}

ConstellationShapes::ConstellationShapes(std::span<const std::uint8_t> bytes, std::int32_t offsetField,
                                         std::span<const std::uint8_t> index, bool evenCounts)
{
    if (IsValidConstellationShapes(bytes, index, offsetField, evenCounts)) {
        bytes_ = bytes;
        TakeOffsets(offsetField, index);
    }
}

void ConstellationShapes::TakeOffsets(std::int32_t offsetField, std::span<const std::uint8_t> index)
{
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        offsets_.at(static_cast<std::size_t>(n)) = ConstellationRead32(
            &index[static_cast<std::size_t>(n * kConstellationIndexRecordSize + 4 * offsetField)]);
    }
    valid_ = true;
}

ConstellationShapes::~ConstellationShapes()
{
    if (handle_ != nullptr) {
        platform::UnlockHandle(handle_);
    }
}

std::uint32_t ConstellationShapes::Count(std::int32_t n) const
{
    if (!valid_ || n < 0 || n >= kConstellationAreaCount) {
        return 0;
    }
    return ConstellationRead32(&bytes_[offsets_[static_cast<std::size_t>(n)]]);
}

FixedVector3 ConstellationShapes::Direction(std::int32_t n, std::uint32_t k) const
{
    const std::size_t at = offsets_.at(static_cast<std::size_t>(n)) + kShapeHeadBytes + std::size_t{k} * kDirectionBytes;
    return ConstellationReadDirection(&bytes_[at]);
}

TConstellationData::TConstellationData()
    : tables_(kConstellationGridColumns, kConstellationGridRows),
      index_(),
      cells_(KeptConstellationResource(kCellIndexResource, &IsValidConstellationCellIndex))
{
    index_ = KeptConstellationResource(kIndexResource, &IsValidConstellationIndex);
}

TConstellationData::~TConstellationData() = default;

void TConstellationData::GetName(std::int32_t n, LPascalString& out) const
{
    out.AssignFromResource(kConstellationNamesList, static_cast<std::int16_t>(2 * n + 1));
}

void TConstellationData::GetMeaning(std::int32_t n, LPascalString& out) const
{
    out.AssignFromResource(kConstellationNamesList, static_cast<std::int16_t>(2 * n + 2));
}

FixedVector3 TConstellationData::GetLabelDirection(std::int32_t n) const
{
    if (n < 0 || n >= kConstellationAreaCount) {
        return {};
    }
    return ConstellationReadDirection(
        &index_[static_cast<std::size_t>(n * kConstellationIndexRecordSize + kLabelDirectionOffset)]);
}

bool TConstellationData::IsZodiac(std::int32_t n) const
{
    return n >= 0 && n < kConstellationAreaCount &&
           index_[static_cast<std::size_t>(n * kConstellationIndexRecordSize + kZodiacFlagOffset)] != 0;
}

ConstellationCell TConstellationData::GetCellCandidates(std::int32_t column, std::int32_t row) const
{
    ConstellationCell cell;
    if (column < 0 || column >= kConstellationGridColumns || row < 0 || row >= kConstellationGridRows) {
        cell.countCode = kLargestCandidateCode + 1;
        return cell;
    }
    const std::uint8_t* entry =
        &cells_[static_cast<std::size_t>((column * kConstellationGridRows + row) * kConstellationCellEntrySize)];
    cell.countCode = entry[1];
    std::copy(entry + 2, entry + 6, cell.candidates.begin());
    return cell;
}

bool TConstellationData::ContainsDirection(const FixedVector3& direction, std::int32_t n) const
{
    const ConstellationShapes boundaries(kBoundariesResource, 0, index_);
    if (!boundaries.IsValid()) {
        return false;
    }
    return ContainsB1875(FixedTransposedMatrixTimesVector(kPrecessionB1875ToJ2000, direction), n, boundaries);
}

bool TConstellationData::ContainsB1875(const FixedVector3& p, std::int32_t n, const ConstellationShapes& boundaries)
{
    const std::uint32_t count = boundaries.Count(n);
    if (count == 0) {
        return false;
    }
    if (p.x == 0 && p.y == 0) {
        // A pole has no right ascension to test edges against: it lies in
        // the area whose ring runs round it.
        return p.z > 0 ? n == kUrsaMinor : n == kOctans;
    }
    std::int32_t crossings = 0;
    FixedVector3 previous = boundaries.Direction(n, 0);
    const FixedVector3 first = previous;
    for (std::uint32_t k = 1; k < count; ++k) {
        const FixedVector3 vertex = boundaries.Direction(n, k);
        crossings += BoundaryEdgeCrossing(p, previous, vertex);
        previous = vertex;
    }
    crossings += BoundaryEdgeCrossing(p, previous, first);
    return ApplyPolarSignRule(crossings, n) != 0;
}

std::int32_t TConstellationData::BoundaryEdgeCrossing(const FixedVector3& p, const FixedVector3& a,
                                                      const FixedVector3& b)
{
    const FixedVector3 edge = FixedSubtractVectors(b, a);
    const std::int32_t rP = RadiusSquared(p);
    const std::int32_t rA = RadiusSquared(a);
    if (std::abs(std::int64_t{a.z} - b.z) > kParallelEdgeZTolerance) {
        // Q: on A's meridian at P's declination.
        FixedVector3 q{a.x, a.y, p.z};
        ScaleToRadius(q, rA, rP);
        q.z = p.z;
        if (p.z > std::min(a.z, b.z) && p.z < std::max(a.z, b.z)) {
            return CrossingSign(p, q, edge);
        }
        return 0;
    }
    // Q: on A's parallel at P's right ascension.
    FixedVector3 q = p;
    ScaleToRadius(q, rP, rA);
    q.z = a.z;
    if (IsOnShorterArc(a, b, p)) {
        return CrossingSign(p, q, edge);
    }
    return 0;
}

std::unique_ptr<TConstellationSelection> TConstellationData::FindNextByName(bool astronomicalNames, bool commonNames,
                                                                            const TFinderInterface& finder)
{
    if (findPosition >= kConstellationAreaCount) {
        findPosition = 0;
        return nullptr;
    }
    for (std::int32_t n = findPosition; n < kConstellationAreaCount; ++n) {
        LPascalString255 name;
        GetName(n, name);
        name.ToUpper();
        LPascalString255 meaning;
        GetMeaning(n, meaning);
        meaning.ToUpper();
        const bool matches = (commonNames && finder.NameMatches(meaning)) ||
                             (astronomicalNames && finder.NameMatches(name)) || AliasMatches(n, finder);
        if (matches) {
            findPosition = static_cast<std::uint8_t>(n + 1);
            return std::make_unique<TConstellationSelection>(n);
        }
    }
    return nullptr;
}
