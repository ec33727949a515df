/*
 * Loads pictures from resource files into offscreen images and checks the size, pixel format and
 * contents that result, and when an earlier image is reused. The fixture opens two resource files
 * and provides a destination image, whose pixel format a loaded picture takes over. Failures are
 * provoked with injected allocation errors, missing ids and damaged data, and a refused load must
 * leave no picture behind. The last test reaches the same loading through a body record and its
 * texture.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <vector>

#include "astro/solar_body_record.h"
#include "graphics/blitter.h"
#include "graphics/body_texture.h"
#include "graphics/picture.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

using image_test::SmallImage;

const platform::FourCC kPict = platform::MakeFourCC("PICT");
constexpr std::int16_t kPattern = 128;     // 40 x 20, red 4 x 4 block at the top-left
constexpr std::int16_t kEdgeColumn = 129;  // 10 x 6 green, the last column yellow
constexpr std::int16_t kElsewhere = 130;   // only in the other file

// Gives a reference above 0 on success, which the callers check before using it.
platform::FileRef OpenFile(const char* path)
{
    platform::FileSpec spec;
    spec.path = path;
    return platform::OpenResourceFile(spec, 1);
}

class PictureTest : public ::testing::Test {
protected:
    // The order matters: the file opened last becomes the current one, and a test below expects
    // that to be pictures_.
    void SetUp() override
    {
        other_ = OpenFile(ORVANTA_GRAPHICS_OTHER_PICTURES_FILE);
        pictures_ = OpenFile(ORVANTA_GRAPHICS_PICTURES_FILE);
        ASSERT_GT(other_, 0);
        ASSERT_GT(pictures_, 0);
        ASSERT_TRUE(destination_.ok);
    }
    void TearDown() override
    {
        platform::CloseResourceFile(pictures_);
        platform::CloseResourceFile(other_);
        // Injected failures are counted across the whole process, so any left unused would hit the
        // next test's allocations.
        TOffscreenImage::FailAllocationsForTesting(0);
    }

    // Needs a loaded picture with a row table and 32-bit pixels, as it steps 4 bytes per column.
    // The top byte is masked off.
    std::uint32_t PicturePixel(TPicture& picture, std::int32_t h, std::int32_t v)
    {
        std::uint8_t* const* rows = picture.GetRowTable();
        return *reinterpret_cast<const std::uint32_t*>(rows[v] + 4 * h) & 0xFFFFFF;
    }

    platform::FileRef pictures_ = 0;
    platform::FileRef other_ = 0;
    SmallImage destination_ {50, 30};
};

TEST_F(PictureTest, LoadDrawsThePictureAtTheAskedQualityAndReusesIt)
{
    TPicture picture;
    EXPECT_FALSE(picture.Load(kPict, 999, TPicture::kFull, &destination_.image));
    EXPECT_EQ(picture.GetPixMap(), nullptr);

    ASSERT_TRUE(picture.Load(kPict, kPattern, TPicture::kHalf, &destination_.image));
    // Half of the 40 x 20 picture is 20 wide and 10 high. The fixed frame holds the same edges
    // with 16 fraction bits, while GetScaledSize still gives the full size.
    EXPECT_EQ(picture.GetFrame(), (platform::ToolboxRect {0, 0, 10, 20}));
    EXPECT_EQ(picture.GetFixedFrame().right, 20 << 16);
    std::int32_t height = 0;
    std::int32_t width = 0;
    picture.GetScaledSize(height, width);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(width, 40);
    TOffscreenImage* first = picture.GetPixMap();
    ASSERT_NE(first, nullptr);
    const std::uint8_t* firstPixels = first->GetBaseAddress();

    // An image at half quality is good enough for a quarter request, so it is kept and Quality()
    // stays at half.
    EXPECT_TRUE(picture.Load(kPict, kPattern, TPicture::kQuarter, &destination_.image));
    EXPECT_EQ(picture.GetPixMap()->GetBaseAddress(), firstPixels) << "a lower quality reuses";
    EXPECT_EQ(picture.Quality(), TPicture::kHalf);
    EXPECT_TRUE(picture.Load(platform::MakeFourCC("XPCT"), kPattern, TPicture::kQuarter, &destination_.image));
    EXPECT_EQ(picture.GetPixMap()->GetBaseAddress(), firstPixels) << "the type is not compared";

    // Full quality exceeds the half held so far, so the picture is drawn anew at 40 x 20.
    EXPECT_TRUE(picture.Load(kPict, kPattern, TPicture::kFull, &destination_.image));
    EXPECT_EQ(picture.GetFrame(), (platform::ToolboxRect {0, 0, 20, 40})) << "a higher quality draws again";
    EXPECT_EQ(PicturePixel(picture, 1, 1), 0xFF0000u) << "the marked corner is at the top-left";
    EXPECT_EQ(PicturePixel(picture, 39, 19), 0x00BEEAu);

    SmallImage shallow(10, 10, kPixelFormatL555);
    ASSERT_TRUE(picture.Load(kPict, kPattern, TPicture::kFull, &shallow.image));
    EXPECT_EQ(picture.GetPixMap()->GetPixelFormat(), kPixelFormatL555) << "another depth draws again";

    // After a requested reload the quality asked for earlier still counts: the load asks for a
    // quarter, but full was asked before, and full is what results even for another id.
    picture.RequestReload();
    ASSERT_TRUE(picture.Load(kPict, kEdgeColumn, TPicture::kQuarter, &destination_.image));
    EXPECT_EQ(picture.Quality(), TPicture::kFull);
    EXPECT_EQ(picture.AskedQuality(), TPicture::kFull);
}

// When an image cannot be allocated, the next smaller size is tried. Quality() tells what was
// reached and AskedQuality() what was wanted.
TEST_F(PictureTest, AFailedAllocationFallsBackToSmallerSizes)
{
    TPicture picture;
    TOffscreenImage::FailAllocationsForTesting(1);
    ASSERT_TRUE(picture.Load(kPict, kPattern, TPicture::kHalf, &destination_.image));
    EXPECT_EQ(picture.Quality(), TPicture::kQuarter);
    EXPECT_EQ(picture.AskedQuality(), TPicture::kHalf);
    // Half failed, so a quarter was drawn: 40 / 4 = 10 wide and 20 / 4 = 5 high. The scaled size
    // does not shrink with it.
    EXPECT_EQ(picture.GetFrame(), (platform::ToolboxRect {0, 0, 5, 10}));
    std::int32_t height = 0;
    std::int32_t width = 0;
    picture.GetScaledSize(height, width);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(width, 40);
    // Three failures use up full, half and quarter, so no size is left and the load fails.
    TOffscreenImage::FailAllocationsForTesting(3);
    EXPECT_FALSE(picture.Load(kPict, kEdgeColumn, TPicture::kFull, &destination_.image));
}

TEST_F(PictureTest, ANamedResourceFileIsSearchedAlone)
{
    TPicture picture;
    EXPECT_TRUE(picture.Load(kPict, kElsewhere, TPicture::kFull, &destination_.image));
    // The picture is already loaded at this point, but naming a file rules out reuse of an image
    // that was found without one.
    EXPECT_FALSE(picture.Load(kPict, kElsewhere, TPicture::kFull, &destination_.image, pictures_))
        << "a picture that only another open file holds";
    ASSERT_TRUE(picture.Load(kPict, kElsewhere, TPicture::kFull, &destination_.image, other_));
    const std::uint8_t* pixels = picture.GetPixMap()->GetBaseAddress();
    EXPECT_TRUE(picture.Load(kPict, kElsewhere, TPicture::kFull, &destination_.image, other_));
    EXPECT_EQ(picture.GetPixMap()->GetBaseAddress(), pixels) << "the same file reuses";
    // Searching a single file changes the current file for a while; other code relies on finding
    // its own file current again.
    EXPECT_EQ(platform::CurrentResourceFile(), pictures_) << "the current file is restored";

    TPicture shared;
    ASSERT_TRUE(shared.Load(kPict, kPattern, TPicture::kFull, &destination_.image, pictures_));
    EXPECT_FALSE(shared.Load(kPict, kPattern, TPicture::kFull, &destination_.image, other_))
        << "naming another file draws again, and that file has no such picture";
    // The failed load also drops the picture that was there, so a caller must not go on using the
    // old image.
    EXPECT_EQ(shared.GetPixMap(), nullptr);
}

// Builds a picture payload: a 10-byte header whose last four bytes are bottom and right, high byte
// first, followed by a PNG or by six bytes that are no image. A bottom of 3 and a right of 4 end
// the header with 0, 3, 0, 4; a bottom of -3 is stored as FF FD.
std::vector<std::uint8_t> PictureBytes(std::int16_t bottom, std::int16_t right, bool goodImage)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::vector<std::uint8_t> bytes {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(bottom >> 8), static_cast<std::uint8_t>(bottom),
                                     static_cast<std::uint8_t>(right >> 8), static_cast<std::uint8_t>(right)};
    if (goodImage) {
        bytes.insert(bytes.end(), png.begin(), png.end());
    } else {
        bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6});
    }
    return bytes;
}

TEST_F(PictureTest, DamagedPayloadsAnswerFalse)
{
    ScratchFolder folder;
    const auto path = folder.Path() / "damaged.qtr";
    // Entry 200 is the sound one. The others have, in order, fewer bytes than the header, a height
    // of zero, a negative height and an image that cannot be decoded.
    const std::vector<platform::ResourceEntry> entries {
        {kPict, 200, std::nullopt, 0, PictureBytes(3, 4, true)},
        {kPict, 201, std::nullopt, 0, {0, 0, 0, 0, 0}},
        {kPict, 202, std::nullopt, 0, PictureBytes(0, 4, true)},
        {kPict, 203, std::nullopt, 0, PictureBytes(-3, 4, true)},
        {kPict, 204, std::nullopt, 0, PictureBytes(3, 4, false)},
    };
    ASSERT_EQ(platform::WriteResourceFile(path, entries), 0);
    const platform::FileRef damaged = OpenFile(path.c_str());
    ASSERT_GT(damaged, 0);
    TPicture picture;
    // Shows that the builder makes a loadable picture, and leaves an image in place which the
    // first failing load must clear.
    EXPECT_TRUE(picture.Load(kPict, 200, TPicture::kFull, &destination_.image));
    for (const std::int16_t id : {201, 202, 203, 204}) {
        EXPECT_FALSE(picture.Load(kPict, id, TPicture::kFull, &destination_.image)) << id;
        EXPECT_EQ(picture.GetPixMap(), nullptr) << id;
    }
    platform::CloseResourceFile(damaged);
}

// A row in memory is longer than the picture is wide. The spare pixels repeat the last column, so
// sampling slightly past the edge finds the edge colour and not stray data.
TEST_F(PictureTest, RowsArePaddedWithTheEdgeColourForTheBlitter)
{
    TPicture picture;
    ASSERT_TRUE(picture.Load(kPict, kEdgeColumn, TPicture::kFull, &destination_.image));
    TOffscreenImage& image = *picture.GetPixMap();
    const std::int32_t rowCapacity = image.RowBytes() / 4;
    ASSERT_GT(rowCapacity, 10);
    for (std::int32_t v = 0; v < 6; ++v) {
        EXPECT_EQ(PicturePixel(picture, 8, v), 0x008000u);
        // Column 9 is the picture's own yellow edge; from column 10 on the values are padding.
        for (std::int32_t h = 9; h < rowCapacity; ++h) {
            EXPECT_EQ(PicturePixel(picture, h, v), 0xFFFF00u) << h << ", " << v;
        }
    }
    // A quad that reads a little past the right edge shows the edge colour.
    destination_.Begin();
    const Fixed16 pixel = 0x10000;
    // Stretches 10.9 source columns over 12 destination columns, about 0.91 each. Destination
    // column 11 covers source 9.99 to 10.9, almost wholly in the padding, and column 2 covers
    // about 1.8 to 2.7, well inside the green.
    BlitQuad(&destination_.image, destination_.image.GetBaseAddress(), {0, 0}, {0, 12 * pixel}, {6 * pixel, 0}, &image,
             image.GetBaseAddress(), {0, 0, 6 * pixel, static_cast<Fixed16>(10.9 * pixel)}, picture.GetRowTable(), 1, 0x00FF00FF,
             kBlitCopy, 0x10000, 0, 0, false);
    EXPECT_EQ(destination_.Pixel(11, 3), 0xFFFF00u);
    EXPECT_EQ(destination_.Pixel(2, 3), 0x008000u);
    // Release gives up the row table but not the image, so code that reads through the table must
    // load the picture again first.
    picture.Release();
    EXPECT_EQ(picture.GetRowTable(), nullptr);
    EXPECT_NE(picture.GetPixMap(), nullptr) << "released, the pixels stay";
}

// Follows a picture id from the body record to the pixels: the record makes the texture, the
// texture derives its surface id, and LoadSurface draws it.
TEST_F(PictureTest, ABodyRecordMakesARealTextureThatLoadsItsSurface)
{
    const ScopedGraphicsServices services;
    TSolarBodyRecord record(2000, 1);
    record.SetPictureId(300);   // the test file holds 5300, the surface texture
    record.SetResourceFile(pictures_);
    // The id and the file are set first, because the texture obtained afterwards is checked
    // against them.
    record.ReloadPictures();
    // GetTexture hands out a const interface, while loading changes the texture, hence the
    // const_cast. The dynamic_cast gives null if the record made some other kind of texture.
    auto* texture = dynamic_cast<TBodyTexture*>(const_cast<TBodyTextureInterface*>(record.GetTexture()));
    ASSERT_NE(texture, nullptr);
    // The surface id is the picture id plus 5000, so 300 becomes 5300. The -1 values mean that
    // there is no alternate texture and that no full size is known before the first load.
    EXPECT_EQ(texture->SurfaceTextureId(), 5300);
    EXPECT_EQ(texture->AlternateTextureId(), -1);
    EXPECT_EQ(texture->LastFullWidth(), -1);
    ASSERT_TRUE(texture->LoadSurface(TPicture::kHalf, &destination_.image));
    EXPECT_EQ(texture->GetFrame(), (platform::ToolboxRect {0, 0, 10, 20}));
    // The full size, 20 high and 40 wide, is recorded although the surface was loaded at half
    // that.
    EXPECT_EQ(texture->LastFullHeight(), 20);
    EXPECT_EQ(texture->LastFullWidth(), 40);
}

} // namespace
