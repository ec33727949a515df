/*
 * Checks how rows of the OpenNGC table become custom catalogue objects. NgcIcRow builds a row with
 * a fixed position, brightness and size, and the tests hand it, whole or with values removed, to
 * NgcIcObjectOf. They compare the catalogue, number, symbol and tab-separated name entry that come
 * back, or expect an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/databuild/ngcic_build.h"

namespace {

// Position, magnitude and axes are the same in each row, so all cases of the first test share the
// magnitude 436 and the size text 177.8' x 69.7'.
OpenNgcRow NgcIcRow(const std::string& identifier, const std::string& name, const std::string& otherNames,
                    std::int32_t type)
{
    OpenNgcRow row;
    row.identifier = identifier;
    row.name = name;
    row.otherNames = otherNames;
    row.type = type;
    row.rightAscension = 10.0;
    row.declination = 41.0;
    row.magnitude = 4.36;
    row.majorAxis = 177.83;
    row.minorAxis = 69.66;
    return row;
}

TEST(NgcIcDataBuild, ObjectsOfOpenNgcRows)
{
    const struct {
        OpenNgcRow row;
        std::uint8_t category;
        std::int32_t number;
        std::int8_t symbol;
        // The fields are common name, type, size and other names. In the first case the common
        // name moves to the front, M 31 joins the other names, and NGC 224 is dropped because it
        // repeats the object's own designation.
        const char* entry;
    } cases[] = {
        {NgcIcRow("NGC0224", "M 31", "Andromeda Galaxy, PGC 2557, UGC 454, NGC 224", 8), 0, 224, 1,
         "Andromeda Galaxy\tGalaxy\t177.8' x 69.7'\tM 31, PGC 2557, UGC 454"},
        // A suffix names the object by its full designation.
        {NgcIcRow("IC0186A", "IC 186A", "PGC 7599", 8), 1, 186, 1, "IC 186A\tGalaxy\t177.8' x 69.7'\tPGC 7599"},
        {NgcIcRow("IC0080 NED01", "IC 80 NED01", "PGC 4072", 8), 1, 80, 1,
         "IC 80 NED01\tGalaxy\t177.8' x 69.7'\tPGC 4072"},
        // Without a common name or a suffix the first field stays empty.
        {NgcIcRow("IC1868", "IC 1868", "", 3), 1, 1868, 0, "\tOpen cluster\t177.8' x 69.7'"},
        {NgcIcRow("NGC7000", "NGC 7000", "North America Nebula", 5), 0, 7000, 3,
         "North America Nebula\tNebula\t177.8' x 69.7'"},
        {NgcIcRow("NGC0017", "NGC 17", "", 17), 0, 17, 8, "\tMultiple star\t177.8' x 69.7'"},
        {NgcIcRow("NGC0018", "NGC 18", "", 255), 0, 18, 7, "\tUnknown\t177.8' x 69.7'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.identifier);
        const datawriter::CustomObjectInput object = NgcIcObjectOf(c.row);
        EXPECT_EQ(object.category, c.category);
        EXPECT_EQ(object.number, c.number);
        EXPECT_EQ(object.symbol, c.symbol);
        // Magnitudes are stored in hundredths: 4.36 becomes 436.
        EXPECT_EQ(object.magnitude, 436);
        EXPECT_EQ(object.nameEntry, c.entry);
    }
}

TEST(NgcIcDataBuild, MissingValuesLongNamesAndBadRows)
{
    OpenNgcRow row = NgcIcRow("NGC0001", "NGC 1", "", 8);
    row.magnitude.reset();
    row.minorAxis.reset();
    datawriter::CustomObjectInput object = NgcIcObjectOf(row);
    EXPECT_EQ(object.magnitude, datawriter::kNoCustomMagnitude);
    EXPECT_EQ(object.nameEntry, "\tGalaxy\t177.8'");
    // The minor axis is already gone, so the size field is now empty, but the tab before it stays.
    row.majorAxis.reset();
    EXPECT_EQ(NgcIcObjectOf(row).nameEntry, "\tGalaxy\t");

    // Other names are cut at the last whole name within 255 bytes.
    std::string many;
    // Forty names of 9 bytes with separators make 438 bytes, well over the limit. After the 9
    // bytes of type and tabs, 22 names fill 249 bytes and a 23rd would make 260.
    for (int n = 0; n < 40; ++n) {
        many += (many.empty() ? "" : ", ") + std::string("PGC 10") + std::to_string(100 + n);
    }
    row.otherNames = many;
    object = NgcIcObjectOf(row);
    EXPECT_LE(object.nameEntry.size(), 255U);
    EXPECT_GT(object.nameEntry.size() + std::string(", PGC 10100").size(), 255U) << "the next name would not fit";
    // The last 9 bytes must be one whole name, such as PGC 10121; a cut inside a name would shift
    // this prefix.
    EXPECT_EQ(object.nameEntry.substr(object.nameEntry.size() - 9, 6), "PGC 10");

    EXPECT_THROW(NgcIcObjectOf(NgcIcRow("NGC0002", "", "", 9)), std::runtime_error) << "unknown type";
    EXPECT_THROW(NgcIcObjectOf(NgcIcRow("UGC0002", "", "", 8)), std::runtime_error) << "not NGC or IC";
    EXPECT_THROW(NgcIcObjectOf(NgcIcRow("NGC", "", "", 8)), std::runtime_error) << "no number";
}

} // namespace
