/*
 * Tests the step that turns a JSON table of planet pictures and their PNG sources into a resource
 * file. The first tests feed small tables to the parser and the map-id check, and the next convert
 * hand-made samples and look at single pixels. The PlanetPictureBuild fixture then runs the whole
 * build in a scratch folder, from table and sources to the companion file. The last test reads the
 * companion already built from the shipped table and compares its picture sizes with a fixed list.
 */
#include "tools/databuild/planet_pictures_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image_samples.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_image.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::filesystem::path kPlanetPictureTable = ORVANTA_PLANET_PICTURE_TABLE;
const std::filesystem::path kPlanetPictureIds = ORVANTA_ART_PICTURE_IDS;
const std::filesystem::path kBuiltPlanetPictures = ORVANTA_BUILT_PLANET_PICTURES;
// Where the shipped pictures are copied as PNG files for a person to open.
const std::filesystem::path kPlanetPictureOutput = ORVANTA_PLANET_PICTURE_OUTPUT_DIR;

// The message of what the action throws; empty when it throws nothing.
template <typename Action>
std::string PlanetPictureFailure(Action action)
{
    // Only std::runtime_error is turned into text. An exception of another kind passes through and
    // fails the test, so an empty result means that the action finished.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// A table of the given pictures (JSON objects, comma separated) with the
// shipped ring profile span.
std::string PlanetPictureTableOf(const std::string& pictures)
{
    return R"({"ringProfile": {"innerKm": 74510, "outerKm": 140390, "planetRadiusKm": 60268}, "pictures": [)" +
           pictures + "]}";
}

// The defaults give an entry the parser accepts, so a case can spoil one value and leave the rest
// good. A ring needs three such entries, one for each side: lit, unlit and shadow.
std::string RingTableEntry(int id, const char* side, int width = 16, int height = 4, double inner = 1.5)
{
    return R"({"id": )" + std::to_string(id) + R"(, "ring": "A", "innerRadius": )" + std::to_string(inner) +
           R"(, "outerRadius": 2.0, "package": "p", "path": "usr/ring.png", "width": )" + std::to_string(width) +
           R"(, "height": )" + std::to_string(height) + R"(, "conversion": ")" + side + R"(", "credit": "c"})";
}

// The tests make their variants by replacing the id, the body or the path in this text, so those
// strings must stay findable and the replaced lengths (5, 4 and 12) must match them.
const char kMarsMap[] =
    R"({"id": 15400, "body": "Mars", "package": "p", "path": "usr/mars.png", "width": 8, "height": 4,
        "conversion": "colour map", "credit": "c"})";

platform::RgbaSamples PlainPlanetSamples(std::int32_t width, std::int32_t height, std::uint8_t level,
                                         std::uint8_t alpha)
{
    platform::RgbaSamples samples;
    samples.width = width;
    samples.height = height;
    for (std::int32_t i = 0; i < width * height; ++i) {
        samples.rgba.insert(samples.rgba.end(), {level, level, level, alpha});
    }
    return samples;
}

// Pixels lie row by row, three bytes each. In a picture 3 wide, x 1 and y 5 start at byte 3 x (5 x
// 3 + 1) = 48. The position is not checked, so callers must stay inside the picture.
std::array<std::uint8_t, 3> PlanetPicturePixel(const std::vector<std::uint8_t>& rgb, std::int32_t width, std::int32_t x,
                                    std::int32_t y)
{
    const std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST(PlanetPictureTable, RefusesDamagedTables)
{
    const std::string ringA = RingTableEntry(15601, "ring lit") + "," + RingTableEntry(15602, "ring unlit") + "," +
                              RingTableEntry(15603, "ring shadow");
    // The unspoiled ring must parse first; otherwise the refusals below could come from the shared
    // text and not from the value each case changes.
    EXPECT_EQ(3u, ParsePlanetPictureTable(PlanetPictureTableOf(ringA), "t").pictures.size());
    const struct {
        std::string pictures;
        // A fragment looked for anywhere in the message, so a case can name just the part that
        // matters to it.
        const char* reason;
    } cases[] = {
        {std::string(kMarsMap) + "," + kMarsMap, "'PICT' 15400 is listed twice"},
        {RingTableEntry(15601, "ring lit") + "," + RingTableEntry(15602, "ring unlit") + "," +
             RingTableEntry(15603, "ring shadow", 16, 5),
         "'PICT' 15603 of ring A differs in size or radii from 'PICT' 15601"},
        {RingTableEntry(15601, "ring lit") + "," + RingTableEntry(15602, "ring unlit") + "," +
             RingTableEntry(15603, "ring shadow", 16, 4, 1.6),
         "differs in size or radii"},
        {RingTableEntry(15601, "ring lit") + "," + RingTableEntry(15602, "ring unlit"), "ring A lacks its"},
        {RingTableEntry(15601, "ring lit", 0), "sizes must be 1 to 4096"},
        {RingTableEntry(15601, "ring lit", 16, 4, 0.5), "ring radii must rise"},
        {RingTableEntry(40000, "ring lit"), "not a resource id"},
        {R"({"id": 13999, "width": 4, "height": 4, "conversion": "fade", "credit": "c"})", "unknown conversion"},
        {R"({"id": 13998, "package": "p", "path": "/usr/nomap.png", "width": 4, "height": 4,
             "conversion": "lit ball", "credit": "c"})",
         "needs a package and a path inside it"},
        {R"({"id": 13998, "package": "p", "path": "usr/../../etc/x.png", "width": 4, "height": 4,
             "conversion": "lit ball", "credit": "c"})",
         "needs a package and a path inside it"},
        {R"({"id": 15400, "package": "p", "path": "usr/mars.png", "width": 8, "height": 4,
             "conversion": "colour map", "credit": "c"})",
         "t: "},
    };
    for (const auto& c : cases) {
        // The "t" is the label the parser puts in its messages. The last case, a map without a
        // body, checks for that label alone.
        const std::string failure =
            PlanetPictureFailure([&] { ParsePlanetPictureTable(PlanetPictureTableOf(c.pictures), "t"); });
        EXPECT_NE(std::string::npos, failure.find(c.reason)) << c.pictures << "\n" << failure;
    }
}

TEST(PlanetPictureTable, MapIdsFollowTheirBodysPictureId)
{
    // A map's id is its body's picture id plus 5000, or plus 10000 for a second map: 10400 for
    // Mars allows 15400 and 20400.
    const std::map<std::string, std::int32_t> bodies =
        ReadBodyPictureIds(R"({"bodies": [{"name": "Mars", "pictureId": 10400},
                                          {"name": "Venus", "pictureId": 10200}]})",
                           "bodies");
    EXPECT_EQ(10400, bodies.at("Mars"));
    // Parsing and the id check run inside one catch, so an empty result means that both accepted
    // the table.
    const auto check = [&](const std::string& map) {
        return PlanetPictureFailure(
            [&] { CheckMapIds(ParsePlanetPictureTable(PlanetPictureTableOf(map), "t"), bodies); });
    };
    EXPECT_EQ("", check(kMarsMap));
    std::string atmosphere = kMarsMap;
    atmosphere.replace(atmosphere.find("15400"), 5, "20400");
    EXPECT_EQ("", check(atmosphere));
    std::string wrong = kMarsMap;
    wrong.replace(wrong.find("15400"), 5, "15410");
    EXPECT_NE(std::string::npos, check(wrong).find("map 'PICT' 15410 of Mars: not 15400 or 20400"));
    std::string venus = kMarsMap;
    venus.replace(venus.find("15400"), 5, "15200");
    // The id 15200 would suit Venus, but the body is now one that the list lacks, so the lookup by
    // name is what has to fail.
    venus.replace(venus.find("Mars"), 4, "Ceres");
    EXPECT_NE(std::string::npos, check(venus).find("no body named Ceres"));
}

// Black is the transparent key. Below an opacity of 0.05 the pixel becomes the key, and from there
// on it must be at least 1 in each channel, or ring material would turn into a hole. The shadow
// side at 0.05 gives 0.5 x 0.05 x 0.06 x 255 = 0.4, which would round to black and is raised to 1.
TEST(PlanetPictureConversion, RingPixelsKeepTheKeyForTheSkyOnly)
{
    const std::array<double, 3> grey = {0.5, 0.5, 0.5};
    const struct {
        PlanetPictureConversion side;
        double opacity;
        std::array<std::uint8_t, 3> pixel;
    } cases[] = {
        {PlanetPictureConversion::ringLit, 0.8, {102, 102, 102}},      // 0.5 x 0.8
        {PlanetPictureConversion::ringUnlit, 0.8, {41, 41, 41}},       // 0.5 x 2 x 0.8 x 0.2
        {PlanetPictureConversion::ringShadow, 0.8, {6, 6, 6}},         // 0.5 x 0.8 x 0.06
        {PlanetPictureConversion::ringLit, 0.049, {0, 0, 0}},          // the sky shows through
        {PlanetPictureConversion::ringUnlit, 1.0, {1, 1, 1}},          // opaque: no light through, still material
        {PlanetPictureConversion::ringShadow, 0.05, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pixel, RingPixel(c.side, grey, c.opacity)) << static_cast<int>(c.side) << " " << c.opacity;
    }
}

TEST(PlanetPictureConversion, RingRowsRunFromTheOuterEdgeDown)
{
    // A profile of 256 samples over the span: opaque white outside 100,000
    // km, clear inside it.
    platform::RgbaSamples profile = PlainPlanetSamples(256, 1, 255, 255);
    const RingProfileSpan span{74510.0, 140390.0, 60268.0};
    for (int i = 0; i < 256; ++i) {
        // Sample i stands for the radius 74,510 + 65,880 x i / 255 km. The edge at 100,000 km
        // falls at i = 98.7, so samples 0 to 98 become clear and 99 to 255 stay opaque.
        if (span.innerKm + (span.outerKm - span.innerKm) * i / 255.0 < 100000.0) {
            profile.rgba[4 * i + 3] = 0;
        }
    }
    PlanetPictureEntry ring;
    ring.conversion = PlanetPictureConversion::ringLit;
    ring.width = 3;
    ring.height = 10;
    ring.innerRadius = 1.5;   // 90,402 km
    ring.outerRadius = 2.0;   // 120,536 km
    const std::vector<std::uint8_t> rgb = ConvertPlanetPicture(ring, profile, span);
    ASSERT_EQ(3u * 3u * 10u, rgb.size());
    // The profile varies with radius alone, so the columns of a row are alike. The centre of row 0
    // lies at 1.975 R or 119,029 km, in the opaque part, and that of row 9 at 1.525 R or 91,909
    // km, in the clear part.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ((std::array<std::uint8_t, 3>{255, 255, 255}), PlanetPicturePixel(rgb, 3, x, 0))
            << "outer edge, opaque";
        EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), PlanetPicturePixel(rgb, 3, x, 9)) << "inner edge, clear";
    }
    // Rows above 100,000 km (1.659 R): row centres at 2.0 - 0.05 (r + 0.5).
    EXPECT_EQ(255, PlanetPicturePixel(rgb, 3, 1, 5)[0]);   // 1.725 R
    // 1.625 x 60,268 is 97,935 km, inside the edge, while row 5 at 103,962 km is still outside it.
    // A picture stored from the inner edge up would swap the two results.
    EXPECT_EQ(0, PlanetPicturePixel(rgb, 3, 1, 7)[0]);     // 1.625 R
}

TEST(PlanetPictureConversion, CometTailFansOutFromTheNucleusSide)
{
    PlanetPictureEntry tail;
    tail.conversion = PlanetPictureConversion::cometTail;
    tail.width = 256;
    tail.height = 64;
    // The tail is computed from its size alone, so the source samples and the ring span are left
    // empty.
    const std::vector<std::uint8_t> rgb = ConvertPlanetPicture(tail, {}, {});
    ASSERT_EQ(3u * 256u * 64u, rgb.size());
    // The nucleus side, half a row off the middle.
    EXPECT_EQ((std::array<std::uint8_t, 3>{216, 229, 254}), PlanetPicturePixel(rgb, 256, 255, 31));
    EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), PlanetPicturePixel(rgb, 256, 0, 31));           // tail's end
    // With 64 rows the middle falls between rows 31 and 32, which makes these two mirror images of
    // each other.
    EXPECT_EQ(PlanetPicturePixel(rgb, 256, 200, 31), PlanetPicturePixel(rgb, 256, 200, 32))
        << "symmetric about the middle";
    // How far from the middle row a column stays lit: wider towards the end.
    const auto litHalfWidth = [&](int x) {
        int rows = 0;
        // Counts upwards from row 31 until the blue channel is 0. The limit of 32 is tested first
        // and keeps the row from going below 0.
        while (rows < 32 && PlanetPicturePixel(rgb, 256, x, 31 - rows)[2] != 0) {
            ++rows;
        }
        return rows;
    };
    // The nucleus is at the right edge, so column 250 is close to it and column 64 far down the
    // tail.
    EXPECT_GT(litHalfWidth(64), litHalfWidth(250));
    EXPECT_LT(litHalfWidth(250), 32) << "black above and below the head";
}

TEST(PlanetPictureConversion, SmallBodyBallIsLitFromTheUpperLeft)
{
    PlanetPictureEntry ball;
    ball.conversion = PlanetPictureConversion::litBall;
    ball.width = 64;
    ball.height = 64;
    // The map has one level throughout, so differences in brightness on the ball come from the
    // lighting and not from the surface.
    const std::vector<std::uint8_t> rgb = ConvertPlanetPicture(ball, PlainPlanetSamples(16, 8, 200, 255), {});
    ASSERT_EQ(3u * 64u * 64u, rgb.size());
    EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), PlanetPicturePixel(rgb, 64, 0, 0)) << "outside the disc";
    EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), PlanetPicturePixel(rgb, 64, 63, 63));
    // Pixel 43 mirrors pixel 20 in a width of 64 (63 - 20), so both points are equally far from
    // the centre and only the side they lie on differs.
    EXPECT_GT(PlanetPicturePixel(rgb, 64, 20, 20)[0], PlanetPicturePixel(rgb, 64, 43, 43)[0]) << "upper left brighter";
    EXPECT_EQ(30, PlanetPicturePixel(rgb, 64, 50, 50)[0]) << "the dark side keeps the ambient light, 0.15 x 200";
    // A black map still leaves the disc distinct from the transparent black.
    const std::vector<std::uint8_t> black = ConvertPlanetPicture(ball, PlainPlanetSamples(16, 8, 0, 255), {});
    // Black surface at the disc's centre is raised to 1, as with the rings, because 0 is kept for
    // what lies outside the disc.
    EXPECT_EQ((std::array<std::uint8_t, 3>{1, 1, 1}), PlanetPicturePixel(black, 64, 32, 32));
}

TEST(PlanetPictureConversion, MapsDropAlphaAndScaleToTheirSize)
{
    PlanetPictureEntry map;
    map.conversion = PlanetPictureConversion::colourMap;
    map.width = 4;
    map.height = 2;
    // The alpha of 0 must not darken the result or blend it. The 8 x 4 source shrinks to 4 x 2,
    // which is 8 pixels or 24 bytes.
    const std::vector<std::uint8_t> rgb = ConvertPlanetPicture(map, PlainPlanetSamples(8, 4, 120, 0), {});
    EXPECT_EQ(std::vector<std::uint8_t>(3 * 8, 120), rgb) << "a clear pixel keeps its colour";
    map.conversion = PlanetPictureConversion::greyMap;
    // A grey map has one byte per pixel instead of three, so the same size gives 8 bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(8, 120), ConvertPlanetPicture(map, PlainPlanetSamples(8, 4, 120, 255), {}));
}

// A package root with the table's sources as small hand-made pictures.
class PlanetPictureBuild : public testing::Test {
protected:
    PlanetPictureBuild()
    {
        // One 8 x 4 grey picture serves as both map and ring source. The ring entries list 16 x 4,
        // so a source need not have the size of its result.
        const std::vector<std::uint8_t> png = platform::EncodeRgbPng(8, 4, std::vector<std::uint8_t>(3 * 32, 90));
        folder_.Write("root/usr/mars.png", std::string(png.begin(), png.end()));
        folder_.Write("root/usr/ring.png", std::string(png.begin(), png.end()));
        folder_.Write("bodies.json", R"({"bodies": [{"name": "Mars", "pictureId": 10400}]})");
        // These rows decide which ids the build accepts. 13998 lies outside them, while 15410 lies
        // inside 15000 to 15600, so a refusal of 15410 has to come from the check against the
        // body's picture id.
        ids_ = folder_.Write("ids.csv", "file,first id,last id,looked up,what\n"
                                        "Planets.ssd.qtr,13999,13999,chain,tail\n"
                                        "Planets.ssd.qtr,15000,15600,own,maps\n"
                                        "Planets.ssd.qtr,15601,15609,chain,rings\n");
    }

    // Writes the table anew, runs the build and returns its error message, empty on success. A
    // test can call it repeatedly, since each call replaces the table and reuses the same sources
    // and output folder.
    std::string Build(const std::string& pictures)
    {
        folder_.Write("table.json", PlanetPictureTableOf(pictures));
        return PlanetPictureFailure([&] {
            BuildPlanetPictures(folder_ / "root", folder_ / "table.json", folder_ / "bodies.json", ids_,
                                folder_ / "out");
        });
    }

    ScratchFolder folder_;
    std::filesystem::path ids_;
};

TEST_F(PlanetPictureBuild, WritesTheCompanionsPicturesWithTheirFrames)
{
    const std::string rings = RingTableEntry(15601, "ring lit") + "," + RingTableEntry(15602, "ring unlit") + "," +
                              RingTableEntry(15603, "ring shadow");
    // The entries are listed as 15400, the rings, then 13999, so the order by id found at the end
    // must come from the build.
    ASSERT_EQ("", Build(std::string(kMarsMap) + "," + rings +
                        R"(,{"id": 13999, "width": 16, "height": 8, "conversion": "comet tail", "credit": "c"})"));
    std::ifstream in(folder_ / "out" / kPlanetPicturesCompanion, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<platform::ResourceEntry> entries;
    ASSERT_EQ(platform::kNoError, platform::DecodeResourceFile(bytes.data(), bytes.size(), entries));
    std::vector<std::int16_t> ids;
    for (const platform::ResourceEntry& entry : entries) {
        ids.push_back(entry.id);
        // Each picture starts with a 10-byte header: two bytes, then top, left, bottom and right
        // of the frame as 16-bit numbers. The size is asserted before those bytes are read.
        ASSERT_GT(entry.data.size(), 10u);
        EXPECT_EQ(0, entry.data[2] << 8 | entry.data[3]) << "frame top";
        // The high byte comes first, so the bytes 0 and 8 give 8. As the frame starts at 0, bottom
        // and right are the height and the width.
        const int bottom = entry.data[6] << 8 | entry.data[7];
        const int right = entry.data[8] << 8 | entry.data[9];
        EXPECT_EQ(entry.id == 15400 ? 4 : entry.id == 13999 ? 8 : 4, bottom) << entry.id;
        EXPECT_EQ(entry.id == 15400 ? 8 : 16, right) << entry.id;
    }
    EXPECT_EQ((std::vector<std::int16_t>{13999, 15400, 15601, 15602, 15603}), ids) << "in id order";
}

TEST_F(PlanetPictureBuild, FailsNamingAMissingOrDamagedSourceOrAStrayId)
{
    std::string missing = kMarsMap;
    missing.replace(missing.find("usr/mars.png"), 12, "usr/gone.png");
    EXPECT_NE(std::string::npos, Build(missing).find("usr/gone.png: cannot read")) << Build(missing);

    // The file begins with the PNG signature and goes on with text, so it can be read but not
    // decoded. That separates this message from the one for a missing file.
    folder_.Write("root/usr/damaged.png", "\x89PNG\r\n\x1a\n not a picture");
    std::string damaged = kMarsMap;
    damaged.replace(damaged.find("usr/mars.png"), 12, "usr/damaged.png");
    EXPECT_NE(std::string::npos, Build(damaged).find("usr/damaged.png: does not decode"));

    // A comet tail needs no source file, which leaves the id as the only thing to refuse.
    EXPECT_NE(std::string::npos,
              Build(R"({"id": 13998, "width": 16, "height": 8, "conversion": "comet tail", "credit": "c"})")
                  .find("'PICT' 13998 lies outside the picture-id table's rows for Planets.ssd.qtr"));
    std::string wrongId = kMarsMap;
    wrongId.replace(wrongId.find("15400"), 5, "15410");
    EXPECT_NE(std::string::npos, Build(wrongId).find("not 15400 or 20400"));
    // None of the failed builds above may leave a companion behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out" / kPlanetPicturesCompanion));
}

// The shipped companion holds every picture of the table at its listed size,
// one size for the three pictures of each ring. Each is copied out as a PNG
// file for a person to look at.
TEST(ShippedPlanetPictures, HoldTheTablesPicturesAtTheirSizes)
{
    // The folder must exist before the loop, because opening an output file does not create it.
    std::filesystem::create_directories(kPlanetPictureOutput);
    std::ifstream tableIn(kPlanetPictureTable, std::ios::binary);
    const std::string tableText{std::istreambuf_iterator<char>(tableIn), std::istreambuf_iterator<char>()};
    const PlanetPictureTable table = ParsePlanetPictureTable(tableText, kPlanetPictureTable.string());
    std::ifstream in(kBuiltPlanetPictures, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_LE(bytes.size(), kPlanetPicturesCompanionLimit);
    std::vector<platform::ResourceEntry> entries;
    ASSERT_EQ(platform::kNoError, platform::DecodeResourceFile(bytes.data(), bytes.size(), entries));
    std::map<std::int32_t, std::pair<int, int>> frames;   // id: height, width
    for (const platform::ResourceEntry& entry : entries) {
        ASSERT_GT(entry.data.size(), 10u);
        frames[entry.id] = {entry.data[6] << 8 | entry.data[7], entry.data[8] << 8 | entry.data[9]};
        // The encoded picture follows the 10-byte frame header. Its decoded size must agree with
        // the frame.
        const std::optional<platform::GreyLevels> decoded =
            platform::DecodeGreyLevels(entry.data.data() + 10, entry.data.size() - 10);
        ASSERT_TRUE(decoded.has_value()) << entry.id;
        EXPECT_EQ(frames[entry.id], std::make_pair(decoded->height, decoded->width)) << entry.id;
        // The stored bytes are written out unchanged under the picture's id, such as 15400.png.
        std::ofstream(kPlanetPictureOutput / (std::to_string(entry.id) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(entry.data.data() + 10),
                   static_cast<std::streamsize>(entry.data.size() - 10));
    }
    // Height comes before width: the comet tail 13999 is 64 high and 256 wide. The ids 15601 to
    // 15609 form three rings of three pictures, and within a ring the sizes are equal.
    const std::map<std::int32_t, std::pair<int, int>> expected = {
        {13998, {128, 128}},  {13999, {64, 256}},   {15000, {256, 512}},  {15100, {256, 512}},
        {15300, {1024, 2048}}, {15310, {1024, 2048}}, {15400, {256, 512}}, {15500, {256, 512}},
        {15600, {256, 512}},  {15601, {64, 1024}},  {15602, {64, 1024}},  {15603, {64, 1024}},
        {15604, {128, 1024}}, {15605, {128, 1024}}, {15606, {128, 1024}}, {15607, {64, 1024}},
        {15608, {64, 1024}},  {15609, {64, 1024}},  {15700, {256, 512}},  {15800, {256, 512}},
        {15900, {256, 512}},  {20200, {256, 512}},  {20300, {256, 512}},
    };
    // Comparing whole maps catches a missing id and an extra one as well as a wrong size.
    EXPECT_EQ(expected, frames);
    // The parser refuses an id listed twice, so this count is one of distinct pictures.
    EXPECT_EQ(expected.size(), table.pictures.size());
}

} // namespace
