/*
 * Follows the city table from its source texts to the finished resource, in three stages. The
 * small parsers for coordinates and time-zone rules are tried on single strings; then
 * BuildCityTable runs on a scratch root with a tiny SQLite database and made-up zone files, for
 * both good tables and damaged ones; last, the 64-byte records are checked, first from
 * CityTableBytes and then from the resource file of the build. The records form a tree in
 * depth-first order, with the nesting given by a level of 0 to 2. The built table is decoded by
 * code of its own here, so that an error in the writer is not repeated in the reader.
 */
#include "tools/databuild/city_table_build.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/built_resource_file.h"
#include "tools/databuild/city_sources.h"

namespace {

constexpr double kCityTestDegree = std::numbers::pi / 180.0;

// --- the packaged sources' small readers ---

TEST(CitySources, ReadsDegreesWithTheSignOfTheWholeText)
{
    // Blanks around the text are allowed. The minutes and seconds take the sign of the whole text:
    // -17° 45' is -(17 + 0.75), not -17 + 0.75.
    const struct {
        const char* text;
        double degrees;
    } cases[] = {
        {" 42° 21' 24\"", 42 + 21 / 60.0 + 24 / 3600.0},
        {" 51° 02' 59\"", 51 + 2 / 60.0 + 59 / 3600.0},
        {"-114° 04' 58\"", -(114 + 4 / 60.0 + 58 / 3600.0)},
        {"-0° 10' 01\"", -(10 / 60.0 + 1 / 3600.0)},   // west of Greenwich, not east
        {"129° 8' 55\" ", 129 + 8 / 60.0 + 55 / 3600.0},
        {"-17° 45' 00\"", -17.75},
    };
    for (const auto& entry : cases) {
        EXPECT_NEAR(CityDegrees(entry.text), entry.degrees, 1e-12) << entry.text;
    }
    // In turn: decimal degrees, minutes above 59, a trailing letter, more than 180 degrees, and an
    // empty text.
    for (const char* bad : {"47.8339", "10° 61' 00\"", "10° 00' 00\" E", "181° 00' 00\"", ""}) {
        EXPECT_THROW(CityDegrees(bad), std::runtime_error) << bad;
    }
}

TEST(CitySources, TakesTheStandardOffsetOfAPosixRule)
{
    // POSIX offsets count hours west of Greenwich as positive, so the sign turns round: MST7 is -7
    // * 3600 = -25200, and <+0545>-5:45 is 5 * 3600 + 45 * 60 = 20700. In the last row the two
    // parts are +3600 and 0, and the winter value 0 is wanted although the rule names it second.
    const struct {
        const char* rule;
        std::int32_t offset;
    } cases[] = {
        {"MST7MDT,M3.2.0,M11.1.0", -25200},
        {"<+12>-12", 43200},
        {"<+0545>-5:45", 20700},
        {"NST3:30NDT,M3.2.0,M11.1.0", -12600},
        {"UTC0", 0},
        {"IST-5:30", 19800},
        {"<+14>-14", 50400},
        {"<-03>3", -10800},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 37800},
        {"IST-1GMT0,M10.5.0,M3.5.0/1", 0},   // winter time named as the daylight part
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(PosixRuleStandardOffset(entry.rule), entry.offset) << entry.rule;
    }
    // In turn: an empty rule, a name without an offset, a name of two letters, an unclosed
    // bracket, 75 minutes, and text left over after the daylight offset.
    for (const char* bad : {"", "UTC", "XY5", "<+05", "<+05>-5:75", "EST5EDT4x"}) {
        EXPECT_THROW(PosixRuleStandardOffset(bad), std::runtime_error) << bad;
    }
}

// --- the step on small copies of the sources ---

struct CityFixtureRow {
    // The coordinates are texts in the database's own notation, so that the parsing in the build
    // is exercised too; zoneHours is the database's offset in hours, which the build compares with
    // the zone file.
    const char* name;
    const char* province;
    const char* country;
    const char* latitude;
    const char* longitude;
    double zoneHours;
};

// A root with a small city database and zone files, and a table beside it.
class CityBuildFixture : public ::testing::Test {
protected:
    // Googletest runs this anew for each test, so a test may spoil its files without touching
    // another's.
    void SetUp() override
    {
        // The last four rows cannot be used: two share one key, one has a decimal latitude, and
        // one lies at -95 degrees. They do no harm until a table row asks for them, so the good
        // table builds beside them.
        WriteDatabase({
            {"Calgary", "Alberta", "Canada", " 51° 02' 59\"", "-114° 04' 58\"", -7},
            {"Halifax", "Nova Scotia", "Canada", " 44° 40' 12\"", "-63° 34' 47\"", -4},
            {"Montreal", "Quebec", "Canada", " 45° 30' 00\"", "-73° 34' 47\"", -5},
            {"hamilton", "Ontario", "Canada", " 43° 15' 00\"", "-79° 50' 59\"", -5},
            {"Accra", "", "Ghana", " 5° 35' 59\"", "-0° 10' 01\"", 0},
            {"Kathmandu", "", "Nepal", " 27° 43' 00\"", " 85° 19' 00\"", 5.75},
            {"Twice", "", "Nowhere", " 1° 00' 00\"", " 1° 00' 00\"", 0},
            {"Twice", "", "Nowhere", " 2° 00' 00\"", " 2° 00' 00\"", 0},
            {"Decimal", "", "Nowhere", "47.8339", " 10° 52' 04\"", 1},
            {"Beyond", "", "Nowhere", "-95° 00' 00\"", " 1° 00' 00\"", 0},
        });
        WriteZone("America/Edmonton", "MST7MDT,M3.2.0,M11.1.0");
        WriteZone("America/Halifax", "AST4ADT,M3.2.0,M11.1.0");
        WriteZone("America/Toronto", "EST5EDT,M3.2.0,M11.1.0");
        WriteZone("Africa/Accra", "GMT0");
        WriteZone("Asia/Kathmandu", "<+0545>-5:45");
        WriteZone("Etc/UTC", "UTC0");
        // 13 hours west is -13 h, just outside the range of -12 h to +14 h that the build accepts.
        WriteZone("Etc/Far", "<-13>13");
        // No line enclosed in newlines ends this file, so there is no rule to find.
        root_.Write("usr/share/zoneinfo/Etc/NoRule", "TZif2 old zone without a rule");
        // The zero after TZif marks version 1, a format without a closing rule, so the last line
        // must not be taken for one even though it reads like UTC0. The explicit length 16 keeps
        // the embedded zero, at which a plain C string would end.
        root_.Write("usr/share/zoneinfo/Etc/Version1", std::string("TZif\0 data\nUTC0\n", 16));
    }

    // ASSERT_ macros leave the function with a bare return, so this helper has to return void.
    void WriteDatabase(const std::vector<CityFixtureRow>& rows)
    {
        const std::filesystem::path file = root_.Path() / "usr/share/kstars/citydb.sqlite";
        // SQLite creates the database file when it opens it, but not the folders above it.
        std::filesystem::create_directories(file.parent_path());
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database,
                               "CREATE TABLE city (id INTEGER PRIMARY KEY, Name TEXT, Province TEXT, Country TEXT,"
                               " Latitude TEXT, Longitude TEXT, TZ REAL, TZRule TEXT, Elevation REAL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        // The NULL id lets SQLite number the rows. The six parameters are the five texts and the
        // zone hours; the rule and the elevation are fixed.
        ASSERT_EQ(sqlite3_prepare_v2(database, "INSERT INTO city VALUES (NULL, ?, ?, ?, ?, ?, ?, '--', 10)", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        for (const CityFixtureRow& row : rows) {
            const char* texts[] = {row.name, row.province, row.country, row.latitude, row.longitude};
            for (int column = 0; column < 5; ++column) {
                // Parameters are numbered from 1, hence column + 1. SQLITE_TRANSIENT makes SQLite
                // take its own copy of the text.
                sqlite3_bind_text(insert, column + 1, texts[column], -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_double(insert, 6, row.zoneHours);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            // A statement that has been stepped must be reset before it can be bound and run again
            // for the next row.
            sqlite3_reset(insert);
        }
        // The statement goes first, since sqlite3_close refuses to close a connection with
        // unfinalized statements.
        sqlite3_finalize(insert);
        sqlite3_close(database);
    }

    void WriteZone(const std::string& zone, const std::string& rule)
    {
        // The first 20 bytes stand for the header and data, and the length is given because of the
        // zeros among them. Their final newline and the one after the rule enclose it, which is
        // how a TZif file from version 2 on carries its rule.
        root_.Write("usr/share/zoneinfo/" + zone, std::string("TZif2\0\0\0binary part\n", 20) + rule + "\n");
    }

    // The table: its header, then the rows given.
    std::filesystem::path WriteTable(const std::vector<std::string>& rows)
    {
        std::string text = "# a small selection\nregion,group,name,city,province,country,zone,latitude,longitude\n";
        for (const std::string& row : rows) {
            text += row + "\n";
        }
        return table_.Write("cities.csv", text);
    }

    // The root and the table are kept in separate folders, as the build takes them as two separate
    // paths.
    ScratchFolder root_;
    ScratchFolder table_;
};

// The rows are out of order on purpose, by region as well as by name, so that a build that kept
// the file's order would fail. Names with commas are quoted. An empty group puts the place
// straight under its region, and Banff Pole gives coordinates in place of a database key.
const std::vector<std::string> kCityFixtureRows = {
    "Africa,,\"Accra, Ghana\",Accra,,Ghana,Africa/Accra,,",
    "North America,Canada,Montréal,Montreal,Quebec,Canada,America/Toronto,,",
    "North America,Canada,Halifax,Halifax,Nova Scotia,Canada,America/Halifax,,",
    "North America,Canada,hamilton,hamilton,Ontario,Canada,America/Toronto,,",
    "North America,Canada,Calgary,Calgary,Alberta,Canada,America/Edmonton,,",
    "North America,,Banff Pole,,,,Etc/UTC,89.5,-115.5",
    "Asia,,\"Kathmandu, Nepal\",Kathmandu,,Nepal,Asia/Kathmandu,,",
};

TEST_F(CityBuildFixture, BuildsTheTreeInRegionOrderWithSortedSiblings)
{
    const CityTableBuild build = BuildCityTable(root_.Path(), WriteTable(kCityFixtureRows));

    // The tree in depth-first order: a region, then its places and groups sorted together, with a
    // group's cities right after it. Regions keep a fixed order, which is why Africa follows North
    // America. The lower-case hamilton stands between Halifax and Montréal because sorting ignores
    // case; by byte value it would come last.
    const struct {
        const char* name;   // Windows-1252
        std::int16_t level;
        bool hasChildren;
        double longitude;   // degrees
        double latitude;
        std::int32_t zone;
    } expected[] = {
        {"North America", 0, true, 0, 0, 0},
        {"Banff Pole", 1, false, -115.5, 89.5, 0},
        {"Canada", 1, true, 0, 0, 0},
        {"Calgary", 2, false, -(114 + 4 / 60.0 + 58 / 3600.0), 51 + 2 / 60.0 + 59 / 3600.0, -25200},
        {"Halifax", 2, false, -(63 + 34 / 60.0 + 47 / 3600.0), 44 + 40 / 60.0 + 12 / 3600.0, -14400},
        {"hamilton", 2, false, -(79 + 50 / 60.0 + 59 / 3600.0), 43.25, -18000},
        {"Montr\xE9" "al", 2, false, -(73 + 34 / 60.0 + 47 / 3600.0), 45.5, -18000},
        {"Africa", 0, true, 0, 0, 0},
        {"Accra, Ghana", 1, false, -(10 / 60.0 + 1 / 3600.0), 5 + 35 / 60.0 + 59 / 3600.0, 0},
        {"Asia", 0, true, 0, 0, 0},
        {"Kathmandu, Nepal", 1, false, 85 + 19 / 60.0, 27 + 43 / 60.0, 20700},
    };
    // Fatal, because the loop indexes both sequences by the same i.
    ASSERT_EQ(build.records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CityTableRecord& record = build.records[i];
        EXPECT_EQ(record.name, expected[i].name) << i;
        EXPECT_EQ(record.level, expected[i].level) << i;
        EXPECT_EQ(record.hasChildren, expected[i].hasChildren) << i;
        // The records hold radians, while the expected values are in degrees.
        EXPECT_NEAR(record.longitude, expected[i].longitude * kCityTestDegree, 1e-12) << i;
        EXPECT_NEAR(record.latitude, expected[i].latitude * kCityTestDegree, 1e-12) << i;
        EXPECT_EQ(record.zoneOffset, expected[i].zone) << i;
    }
    // Of the 11 records, three are regions and one is a group, which leaves 7 places.
    EXPECT_EQ(build.places, 7u);
    // One count for each of the nine regions, empty ones included: North America has Banff Pole
    // and the four Canadian cities, and Africa and Asia, at 5 and 6, have one each.
    EXPECT_EQ(build.placesByRegion, (std::vector<std::size_t> {5, 0, 0, 0, 0, 1, 1, 0, 0}));
    // The database's +5.75 h is the zone file's too; Calgary's -7 h likewise.
    EXPECT_TRUE(build.zoneDifferences.empty());
}

TEST_F(CityBuildFixture, ReportsWhereTheZoneFileAndTheDatabaseDiffer)
{
    // Accra is 0 h in the database but is given the zone of Kathmandu here. The mismatch is
    // reported in zoneDifferences and does not stop the build.
    const CityTableBuild build =
        BuildCityTable(root_.Path(), WriteTable({"Asia,,Accra East,Accra,,Ghana,Asia/Kathmandu,,"}));
    ASSERT_EQ(build.zoneDifferences.size(), 1u);
    EXPECT_EQ(build.zoneDifferences[0], "Accra East: city database +0.00 h, Asia/Kathmandu +5.75 h");
}

TEST_F(CityBuildFixture, EachFailureNamesItsRow)
{
    // The fixture's rows with one changed (row index, new text); line = index + 3.
    const struct {
        std::size_t row;
        const char* text;
        // Only a fragment, looked for anywhere in the message, so the wording around it may
        // change.
        const char* message;
    } cases[] = {
        {0, "Africa,,\"Accra, Ghana\",Acra,,Ghana,Africa/Accra,,", "0 city database rows match \"Acra\""},
        {0, "Africa,,\"Accra, Ghana\",Twice,,Nowhere,Africa/Accra,,", "2 city database rows match \"Twice\""},
        {0, "Africa,,\"Accra, Ghana\",Decimal,,Nowhere,Africa/Accra,,", "coordinate \"47.8339\""},
        {0, "Africa,,\"Accra, Ghana\",Beyond,,Nowhere,Africa/Accra,,", "lie outside ±90° and ±180°"},
        {0, "Africa,,\"Accra, Greater Accra, Ghana\",Accra,,Ghana,Africa/Accra,,", "has 27 bytes"},
        {0, "Africa,,\"Accra, Ghana ŁŁ\",Accra,,Ghana,Africa/Accra,,", "outside Windows-1252"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Africa/Nowhere,,", "zoneinfo/Africa/Nowhere: cannot read"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,../kstars/citydb.sqlite,,", "is not a zone name"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Etc/NoRule,,", "no time-zone rule"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Etc/Version1,,", "no time-zone rule"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Etc/Far,,", "outside -12 h to +14 h"},
        {0, "Afrika,,\"Accra, Ghana\",Accra,,Ghana,Africa/Accra,,", "region \"Afrika\" is not one of"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Africa/Accra,5,", "both a city database key and coordinates"},
        {0, "Africa,,\"Accra, Ghana\",,,,Africa/Accra,5,", "neither a city database key nor both coordinates"},
        {0, "Africa,,\"Accra, Ghana\",Accra,,Ghana,Africa/Accra,", "8 fields (9 expected)"},
        {1, "North America,Kanada,Montréal,Montreal,Quebec,Canada,America/Toronto,,", "group \"Kanada\" has 1 places"},
    };
    for (const auto& entry : cases) {
        // A fresh copy of the rows, so that the changed row is the only fault in the table.
        std::vector<std::string> rows = kCityFixtureRows;
        rows[entry.row] = entry.text;
        const std::filesystem::path table = WriteTable(rows);
        // For row 0 this ends in ":3", and for the Kanada row, at index 1, in ":4".
        const std::string line = table.string() + ":" + std::to_string(entry.row + 3);
        try {
            BuildCityTable(root_.Path(), table);
            // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW
            // because the text of the exception is examined as well.
            ADD_FAILURE() << entry.text << " was built";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(line), std::string::npos) << message;
            EXPECT_NE(message.find(entry.message), std::string::npos) << message;
        }
    }
    // A group of two names the first of its places.
    std::vector<std::string> rows = kCityFixtureRows;
    rows.erase(rows.begin() + 2, rows.begin() + 4);
    try {
        BuildCityTable(root_.Path(), WriteTable(rows));
        ADD_FAILURE() << "a group of two was built";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(":4 (Montréal): group \"Canada\" has 2 places"), std::string::npos)
            << error.what();
    }
}

// Pins the record layout with hand-made records, apart from any source files. The second record is
// compared whole, so stray bytes in the padding or the reserved field fail as well.
TEST(CityTableBytes, WritesTheCountThenSixtyFourBytesARecord)
{
    CityTableRecord region;
    region.name = "North America";
    region.hasChildren = true;
    CityTableRecord calgary;
    calgary.name = "Calgary";
    calgary.level = 2;
    calgary.longitude = -2.0;
    calgary.latitude = 0.5;
    calgary.zoneOffset = -25200;
    const std::vector<std::uint8_t> bytes = CityTableBytes({region, calgary});

    ASSERT_EQ(bytes.size(), 2u + 2 * 64);
    // The count is a big-endian 16-bit number, so 2 is stored as 0, 2.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 2);
    // Skips the count and the region's record to reach Calgary.
    const std::uint8_t* record = bytes.data() + 2 + 64;
    std::vector<std::uint8_t> expected(64, 0);
    std::copy_n("Calgary", 7, expected.begin());
    // The level fills bytes 26 and 27 with the high byte first, so a small value shows in byte 27
    // alone.
    expected[27] = 2;   // level
    // Writes value in big-endian order: with a width of 4, the first byte is value >> 24 and the
    // last is value >> 0.
    const auto put = [&](std::size_t at, std::uint64_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            expected[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
        }
    };
    put(32, 0xC000000000000000u, 8);   // -2.0
    put(40, 0x3FE0000000000000u, 8);   // 0.5
    // The test sets neither elevation nor scenery, yet the record must hold 3.0 here and 1 at byte
    // 60.
    put(48, 0x4008000000000000u, 8);   // 3.0 m
    // 25200 is 0x6270, and its 32-bit two's complement is 0xFFFF9D90.
    put(56, 0xFFFF9D90u, 4);           // -25200
    put(60, 1, 4);                     // Countryside
    EXPECT_EQ(std::vector<std::uint8_t>(record, record + 64), expected);
    EXPECT_EQ(bytes[2 + 29], 1);   // the region has children
}

// --- the table as the build put it into the program's resource file ---

// One record as this test reads the bytes, independently of the program.
struct CityTestRecord {
    std::string name;
    // Reaches 26 when the field has no zero at all, which the later limit of 25 then catches.
    std::size_t nameField = 0;   // bytes up to the zero
    bool padded = true;          // every byte after the zero is zero
    int level = 0;
    int hasChildren = 0;
    // Bytes 30 and 31, which must be zero.
    int reserved = 0;
    double longitude = 0;
    double latitude = 0;
    double elevation = 0;
    std::int32_t zone = 0;
    std::int32_t scenery = 0;
};

// Reads up to 8 bytes, high byte first: 0x01, 0x02 gives 258. The result is not sign-extended, so
// callers cast it to the signed type of the field's width. at() throws on a read past the end.
std::uint64_t CityTestUnsigned(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | bytes.at(at + i);
    }
    return value;
}

// Loads the city resource and decodes it into records_ before each test. Child and Children then
// walk the tree, relying on the depth-first order in which a record's descendants follow it
// directly. A failed ASSERT in SetUp keeps the test body from running on half-read records.
class BuiltCityTable : public BuiltResourceFileTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called here, ahead of the
        // resource lookup.
        BuiltResourceFileTest::SetUp();
        const platform::Handle handle = platform::LookUpResourceInCurrentFile(platform::MakeFourCC("FROM"), 10300);
        ASSERT_NE(handle, nullptr);
        const auto* data = reinterpret_cast<const std::uint8_t*>(*handle);
        // The bytes are copied out while the handle is still held; after ReleaseResource its data
        // is no longer used.
        bytes_.assign(data, data + platform::HandleSize(handle));
        platform::ReleaseResource(handle);
        // The count takes two bytes, so it can be read only after this check.
        ASSERT_GE(bytes_.size(), 2u);
        count_ = CityTestUnsigned(bytes_, 0, 2);
        // The size must match exactly. This also keeps the unchecked indexing in the loop inside
        // bytes_.
        ASSERT_EQ(bytes_.size(), 2 + 64 * count_);
        for (std::size_t i = 0; i < count_; ++i) {
            const std::size_t at = 2 + 64 * i;
            CityTestRecord record;
            // Stops at the first zero or at the end of the 26-byte field.
            while (record.nameField < 26 && bytes_[at + record.nameField] != 0) {
                ++record.nameField;
            }
            // Holds the name to 25 bytes even when the field has no terminating zero.
            record.name.assign(reinterpret_cast<const char*>(&bytes_[at]), std::min<std::size_t>(record.nameField, 25));
            // Starts at the terminating zero itself. With nameField at 26 the loop does not run
            // and padded stays true, so the padding check alone does not prove a terminated name.
            for (std::size_t pad = record.nameField; pad < 26; ++pad) {
                record.padded = record.padded && bytes_[at + pad] == 0;
            }
            // Casting to 16 bits first gives a negative level its sign: 0xFFFF becomes -1 instead
            // of 65535, and the range check can refuse it.
            record.level = static_cast<std::int16_t>(CityTestUnsigned(bytes_, at + 26, 2));
            record.hasChildren = static_cast<std::int16_t>(CityTestUnsigned(bytes_, at + 28, 2));
            record.reserved = static_cast<std::int16_t>(CityTestUnsigned(bytes_, at + 30, 2));
            // The eight bytes are the pattern of an IEEE double, so they are reinterpreted, not
            // converted as a number.
            record.longitude = std::bit_cast<double>(CityTestUnsigned(bytes_, at + 32, 8));
            record.latitude = std::bit_cast<double>(CityTestUnsigned(bytes_, at + 40, 8));
            record.elevation = std::bit_cast<double>(CityTestUnsigned(bytes_, at + 48, 8));
            record.zone = static_cast<std::int32_t>(CityTestUnsigned(bytes_, at + 56, 4));
            record.scenery = static_cast<std::int32_t>(CityTestUnsigned(bytes_, at + 60, 4));
            records_.push_back(record);
        }
    }

    // The index of the record named name under the record at parent (none:
    // at level 0), or records_.size().
    std::size_t Child(std::size_t parent, const std::string& name) const
    {
        // records_.size() stands for no parent and is also the result of a failed search. A failed
        // lookup passed on as parent therefore searches the regions.
        const bool top = parent == records_.size();
        const int level = top ? 0 : records_[parent].level + 1;
        // Under a parent, the search starts just after it and ends at the first record above the
        // children's level, so a record of the same name in another region is not found.
        for (std::size_t i = top ? 0 : parent + 1; i < records_.size() && (top || records_[i].level >= level); ++i) {
            if (records_[i].level == level && records_[i].name == name) {
                return i;
            }
        }
        return records_.size();
    }

    // The indices of the direct children of the record at parent.
    std::vector<std::size_t> Children(std::size_t parent) const
    {
        std::vector<std::size_t> children;
        // Ends at the first record no deeper than the parent. If parent is records_.size(), the
        // bounds test fails before records_[parent] is read, and the result is empty.
        for (std::size_t i = parent + 1; i < records_.size() && records_[i].level > records_[parent].level; ++i) {
            // Leaves out grandchildren: for a region, the cities inside its groups are passed
            // over.
            if (records_[i].level == records_[parent].level + 1) {
                children.push_back(i);
            }
        }
        return children;
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
    std::vector<CityTestRecord> records_;
};

TEST_F(BuiltCityTable, HoldsNineRegionsOfSortedPlacesWithinItsBounds)
{
    ASSERT_LE(count_, 300u);
    const char* regions[] = {"North America", "Central America", "South America", "Europe", "Middle East",
                             "Africa", "Asia", "Australasia", "Others"};
    std::vector<std::size_t> regionIndices;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].level == 0) {
            regionIndices.push_back(i);
        }
    }
    // Fatal, because regions[r] is indexed by this count below.
    ASSERT_EQ(regionIndices.size(), std::size(regions));
    EXPECT_EQ(regionIndices.front(), 0u);

    std::size_t places = 0;
    for (std::size_t r = 0; r < regionIndices.size(); ++r) {
        const std::size_t region = regionIndices[r];
        EXPECT_EQ(records_[region].name, regions[r]);
        EXPECT_EQ(records_[region].hasChildren, 1);
        std::size_t regionPlaces = 0;
        for (const std::size_t child : Children(region)) {
            // A place directly under the region counts by itself; a record with children is a
            // group, and its cities are counted instead.
            if (records_[child].hasChildren == 0) {
                ++regionPlaces;
                continue;
            }
            const std::vector<std::size_t> cities = Children(child);
            EXPECT_GE(cities.size(), 3u) << records_[child].name;
            for (const std::size_t city : cities) {
                // Nothing nests below a city, so the tree has no more than three levels.
                EXPECT_EQ(records_[city].hasChildren, 0) << records_[city].name;
            }
            regionPlaces += cities.size();
        }
        // The last region may hold fewer than eight places.
        if (std::string(regions[r]) != "Others") {
            EXPECT_GE(regionPlaces, 8u) << regions[r];
        }
        places += regionPlaces;
    }
    EXPECT_GE(places, 200u);
    EXPECT_LE(places, 265u);

    // Every record: nesting one level at a time, siblings in the program's
    // order (Windows-1252 upper-casing, then its locale-free comparison),
    // names of 1 to 25 bytes, the fixed fields, finite positions.
    std::vector<std::string> previousAtLevel(3);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const CityTestRecord& record = records_[i];
        SCOPED_TRACE(record.name);
        // Fatal, because the level indexes previousAtLevel, which has three slots.
        ASSERT_GE(record.level, 0);
        ASSERT_LE(record.level, 2);
        if (i > 0) {
            // A record may be one level deeper than the one before it only if that one claims
            // children; going back up may skip levels, as from a city to the next region.
            EXPECT_LE(record.level, records_[i - 1].level + (records_[i - 1].hasChildren ? 1 : 0));
        }
        // The flag must agree with the order of the records: it is 1 exactly when the next record
        // is deeper, so the last record must have 0.
        EXPECT_EQ(record.hasChildren == 1, i + 1 < records_.size() && records_[i + 1].level > record.level);
        std::string upper = record.name;
        platform::UpperCase1252(upper.data(), upper.size());
        // A record deeper than the one before it is a first child with no sibling to compare; its
        // slot may still hold a name from another group. Regions are left out because their order
        // is fixed, not alphabetical.
        if (i > 0 && record.level <= records_[i - 1].level && record.level > 0) {
            const std::string& before = previousAtLevel[record.level];
            EXPECT_LE(platform::Compare1252(reinterpret_cast<const unsigned char*>(before.data()), before.size(),
                                            reinterpret_cast<const unsigned char*>(upper.data()), upper.size()),
                      0)
                << "after " << before;
        }
        // Stored for first children too, so that the next sibling is compared with the right name.
        previousAtLevel[record.level] = upper;
        EXPECT_GE(record.nameField, 1u);
        EXPECT_LE(record.nameField, 25u);
        EXPECT_TRUE(record.padded);
        EXPECT_EQ(record.reserved, 0);
        EXPECT_EQ(record.elevation, 3.0);
        EXPECT_EQ(record.scenery, 1);
        EXPECT_TRUE(std::isfinite(record.longitude) && std::isfinite(record.latitude));
        // The limits are in radians: 90 degrees for latitude and 180 for longitude.
        EXPECT_LE(std::fabs(record.latitude), std::numbers::pi / 2);
        EXPECT_LE(std::fabs(record.longitude), std::numbers::pi);
        // -12 h and +14 h in seconds.
        EXPECT_GE(record.zone, -43200);
        EXPECT_LE(record.zone, 50400);
        // Regions and groups are headings without a position, so their coordinates and zone stay
        // zero.
        if (record.hasChildren == 1) {
            EXPECT_EQ(record.longitude, 0.0);
            EXPECT_EQ(record.latitude, 0.0);
            EXPECT_EQ(record.zone, 0);
        }
    }
}

TEST_F(BuiltCityTable, HoldsTheTellingRows)
{
    const std::size_t none = records_.size();
    // Takes degrees, and its tolerance of 0.001 degrees is 3.6 arcseconds. A failed ASSERT leaves
    // only the lambda, so the places after it are still checked.
    const auto expectPlace = [&](std::size_t index, double longitude, double latitude, std::int32_t zone) {
        ASSERT_NE(index, none);
        EXPECT_NEAR(records_[index].longitude / kCityTestDegree, longitude, 0.001) << records_[index].name;
        EXPECT_NEAR(records_[index].latitude / kCityTestDegree, latitude, 0.001) << records_[index].name;
        EXPECT_EQ(records_[index].zone, zone) << records_[index].name;
    };
    const std::size_t canada = Child(Child(none, "North America"), "Canada");
    ASSERT_NE(canada, none);
    expectPlace(Child(canada, "Calgary"), -114.083, 51.050, -25200);
    // Checked before use, because the next lines look at the records right behind it.
    const std::size_t halifax = Child(canada, "Halifax");
    ASSERT_NE(halifax, none);
    // Cities have no children, so siblings in a group lie next to each other and the sorted order
    // shows in consecutive indices.
    EXPECT_EQ(records_.at(halifax + 1).name, "Hamilton");
    EXPECT_EQ(records_.at(halifax + 2).name, "Montr\xE9" "al");

    expectPlace(Child(Child(none, "Australasia"), "Nandi, Fiji"), 177.450, -17.750, 43200);
    const std::size_t central = Child(none, "Central America");
    ASSERT_NE(central, none);
    // The first record under the region is a place and not a group, as its level of 1 confirms.
    EXPECT_EQ(records_.at(central + 1).name, "Bridgetown, Barbados");
    EXPECT_EQ(records_.at(central + 1).level, 1);
    EXPECT_NE(Child(central, "Havana, Cuba"), none);
    EXPECT_NE(Child(Child(none, "Middle East"), "Jerusalem, Israel"), none);
    const std::size_t others = Child(none, "Others");
    // The poles have no meaningful longitude or local time; the table gives them 0 for both.
    expectPlace(Child(others, "North Pole"), 0, 90, 0);
    expectPlace(Child(others, "South Pole"), 0, -90, 0);

    // Signs from the text and zones from tzdata.
    expectPlace(Child(Child(none, "Africa"), "Accra, Ghana"), -0.1669, 5.5997, 0);
    expectPlace(Child(Child(none, "Asia"), "Kathmandu, Nepal"), 85.3497, 27.8167, 20700);
    // -3.5 h is -12600 s, a zone that is not a whole number of hours.
    expectPlace(Child(canada, "St. John's"), -52.7969, 47.4822, -12600);
    // The top of the accepted range, +14 h. If the place is missing, at() throws and the test
    // fails.
    EXPECT_EQ(records_.at(Child(Child(none, "Australasia"), "Kiritimati, Kiribati")).zone, 50400);
    // The zone is the winter offset of 0, although tzdata's rule for Dublin names summer time as
    // the standard part.
    EXPECT_EQ(records_.at(Child(Child(none, "Europe"), "Dublin, Ireland")).zone, 0);
}

} // namespace
