/*
 * Tests the building of scenery sets, from cutting object pictures out of landscape images to the
 * finished resource files. The first tests use small images made in memory and compare single
 * pixels, colours and record bytes; the next ones feed damaged or incomplete tables and look for
 * the right message. The last two open files that the build has already produced, so those must
 * exist before the tests run. SceneryFailure turns an expected exception into text for the failure
 * tests.
 */
#include "tools/databuild/scenery_build.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/file_spec.h"
#include "platform/memory.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "skydata/horizon/scenery_library.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

// The build defines these paths, so the tests read the same table, picture ids and built sets as
// the build, whatever the working directory is.
const std::filesystem::path kSceneryTable = ORVANTA_SCENERY_TABLE;
const std::filesystem::path kSceneryPictureIds = ORVANTA_ART_PICTURE_IDS;
const std::filesystem::path kBuiltScenerySets = ORVANTA_BUILT_SCENERY_SETS;
// Where the shipped object pictures are copied as PNG files for a person to
// open.
const std::filesystem::path kSceneryPictureOutput = ORVANTA_SCENERY_PICTURE_OUTPUT_DIR;
constexpr platform::FourCC kSceneryType = platform::MakeFourCC("SCEN");

// Runs the action and returns the message of the std::runtime_error it throws, or an empty string
// when it throws nothing. An exception of another type is not caught here and fails the test.
template <typename Action>
std::string SceneryFailure(Action action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// A source image of one colour and alpha.
platform::RgbaSamples ScenerySamples(std::int32_t width, std::int32_t height, std::array<std::uint8_t, 4> rgba)
{
    platform::RgbaSamples samples;
    samples.width = width;
    samples.height = height;
    // Four bytes are appended for each pixel, so the samples hold 4 * width * height bytes, the
    // layout that SetSceneryPixel indexes.
    for (std::int32_t i = 0; i < width * height; ++i) {
        samples.rgba.insert(samples.rgba.end(), rgba.begin(), rgba.end());
    }
    return samples;
}

// Overwrites one pixel in place. Rows follow each other without padding: in an image 10 wide,
// pixel (5, 3) starts at byte 4 * (3 * 10 + 5) = 140. The position must lie inside the image, as
// it is not checked.
void SetSceneryPixel(platform::RgbaSamples& image, std::int32_t x, std::int32_t y, std::array<std::uint8_t, 4> rgba)
{
    std::copy(rgba.begin(), rgba.end(),
              image.rgba.begin() + 4 * (static_cast<std::ptrdiff_t>(y) * image.width + x));
}

// Reads a pixel of a cut picture, which has three bytes to a pixel and no alpha; what was
// transparent shows up as the key colour, black.
std::array<std::uint8_t, 3> SceneryPixel(const SceneryPicture& picture, std::int32_t x, std::int32_t y)
{
    const std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x));
    return {picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
}

// Makes a table entry with a fixed description and image name, which the failure messages are
// expected to repeat. The type keeps its default, and an empty outline leaves the rectangle as the
// sole limit.
SceneryObjectEntry SceneryObject(SceneryRectangle rectangle, std::vector<std::array<double, 2>> outline = {})
{
    SceneryObjectEntry object;
    object.what = "rock";
    object.image = "rocks.png";
    object.rectangle = rectangle;
    object.outline = std::move(outline);
    return object;
}

// Reads a whole file unchanged. A file that cannot be opened gives an empty vector, so the caller
// has to check what it decodes.
std::vector<std::uint8_t> ScenerySetBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SceneryObjectCut, KeysSkyAndOutsideTheOutlineKeepsBlackAndTrims)
{
    // The colour under the transparent pixels is red on purpose: if alpha were ignored, it would
    // turn up in the picture.
    platform::RgbaSamples image = ScenerySamples(10, 8, {200, 0, 0, 0});   // transparent sky
    for (std::int32_t y = 4; y < 8; ++y) {
        for (std::int32_t x = 0; x < 10; ++x) {
            SetSceneryPixel(image, x, y, {90, 80, 70, 255});   // opaque ground
        }
    }
    // The key colour is black, so an opaque black pixel has to be changed slightly or it would
    // vanish with the sky. Its alpha of 200 counts as opaque, while the 127 of the next pixel does
    // not.
    SetSceneryPixel(image, 5, 3, {0, 0, 0, 200});    // an opaque black pixel of the object
    SetSceneryPixel(image, 6, 3, {40, 40, 40, 127});   // all but transparent: sky
    // The outline keeps the columns 3 to 6 of rows 3 to 5.
    const SceneryPicture picture = CutSceneryObject(
        image, SceneryObject({1, 1, 9, 6}, {{3, 0}, {7, 0}, {7, 6}, {3, 6}}), "Test.scen");
    // The rectangle's right and bottom edges are exclusive: {1, 1, 9, 6} spans columns 1 to 8 and
    // rows 1 to 5. The outline narrows that to columns 3 to 6, and rows 1 and 2 fall away as sky.
    // Picture pixel (0, 0) is therefore image pixel (3, 3), and (2, 0) is the black one at (5, 3).
    ASSERT_EQ(4, picture.width);
    ASSERT_EQ(3, picture.height) << "rows 3 to 5: trimmed to the non-key pixels";
    EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), SceneryPixel(picture, 0, 0)) << "sky";
    EXPECT_EQ((std::array<std::uint8_t, 3>{1, 1, 1}), SceneryPixel(picture, 2, 0)) << "black kept as (1, 1, 1)";
    EXPECT_EQ((std::array<std::uint8_t, 3>{0, 0, 0}), SceneryPixel(picture, 3, 0)) << "alpha 127";
    EXPECT_EQ((std::array<std::uint8_t, 3>{90, 80, 70}), SceneryPixel(picture, 3, 2));
}

TEST(SceneryObjectCut, ScalesATallObjectDownToItsLimitStandingOnItsBase)
{
    // A trunk two pixels wide under a crown, 600 rows in all.
    platform::RgbaSamples image = ScenerySamples(60, 600, {0, 0, 0, 0});
    for (std::int32_t y = 0; y < 600; ++y) {
        for (std::int32_t x = 0; x < 60; ++x) {
            // The crown fills rows 0 to 299 and the trunk columns 29 to 32 below it. Scaled to 26
            // columns out of 60, the trunk is less than two pixels wide, so careless sampling
            // could lose it.
            if (y < 300 || (x >= 29 && x < 33)) {
                SetSceneryPixel(image, x, y, {30, 120, 30, 255});
            }
        }
    }
    const SceneryPicture picture = CutSceneryObject(image, SceneryObject({0, 0, 60, 600}), "Tall.scen");
    EXPECT_EQ(kMaxSceneryPictureHeight, picture.height);
    // The width shrinks by the same factor as the height and is rounded to a whole pixel.
    EXPECT_EQ(26, picture.width);
    bool baseHasObject = false;
    for (std::int32_t x = 0; x < picture.width; ++x) {
        const auto pixel = SceneryPixel(picture, x, picture.height - 1);
        baseHasObject = baseHasObject || pixel != std::array<std::uint8_t, 3>{0, 0, 0};
        // A blend of green and black would no longer equal the key colour and would be drawn as a
        // dark fringe, so each pixel has to be wholly one or the other.
        EXPECT_TRUE(pixel == (std::array<std::uint8_t, 3>{0, 0, 0}) ||
                    pixel == (std::array<std::uint8_t, 3>{30, 120, 30}))
            << "no key colour mixed into the edges";
    }
    EXPECT_TRUE(baseHasObject);
}

TEST(SceneryObjectCut, FailsNamingTheObjectWhenNothingIsLeftOrTheRectangleLeavesTheImage)
{
    const platform::RgbaSamples sky = ScenerySamples(8, 8, {10, 10, 10, 0});
    const std::string empty =
        SceneryFailure([&] { CutSceneryObject(sky, SceneryObject({0, 0, 8, 8}), "Empty.scen"); });
    EXPECT_NE(std::string::npos, empty.find("Empty.scen object 0 (rock, rocks.png): nothing is left")) << empty;
    // The right edge 9 is one past an image 8 wide. This image is also fully transparent, so the
    // test shows that the rectangle is reported ahead of the missing content.
    const std::string outside =
        SceneryFailure([&] { CutSceneryObject(sky, SceneryObject({0, 0, 9, 8}), "Wide.scen"); });
    EXPECT_NE(std::string::npos, outside.find("Wide.scen object 0 (rock, rocks.png): the rectangle leaves")) << outside;
}

TEST(SceneryGroundColours, MeanOfTheOpaquePixelsOfTheRowsInSixteenBitsAndAQuarterWithTheSunDown)
{
    // The 200s in rows 0 and 3 lie outside the sampled rows and would raise the mean if they were
    // counted.
    platform::RgbaSamples image = ScenerySamples(2, 4, {200, 200, 200, 255});
    SetSceneryPixel(image, 0, 1, {100, 51, 4, 255});
    SetSceneryPixel(image, 1, 1, {101, 52, 5, 255});
    SetSceneryPixel(image, 0, 2, {0, 0, 0, 100});   // transparent: not counted
    SetSceneryPixel(image, 1, 2, {100, 51, 4, 128});
    SceneryGroundSample sample;
    sample.image = "ground.png";
    sample.wholeImage = false;
    sample.firstRow = 1;
    sample.lastRow = 2;
    const SceneryGroundColours colours = MeasureGroundColours(image, sample, "Test.scen");
    // Three pixels count: the two of row 1 and the one with alpha 128. Red is (100 + 101 + 100) /
    // 3 = 100.33, taken as 100. Multiplying by 257 spreads 0 to 255 over 0 to 65535, so 100
    // becomes 25700.
    EXPECT_EQ((std::array<std::uint16_t, 3>{100 * 257, 51 * 257, 4 * 257}), colours.daylight);
    // The quarter is taken from the 16-bit value and cut down to a whole number: 51 * 257 = 13107
    // gives 3276.
    EXPECT_EQ((std::array<std::uint16_t, 3>{100 * 257 / 4, 51 * 257 / 4, 4 * 257 / 4}), colours.sunDown);

    // The last row is inclusive, so 4 is one too many for an image with rows 0 to 3.
    sample.lastRow = 4;
    EXPECT_NE(std::string::npos,
              SceneryFailure([&] { MeasureGroundColours(image, sample, "Test.scen"); }).find("rows leave"));
    const platform::RgbaSamples clear = ScenerySamples(2, 2, {1, 2, 3, 0});
    EXPECT_NE(std::string::npos, SceneryFailure([&] {
                  MeasureGroundColours(clear, SceneryGroundSample{"sea.png"}, "Sea.scen");
              }).find("Sea.scen: the ground sample of sea.png has no opaque pixel"));
}

TEST(SceneryRecordBytes, IdThenDaylightThenSunDownBigEndian)
{
    SceneryGroundColours colours;
    colours.daylight = {0x1234, 0x5678, 0x9ABC};
    colours.sunDown = {0x048D, 0x159E, 0x26AF};
    // Four bytes of id and six 16-bit levels make 16 bytes. No two bytes of the colours are alike,
    // so a swapped byte or channel changes the result.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 4, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x04, 0x8D, 0x15, 0x9E,
                                         0x26, 0xAF}),
              SceneryRecord(4, colours));
}

TEST(SceneryTableParse, RefusesDamagedTables)
{
    // Wraps the text of one or more sets in a complete table and returns the parser's message,
    // empty when the table is accepted.
    const auto parse = [](const std::string& set) {
        return SceneryFailure([&] { ParseSceneryTable(R"({"landscapes": "l", "sets": [)" + set + "]}", "t.json"); });
    };
    const std::string ground = R"("ground": {"image": "g.png"})";
    const std::string object = R"({"type": 0, "what": "rock", "image": "r.png", "rectangle": [0, 0, 4, 4]})";
    const auto set = [&](const std::string& file, const std::string& objects) {
        return R"({"file": ")" + file + R"(", "id": 2, "landscape": "moon", )" + ground + R"(, "objects": [)" +
               objects + "]}";
    };
    // The undamaged set must parse; otherwise the cases below could fail for a reason that has
    // nothing to do with their damage.
    EXPECT_EQ("", parse(set("Moon.scen", object)));
    // Starts with one point and adds 24 more, which makes 25, one over the limit.
    std::string outline = R"([0, 0])";
    for (int point = 1; point < 25; ++point) {
        outline += ", [" + std::to_string(point) + ", 1]";
    }
    const struct {
        std::string table;
        const char* message;
    } cases[] = {
        {set("Moon.sset", object), "a set's file is a name ending in .scen"},
        {set("Moon.scen", object) + "," + set("Moon.scen", ""), "Moon.scen is listed twice"},
        {set("Moon.scen", object + "," + object), "object 0 (rock, r.png): the type is given twice"},
        {set("Moon.scen", R"({"type": 5, "what": "rock", "image": "r.png", "rectangle": [0, 0, 4, 4]})"),
         "the type must be 0 to 4"},
        {set("Moon.scen", R"({"type": 1, "what": "rock", "image": "r.png", "rectangle": [4, 0, 4, 4]})"),
         "the rectangle must be left, top, right, bottom of positive size"},
        {set("Moon.scen", R"({"type": 1, "what": "rock", "image": "r.png", "rectangle": [0, 0, 4, 4],
                             "outline": [)" + outline + "]}"),
         "an outline has 3 to 24 points"},
        {set("Moon.scen", R"({"type": 1, "what": "rock", "image": "../r.png", "rectangle": [0, 0, 4, 4]})"),
         "the image must be a file of the landscape's folder"},
        {set("Moon.scen", R"({"type": 1, "image": "r.png", "rectangle": [0, 0, 4, 4]})"), "t.json: "},
    };
    // The expected text is searched for inside the message, so the parser may add the table, set
    // or object around it. The last case leaves out "what": this too has to arrive as a
    // std::runtime_error that begins with the table's name, since SceneryFailure catches nothing
    // else.
    for (const auto& item : cases) {
        const std::string failure = parse(item.table);
        EXPECT_NE(std::string::npos, failure.find(item.message)) << item.message << " / " << failure;
    }
}

TEST(SceneryPictureIds, ARowOfEveryFileOfAnEndingHoldsTheSetsPictures)
{
    const datawriter::PictureIdTable table = datawriter::PictureIdTable::Parse(
        "file,first id,last id,looked up,what\n"
        "*.scen,14201,14205,own,scenery\n"
        "Other.scen,14201,14201,own,scenery again\n",
        "table");
    // Both ends of the id range belong to it: 14201 and 14205 are found, 14206 is not. The ending
    // has to close the name, so "Ocean.scen.qtr" has no row.
    EXPECT_NE(nullptr, table.RowOf("Ocean.scen", 14205));
    EXPECT_NE(nullptr, table.RowOf("Snowy Ridge.scen", 14201));
    EXPECT_EQ(nullptr, table.RowOf("Ocean.scen", 14206));
    EXPECT_EQ(nullptr, table.RowOf("Ocean.scen.qtr", 14201));
    EXPECT_EQ(nullptr, table.RowOf(".scen", 14201)) << "a name besides its ending";
    EXPECT_THROW(datawriter::PictureIdTable::Parse("header\n*.scen,14201,14205,chain,scenery\n", "table"),
                 std::runtime_error);
}

TEST(SceneryBuild, FailsNamingAMissingLandscapeFileAndWritesNoSet)
{
    ScratchFolder folder;
    const std::filesystem::path ids =
        folder.Write("ids.csv", "file,first id,last id,looked up,what\n*.scen,14201,14205,own,scenery\n");
    const std::vector<std::uint8_t> png = platform::EncodeRgbPng(2, 2, std::vector<std::uint8_t>(12, 90));
    folder.Write("root/land/sea/sea.png", std::string(png.begin(), png.end()));
    // The complete set comes first and the one with the missing image second. A builder that wrote
    // each set as soon as it was ready would leave Sea.scen behind, which the last check would
    // catch.
    const std::filesystem::path table = folder.Write(
        "table.json", R"({"landscapes": "land", "sets": [
                          {"file": "Sea.scen", "id": 5, "landscape": "sea", "ground": {"image": "sea.png"},
                           "objects": []},
                          {"file": "Moon.scen", "id": 3, "landscape": "moon", "ground": {"image": "gone.png"},
                           "objects": []}]})");
    const std::string failure =
        SceneryFailure([&] { BuildScenerySets(folder / "root", table, ids, folder / "out"); });
    EXPECT_NE(std::string::npos, failure.find("land/moon/gone.png: cannot read")) << failure;
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / kScenerySetsFolder / "Sea.scen"))
        << "no set is written when one fails";
}

// The shipped sets: the table's ids and ground colours in 'SCEN' 128, the
// object pictures standing on their bases. Each picture is copied out as a
// PNG file for a person to look at.
TEST(ShippedScenerySets, HoldTheirRecordsAndObjectsStandingOnTheirBases)
{
    // Opening an output file does not create its folder, so this has to come before the pictures
    // are copied out.
    std::filesystem::create_directories(kSceneryPictureOutput);
    const datawriter::PictureIdTable ids = datawriter::PictureIdTable::Read(kSceneryPictureIds);
    // The ids and colours are written out here and not read from the table, so an unintended
    // change of the table or the images shows up. Ocean.scen has a record but no object pictures.
    const struct {
        const char* file;
        std::int32_t id;
        std::array<int, 3> daylight;   // 8 bits
        std::size_t pictures;
    } expected[] = {
        {"Countryside.scen", 1, {105, 103, 45}, 5},     {"Gusev Crater.scen", 4, {123, 82, 48}, 5},
        {"Lunar Highlands.scen", 3, {129, 129, 129}, 5}, {"Ocean.scen", 5, {40, 68, 105}, 0},
        {"Snowy Ridge.scen", 2, {219, 219, 220}, 5},
    };
    for (const auto& set : expected) {
        SCOPED_TRACE(set.file);
        const std::vector<std::uint8_t> bytes = ScenerySetBytes(kBuiltScenerySets / set.file);
        std::vector<platform::ResourceEntry> entries;
        ASSERT_EQ(platform::kNoError, platform::DecodeResourceFile(bytes.data(), bytes.size(), entries));
        std::vector<std::int16_t> pictureIds;
        bool hasRecord = false;
        for (const platform::ResourceEntry& entry : entries) {
            if (entry.type == kSceneryType) {
                ASSERT_EQ(kSceneryRecordId, entry.id);
                ASSERT_EQ(kSceneryRecordSize, entry.data.size());
                hasRecord = true;
                // Reads a big-endian 16-bit value. The id takes two of them at 0, daylight starts
                // at 4 and the sun-down colour at 10.
                const auto word = [&](std::size_t at) { return entry.data[at] << 8 | entry.data[at + 1]; };
                EXPECT_EQ(set.id, word(0) << 16 | word(2));
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    const int daylight = word(4 + 2 * channel);
                    // Allows two 8-bit levels either way, so a small change in decoding or
                    // averaging does not fail the test.
                    EXPECT_NEAR(set.daylight[channel] * 257, daylight, 2 * 257) << "channel " << channel;
                    EXPECT_EQ(daylight % 257, 0) << "an 8-bit level x 257";
                    EXPECT_EQ(daylight / 4, word(10 + 2 * channel)) << "sun down, channel " << channel;
                }
                continue;
            }
            ASSERT_EQ(platform::kPictureResourceType, entry.type);
            pictureIds.push_back(entry.id);
            EXPECT_NE(nullptr, ids.RowOf(set.file, entry.id)) << entry.id;
            // Ten bytes stand ahead of the encoded image, with its height in bytes 6 and 7 and its
            // width in 8 and 9. The length is checked first because the lines below subtract ten
            // from it.
            ASSERT_GT(entry.data.size(), 10u);
            const std::optional<platform::RgbaSamples> picture =
                platform::DecodeImageSamples(entry.data.data() + 10, entry.data.size() - 10);
            ASSERT_TRUE(picture.has_value()) << entry.id;
            EXPECT_EQ(picture->height, entry.data[6] << 8 | entry.data[7]) << entry.id;
            EXPECT_EQ(picture->width, entry.data[8] << 8 | entry.data[9]) << entry.id;
            EXPECT_GE(picture->height, 24) << entry.id;
            EXPECT_LE(picture->height, kMaxSceneryPictureHeight) << entry.id;
            std::size_t objectPixels = 0;
            bool onItsBase = false;
            for (std::int32_t y = 0; y < picture->height; ++y) {
                for (std::int32_t x = 0; x < picture->width; ++x) {
                    const std::uint8_t* pixel = picture->rgba.data() + 4 * (y * picture->width + x);
                    // Black is the key colour and object pixels are never pure black, so a channel
                    // above zero marks the object.
                    const bool object = pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
                    objectPixels += object ? 1 : 0;
                    onItsBase = onItsBase || (object && y == picture->height - 1);
                }
            }
            // Multiplying both sides keeps the 30 % test in whole numbers: a picture of 1000
            // pixels needs at least 300 of the object.
            EXPECT_GE(10 * objectPixels, 3u * static_cast<std::size_t>(picture->width * picture->height))
                << entry.id << ": at least 30 % of the picture is the object";
            EXPECT_TRUE(onItsBase) << entry.id << ": the bottom row holds the object";
            // Puts the id in place of the ending, so the pictures of one set get different names.
            // The ten leading bytes are left off below, which makes the copy an ordinary image
            // file.
            std::string name = set.file;
            name.replace(name.find(".scen"), 5, "-" + std::to_string(entry.id) + ".png");
            std::ofstream(kSceneryPictureOutput / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(entry.data.data() + 10),
                       static_cast<std::streamsize>(entry.data.size() - 10));
        }
        // Without this, a set holding no 'SCEN' resource would pass, because the record checks run
        // only when one is met.
        EXPECT_TRUE(hasRecord);
        std::vector<std::int16_t> expectedIds;
        for (std::size_t type = 0; type < set.pictures; ++type) {
            expectedIds.push_back(static_cast<std::int16_t>(TScenerySet::kFirstObjectPictureId + type));
        }
        // Compares the order too: the pictures must stand in the file by rising id, without a gap
        // or a repeat.
        EXPECT_EQ(expectedIds, pictureIds);
    }
}

// The program's resource file holds the Scenery menu, the folder's name and
// the compass icons.
TEST(SceneryBuiltResources, HoldTheSceneryMenuTheFoldersNameAndTheCompassIcons)
{
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_RESOURCE_FILE), spec), platform::kNoError);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(ref, 0) << platform::LastResourceError();
    const platform::MenuRef menu = platform::GetMenu(TSceneryLibrary::kSceneryMenuId);
    ASSERT_NE(nullptr, menu);
    // The built menu holds just "None" and a dividing line; no set is named in it.
    EXPECT_EQ(2, platform::CountMItems(menu.get()));
    EXPECT_EQ("None", platform::GetMenuItemText(menu.get(), 1));
    EXPECT_EQ("-", platform::GetMenuItemText(menu.get(), 2));
    platform::ForgetToolboxMenus();
    for (std::int16_t id = 6500; id <= 6507; ++id) {
        const platform::Handle icon = platform::LookUpResourceInCurrentFile(platform::MakeFourCC("cicn"), id);
        EXPECT_NE(nullptr, icon) << id;
        platform::ReleaseResource(icon);
    }
    EXPECT_EQ("Scenery Sets", platform::IndexedString(10005, 6));
    EXPECT_EQ("Earth", platform::IndexedString(10005, 3));
    // The file is closed last, as the menu, icon and string lookups above read from it.
    platform::CloseResourceFile(ref);
}

} // namespace
