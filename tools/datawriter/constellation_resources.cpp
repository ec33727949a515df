/*
 * Serialises the constellation tables into five big-endian resources and rotates directions
 * between B1875.0 and J2000.0. ConstellationResourceBytes walks the constellations once, checks
 * each, appends its three shape lists to their own streams and notes the offsets in the index
 * record; the cell index is built separately. ConstellationResourceEntries then adds type, id and
 * name. The position in the returned array is the resource id, so the two must stay in step.
 */
#include "tools/datawriter/constellation_resources.h"

#include <stdexcept>
#include <string_view>

#include "platform/big_endian_writer.h"
#include "tools/datawriter/cell_placement.h"

namespace datawriter {

// Indexed by resource id, so the order must match the array that ConstellationResourceBytes
// returns.
const std::array<const char*, 5> kConstellationResourceNames = {"Boundaries", "Index", "Chunk Index", "Tav Sticks",
                                                                 "Astro Sticks"};

namespace {

[[noreturn]] void RefuseConstellation(std::size_t number, const std::string& reason)
{
    throw std::runtime_error("constellation " + std::to_string(number) + ": " + reason);
}

void PutConstellationDirection(platform::BigEndianWriter& writer, const FixedDirection& direction)
{
    // The cast to unsigned keeps the two's complement bits, so negative components survive
    // unchanged.
    for (const std::int32_t component : direction) {
        writer.Put32(static_cast<std::uint32_t>(component));
    }
}

// Appends one shape list and answers its byte offset in the resource.
std::uint32_t AppendShapeList(platform::BigEndianWriter& writer, const std::vector<FixedDirection>& directions)
{
    // Taken before anything is written, so it points at the list's count. A ring of four takes 4 +
    // 4 x 12 = 52 bytes, which puts the next list at 52; an empty list still takes the 4 bytes of
    // its count.
    const auto offset = static_cast<std::uint32_t>(writer.Bytes().size());
    writer.Put32(static_cast<std::uint32_t>(directions.size()));
    for (const FixedDirection& direction : directions) {
        PutConstellationDirection(writer, direction);
    }
    return offset;
}

// A length byte and up to 31 characters, the rest padding.
void PutTextField(platform::BigEndianWriter& writer, std::string_view text)
{
    writer.PutPString(text);
    // Starts at one more than the text for the length byte: "Area 5" fills 7 bytes and gets 25 of
    // padding. A text over 31 bytes would overrun the field, so CheckConstellation has to run
    // first.
    for (std::size_t filled = 1 + text.size(); filled < kConstellationTextField; ++filled) {
        writer.Put8(kConstellationIndexPadding);
    }
}

void CheckConstellation(std::size_t number, const ConstellationTables::Constellation& constellation)
{
    // The length byte takes one of the field's 32 bytes, so a text of exactly 32 is already too
    // long.
    if (constellation.name.size() >= kConstellationTextField || constellation.meaning.size() >= kConstellationTextField) {
        RefuseConstellation(number, "a name or meaning longer than 31 bytes");
    }
    if (constellation.boundary.size() < 3) {
        RefuseConstellation(number, "a boundary ring of fewer than three vertices");
    }
    // Segment ends come in pairs; a figure with no segments at all passes.
    if (constellation.tavSticks.size() % 2 != 0 || constellation.astroSticks.size() % 2 != 0) {
        RefuseConstellation(number, "a figure with an odd number of segment ends");
    }
}

std::vector<std::uint8_t> CellIndexBytes(const ConstellationTables& tables)
{
    platform::BigEndianWriter writer;
    for (std::size_t cell = 0; cell < kConstellationCellCount; ++cell) {
        const std::vector<std::uint8_t>& candidates = tables.cellCandidates[cell];
        if (candidates.empty() || candidates.size() > kMaxCellCandidates) {
            // Undoes the column-major index for the message: cell 472 is column 10, row 22, as 10
            // x 45 + 22 = 472.
            throw std::runtime_error("cell " + std::to_string(cell / kConstellationCellRows) + "," +
                                     std::to_string(cell % kConstellationCellRows) + ": " +
                                     std::to_string(candidates.size()) + " candidates (1 to 4 fit)");
        }
        writer.Put8(0);
        // Stored as count minus one, so 1 to 4 candidates become 0 to 3; the check above keeps an
        // empty cell from wrapping round.
        writer.Put8(static_cast<std::uint32_t>(candidates.size() - 1));
        for (std::size_t slot = 0; slot < kMaxCellCandidates; ++slot) {
            if (slot < candidates.size() && candidates[slot] >= kConstellationCount) {
                throw std::runtime_error("cell candidate " + std::to_string(candidates[slot]) + " is no constellation");
            }
            // The filler is itself a valid constellation number, so a reader must go by the count
            // and not look for the filler.
            writer.Put8(slot < candidates.size() ? candidates[slot] : kCellCandidateFiller);
        }
    }
    return writer.Bytes();
}

} // namespace

std::array<std::vector<std::uint8_t>, 5> ConstellationResourceBytes(const ConstellationTables& tables)
{
    platform::BigEndianWriter boundaries;
    platform::BigEndianWriter index;
    platform::BigEndianWriter tavSticks;
    platform::BigEndianWriter astroSticks;
    for (std::size_t number = 0; number < kConstellationCount; ++number) {
        const ConstellationTables::Constellation& constellation = tables.constellations[number];
        // Has to come before the writes below, which rely on its limits for the fixed field
        // widths.
        CheckConstellation(number, constellation);
        // The order of these writes is the record's layout: 12 bytes of offsets, 64 of text, 24 of
        // vectors and 4 single bytes make 104. Inserting or moving a field shifts the ones after
        // it.
        index.Put32(AppendShapeList(boundaries, constellation.boundary));
        index.Put32(AppendShapeList(tavSticks, constellation.tavSticks));
        index.Put32(AppendShapeList(astroSticks, constellation.astroSticks));
        PutTextField(index, constellation.name);
        PutTextField(index, constellation.meaning);
        PutConstellationDirection(index, constellation.label);
        index.PutZeros(12);   // the second vector
        index.Put8(0);        // the drawing mark
        index.Put8(kConstellationIndexPadding);
        index.Put8(constellation.zodiac ? 1 : 0);
        index.Put8(kConstellationIndexPadding);
    }
    // The cell index stands third because its id is 2. A bad cell throws here, so no partial set
    // is returned.
    return {boundaries.Bytes(), index.Bytes(), CellIndexBytes(tables), tavSticks.Bytes(), astroSticks.Bytes()};
}

// Each entry is divided by the fixed-point unit before use, which brings the matrix back to
// doubles. The B1875.0 equinox (1, 0, 0) becomes about (0.99954, 0.02794, 0.01215), the first
// column.
std::array<double, 3> B1875ToJ2000(const std::array<double, 3>& direction)
{
    std::array<double, 3> result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            result[row] += kB1875ToJ2000Rows[row][column] / kFixedUnit * direction[column];
        }
    }
    return result;
}

std::array<double, 3> J2000ToB1875(const std::array<double, 3>& direction)
{
    std::array<double, 3> result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Row and column are swapped against B1875ToJ2000: the inverse of a rotation is its
            // transpose, so both directions share one table and cannot drift apart.
            result[row] += kB1875ToJ2000Rows[column][row] / kFixedUnit * direction[column];
        }
    }
    return result;
}

std::vector<platform::ResourceEntry> ConstellationResourceEntries(const ConstellationTables& tables)
{
    std::array<std::vector<std::uint8_t>, 5> bytes = ConstellationResourceBytes(tables);
    std::vector<platform::ResourceEntry> entries;
    for (std::size_t id = 0; id < bytes.size(); ++id) {
        platform::ResourceEntry entry;
        entry.type = kConstellationDataType;
        entry.id = static_cast<std::int16_t>(id);
        entry.name = kConstellationResourceNames[id];
        // The bytes are moved out, not copied, so each array element may be used only once.
        entry.data = std::move(bytes[id]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace datawriter
