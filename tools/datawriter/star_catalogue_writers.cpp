/*
 * Builds two kinds of star catalogue in memory. Each star is packed into a fixed-size big-endian
 * record and handed to a CatalogueFileWriter with its direction and magnitude, and the filled
 * writer goes back to the caller. Bright stars may also have name entries, which fixes an order of
 * work: entry offsets are computed first because the records hold them, then the stars are added,
 * and the entries are written last because each holds its star's cell and its place in that cell's
 * run.
 */
#include "tools/datawriter/star_catalogue_writers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/big_endian_writer.h"

namespace datawriter {

namespace {

constexpr std::size_t kNameEntryHeadSize = 8;
constexpr std::size_t kMaxNameEntryText = 255;
constexpr std::uint16_t kMaxMagnitudeCode = 1023;
constexpr std::uint8_t kMaxObjectClass = 15;
constexpr std::uint16_t kMaxRegionStarNumber = 16383;
// Each shift is the total width of the fields below it: 10 bits of magnitude code, then 4 of
// object class. The limits 1023, 15 and 16383 are the largest values of 10, 4 and 14 bits and must
// change with these shifts.
constexpr int kObjectClassShift = 10;
constexpr int kStarNumberShift = 14;
constexpr std::int32_t kMagnitudeCodeZero = 128;

// The clamp comes before the cast because converting a double outside the int32 range is
// undefined. With a unit of 2^31 - 1, 0.5 gives 1073741823.5, which rounds away from zero to
// 1073741824.
std::int32_t ToFixedComponent(double value)
{
    return static_cast<std::int32_t>(std::clamp(std::round(value * kFixedUnit), -kFixedUnit, kFixedUnit));
}

void PutDirection(platform::BigEndianWriter& writer, double rightAscension, double declination)
{
    for (const std::int32_t component : FixedUnitDirection(rightAscension, declination)) {
        writer.Put32(static_cast<std::uint32_t>(component));
    }
}

// The writer must hold at least N bytes. Later ones would be dropped silently, so N has to match
// what the encoder wrote.
template <std::size_t N>
std::array<std::uint8_t, N> ToArray(const platform::BigEndianWriter& writer)
{
    std::array<std::uint8_t, N> bytes{};
    std::copy_n(writer.Bytes().begin(), N, bytes.begin());
    return bytes;
}

// Derives the direction from the same angles as the record does, so the position given to the
// writer equals the one stored in the record.
void AddFixed(CatalogueFileWriter& writer, double rightAscension, double declination, std::int16_t magnitude,
              std::vector<std::uint8_t> record)
{
    const std::array<std::int32_t, 3> direction = FixedUnitDirection(rightAscension, declination);
    writer.AddObjectFixed(direction[0], direction[1], direction[2], magnitude, std::move(record));
}

} // namespace

std::array<std::int32_t, 3> FixedUnitDirection(double rightAscension, double declination)
{
    const double cosDeclination = std::cos(declination);
    return {ToFixedComponent(cosDeclination * std::cos(rightAscension)),
            ToFixedComponent(cosDeclination * std::sin(rightAscension)), ToFixedComponent(std::sin(declination))};
}

std::array<std::uint8_t, 36> EncodeSAOStarRecord(const SAOStarInput& star, std::int32_t nameOffset)
{
    platform::BigEndianWriter writer;
    PutDirection(writer, star.rightAscension, star.declination);
    // Signed fields are cast to unsigned to keep their two's complement bits: -146 goes out as FF
    // 6E.
    writer.Put16(static_cast<std::uint16_t>(star.magnitude));
    writer.Put8(star.spectralCode);
    writer.Put8(0);
    writer.Put16(static_cast<std::uint16_t>(star.colourIndex));
    writer.Put16(0);
    writer.Put32(static_cast<std::uint32_t>(nameOffset));
    writer.Put32(static_cast<std::uint32_t>(star.saoNumber));
    writer.Put16(star.distance);
    writer.Put16(static_cast<std::uint16_t>(star.radialVelocity));
    writer.Put16(static_cast<std::uint16_t>(star.properMotionRA));
    writer.Put16(static_cast<std::uint16_t>(star.properMotionDec));
    return ToArray<kSAORecordSize>(writer);
}

CatalogueFileWriter MakeSAOCatalogueWriter(std::string_view name, const CatalogueLayout& layout,
                                           const std::vector<SAOStarInput>& stars)
{
    // The named stars, brightest first, and where each entry will lie.
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i].nameEntry.empty()) {
            if (stars[i].nameEntry.size() > kMaxNameEntryText) {
                throw std::runtime_error("a star's name entry is longer than 255 characters: " + stars[i].nameEntry);
            }
            named.push_back(i);
        }
    }
    std::stable_sort(named.begin(), named.end(),
                     [&stars](std::size_t a, std::size_t b) { return stars[a].magnitude < stars[b].magnitude; });
    // Stars without an entry keep -999, which their records store as the name offset.
    std::vector<std::int32_t> nameOffsets(stars.size(), kNoStarField);
    std::size_t tableSize = 0;
    for (const std::size_t star : named) {
        if (tableSize > static_cast<std::size_t>(INT32_MAX)) {
            throw std::runtime_error("the star name table grows past 2 GiB");
        }
        // Offsets count from the start of the table. Entries of 10 and 5 characters get 0 and 18,
        // and the table ends at 31 bytes.
        nameOffsets[star] = static_cast<std::int32_t>(tableSize);
        tableSize += kNameEntryHeadSize + stars[star].nameEntry.size();
    }
    if (tableSize > UINT32_MAX) {
        throw std::runtime_error("the star name table grows past 4 GiB");
    }

    CatalogueFileWriter writer(kBrightStarKind, name, layout);
    // The table's offset is not known yet and is written as zero, while its size is already known
    // from the pass above. With no named star both are zero.
    writer.KindFields().Put32(0);
    writer.KindFields().Put32(static_cast<std::uint32_t>(tableSize));
    writer.KindFields().Put8(0);
    writer.KindFields().Put8(0);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const auto record = EncodeSAOStarRecord(stars[i], nameOffsets[i]);
        AddFixed(writer, stars[i].rightAscension, stars[i].declination, stars[i].magnitude,
                 std::vector<std::uint8_t>(record.begin(), record.end()));
    }
    if (named.empty()) {
        return writer;
    }

    // Asked for only after every star is added, since a further star could shift others in its
    // run. The places are indexed by input order.
    const std::vector<CatalogueFileWriter::ObjectPlace> places = writer.ObjectPlaces();
    platform::BigEndianWriter table;
    for (const std::size_t star : named) {
        const CatalogueFileWriter::ObjectPlace& place = places[star];
        const std::size_t recordOffset = place.runIndex * kSAORecordSize;
        // The offset must fit a signed 16-bit field: run index 910 gives 32760 and passes, 911
        // gives 32796 and is refused.
        if (recordOffset > static_cast<std::size_t>(INT16_MAX)) {
            throw std::runtime_error("a named star lies too deep in its cell's run for its entry: " +
                                     stars[star].nameEntry);
        }
        // These four 16-bit values are the 8 bytes of kNameEntryHeadSize, and the text follows
        // without a terminator. Another head size or entry order would falsify the offsets already
        // stored in the records.
        table.Put16(static_cast<std::uint16_t>(recordOffset));
        table.Put16(static_cast<std::uint16_t>(place.cell.column));
        table.Put16(static_cast<std::uint16_t>(place.cell.row));
        table.Put16(static_cast<std::uint16_t>(stars[star].nameEntry.size()));
        table.PutBytes(stars[star].nameEntry);
    }
    writer.AppendBlock(table.Bytes(), kNameTableOffsetField);
    return writer;
}

std::array<std::uint8_t, 16> EncodeGSCStarRecord(const GSCStarInput& star)
{
    if (star.magnitudeCode > kMaxMagnitudeCode || star.objectClass > kMaxObjectClass ||
        star.number > kMaxRegionStarNumber) {
        throw std::runtime_error("a faint star's magnitude code " + std::to_string(star.magnitudeCode) +
                                 ", class " + std::to_string(star.objectClass) + " or number " +
                                 std::to_string(star.number) + " does not fit its field");
    }
    platform::BigEndianWriter writer;
    PutDirection(writer, star.rightAscension, star.declination);
    // Code 200, class 3 and number 5 pack to 200 + 3072 + 81920 = 85192. The top four bits stay
    // zero.
    writer.Put32(static_cast<std::uint32_t>(star.magnitudeCode) |
                 static_cast<std::uint32_t>(star.objectClass) << kObjectClassShift |
                 static_cast<std::uint32_t>(star.number) << kStarNumberShift);
    return ToArray<kGSCRecordSize>(writer);
}

CatalogueFileWriter MakeGSCCatalogueWriter(std::string_view name, const CatalogueLayout& layout,
                                           const std::vector<GSCStarInput>& stars)
{
    CatalogueFileWriter writer(kFaintStarKind, name, layout);
    writer.KindFields().Put8(0);
    writer.KindFields().Put8(0);
    for (const GSCStarInput& star : stars) {
        const auto record = EncodeGSCStarRecord(star);
        // The decoded magnitude grows with the code, so runs sorted by it
        // are sorted by code.
        AddFixed(writer, star.rightAscension, star.declination, GSCMagnitudeOfCode(star.magnitudeCode),
                 std::vector<std::uint8_t>(record.begin(), record.end()));
    }
    return writer;
}

std::int16_t GSCMagnitudeOfCode(std::uint16_t code)
{
    const std::int32_t r = static_cast<std::int32_t>(code) - kMagnitudeCodeZero;
    // The shift rounds down for negative r, so each step of a 10-bit code adds 3 or 4: code 0
    // gives -384 - 16 = -400, 127 gives -4, 128 gives 0 and 1023 gives 2685 + 111 = 2796.
    return static_cast<std::int16_t>(3 * r + (r >> 3));
}

} // namespace datawriter
