/*
 * Checks the built Messier file, its pictures and the shipped picture ids against independent
 * sources. The fixture loads the file and its companion once, and its tests share the result: one
 * compares the objects with the source catalogue and a few known values, the other projects star
 * positions into the photograph of the Pleiades to prove that its corners are right. The records
 * are decoded here by separate code, so an error shared by the program's writer and reader would
 * still show. The last test needs no fixture; it walks the whole data folder and compares the
 * pictures it finds with the id table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "platform/big_endian_reader.h"
#include "platform/bitmap.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_image.h"
#include "tools/databuild/deep_sky_stream.h"
#include "tools/databuild/star_source_files.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

const std::filesystem::path kBuiltDataFolder = ORVANTA_BUILT_DATA_FOLDER;
// The largest 32-bit signed value stands for 1.0 in a stored direction component.
constexpr double kBuiltFixedUnit = 2147483647.0;

// A missing file gives an empty vector and no error, so it shows up later as a failed size or
// decoding check.
std::vector<std::uint8_t> BuiltFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using BuiltVector = std::array<double, 3>;

// One object of the built file, read here apart from the program's reader.
struct BuiltMessierObject {
    BuiltVector centre{};
    // As used below, corner 0 is the picture's top left, 1 its top right and 2 its bottom left.
    std::array<BuiltVector, 4> corners{};
    std::int32_t nominalSize = 0;
    std::uint8_t type = 0;
    std::uint8_t designation = 0;
    std::int16_t number = 0;
    // In hundredths of a magnitude.
    std::int16_t magnitude = 0;
    std::int16_t designationNumber = 0;
    // 0 when the object has no photograph, otherwise 7500 plus the Messier number.
    std::int16_t pictureId = 0;
    // 0 when no distance is known, as for M65.
    float distance = 0.0F;
};

BuiltVector ReadBuiltDirection(platform::BigEndianReader& reader)
{
    BuiltVector direction{};
    for (double& component : direction) {
        component = reader.ReadInt32() / kBuiltFixedUnit;
    }
    return direction;
}

// The order of reads is the file format. After one leading byte each record takes 84 bytes: five
// directions of 12, a 4-byte size, two single bytes, four 16-bit values, a 4-byte float and 6
// bytes skipped. A change to a field must keep this sum in step, or the records after it are read
// out of place.
std::vector<BuiltMessierObject> ReadBuiltMessierFile(const std::vector<std::uint8_t>& bytes)
{
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::MakeFourCC("asrt"));
    std::vector<BuiltMessierObject> objects;
    reader.Skip(1);
    while (!reader.AtEnd()) {
        BuiltMessierObject object;
        object.centre = ReadBuiltDirection(reader);
        for (BuiltVector& corner : object.corners) {
            corner = ReadBuiltDirection(reader);
        }
        object.nominalSize = reader.ReadInt32();
        object.type = reader.Read8();
        object.designation = reader.Read8();
        object.number = reader.ReadInt16();
        object.magnitude = reader.ReadInt16();
        object.designationNumber = reader.ReadInt16();
        object.pictureId = reader.ReadInt16();
        object.distance = reader.ReadFloat();
        reader.Skip(6);
        objects.push_back(object);
    }
    return objects;
}

class BuiltMessierData : public testing::Test {
protected:
    // Runs once before the first test of the fixture. The data lives behind static pointers so
    // that the tests share it and TearDownTestSuite can free it; the tests must treat it as
    // read-only.
    static void SetUpTestSuite()
    {
        bytes_ = new std::vector<std::uint8_t>(BuiltFileBytes(kBuiltDataFolder / "Messier.ssd"));
        objects_ = new std::vector<BuiltMessierObject>(ReadBuiltMessierFile(*bytes_));
        const std::vector<std::uint8_t> companion = BuiltFileBytes(kBuiltDataFolder / "Messier.ssd.qtr");
        pictures_ = new std::vector<platform::ResourceEntry>();
        ASSERT_EQ(platform::DecodeResourceFile(companion.data(), companion.size(), *pictures_), platform::kNoError);
    }
    static void TearDownTestSuite()
    {
        delete bytes_;
        delete objects_;
        delete pictures_;
    }

    // Gives a pointer into pictures_, valid until the suite is torn down, or null when no entry
    // has the id.
    static const platform::ResourceEntry* Picture(std::int16_t id)
    {
        for (const platform::ResourceEntry& entry : *pictures_) {
            if (entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }

    static inline std::vector<std::uint8_t>* bytes_ = nullptr;
    static inline std::vector<BuiltMessierObject>* objects_ = nullptr;
    static inline std::vector<platform::ResourceEntry>* pictures_ = nullptr;
};

TEST_F(BuiltMessierData, HoldsTheObjectsTypesMagnitudesAndPhotographs)
{
    // One leading byte and 110 records of 84 bytes: 1 + 9240.
    ASSERT_EQ(bytes_->size(), 9241u);
    EXPECT_EQ((*bytes_)[0], 6);
    ASSERT_EQ(objects_->size(), 110u);
    const std::string compressed =
        ReadStarSourceFile("/", "usr/share/stellarium/nebulae/default/catalog.dat", 32u << 20);
    const std::vector<std::uint8_t> stream = InflateGzip(compressed, 128u << 20);
    // Magnitudes by Messier number, taken from the source catalogue. Entries with Messier number 0
    // are left out, since they would otherwise all share one key.
    std::map<std::uint32_t, double> magnitudes;
    for (const DeepSkyEntry& entry : ReadDeepSkyStream(stream.data(), stream.size())) {
        if (entry.Number(DeepSkyNumber::M) != 0) {
            magnitudes[entry.Number(DeepSkyNumber::M)] = entry.magnitudeV;
        }
    }
    // Expected type codes for a sample of objects, from Messier number to code; numbers not listed
    // have their type left unchecked.
    const std::map<int, int> types = {{1, 0},  {4, 1},  {16, 4}, {17, 4}, {20, 4}, {45, 4}, {24, 2},  {73, 3},
                                      {40, 8}, {31, 7}, {42, 5}, {57, 6}, {44, 2}, {13, 1}, {104, 7}, {102, 7}};
    const std::set<int> withoutPhotograph = {32, 40, 43, 84, 86, 87, 110};
    std::size_t photographs = 0;
    for (std::size_t i = 0; i < objects_->size(); ++i) {
        const BuiltMessierObject& object = (*objects_)[i];
        // The records must stand in Messier order without gaps, which lets the tests find an
        // object by its index: M45 is at 44.
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(object.number, number);
        if (types.count(number) != 0) {
            EXPECT_EQ(object.type, types.at(number)) << "M" << number;
        }
        // Rounding to hundredths can shift a value by 0.005, so 0.01 leaves room for it. The
        // lookup throws if the source has no such number.
        EXPECT_NEAR(object.magnitude / 100.0, magnitudes.at(static_cast<std::uint32_t>(number)), 0.01) << "M" << number;
        EXPECT_GT(object.nominalSize, 0);
        EXPECT_TRUE(std::isfinite(object.distance) && object.distance >= 0.0F);
        if (withoutPhotograph.count(number) != 0) {
            EXPECT_EQ(object.pictureId, 0) << "M" << number;
            continue;
        }
        ASSERT_EQ(object.pictureId, 7500 + number);
        const platform::ResourceEntry* picture = Picture(object.pictureId);
        ASSERT_NE(picture, nullptr) << "M" << number;
        // Must come before the decoding below, where the unsigned size less 10 would wrap round
        // for a shorter entry.
        ASSERT_GT(picture->data.size(), 10u);
        // The encoded image starts after the ten-byte picture header. The header's bottom and
        // right, at bytes 6 and 8, must equal the height and width of the decoded image, since its
        // top left is at zero.
        const std::optional<platform::GreyLevels> grey =
            platform::DecodeGreyLevels(picture->data.data() + 10, picture->data.size() - 10);
        ASSERT_TRUE(grey) << "M" << number;
        EXPECT_EQ(picture->data[8] * 256 + picture->data[9], grey->width);
        EXPECT_EQ(picture->data[6] * 256 + picture->data[7], grey->height);
        EXPECT_LE(std::max(grey->width, grey->height), 512);
        ++photographs;
    }
    // 110 objects less the 7 without a photograph. The next check shows that the companion holds
    // no pictures beyond these.
    EXPECT_EQ(photographs, 103u);
    EXPECT_EQ(pictures_->size(), 103u);
    EXPECT_EQ((*objects_)[0].designation, 1);               // M1 NGC 1952
    EXPECT_EQ((*objects_)[0].designationNumber, 1952);
    EXPECT_EQ((*objects_)[23].designation, 2);              // M24 IC 4715
    EXPECT_EQ((*objects_)[23].designationNumber, 4715);
    EXPECT_EQ((*objects_)[44].designation, 0);              // M45
    EXPECT_EQ((*objects_)[64].distance, 0.0F);              // M65 has no distance
    EXPECT_GT(std::filesystem::file_size(kBuiltDataFolder / "Credits" / "Messier photographs.txt"), 1000u);
}

BuiltVector UnitOfPosition(double hours, double minutes, double seconds, double degrees, double arcmin, double arcsec)
{
    const double ra = (hours + minutes / 60.0 + seconds / 3600.0) * 15.0 * kRadiansPerDegree;
    const double dec = (degrees + arcmin / 60.0 + arcsec / 3600.0) * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

double Dot(const BuiltVector& a, const BuiltVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The gnomonic plane at a centre: two coordinates of a direction.
struct TangentPlane {
    BuiltVector centre{};
    BuiltVector east{};
    BuiltVector north{};

    // The centre must be a unit vector away from the poles: across is the cosine of its
    // declination and is divided by. East and north then have unit length and stand at right
    // angles to the centre and to each other.
    explicit TangentPlane(const BuiltVector& middle) : centre(middle)
    {
        const double across = std::hypot(middle[0], middle[1]);
        east = {-middle[1] / across, middle[0] / across, 0.0};
        north = {-middle[2] * middle[0] / across, -middle[2] * middle[1] / across, across};
    }
    // Dividing by the depth projects from the middle of the sphere, so the centre lands on (0, 0).
    // This holds for directions less than 90 degrees from the centre; at 90 the depth is zero.
    std::array<double, 2> Point(const BuiltVector& v) const
    {
        const double depth = Dot(v, centre);
        return {Dot(v, east) / depth, Dot(v, north) / depth};
    }
};

// Whether the 3 x 3 neighbourhood of the pixel reaches the brightest 2 %.
bool LandsOnBrightPixel(const platform::GreyLevels& grey, std::uint8_t threshold, double x, double y)
{
    // Rounding down, not towards zero, keeps points left of or above the picture outside it: -0.5
    // gives column -1, where a plain cast would give 0.
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = column + dx;
            const int cy = row + dy;
            // Neighbours beyond the edge are passed over, so a star at the border is judged by the
            // pixels that exist, and one far outside gives false.
            if (cx >= 0 && cy >= 0 && cx < grey.width && cy < grey.height &&
                grey.levels[static_cast<std::size_t>(cy) * static_cast<std::size_t>(grey.width) +
                            static_cast<std::size_t>(cx)] >= threshold) {
                return true;
            }
        }
    }
    return false;
}

// The Pleiades' bright stars, mapped into the photograph through its
// corners as the blitter maps them (corner 1 top-left, 2 top-right, 3
// bottom-left), land on bright pixels; mirrored left to right, they miss.
TEST_F(BuiltMessierData, PleiadesPhotographLiesOnItsStars)
{
    const BuiltMessierObject& pleiades = (*objects_)[44];
    const platform::ResourceEntry* picture = Picture(pleiades.pictureId);
    ASSERT_NE(picture, nullptr);
    const std::optional<platform::GreyLevels> grey =
        platform::DecodeGreyLevels(picture->data.data() + 10, picture->data.size() - 10);
    ASSERT_TRUE(grey);
    std::vector<std::uint8_t> sorted = grey->levels;
    std::sort(sorted.begin(), sorted.end());
    // The grey level 98 % of the way up the sorted pixels. With 1000 pixels this is element 980,
    // leaving 20 from there to the top; ties can let more pixels reach it.
    const std::uint8_t threshold = sorted[sorted.size() * 98 / 100];

    const TangentPlane plane(pleiades.centre);
    const auto c1 = plane.Point(pleiades.corners[0]);
    const auto c2 = plane.Point(pleiades.corners[1]);
    const auto c3 = plane.Point(pleiades.corners[2]);
    // The top and left edges of the picture in the tangent plane. They need not be at right angles
    // or aligned with north, so a rotated photograph works as well.
    const std::array<double, 2> across = {c2[0] - c1[0], c2[1] - c1[1]};
    const std::array<double, 2> down = {c3[0] - c1[0], c3[1] - c1[1]};
    const double determinant = across[0] * down[1] - across[1] * down[0];
    const std::array<BuiltVector, 6> stars = {
        UnitOfPosition(3, 47, 29.1, 24, 6, 18), UnitOfPosition(3, 49, 9.7, 24, 3, 12),
        UnitOfPosition(3, 44, 52.5, 24, 6, 48), UnitOfPosition(3, 45, 49.6, 24, 22, 4),
        UnitOfPosition(3, 46, 19.6, 23, 56, 54), UnitOfPosition(3, 45, 12.5, 24, 28, 2)};
    int onBright = 0;
    int mirroredOnBright = 0;
    for (const BuiltVector& star : stars) {
        const auto p = plane.Point(star);
        const double dx = p[0] - c1[0];
        const double dy = p[1] - c1[1];
        // Solves p - c1 = u * across + v * down by Cramer's rule. u runs from 0 at the left edge
        // to 1 at the right, v from 0 at the top to 1 at the bottom; scaling by the width and
        // height gives pixels.
        const double u = (dx * down[1] - dy * down[0]) / determinant;
        const double v = (across[0] * dy - across[1] * dx) / determinant;
        const double x = u * grey->width;
        const double y = v * grey->height;
        onBright += LandsOnBrightPixel(*grey, threshold, x, y) ? 1 : 0;
        mirroredOnBright += LandsOnBrightPixel(*grey, threshold, grey->width - 1 - x, y) ? 1 : 0;
    }
    EXPECT_EQ(onBright, 6);
    // Not zero, because a mirrored position can fall on another bright star or its glow by chance.
    EXPECT_LE(mirroredOnBright, 4);
}

// Every 'PICT' of every shipped resource file lies in its file's rows of the
// picture-id table, and no chain-wide id is held by a second file.
TEST(ShippedPictureIds, LieInTheirFilesRowsOfTheTable)
{
    const datawriter::PictureIdTable table = datawriter::PictureIdTable::Read(ORVANTA_PICTURE_ID_TABLE);
    // Maps each chain-wide id to the path of the file where it was first met.
    std::map<std::int32_t, std::string> chainWideOwners;
    std::size_t files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(kBuiltDataFolder)) {
        // Only the last extension counts, so Messier.ssd.qtr is taken and Messier.ssd is not.
        if (!item.is_regular_file() || item.path().extension() != ".qtr") {
            continue;
        }
        ++files;
        const std::vector<std::uint8_t> bytes = BuiltFileBytes(item.path());
        std::vector<platform::ResourceLocation> locations;
        ASSERT_EQ(platform::DecodeResourceIndex(bytes.data(), bytes.size(), locations), platform::kNoError)
            << item.path();
        // Rows are looked up by file name without the folder, so files of the same name in
        // different folders share their rows.
        const std::string name = item.path().filename().string();
        for (const platform::ResourceLocation& location : locations) {
            if (location.type != platform::kPictureResourceType) {
                continue;
            }
            const datawriter::PictureIdRow* row = table.RowOf(name, location.id);
            EXPECT_NE(row, nullptr) << name << " 'PICT' " << location.id;
            if (row != nullptr && row->chainWide) {
                // An id already present keeps its first owner, so the message can name both files.
                // The same id twice within one file fails too.
                const auto [owner, added] = chainWideOwners.emplace(location.id, item.path().string());
                EXPECT_TRUE(added) << "'PICT' " << location.id << " in " << item.path() << " and " << owner->second;
            }
        }
    }
    // Without this and the ids below, a walk that found no pictures would pass.
    EXPECT_GE(files, 2u);
    EXPECT_TRUE(chainWideOwners.count(14091) != 0);
    // The photograph of M45: 7500 + 45.
    EXPECT_TRUE(chainWideOwners.count(7545) != 0);
    EXPECT_TRUE(chainWideOwners.count(8059) != 0) << "Orion's picture";
    EXPECT_TRUE(chainWideOwners.count(15605) != 0) << "ring B seen from its dark side";
    EXPECT_TRUE(chainWideOwners.count(13999) != 0) << "the comet tail";
}

} // namespace
