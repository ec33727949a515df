#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "palettes/place_records.h"
#include "tools/databuild/city_table_build.h"

namespace {

// A double's eight bytes, most significant first.
std::vector<std::uint8_t> RecordDoubleBytes(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::vector<std::uint8_t> bytes;
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return bytes;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<std::uint8_t> Written(const PlaceRecord& record)
{
    LHandleStream stream;
    record.Write(stream);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// "Calgary" padded to its 26 bytes, level 2, no children.
const std::vector<std::uint8_t> kCalgaryHead = {
    'C', 'a', 'l', 'g', 'a', 'r', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x02, 0x00, 0x00,
};

TEST(PlaceRecords, ACityRecordReadsAndWritesBackByteForByte)
{
    const std::vector<std::uint8_t> stored = Joined({
        kCalgaryHead,
        {0x00, 0x00},  // reserved
        RecordDoubleBytes(-114.083 * kRadiansPerDegree),
        RecordDoubleBytes(51.05 * kRadiansPerDegree),
        RecordDoubleBytes(3.0),
        {0xFF, 0xFF, 0x9D, 0x90},  // -25200 s
        {0x00, 0x00, 0x00, 0x01},  // scenery 1
    });
    ASSERT_EQ(stored.size(), 64u);
    std::vector<std::uint8_t> buffer = stored;
    LMemoryStream stream(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    CityRecord record;
    record.Read(stream);
    EXPECT_EQ(stream.GetMarker(), 64);
    EXPECT_EQ(record.Name(), "Calgary");
    EXPECT_EQ(record.Level(), 2);
    EXPECT_FALSE(record.HasChildren());
    EXPECT_DOUBLE_EQ(record.longitude, -114.083 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(record.latitude, 51.05 * kRadiansPerDegree);
    EXPECT_EQ(record.elevation, 3.0);
    EXPECT_EQ(record.zoneOffset, -25200);
    EXPECT_EQ(record.sceneryId, 1);
    EXPECT_EQ(Written(record), stored);
}

TEST(PlaceRecords, ASpacePointRecordReadsAndWritesBackByteForByte)
{
    const std::vector<std::uint8_t> stored = Joined({
        kCalgaryHead,
        RecordDoubleBytes(1.5),
        RecordDoubleBytes(-0.25),
        RecordDoubleBytes(1e5),
    });
    ASSERT_EQ(stored.size(), 54u);
    std::vector<std::uint8_t> buffer = stored;
    LMemoryStream stream(buffer.data(), static_cast<std::int32_t>(buffer.size()));
    SpacePointRecord record;
    record.Read(stream);
    EXPECT_EQ(record.Name(), "Calgary");
    EXPECT_EQ(record.x, 1.5);
    EXPECT_EQ(record.y, -0.25);
    EXPECT_EQ(record.z, 1e5);
    EXPECT_EQ(Written(record), stored);
}

// A name of 26 to 31 bytes keeps its first 25 and its zero; one stored
// without its zero is taken within its field, cut to 25 bytes.
TEST(PlaceRecords, NamesKeepTheirFirstTwentyFiveBytes)
{
    const std::string longName = "Llanfairpwllgwyngyllgogery";  // 26 bytes
    const std::string thirtyOne = longName + "chwyr";
    CityRecord record;
    record.SetName(thirtyOne);
    EXPECT_EQ(record.Name(), thirtyOne.substr(0, 25));
    const std::vector<std::uint8_t> bytes = Written(record);
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), thirtyOne.substr(0, 25));
    EXPECT_EQ(bytes[25], 0) << "the name ends with its zero";

    std::vector<std::uint8_t> unterminated = bytes;
    std::copy(longName.begin(), longName.end(), unterminated.begin());
    LMemoryStream stream(unterminated.data(), static_cast<std::int32_t>(unterminated.size()));
    CityRecord read;
    read.Read(stream);
    EXPECT_EQ(read.Name(), longName.substr(0, 25));
    EXPECT_EQ(stream.GetMarker(), 64);
}

// The data build writes the city table and the program reads it: two
// implementations of one form, which must agree on every field of every
// record, groups, accented names of the longest length and zones on both
// sides of Greenwich included.
TEST(PlaceRecords, TheCityTableTheBuildWritesReadsBackRecordForRecord)
{
    std::vector<CityTableRecord> written(5);
    written[0].name = "North America";
    written[0].hasChildren = true;
    written[1].name = "Canada";
    written[1].level = 1;
    written[1].hasChildren = true;
    written[2].name = "Montr\xE9" "al";
    written[2].level = 2;
    written[2].longitude = -73.583 * kRadiansPerDegree;
    written[2].latitude = 45.5 * kRadiansPerDegree;
    written[2].zoneOffset = -18000;
    written[3].name = "Bandar Seri Begawan, Brun";
    written[3].level = 1;
    written[3].longitude = 114.94 * kRadiansPerDegree;
    written[3].latitude = 4.94 * kRadiansPerDegree;
    written[3].zoneOffset = 28800;
    written[4].name = "Kiritimati, Kiribati";
    written[4].level = 1;
    written[4].longitude = -157.4 * kRadiansPerDegree;
    written[4].latitude = 1.87 * kRadiansPerDegree;
    written[4].zoneOffset = 50400;
    ASSERT_EQ(written[3].name.size(), PlaceRecord::kLongestName);

    const std::vector<std::uint8_t> bytes = CityTableBytes(written);
    PlaceRecords read;
    ReadCityTable(bytes, read);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t index = 0; index < written.size(); ++index) {
        const auto* city = dynamic_cast<const CityRecord*>(read[index].get());
        ASSERT_NE(city, nullptr) << index;
        EXPECT_EQ(city->Name(), written[index].name) << index;
        EXPECT_EQ(city->Level(), written[index].level) << index;
        EXPECT_EQ(city->HasChildren(), written[index].hasChildren) << index;
        EXPECT_EQ(city->longitude, written[index].longitude) << index;
        EXPECT_EQ(city->latitude, written[index].latitude) << index;
        EXPECT_EQ(city->zoneOffset, written[index].zoneOffset) << index;
        EXPECT_EQ(city->elevation, kCityElevationMetres) << index;
        EXPECT_EQ(city->sceneryId, kCitySceneryId) << index;
        // Written back by the program, the record gives the build's bytes.
        const std::vector<std::uint8_t> again = Written(*city);
        const auto from = bytes.begin() + 2 + static_cast<std::ptrdiff_t>(index * kCityRecordBytes);
        EXPECT_EQ(again, std::vector<std::uint8_t>(from, from + kCityRecordBytes)) << index;
    }
}

} // namespace
