/*
 * Tests the build that joins an OpenNGC database, a gzipped deep-sky stream and a lenient JSON
 * image list into the Messier record file, its picture companion and its credits. Helpers at the
 * top write the big-endian stream and compress it, so the reader is checked against input made
 * apart from it. Small tests then take single stages: inflating, reading records, parsing JSON,
 * matching image names and filling one record. MessierPackageRoot writes all the sources into a
 * scratch folder and runs the whole build on them. The last tests cover the picture id table, the
 * fixture file and photograph preparation.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <zlib.h>

#include "astro/core/constants.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_image.h"
#include "tests/support/scratch_folder.h"
#include "tools/databuild/deep_sky_stream.h"
#include "tools/databuild/lenient_json.h"
#include "tools/databuild/messier_build.h"
#include "tools/databuild/messier_sources.h"
#include "tools/datawriter/messier_fixture.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

// The test's own writer of the deep-sky stream, from the layout's
// description.
void PutStreamString(platform::BigEndianWriter& out, const std::string& ascii)
{
    // The length counts bytes, not characters, and the text follows as big-endian 16-bit units:
    // "3.16" becomes the length 8 and 8 bytes of text, 12 bytes in all. RefusesDamagedStreams
    // finds its offsets from these sizes.
    out.Put32(static_cast<std::uint32_t>(2 * ascii.size()));
    for (const char c : ascii) {
        out.Put16(static_cast<std::uint8_t>(c));
    }
}

// Writes one record of 232 bytes; the size is constant because the morphology has two letters and
// the strings near the end are null. Both angles are in radians. The id is 1000 plus the Messier
// number, so a reader that confuses the two fields is caught.
void PutStreamRecord(platform::BigEndianWriter& out, std::uint32_t messier, std::uint32_t type, double magnitudeV,
                     double distance, double rightAscension = 1.25, double declination = -0.5)
{
    out.Put32(1000 + messier);                  // id
    out.PutDouble(rightAscension);
    out.PutDouble(declination);
    out.PutDouble(99.0);                        // B
    out.PutDouble(magnitudeV);
    out.Put32(type);
    PutStreamString(out, "Sb");                 // morphology
    out.PutDouble(0.2);                         // major axis
    out.PutDouble(0.1);                         // minor axis
    out.Put32(45);                              // orientation
    // Distance is the fifth of six doubles. The zeros around it make a reader that is one field
    // off return 0 instead of the distance.
    for (const double value : {0.0, 0.0, 0.0, 0.0, distance, 0.0}) {
        out.PutDouble(value);
    }
    for (std::uint32_t i = 0; i < 12; ++i) {
        out.Put32(i == 2 ? messier : 0);       // M is the third catalogue
    }
    // A null string is only its length marker with no text after it, so all 17 fields take four
    // bytes here, strings and numbers alike. A reader that took the marker for a real length would
    // run past the end of the stream.
    for (int field = 1; field <= 17; ++field) {
        if (field == 3 || (field >= 6 && field <= 12)) {
            out.Put32(0xFFFFFFFF);              // null string
        } else {
            out.Put32(7);
        }
    }
}

// Builds the two header strings and then the records, with values that follow from the number:
// record 3 has magnitude 8.5 and distance 6.0. Record 2 alone gets type 16, so a test can tell
// that types are read per record. With no records the result is the bare 32-byte header.
std::vector<std::uint8_t> DeepSkyStream(int records)
{
    platform::BigEndianWriter out;
    PutStreamString(out, "3.16");
    PutStreamString(out, "standard");
    for (int i = 1; i <= records; ++i) {
        PutStreamRecord(out, static_cast<std::uint32_t>(i), i == 2 ? 16 : 4, 5.5 + i, 2.0 * i);
    }
    return out.Bytes();
}

// Compresses in a single call. That works because the output starts at deflateBound, the largest
// size the input can need, so Z_FINISH reaches the end of the stream without a loop for more room.
std::string Gzipped(const std::vector<std::uint8_t>& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the string from the upper bound to the bytes really written; without this, zero bytes
    // would follow the gzip trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(DeepSkyStream, ReadsEveryRecordToTheEndThroughGzip)
{
    const std::vector<std::uint8_t> stream = DeepSkyStream(3);
    // The second argument is the largest inflated size accepted. Three records make 32 + 3 * 232 =
    // 728 bytes, far below 1 MiB.
    const std::vector<std::uint8_t> inflated = InflateGzip(Gzipped(stream), 1 << 20);
    ASSERT_EQ(inflated, stream);
    const std::vector<DeepSkyEntry> entries = ReadDeepSkyStream(inflated.data(), inflated.size());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].id, 1002u);
    EXPECT_EQ(entries[1].Number(DeepSkyNumber::M), 2u);
    // The record holds twelve catalogue numbers and only M is set, so a zero here shows that the
    // numbers keep their places.
    EXPECT_EQ(entries[1].Number(DeepSkyNumber::NGC), 0u);
    EXPECT_EQ(entries[1].type, kDeepSkyClusterWithNebulosity);
    EXPECT_DOUBLE_EQ(entries[2].magnitudeV, 8.5);
    EXPECT_DOUBLE_EQ(entries[2].distance, 6.0);
    EXPECT_DOUBLE_EQ(entries[0].majorAxis, 0.2);
    EXPECT_DOUBLE_EQ(entries[0].rightAscension, 1.25);
}

// Damaged streams are refused with a message, never read past their end.
TEST(DeepSkyStream, RefusesDamagedStreams)
{
    const std::vector<std::uint8_t> whole = DeepSkyStream(2);
    // The header is two strings, each with a four-byte length: 8 bytes of text for "3.16" and 16
    // for "standard". The first record therefore starts at byte 32.
    const std::size_t header = 4 + 8 + 4 + 16;
    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.emplace_back(whole.begin(), whole.end() - 1);                           // cut in the last field
    damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(header + 20));  // cut in a double
    std::vector<std::uint8_t> trailing = whole;
    trailing.push_back(0);                                                           // a stray byte after the last
    damaged.push_back(trailing);
    std::vector<std::uint8_t> longString = whole;
    // The morphology length lies behind the id, four doubles and the type, 40 bytes into the
    // record. Together the two changed bytes make it 0x7FF0, or 32752, in a stream of 496 bytes.
    // The value is even, so it must be refused for its size and not for being odd.
    longString[header + 4 + 32 + 4 + 3] = 0xF0;                                      // morphology length past the end
    longString[header + 4 + 32 + 4 + 2] = 0x7F;
    damaged.push_back(longString);
    std::vector<std::uint8_t> oddString = whole;
    oddString[header + 4 + 32 + 4 + 3] = 3;                                          // odd UTF-16 length
    damaged.push_back(oddString);
    std::vector<std::uint8_t> badHeader = whole;
    // This is the highest byte of the first length, so the version string claims more than a
    // thousand million bytes.
    badHeader[0] = 0x40;                                                             // version string too long
    damaged.push_back(badHeader);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_THROW(ReadDeepSkyStream(damaged[i].data(), damaged[i].size()), std::runtime_error) << "case " << i;
    }
    // A header with no records behind it is valid and gives an empty list. Records carry no count;
    // the reader goes on until the bytes run out.
    EXPECT_TRUE(ReadDeepSkyStream(whole.data(), header).empty());
}

TEST(DeepSkyStream, RefusesDamagedOrOversizedGzip)
{
    // Five records inflate to 1192 bytes, so a bound of 100 is passed although the packed data
    // itself is whole.
    const std::string packed = Gzipped(DeepSkyStream(5));
    EXPECT_THROW(InflateGzip(packed, 100), std::runtime_error);                        // over the bound
    EXPECT_THROW(InflateGzip(packed.substr(0, packed.size() / 2), 1 << 20), std::runtime_error);   // cut short
    std::string flipped = packed;
    // A changed byte in the middle either breaks the deflate data or, if that still inflates,
    // leaves a result that disagrees with the checksum in the gzip trailer.
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
    EXPECT_THROW(InflateGzip(flipped, 1 << 20), std::runtime_error);
    EXPECT_THROW(InflateGzip("not gzip at all", 1 << 20), std::runtime_error);
}

// The text has each leniency twice: once as syntax, where it must be accepted, and once inside a
// string, where the characters must come back unchanged. The string with escaped quotes checks
// that \" does not end the string for the code that looks for points and commas.
TEST(LenientJson, AcceptsBarePointsAndTrailingCommasOutsideStrings)
{
    const nlohmann::json parsed = ParseLenientJson(
        R"({"a": [-.9794, .5, 1.25, [0,1],], "b": {"c": "x., .5,]",}, "d": "say \".5,}\"",})", "test");
    EXPECT_DOUBLE_EQ(parsed["a"][0].get<double>(), -0.9794);
    EXPECT_DOUBLE_EQ(parsed["a"][1].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(parsed["a"][2].get<double>(), 1.25);
    // The trailing comma adds no element: three numbers and the inner array make four.
    EXPECT_EQ(parsed["a"].size(), 4u);
    EXPECT_EQ(parsed["b"]["c"], "x., .5,]");
    EXPECT_EQ(parsed["d"], "say \".5,}\"");
}

// Leniency ends at a missing leading zero and a single trailing comma. Still refused are unclosed
// arrays and strings, a point without digits after it, a doubled comma, empty text, a key without
// a value and text after the end. The last case stops right after a backslash inside a string,
// where skipping the escaped character would step past the end.
TEST(LenientJson, RefusesWhatIsNotJsonEvenLeniently)
{
    for (const char* text : {R"({"a": [1, 2)", R"({"a": "unterminated)", R"({"a": 1.})", R"([1,,2])", "", R"({"a"})",
                             R"([1, 2]  trailing)", "\"\\"}) {
        EXPECT_THROW(ParseLenientJson(text, "test"), std::runtime_error) << text;
    }
}

TEST(MessierSources, NamesTheMessierNumberOfImagesAndRows)
{
    // Zero means no Messier object. A name needs a small m, a number from 1 to 110 and an
    // extension; letters may follow the number, as in m1dumont.png. The one picture matched by a
    // word is pleiades.png, which is M45.
    const std::vector<std::pair<std::string, std::int32_t>> images = {
        {"m1dumont.png", 1}, {"m101-vasey.png", 101}, {"m42.png", 42}, {"pleiades.png", 45}, {"m111.png", 0},
        {"m42", 0},          {"M42.png", 0},          {"medusa.png", 0}, {"m0.png", 0},     {"abell31.png", 0}};
    for (const auto& [image, number] : images) {
        EXPECT_EQ(MessierNumberOfImage(image), number) << image;
    }
    EXPECT_EQ(OpenNgcMessierNumber("M 42", ""), 42);
    // The name itself gives no number here, so the list of other names is searched. In the next
    // case "M 1020" must not be cut to 102, and "XM 5" must not match from its second letter.
    EXPECT_EQ(OpenNgcMessierNumber("NGC 5866", "PGC 53933, UGC 9723, M 102"), 102);
    EXPECT_EQ(OpenNgcMessierNumber("NGC 5866", "M 1020, M 0, XM 5"), 0);
    EXPECT_EQ(OpenNgcMessierNumber("M 111", ""), 0);
}

// Kept in lenient form, with bare points and trailing commas, and with M2 before M1. The credit
// key is spelled "Short" in one entry and "short" in the other, and both must be found. The middle
// entry is no Messier object and has empty corner lists.
const char kImageList[] = R"({"subTiles": [
  {"imageCredits": {"Short": "A", "infoUrl": "https://example.org/a"}, "imageUrl": "m2.png",
   "worldCoords": [[[10.0, -.5], [9.0, -.5], [9.0, .5], [10.0, .5]]], "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]],},
  {"imageUrl": "abell31.png", "worldCoords": [], "textureCoords": []},
  {"imageCredits": {"short": "B"}, "imageUrl": "m1dumont.png",
   "worldCoords": [[[1, 2], [3, 4], [5, 6], [7, 8]]], "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]]},
]})";

TEST(MessierSources, ReadsPhotographsAndTurnsTheirCornersToPictureOrder)
{
    const std::vector<MessierPhotograph> photographs =
        MessierPhotographsOf(ParseLenientJson(kImageList, "list"), "list");
    // The entry for abell31.png is dropped before its empty corners could be refused, and the
    // other two come back sorted by number, not in the order of the list.
    ASSERT_EQ(photographs.size(), 2u);
    EXPECT_EQ(photographs[0].number, 1);
    EXPECT_EQ(photographs[0].credit, "B");
    EXPECT_EQ(photographs[1].credit, "A");
    EXPECT_EQ(photographs[1].infoUrl, "https://example.org/a");
    // Texture (0,0) is the image's bottom-left: the picture's top-left is
    // the fourth entry, its top-right the third, its bottom-left the first.
    const auto corners = PictureCornersOf(photographs[0]);
    EXPECT_EQ(corners[0], (std::array<double, 2>{7, 8}));
    EXPECT_EQ(corners[1], (std::array<double, 2>{5, 6}));
    EXPECT_EQ(corners[2], (std::array<double, 2>{1, 2}));
    EXPECT_EQ(corners[3], (std::array<double, 2>{3, 4}));
}

// Every list is valid JSON, so the refusal has to come from MessierPhotographsOf. In order:
// mirrored texture corners, three sky corners instead of four, a coordinate given as text, two
// images for M3, a root that is an array, and subTiles that is not a list.
TEST(MessierSources, RefusesOtherTextureCornersAndBrokenSkyCorners)
{
    const std::string flipped = R"({"subTiles": [{"imageUrl": "m3.png", "worldCoords": [[[1,2],[3,4],[5,6],[7,8]]],
        "textureCoords": [[[1,0],[0,0],[0,1],[1,1]]]}]})";
    const std::string short3 = R"({"subTiles": [{"imageUrl": "m3.png", "worldCoords": [[[1,2],[3,4],[5,6]]],
        "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]]}]})";
    const std::string text = R"({"subTiles": [{"imageUrl": "m3.png", "worldCoords": [[[1,"2"],[3,4],[5,6],[7,8]]],
        "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]]}]})";
    const std::string twice = R"({"subTiles": [{"imageUrl": "m3.png", "worldCoords": [[[1,2],[3,4],[5,6],[7,8]]],
        "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]]}, {"imageUrl": "m3b.png", "worldCoords": [[[1,2],[3,4],[5,6],[7,8]]],
        "textureCoords": [[[0,0],[1,0],[1,1],[0,1]]]}]})";
    for (const std::string& list : {flipped, short3, text, twice, std::string("[]"), std::string(R"({"subTiles": 3})")}) {
        EXPECT_THROW(MessierPhotographsOf(ParseLenientJson(list, "list"), "list"), std::runtime_error) << list;
    }
}

TEST(MessierRecords, MapsTypesOfBothCatalogues)
{
    // Each case holds the OpenNGC type, the deep-sky type and the expected code. Deep-sky type 16
    // overrides the first catalogue: OpenNGC type 3 gives 2 alone but 4 together with 16, and type
    // 5 likewise changes from 5 to 4. The unlisted type 99 falls to code 3.
    const std::vector<std::array<std::int32_t, 3>> cases = {
        {7, 0, 0}, {4, 0, 1}, {3, 0, 2}, {13, 0, 2}, {255, 0, 3}, {5, 0, 5}, {6, 0, 6}, {8, 0, 7}, {17, 0, 8},
        {3, 16, 4}, {5, 16, 4}, {99, 0, 3}};
    for (const auto& [openNgc, deepSky, code] : cases) {
        EXPECT_EQ(MessierTypeCode(openNgc, static_cast<std::uint32_t>(deepSky)), code) << openNgc << " " << deepSky;
    }
}


// Turns a fixed-point unit vector, where 2147483647 stands for 1.0, back into right ascension and
// declination in degrees. atan2 answers between -180 and 180, so 200 degrees would come back as
// -160; the objects compared with it lie below 180.
std::array<double, 2> SkyOfFixed(const std::array<std::int32_t, 3>& fixed)
{
    const double x = fixed[0] / 2147483647.0;
    const double y = fixed[1] / 2147483647.0;
    const double z = fixed[2] / 2147483647.0;
    return {std::atan2(y, x) / kRadiansPerDegree, std::asin(z) / kRadiansPerDegree};
}

// An area without a photograph: the axis rectangle north up and east left
// at angle 0, turned by the position angle; size, magnitude, distance and
// designation from the two catalogues.
TEST(MessierRecords, BuildsAreaCornersAndFieldsWithoutAPhotograph)
{
    // The axes are in arcminutes. Half of 60' puts the top edge at declination 30.5, and half of
    // 20' puts the left edge 10' east of 120 degrees.
    OpenNgcObject object;
    object.number = 24;
    object.rightAscension = 120.0;
    object.declination = 30.0;
    object.majorAxis = 60.0;
    object.minorAxis = 20.0;
    object.identifier = "IC4715";
    object.type = 13;
    DeepSkyEntry entry;
    entry.magnitudeV = 4.567;
    entry.distance = 2.0;
    datawriter::MessierRecord record = MessierRecordOf(object, entry, nullptr);
    const auto c1 = SkyOfFixed(record.corners[0]);
    const auto c4 = SkyOfFixed(record.corners[3]);
    EXPECT_NEAR(c1[1], 30.5, 0.01);                       // top: major axis north
    EXPECT_GT(c1[0], 120.0);                              // left: east
    EXPECT_NEAR(c4[1], 29.5, 0.01);
    EXPECT_LT(c4[0], 120.0);
    EXPECT_EQ(record.type, 2);
    // Magnitudes are stored as rounded hundredths, so 4.567 becomes 457.
    EXPECT_EQ(record.magnitude, 457);
    // The catalogue's distance is in kiloparsecs and the record's in light-years: 2.0 * 3261.5638
    // = 6523.1276.
    EXPECT_NEAR(record.distance, 6523.1276F, 0.01F);
    EXPECT_EQ(record.designation, datawriter::MessierDesignation::IC);
    EXPECT_EQ(record.designationNumber, 4715);
    EXPECT_EQ(record.pictureId, 0);
    // The nominal size is the diagonal of the area, about 63.2' or 1.054 degrees, stored in
    // radians on the same fixed-point scale as the directions.
    EXPECT_NEAR(record.nominalSize / 2147483647.0, std::hypot(60.0, 20.0) / 60.0 * kRadiansPerDegree, 1e-5);

    object.positionAngle = 90.0;                          // turned a right angle: top east, left south
    record = MessierRecordOf(object, entry, nullptr);
    // After the quarter turn the picture's top-left corner lies half the major axis east and half
    // the minor axis south: declination 30 - 10/60 = 29.83. The 30' to the east widen to about
    // 0.58 degrees of right ascension at this declination.
    EXPECT_NEAR(SkyOfFixed(record.corners[0])[1], 30.0 - 10.0 / 60.0, 0.01);
    EXPECT_GT(SkyOfFixed(record.corners[0])[0], 120.5);

    object.majorAxis.reset();                             // no axes: 5', at least 10' nominal size
    object.minorAxis.reset();
    object.identifier = "M 45";
    entry.distance = std::nan("");
    record = MessierRecordOf(object, entry, nullptr);
    // A square of 5' has a diagonal of only 7.07', so the lower bound of 10' decides the size.
    EXPECT_NEAR(record.nominalSize / 2147483647.0, 10.0 / 60.0 * kRadiansPerDegree, 1e-7);
    // "M 45" names neither of the outside catalogues, so no designation is stored, and the
    // distance that is not a number becomes 0.
    EXPECT_EQ(record.designation, datawriter::MessierDesignation::None);
    EXPECT_EQ(record.designationNumber, 0);
    EXPECT_EQ(record.distance, 0.0F);
}

// With a photograph the corners are the photograph's, in picture order.
TEST(MessierRecords, TakesThePhotographsCornersAndPictureId)
{
    OpenNgcObject object;
    object.number = 45;
    object.rightAscension = 56.75;
    object.declination = 24.12;
    object.majorAxis = 110.0;
    object.type = 3;
    DeepSkyEntry entry;
    entry.type = kDeepSkyClusterWithNebulosity;
    entry.magnitudeV = 1.2;
    MessierPhotograph photograph;
    photograph.number = 45;
    // These are in texture order: bottom-left, bottom-right, top-right, top-left. The record wants
    // top-left, top-right, bottom-left, bottom-right, which is the order of the expected list
    // below.
    photograph.worldCorners = {{{57.5, 23.5}, {56.0, 23.5}, {56.0, 24.7}, {57.5, 24.7}}};
    const datawriter::MessierRecord record = MessierRecordOf(object, entry, &photograph);
    // The picture id is 7500 plus the number. Without a photograph it is 0, as the test above
    // checks.
    EXPECT_EQ(record.pictureId, 7545);
    EXPECT_EQ(record.type, 4);
    const std::array<std::array<double, 2>, 4> expected = {{{57.5, 24.7}, {56.0, 24.7}, {57.5, 23.5}, {56.0, 23.5}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto corner = SkyOfFixed(record.corners[i]);
        EXPECT_NEAR(corner[0], expected[i][0], 1e-6) << "corner " << i + 1;
        EXPECT_NEAR(corner[1], expected[i][1], 1e-6) << "corner " << i + 1;
    }
    // The size comes from the photograph's own diagonal, top-left to bottom-right; the object's
    // major axis of 110' does not count here.
    EXPECT_NEAR(record.nominalSize / 2147483647.0, SkyAngle(expected[0], expected[3]), 1e-8);
}

// A package root holding the three sources: OpenNGC rows for objects 1 to
// 110 (M102 by its other names), the deep-sky stream with the same objects,
// and an image list with one photograph, of M1.
class MessierPackageRoot : public testing::Test {
protected:

    // In degrees. Steps of 3 keep the objects well apart, and M110 at 330 still lies below a full
    // turn.
    static double RightAscensionOf(int number) { return 3.0 * number; }

    // Writes every input the build reads. A duplicateNumber of 0 adds no second row, and
    // deepSkyShiftArcmin moves only M7 in the deep-sky stream. Call it once for each root, since
    // CREATE TABLE fails on a database that already has the table. It must return void because the
    // ASSERT macros leave the function with a plain return.
    void WriteRoot(int duplicateNumber, double deepSkyShiftArcmin)
    {
        const std::filesystem::path kstars = root_.Path() / "usr/share/kstars";
        std::filesystem::create_directories(kstars);
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((kstars / "OpenNGC.kscat").c_str(), &database), SQLITE_OK);
        std::string sql = "CREATE TABLE cat(name TEXT, long_name TEXT, type INT, ra REAL, dec REAL, major_axis REAL, "
                          "minor_axis REAL, position_angle REAL, catalog_identifier TEXT);";
        for (int number = 1; number <= 110; ++number) {
            // M102 is found only through its other names, so the build would miss one object if it
            // looked at the name column alone.
            const std::string name = number == 102 ? "NGC 5866" : "M " + std::to_string(number);
            const std::string other = number == 102 ? "PGC 53933, M 102" : "";
            sql += "INSERT INTO cat VALUES('" + name + "','" + other + "',8," + std::to_string(RightAscensionOf(number)) +
                   ",0,8,4,NULL,'NGC" + std::to_string(1000 + number) + "');";
        }
        if (duplicateNumber != 0) {
            sql += "INSERT INTO cat VALUES('M " + std::to_string(duplicateNumber) + "','',8,1,1,1,1,NULL,'');";
        }
        ASSERT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);

        platform::BigEndianWriter stream;
        PutStreamString(stream, "3.16");
        PutStreamString(stream, "standard");
        for (int number = 1; number <= 110; ++number) {
            // The objects lie on the equator and only the declination moves, so the angle between
            // the two catalogues' positions equals the shift itself: 9 arcminutes give a
            // disagreement of 9.
            const double shift = number == 7 ? deepSkyShiftArcmin / 60.0 : 0.0;
            PutStreamRecord(stream, static_cast<std::uint32_t>(number), 4, 6.0, 1.0,
                            RightAscensionOf(number) * kRadiansPerDegree, shift * kRadiansPerDegree);
        }
        root_.Write(kNebulae + "catalog.dat", Gzipped(stream.Bytes()));
        // Starts with the photograph centred on M1. A test that wants it elsewhere calls
        // WriteImageList again after WriteRoot, which replaces this list.
        WriteImageList(0.0);
        const std::vector<std::uint8_t> png = platform::EncodeRgbPng(2, 2, std::vector<std::uint8_t>(12, 99));
        root_.Write(kNebulae + "m1.png", std::string(png.begin(), png.end()));
        // The credits are expected to take the License line from here but not the Comment, so both
        // must be present.
        root_.Write("usr/share/doc/stellarium-data/copyright",
                    "Format: x\n\nFiles: *\nCopyright: someone\nLicense: GPL-2+\nComment:\n more\n");
        // The range covers the ids 7500 + 1 to 7500 + 110, one for each possible photograph.
        root_.Write("ids.csv", "file,first,last,looked up,what\nMessier.ssd.qtr,7501,7610,chain,x\n");
    }

    // The image list: M1's photograph, 0.2 degrees square (a diagonal of
    // 0.283 degrees), its centre moved east of M1 by the shift in degrees.
    void WriteImageList(double shiftDegrees)
    {
        // M1 lies at right ascension 3.0 and declination 0. Right ascension grows to the east, so
        // the picture's left side has the larger value.
        const std::string west = std::to_string(2.9 + shiftDegrees);
        const std::string east = std::to_string(3.1 + shiftDegrees);
        root_.Write(kNebulae + "textures.json",
                    R"({"subTiles": [{"imageUrl": "m1.png", "imageCredits": {"short": "Someone"},
                        "worldCoords": [[[)" + east + ", -.1], [" + west + ", -.1], [" + west + ", .1], [" + east +
                        R"(, .1]]],
                        "textureCoords": [[[0,0], [1,0], [1,1], [0,1]]],},]})");
    }

    MessierBuildReport Build(std::uintmax_t companionLimit = kMessierCompanionLimit)
    {
        return BuildMessierData(root_.Path(), root_.Path() / "ids.csv", root_.Path() / "out", companionLimit);
    }

    // The message the build fails with; empty when it does not fail.
    std::string BuildFailure(std::uintmax_t companionLimit = kMessierCompanionLimit)
    {
        try {
            Build(companionLimit);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    // Ends in a slash because file names are appended to it as plain text.
    static inline const std::string kNebulae = "usr/share/stellarium/nebulae/default/";

    ScratchFolder root_;
};

TEST_F(MessierPackageRoot, JoinsTheSourcesIntoTheFileItsPhotographAndCredits)
{
    // A shift of 9 arcminutes is inside the limit of 10, so the build succeeds but has to report
    // M7 as the largest disagreement.
    WriteRoot(0, 9.0);
    const MessierBuildReport report = Build();
    EXPECT_EQ(report.objects, 110);
    EXPECT_EQ(report.photographs, 1);
    EXPECT_EQ(report.largestDisagreementObject, 7);
    EXPECT_NEAR(report.largestDisagreement, 9.0, 0.01);
    // One leading byte and 110 records of 84 bytes make 9241.
    EXPECT_EQ(std::filesystem::file_size(root_.Path() / "out/Messier.ssd"), 9241u);
    EXPECT_GT(std::filesystem::file_size(root_.Path() / "out/Messier.ssd.qtr"), 0u);
    const std::string credits = ReadWholeFile(root_ / "out/Credits/Messier photographs.txt");
    EXPECT_NE(credits.find("M1 (m1.png): Someone"), std::string::npos);
    EXPECT_NE(credits.find("License: GPL-2+"), std::string::npos);
    EXPECT_EQ(credits.find("Comment:"), std::string::npos);
}

TEST_F(MessierPackageRoot, FailsOnAnObjectFoundTwice)
{
    // The extra M12 row has a position of its own, but the number alone makes it a duplicate.
    WriteRoot(12, 0.0);
    try {
        Build();
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("M12 found 2 times"), std::string::npos) << error.what();
    }
}

TEST_F(MessierPackageRoot, FailsWhenThePositionsDisagreeByMoreThanTenArcmin)
{
    WriteRoot(0, 10.5);
    try {
        Build();
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("M7:"), std::string::npos) << error.what();
    }
}

// The companion must stay under its limit; at the limit the build fails
// naming the file, and writes nothing.
TEST_F(MessierPackageRoot, FailsWhenTheCompanionReachesItsLimit)
{
    WriteRoot(0, 0.0);
    // The first build measures the companion, so the limits below follow its real size. One byte
    // more than that size passes and exactly that size fails, which pins the comparison as
    // strictly below the limit.
    const std::uintmax_t companionBytes = Build().companionBytes;
    ASSERT_GT(companionBytes, 0u);
    std::filesystem::remove_all(root_.Path() / "out");
    EXPECT_EQ(Build(companionBytes + 1).companionBytes, companionBytes);
    // The earlier output has to go first, or the checks that the failed build wrote no files would
    // find the old ones.
    std::filesystem::remove_all(root_.Path() / "out");
    const std::string failure = BuildFailure(companionBytes);
    EXPECT_NE(failure.find("Messier.ssd.qtr:"), std::string::npos) << failure;
    EXPECT_NE(failure.find(std::to_string(companionBytes)), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "out/Messier.ssd"));
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "out/Messier.ssd.qtr"));
}

// A photograph is taken while its centre lies within a third of its
// diagonal (0.094 degrees here) of its object; beyond, the build fails
// naming the object and the image.
TEST_F(MessierPackageRoot, FailsOnAPhotographCentredTooFarFromItsObject)
{
    WriteRoot(0, 0.0);
    // The shift of 0.09 degrees lies just inside the bound and the 0.1 below just outside it, so
    // the two builds hold the bound from both sides.
    WriteImageList(0.09);
    EXPECT_EQ(Build().photographs, 1);
    std::filesystem::remove_all(root_.Path() / "out");
    WriteImageList(0.1);
    const std::string failure = BuildFailure();
    EXPECT_NE(failure.find("M1: the centre of m1.png lies too far from the object"), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "out/Messier.ssd"));
}

TEST(PictureIdTable, HoldsRowsAndRefusesOverlapsOfChainWideRanges)
{
    const datawriter::PictureIdTable table = datawriter::PictureIdTable::Parse(
        "file,first id,last id,looked up,what\n"
        "OVData.qtr,14091,14091,chain,generic picture\n"
        "Messier.ssd.qtr,7501,7610,chain,photographs, one per object\n"
        "A.sset.qtr,14201,14205,own,scenery\n"
        "B.sset.qtr,14201,14205,own,scenery\n",
        "table");
    EXPECT_EQ(table.Rows().size(), 4u);
    // The last column takes the rest of the line, commas included.
    EXPECT_EQ(table.Rows()[1].what, "photographs, one per object");
    EXPECT_NE(table.RowOf("Messier.ssd.qtr", 7610), nullptr);
    EXPECT_EQ(table.RowOf("Messier.ssd.qtr", 7500), nullptr);
    EXPECT_EQ(table.RowOf("OVData.qtr", 7501), nullptr);
    // Two files may use the same ids when both are looked up in their own file only, as A and B do
    // here.
    EXPECT_FALSE(table.RowOf("B.sset.qtr", 14203)->chainWide);
    EXPECT_NO_THROW(table.Check("Messier.ssd.qtr", 7545));
    EXPECT_THROW(table.Check("Messier.ssd.qtr", 7611), std::runtime_error);

    // The refused rows, in order: a chain-wide range sharing id 5 with another file's own range, a
    // range overlapping one of the same file, a first id after the last, an id above the signed
    // 16-bit maximum of 32767, an unknown lookup word, missing columns and an empty file name.
    for (const char* rows : {"x,1,5,chain,a\ny,5,9,own,b\n", "x,1,5,chain,a\nx,3,3,chain,b\n", "x,5,1,chain,a\n",
                             "x,1,40000,chain,a\n", "x,1,2,global,a\n", "x,1,2\n", ",1,2,chain,a\n"}) {
        EXPECT_THROW(datawriter::PictureIdTable::Parse(std::string("header\n") + rows, "table"), std::runtime_error)
            << rows;
    }
}

// The fixture that the layer's tests read: the file's exact size and
// layout, and two decoding pictures.
TEST(MessierFixture, WritesTheRecordLayoutAndTwoPictures)
{
    const datawriter::MessierFileWriter writer = datawriter::MessierFixtureWriter();
    const std::vector<std::uint8_t> bytes = writer.Bytes();
    ASSERT_EQ(bytes.size(), 1u + 110u * 84u);
    EXPECT_EQ(bytes[0], 6);
    platform::BigEndianReader reader(bytes.data(), bytes.size());
    // Records stand in order of number from M1, so 30 of them come before M31.
    reader.Skip(1 + 30 * 84);                              // record of M31
    // Fifteen integers are five vectors of three, and the length check below takes the first. With
    // the fields read after them the record adds up to 60 + 4 + 2 + 8 + 4 + 6 = 84 bytes.
    std::array<std::int32_t, 15> directions{};
    for (std::int32_t& value : directions) {
        value = reader.ReadInt32();
    }
    const double length = std::sqrt(std::pow(directions[0] / 2147483647.0, 2) +
                                    std::pow(directions[1] / 2147483647.0, 2) +
                                    std::pow(directions[2] / 2147483647.0, 2));
    EXPECT_NEAR(length, 1.0, 1e-6);
    EXPECT_GT(reader.ReadInt32(), 0);                      // nominal size
    EXPECT_EQ(reader.Read8(), 31 % 9);                     // type
    EXPECT_EQ(reader.Read8(), 1);                          // NGC
    EXPECT_EQ(reader.ReadInt16(), 31);
    EXPECT_EQ(reader.ReadInt16(), 531);
    EXPECT_EQ(reader.ReadInt16(), 224);
    EXPECT_EQ(reader.ReadInt16(), 7531);
    EXPECT_EQ(reader.ReadFloat(), 31000.0F);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(reader.Read8(), 0);
    }
    std::vector<platform::ResourceEntry> entries;
    const std::vector<std::uint8_t> companion = writer.CompanionBytes();
    ASSERT_EQ(platform::DecodeResourceFile(companion.data(), companion.size(), entries), platform::kNoError);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].id, 7542);
    // The image starts ten bytes into the entry, behind a header whose frame must agree with the
    // decoded height of 6 and width of 4.
    const std::optional<platform::GreyLevels> grey =
        platform::DecodeGreyLevels(entries[1].data.data() + 10, entries[1].data.size() - 10);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->width, 4);
    EXPECT_EQ(grey->height, 6);
    EXPECT_EQ(entries[1].data[7], 6);                      // frame bottom
    EXPECT_EQ(entries[1].data[9], 4);                      // frame right
}

TEST(MessierFixture, RefusesAFileWithAnObjectMissing)
{
    datawriter::MessierFileWriter writer;
    datawriter::MessierRecord record;
    record.number = 1;
    writer.SetObject(record);
    // One object of the 110 is set, so the file is refused as a whole. A number above 110 is
    // refused earlier, when the object is set.
    EXPECT_THROW(writer.Bytes(), std::runtime_error);
    record.number = 111;
    EXPECT_THROW(writer.SetObject(record), std::runtime_error);
}

// Photographs are scaled to the longest side, keyed to black, and opaque.
TEST(PhotographPreparation, ScalesKeysAndRefusesWhatDoesNotDecode)
{
    std::vector<std::uint8_t> rgb(3 * 40 * 20, 200);
    for (std::size_t i = 0; i < 3 * 40 * 10; ++i) {
        rgb[i] = 9;                                         // top half near-black
    }
    const std::vector<std::uint8_t> png = platform::EncodeRgbPng(40, 20, rgb);
    // The last two arguments are the longest side and the black level. 40 by 20 shrinks to 10 by
    // 5, and the top half at level 9 lies under 10 and becomes 0, while 200 stays.
    const std::optional<platform::PreparedPhotograph> prepared = platform::PreparePhotograph(png.data(), png.size(), 10, 10);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->width, 10);
    EXPECT_EQ(prepared->height, 5);
    const std::optional<platform::GreyLevels> grey = platform::DecodeGreyLevels(prepared->png.data(), prepared->png.size());
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->levels.front(), 0);
    EXPECT_EQ(grey->levels.back(), 200);
    // A longest side above the picture's own leaves the size alone, for pictures are not enlarged.
    // With a black level of 5 the value 9 is kept.
    const std::optional<platform::PreparedPhotograph> unscaled = platform::PreparePhotograph(png.data(), png.size(), 512, 5);
    ASSERT_TRUE(unscaled);
    EXPECT_EQ(unscaled->width, 40);
    EXPECT_EQ(platform::DecodeGreyLevels(unscaled->png.data(), unscaled->png.size())->levels.front(), 9);
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_FALSE(platform::PreparePhotograph(cut.data(), cut.size(), 512, 10));
    // The buffer holds 2400 bytes where 4 by 4 pixels need 48; a size that does not match gives an
    // empty result, not an exception.
    EXPECT_TRUE(platform::EncodeRgbPng(4, 4, rgb).empty());
}

} // namespace
