// The bytes read as a place list item by a surface list and by the fixed
// list, each also with its own version put in front of the bytes after the
// first four, so that both record readers see every input; then as the city
// table. Reading never passes the bytes; the records read before a refusal
// must write back to exactly the bytes they were read from.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_support.h"
#include "palettes/place_records.h"
#include "platform/code_exception.h"

namespace {

std::vector<std::uint8_t> PlaceListFuzzWritten(const PlaceRecords& records)
{
    LHandleStream out;
    for (const auto& record : records) {
        record->Write(out);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(out.GetLength()));
    out.SetMarker(0, platform::PositionMode::FromStart);
    out.ReadBlock(bytes.data(), out.GetLength());
    return bytes;
}

// Names are kept cut and zero-padded, so only records whose stored names
// already are compare byte for byte.
bool PlaceListFuzzNameIsCanonical(const std::uint8_t* stored)
{
    std::size_t length = 0;
    while (length < PlaceRecord::kLongestName && stored[length] != 0) {
        ++length;
    }
    for (std::size_t at = length; at < static_cast<std::size_t>(PlaceRecord::kNameBytes); ++at) {
        if (stored[at] != 0) {
            return false;
        }
    }
    return true;
}

void PlaceListFuzzCheck(const PlaceRecords& records, const std::uint8_t* first, std::size_t recordSize)
{
    const std::vector<std::uint8_t> written = PlaceListFuzzWritten(records);
    for (std::size_t index = 0; index < records.size(); ++index) {
        const std::uint8_t* stored = first + index * recordSize;
        // The reserved word of a city record is written as 0.
        const bool reserved = recordSize == 64 && (stored[30] != 0 || stored[31] != 0);
        if (PlaceListFuzzNameIsCanonical(stored) && !reserved &&
            std::memcmp(written.data() + index * recordSize, stored, recordSize) != 0) {
            std::abort();
        }
    }
}

void PlaceListFuzzItem(std::vector<std::uint8_t> bytes, platform::FourCC version, const PlaceRecordMaker& make,
                       std::size_t recordSize)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    PlaceRecords records;
    try {
        ReadPlaceListItem(stream, version, make, records);
    } catch (const platform::CodeException&) {
    }
    if (stream.GetMarker() > static_cast<std::int32_t>(bytes.size())) {
        std::abort();
    }
    PlaceListFuzzCheck(records, bytes.data() + 8, recordSize);
}

} // namespace

FUZZ_INITIALISE(place_list)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(place_list)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const platform::FourCC city = platform::MakeFourCC("City");
    const platform::FourCC fixed = platform::MakeFourCC("Fixe");
    const PlaceRecordMaker makeCity = [] { return std::make_unique<CityRecord>(); };
    const PlaceRecordMaker makePoint = [] { return std::make_unique<SpacePointRecord>(); };
    for (const platform::FourCC version : {city, fixed}) {
        std::vector<std::uint8_t> tagged = bytes;
        if (tagged.size() >= 4) {
            for (int at = 0; at < 4; ++at) {
                tagged[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(version >> (24 - 8 * at));
            }
        }
        for (const std::vector<std::uint8_t>* input : {&bytes, static_cast<const std::vector<std::uint8_t>*>(&tagged)}) {
            PlaceListFuzzItem(*input, city, makeCity, CityRecord::kStoredSize);
            PlaceListFuzzItem(*input, fixed, makePoint, SpacePointRecord::kStoredSize);
        }
    }
    PlaceRecords table;
    try {
        ReadCityTable(bytes, table);
    } catch (const platform::CodeException&) {
    }
    if (bytes.size() >= 2) {
        PlaceListFuzzCheck(table, bytes.data() + 2, CityRecord::kStoredSize);
    }
    return 0;
}
