/*
 * Builds a kind-8 catalogue writer from a header description and a list of objects. A first pass
 * over the objects fixes each name entry's offset and the table's total size, because the records
 * and the header fields hold those numbers. The objects then go to the writer, and only after the
 * last one are their cells and run positions asked for, since the name entries point back at the
 * records. Both passes must skip the same objects and count the same bytes.
 */
#include "tools/datawriter/custom_catalogue_writer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/big_endian_writer.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace datawriter {

namespace {

constexpr std::size_t kCustomEntryHeadSize = 8;
constexpr std::size_t kCustomMaxEntryText = 255;
constexpr std::size_t kCustomShortText = 31;
constexpr std::size_t kCustomDescriptionText = 255;
constexpr std::size_t kCustomReservedValues = 3;

// Writes a fixed-width field: the length-prefixed text, then zeros for the unused room, so that
// later fields keep their offsets whatever the text. With room 31, "Galaxy" takes 1 + 6 + 25 = 32
// bytes. Text that fills the room exactly passes; longer text throws instead of being cut.
void PutCustomText(platform::BigEndianWriter& writer, const std::string& text, std::size_t room, const char* what)
{
    if (text.size() > room) {
        throw std::runtime_error(std::string("the ") + what + " is longer than " + std::to_string(room) +
                                 " characters: " + text);
    }
    writer.PutPString(text);
    writer.PutZeros(room - text.size());
}

// The order and widths of these puts fix the header's layout. The table's size lands 2158 bytes in
// and its offset 4 bytes later, the same distance as between kCustomNameTableSizeField and
// kCustomNameTableOffsetField. Adding or resizing a field ahead of them means moving both
// constants.
void PutCustomHeaderFields(platform::BigEndianWriter& fields, const CustomCatalogueHeader& header,
                           std::uint32_t nameTableSize)
{
    fields.Put8(header.flag ? 1 : 0);
    fields.Put8(0);
    fields.Put32(static_cast<std::uint32_t>(header.layerId));
    fields.Put32(static_cast<std::uint32_t>(header.layerSubId));
    fields.Put16(static_cast<std::uint16_t>(header.defaultMagnitude));
    PutCustomText(fields, header.description, kCustomDescriptionText, "description");
    for (const std::string& prefix : header.prefixes) {
        PutCustomText(fields, prefix, kCustomShortText, "number prefix");
    }
    for (const std::string& title : header.fieldTitles) {
        PutCustomText(fields, title, kCustomShortText, "field title");
    }
    for (const TRGBColour& colour : header.colours) {
        fields.Put16(colour.red);
        fields.Put16(colour.green);
        fields.Put16(colour.blue);
    }
    for (const std::string& symbol : header.symbolNames) {
        PutCustomText(fields, symbol, kCustomShortText, "symbol name");
    }
    fields.PutZeros(kCustomReservedValues * 4);
    fields.Put32(nameTableSize);
    fields.Put32(0);   // the name table's offset, filled in when it is appended
    fields.PutDouble(header.symbolScale);
}

} // namespace

// Replaces all nine colours but only the first nine of the 41 names, so names given to symbols 9
// and up are kept.
void SetDeepSkySymbols(CustomCatalogueHeader& header)
{
    header.colours = {TRGBColour{0xFFFF, 0xFFFF, 0x6666}, TRGBColour{0xFFFF, 0x8888, 0x8888},
                      TRGBColour{0xFFFF, 0xCCCC, 0x6666}, TRGBColour{0x6666, 0xFFFF, 0x6666},
                      TRGBColour{0xCCCC, 0x8888, 0xFFFF}, TRGBColour{0xFFFF, 0x6666, 0xFFFF},
                      TRGBColour{0x6666, 0xFFFF, 0xFFFF}, TRGBColour{0xAAAA, 0xAAAA, 0xAAAA},
                      TRGBColour{0, 0, 0}};
    header.symbolNames[0] = "Open cluster";
    header.symbolNames[1] = "Galaxy";
    header.symbolNames[2] = "Globular cluster";
    header.symbolNames[3] = "Nebula";
    header.symbolNames[4] = "Galaxy cluster";
    header.symbolNames[5] = "Supernova remnant";
    header.symbolNames[6] = "Planetary nebula";
    header.symbolNames[7] = "Other";
    header.symbolNames[8] = "Star";
}

std::array<std::uint8_t, kCustomObjectRecordSize> EncodeCustomObjectRecord(const CustomObjectInput& object,
                                                                           std::int32_t nameOffset)
{
    platform::BigEndianWriter writer;
    for (const std::int32_t component : FixedUnitDirection(object.rightAscension, object.declination)) {
        writer.Put32(static_cast<std::uint32_t>(component));
    }
    writer.Put32(static_cast<std::uint32_t>(nameOffset));
    writer.Put32(static_cast<std::uint32_t>(object.number));
    writer.Put8(object.category);
    writer.Put8(static_cast<std::uint8_t>(object.symbol));
    writer.Put16(static_cast<std::uint16_t>(object.magnitude));
    std::array<std::uint8_t, kCustomObjectRecordSize> bytes{};
    // The puts above add up to 24 bytes (12 + 4 + 4 + 1 + 1 + 2). copy_n doesn't check this, so
    // the sum must stay equal to kCustomObjectRecordSize.
    std::copy_n(writer.Bytes().begin(), kCustomObjectRecordSize, bytes.begin());
    return bytes;
}

CatalogueFileWriter MakeCustomCatalogueWriter(const CustomCatalogueHeader& header, const CatalogueLayout& layout,
                                              const std::vector<CustomObjectInput>& objects)
{
    // Objects without a name entry keep kNoCustomField, which can't be mistaken for a real offset,
    // as those start at 0.
    std::vector<std::int32_t> nameOffsets(objects.size(), kNoCustomField);
    std::size_t tableSize = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string& entry = objects[i].nameEntry;
        if (entry.empty()) {
            continue;
        }
        if (entry.size() > kCustomMaxEntryText) {
            throw std::runtime_error("an object's name entry is longer than 255 characters: " + entry);
        }
        if (tableSize > static_cast<std::size_t>(INT32_MAX)) {
            throw std::runtime_error("the name table grows past 2 GiB");
        }
        // The offset is the table's size before this entry is added: entries of 20 and 10
        // characters start at 0 and 28, and the table ends at 46.
        nameOffsets[i] = static_cast<std::int32_t>(tableSize);
        tableSize += kCustomEntryHeadSize + entry.size();
    }
    if (tableSize > UINT32_MAX) {
        throw std::runtime_error("the name table grows past 4 GiB");
    }
    // The category picks one of the eight prefixes, so 8 and up are refused before the writer is
    // built.
    for (const CustomObjectInput& object : objects) {
        if (object.category >= header.prefixes.size()) {
            throw std::runtime_error("an object's category " + std::to_string(object.category) + " is above 7");
        }
    }

    CatalogueFileWriter writer(kCustomCatalogueKind, header.name, layout);
    PutCustomHeaderFields(writer.KindFields(), header, static_cast<std::uint32_t>(tableSize));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto record = EncodeCustomObjectRecord(objects[i], nameOffsets[i]);
        const std::array<std::int32_t, 3> direction =
            FixedUnitDirection(objects[i].rightAscension, objects[i].declination);
        writer.AddObjectFixed(direction[0], direction[1], direction[2], objects[i].magnitude,
                              std::vector<std::uint8_t>(record.begin(), record.end()));
    }
    if (tableSize == 0) {
        return writer;
    }
    // An object's run position depends on the others in its cell, so the places are read once
    // every object is in; places[i] belongs to objects[i].
    const std::vector<CatalogueFileWriter::ObjectPlace> places = writer.ObjectPlaces();
    platform::BigEndianWriter table;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].nameEntry.empty()) {
            continue;
        }
        const std::size_t recordOffset = places[i].runIndex * kCustomObjectRecordSize;
        // Only named objects are held to this limit: run index 1365 gives 32760 and fits, 1366
        // gives 32784 and throws.
        if (recordOffset > static_cast<std::size_t>(INT16_MAX)) {
            throw std::runtime_error("a cell holds more named objects than its name entries can reach: " +
                                     objects[i].nameEntry);
        }
        // These four 16-bit values are the 8 bytes that kCustomEntryHeadSize counts in the first
        // pass.
        table.Put16(static_cast<std::uint16_t>(recordOffset));
        table.Put16(static_cast<std::uint16_t>(places[i].cell.column));
        table.Put16(static_cast<std::uint16_t>(places[i].cell.row));
        table.Put16(static_cast<std::uint16_t>(objects[i].nameEntry.size()));
        table.PutBytes(objects[i].nameEntry);
    }
    writer.AppendBlock(table.Bytes(), kCustomNameTableOffsetField);
    return writer;
}

} // namespace datawriter
