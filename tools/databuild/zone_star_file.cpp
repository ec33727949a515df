/*
 * Decodes a packaged zone file into a flat list of stars with unit directions. The file holds a
 * header of 32-bit fields, one star count per zone and then fixed-size records in zone order.
 * Records do not carry their zone, so it follows from the counts alone. DecodeZoneStarFile checks
 * the header and sizes first, and the record decoders then read without bounds checks. Stored
 * coordinates become directions through the zone's frame and a scale shared by the whole level.
 */
#include "tools/databuild/zone_star_file.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr std::uint32_t kStar1Type = 0;
constexpr std::uint32_t kStar2Type = 1;
// The largest values of the signed 32-bit and 20-bit coordinates; a coordinate at this value lies
// at the level's limit.
constexpr std::int32_t kStar1Units = 2147483647;   // 2^31 - 1
constexpr std::int32_t kStar2Units = 524287;       // 2^19 - 1
constexpr double kColourSteps = 127.0;

// Builds the number from the last byte down, so the host's byte order and the data's alignment do
// not matter: bytes 34 12 (hex) give 0x1234. At most eight bytes fit.
std::uint64_t LittleEndian(const unsigned char* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Flipping the sign bit and subtracting it again extends the sign: for 24 bits, FFFFFF becomes
// 7FFFFF, and minus 800000 that is -1. Higher bits are masked off first.
std::int64_t SignExtended(std::uint64_t value, int bits)
{
    const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
    value &= (sign << 1) - 1;
    return static_cast<std::int64_t>(value ^ sign) - static_cast<std::int64_t>(sign);
}

struct MagnitudeScale {
    std::int32_t minimum = 0;   // milli-magnitudes
    std::int32_t range = 0;
    std::int32_t steps = 1;

    double Magnitude(std::uint32_t step) const
    {
        // The step becomes a double first, so the product cannot overflow and the division keeps
        // its fraction. With minimum 6000, range 3100 and 31 steps, step 10 gives 7.0.
        return (minimum + static_cast<double>(step) * range / steps) / 1000.0;
    }
};

// The result is in hundredths: code 0 gives -50 and code 127 gives 350.
std::int32_t ColourIndex(std::uint32_t code)
{
    return static_cast<std::int32_t>(std::lround((code * 4.0 / kColourSteps - 0.5) * 100.0));
}

// Walks from the zone's centre along both axes to a point on the tangent plane, then normalises it
// back onto the sphere.
ZoneVector Position(const ZoneFrame& frame, double scale, std::int64_t x0, std::int64_t x1)
{
    const double u = scale * static_cast<double>(x0);
    const double v = scale * static_cast<double>(x1);
    return ZoneNormalised({frame.centre[0] + frame.axis0[0] * u + frame.axis1[0] * v,
                           frame.centre[1] + frame.axis0[1] * u + frame.axis1[1] * v,
                           frame.centre[2] + frame.axis0[2] * u + frame.axis1[2] * v});
}

// The long record, with whole-byte fields at fixed offsets; bytes 16 to 23 are passed over. HIP
// number, coordinates and parallax are signed, the others are not.
ZoneStar DecodeStar1(const unsigned char* r, const ZoneFrame& frame, double scale, const MagnitudeScale& magnitudes)
{
    ZoneStar star;
    star.hip = static_cast<std::int32_t>(SignExtended(LittleEndian(r, 3), 24));
    star.component = r[3];
    const std::int64_t x0 = SignExtended(LittleEndian(r + 4, 4), 32);
    const std::int64_t x1 = SignExtended(LittleEndian(r + 8, 4), 32);
    star.direction = Position(frame, scale, x0, x1);
    star.colourIndex = ColourIndex(r[12]);
    star.magnitude = magnitudes.Magnitude(r[13]);
    star.spectralLine = static_cast<std::uint16_t>(LittleEndian(r + 14, 2));
    star.parallax = static_cast<std::int32_t>(SignExtended(LittleEndian(r + 24, 4), 32));
    return star;
}

// The short record packs its fields into 80 bits that ignore byte borders. It sets only direction,
// colour index and magnitude; the star's other fields keep their defaults.
ZoneStar DecodeStar2(const unsigned char* r, const ZoneFrame& frame, double scale, const MagnitudeScale& magnitudes)
{
    const std::uint64_t low = LittleEndian(r, 8);
    const std::uint64_t high = LittleEndian(r + 8, 2);
    // Treats the two words as one run of bits, with bit 64 as bit 0 of the high word: the colour
    // at 68 is high >> 4 and the magnitude at 75 is high >> 11. The separate cases avoid shifts by
    // 64 or more, which are undefined.
    auto bits = [low, high](int first, int count) {
        const std::uint64_t value = first >= 64 ? high >> (first - 64)
                                                : (low >> first) | (first + count > 64 ? high << (64 - first) : 0);
        return value & ((std::uint64_t{1} << count) - 1);
    };
    ZoneStar star;
    star.direction = Position(frame, scale, SignExtended(bits(0, 20), 20), SignExtended(bits(20, 20), 20));
    star.colourIndex = ColourIndex(static_cast<std::uint32_t>(bits(68, 7)));
    star.magnitude = magnitudes.Magnitude(static_cast<std::uint32_t>(bits(75, 5)));
    return star;
}

} // namespace

std::int32_t ZoneCoordinateUnits(std::uint32_t type)
{
    return type == kStar1Type ? kStar1Units : kStar2Units;
}

ZoneStarFile DecodeZoneStarFile(std::string_view bytes, const std::string& name)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto field = [data](std::size_t index) { return static_cast<std::uint32_t>(LittleEndian(data + 4 * index, 4)); };
    // The size test must stay first, because field reads from the data without checking bounds.
    if (bytes.size() < kZoneFileHeaderSize || field(0) != kZoneFileMagic) {
        throw std::runtime_error(name + ": not a star zone file");
    }
    const std::uint32_t type = field(1);
    if (type != kStar1Type && type != kStar2Type) {
        throw std::runtime_error(name + ": record type " + std::to_string(type) + " is not read");
    }
    const std::uint32_t level = field(4);
    // Compared as unsigned before the conversion to int, so a huge value is refused here too.
    if (level > kMaxZoneLevel) {
        throw std::runtime_error(name + ": zone level " + std::to_string(level) + " is too deep");
    }
    MagnitudeScale magnitudes{static_cast<std::int32_t>(field(5)), static_cast<std::int32_t>(field(6)),
                              static_cast<std::int32_t>(field(7))};
    // The steps are the divisor of each magnitude.
    if (magnitudes.steps <= 0) {
        throw std::runtime_error(name + ": the magnitude scale has no steps");
    }
    const std::vector<ZoneTriangle>& zones = ZoneTriangles(static_cast<int>(level));
    const std::size_t recordSize = type == kStar1Type ? kZoneStar1Size : kZoneStar2Size;
    const std::size_t countsEnd = kZoneFileHeaderSize + 4 * zones.size();
    if (bytes.size() < countsEnd) {
        throw std::runtime_error(name + ": the zone counts are cut short");
    }
    // Summed in 64 bits, since 20,480 counts of 32 bits can exceed a 32-bit total.
    std::uint64_t total = 0;
    for (std::size_t zone = 0; zone < zones.size(); ++zone) {
        total += field(kZoneFileHeaderSize / 4 + zone);
    }
    // An exact match is required, so both missing and surplus bytes are refused. This is what
    // keeps the record pointer inside the data in the loop below.
    if (total * recordSize != bytes.size() - countsEnd) {
        throw std::runtime_error(name + ": the zone counts give " + std::to_string(total) + " stars, but " +
                                 std::to_string(bytes.size() - countsEnd) + " bytes of records follow");
    }

    ZoneStarFile file;
    file.level = static_cast<int>(level);
    // Comes after the size check, so the memory asked for is bounded by the real length of the
    // file.
    file.stars.reserve(static_cast<std::size_t>(total));
    const double scale = ZoneCoordinateLimit(file.level) / ZoneCoordinateUnits(type);
    const unsigned char* record = data + countsEnd;
    for (std::size_t zone = 0; zone < zones.size(); ++zone) {
        const ZoneFrame frame = FrameOfZone(zones[zone]);
        const std::uint32_t count = field(kZoneFileHeaderSize / 4 + zone);
        // The record pointer runs on from one zone to the next and is never reset; a zone with a
        // count of zero leaves it where it is.
        for (std::uint32_t i = 0; i < count; ++i, record += recordSize) {
            ZoneStar star = type == kStar1Type ? DecodeStar1(record, frame, scale, magnitudes)
                                               : DecodeStar2(record, frame, scale, magnitudes);
            star.zone = static_cast<std::int32_t>(zone);
            file.stars.push_back(star);
        }
    }
    return file;
}
