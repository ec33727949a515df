/*
 * These tests draw a Messier layer onto a canvas and read single pixels to learn what was painted:
 * a photograph, the generic picture, an area's fill or an outline. The fixture writes a resource
 * file of small generated pictures, opens it, and places the test objects around the gaze. Each
 * test first edits the records, then makes a layer with PictureLayer, adjusts its options and
 * draws. White, red, grey and green stand for different sources, so a pixel's colour tells which
 * one won.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/skydata/messier/messier_layer_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr std::int16_t kMessierPhotographId = 7542;
constexpr std::int16_t kMessierEmptyFrameId = 7543;
constexpr TRGBColour kMessierFillRed{0xFFFF, 0, 0};

// A 'PICT' resource: two unused bytes, the frame (top, left, bottom,
// right), then the PNG of a square of the side: white in its middle half,
// black (the blitter's key) around, or all of one grey.
platform::ResourceEntry MessierPictureEntry(std::int16_t id, std::int16_t frameSide, int side, int grey)
{
    QImage image(side, side, QImage::Format_RGB32);
    // A grey of zero or more fills the whole square with it; a negative one asks for the white
    // middle on black.
    image.fill(grey >= 0 ? QColor(grey, grey, grey) : QColor(0, 0, 0));
    if (grey < 0) {
        // For a side of 32 this covers rows and columns 8 to 23, a white square 16 pixels wide.
        for (int y = side / 4; y < 3 * side / 4; ++y) {
            for (int x = side / 4; x < 3 * side / 4; ++x) {
                image.setPixelColor(x, y, QColor(255, 255, 255));
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    platform::ResourceEntry entry;
    entry.type = platform::MakeFourCC("PICT");
    entry.id = id;
    // Two unused bytes, then top and left, both 0. The four bytes pushed next are bottom and
    // right, high byte first, so a side of 32 adds 00 20 00 20. A side of 0 makes the frame empty
    // although the PNG still holds an image.
    entry.data = {0, 0, 0, 0, 0, 0};
    entry.data.push_back(static_cast<std::uint8_t>(frameSide >> 8));
    entry.data.push_back(static_cast<std::uint8_t>(frameSide & 0xFF));
    entry.data.push_back(static_cast<std::uint8_t>(frameSide >> 8));
    entry.data.push_back(static_cast<std::uint8_t>(frameSide & 0xFF));
    entry.data.insert(entry.data.end(), png.begin(), png.end());
    return entry;
}

// The fixture's sky with the photographs of a companion open: object 42's
// own (32 pixels, white middle on black), one with an empty frame, and the
// generic picture (16 pixels of grey 0x80). Object 41 lies under object 42
// as a larger red area without a picture.
class MessierPictureRender : public MessierLayerRender {
protected:
    MessierPictureRender()
    {
        const auto path = scratch_.Path() / "Messier.ssd.qtr";
        // EXPECT is used because a constructor cannot hold the ASSERT macros, which return from
        // the function they stand in.
        EXPECT_EQ(platform::kNoError,
                  platform::WriteResourceFile(path, {MessierPictureEntry(kMessierPhotographId, 32, 32, -1),
                                                     MessierPictureEntry(kMessierEmptyFrameId, 0, 32, -1),
                                                     MessierPictureEntry(kGenericDeepSkyPictureId, 16, 16, 0x80)}));
        platform::FileSpec spec;
        spec.path = path;
        companion_ = platform::OpenResourceFile(spec, 1);
        CreateGenericDeepSkyPicture();
        gGenericDeepSkyPicture->Purge();
        file_.records[42].pictureId = kMessierPhotographId;
        file_.records[42].halfWidth = 0.005;   // about 92 pixels across
        file_.records[41].ra = kMessierGazeRa;
        file_.records[41].dec = kMessierGazeDec;
        // Twice the width of object 42, so about 184 pixels across: it reaches some 92 pixels from
        // its middle, well past the photograph's 46.
        file_.records[41].halfWidth = 0.01;
    }
    // The body runs before the members are destroyed, so the file is closed while scratch_ still
    // exists.
    ~MessierPictureRender() override { platform::CloseResourceFile(companion_); }

    TMessierOptions& PictureLayer()
    {
        // The set is returned by reference, so a test can still change its options between this
        // call and Draw.
        TMessierOptions& set = MakeLayer();
        set.pictures = true;
        set.fill = true;
        set.fillColour = kMessierFillRed;
        set.brightness = kMessierFullBrightness;
        return set;
    }

    std::uint32_t Red() { return canvas.image.PixelValueFromRGB(kMessierFillRed); }
    std::uint32_t White() { return canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}); }

    ScratchFolder scratch_;
    platform::FileRef companion_ = 0;
};

TEST_F(MessierPictureRender, APhotographIsWarpedOntoItsCornersKeyedOnBlack)
{
    PictureLayer();
    Draw();
    const Point16 at = ObjectPoint(42);
    EXPECT_EQ(White(), canvas.Pixel(at.h, at.v)) << "the photograph's middle";
    // The photograph reaches about 46 pixels from its middle and its white part about 23, so 36
    // falls in the black border, where object 41's red must show through.
    EXPECT_EQ(Red(), canvas.Pixel(at.h + 36, at.v)) << "its black shows what lies below";
    EXPECT_EQ(Red(), canvas.Pixel(at.h, at.v - 36));
    EXPECT_EQ(32, type_->Object(42).cachedPictureWidth) << "the full size is kept";
}

TEST_F(MessierPictureRender, ADimmedPhotographIsBlendedAtItsBrightness)
{
    file_.records[41].halfWidth = 0.0001;
    TMessierOptions& set = PictureLayer();
    set.brightness = 0x8000;
    Draw();
    const Point16 at = ObjectPoint(42);
    const std::uint32_t pixel = canvas.Pixel(at.h, at.v);
    // Green is the telling channel, as the red fill has none. White at 0x8000 of 0x10000 gives
    // about half of 255, near 0x80; at full brightness it would be 0xFF.
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    EXPECT_NEAR(0x80, green, 0x10) << std::hex << pixel;
}

TEST_F(MessierPictureRender, PicturesGiveWayToTheAreaWhenTheyCannotBeDrawn)
{
    // With 0.005 giving about 92 pixels, 0.04 gives about 736, which is 23 times the 32-pixel
    // photograph. 0.2 gives about 3680 pixels, past the limit of 3000.
    const struct {
        const char* what;
        std::int16_t pictureId;
        double halfWidth;
    } cases[] = {
        {"an empty frame", kMessierEmptyFrameId, 0.005},
        {"no picture", 0, 0.005},
        {"magnified more than 15 times", kMessierPhotographId, 0.04},
        {"over 3000 pixels across", kMessierPhotographId, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file_.records[41].halfWidth = 0.0001;
        file_.records[42].pictureId = c.pictureId;
        file_.records[42].halfWidth = c.halfWidth;
        PictureLayer();
        Draw();
        const Point16 at = ObjectPoint(42);
        EXPECT_EQ(Red(), canvas.Pixel(at.h, at.v));
        // Takes this case's layer off the list, so the next case does not draw on top of it.
        state_.layers.pop_back();
    }
}

TEST_F(MessierPictureRender, SmallObjectsTakeTheGenericPictureAndTinyOnesNone)
{
    file_.records[41].halfWidth = 0.0001;
    // About 8 pixels across: a radius over 4 pixels, a diagonal under 22.
    file_.records[42].halfWidth = 0.00045;
    PictureLayer();
    Draw();
    const Point16 at = ObjectPoint(42);
    const std::uint32_t pixel = canvas.Pixel(at.h, at.v);
    // The three possible outcomes lie far apart in green: the generic grey gives 0x80, the
    // object's own white middle would give 0xFF and the red fill 0.
    EXPECT_NEAR(0x80, static_cast<int>((pixel >> 8) & 0xFF), 0x10) << std::hex << pixel;
    EXPECT_EQ(-1, type_->Object(42).cachedPictureWidth) << "its own picture was never loaded";
    state_.layers.pop_back();

    // Under 4 pixels of radius: no picture, the area's small oval instead.
    file_.records[42].halfWidth = 0.0002;
    PictureLayer();
    Draw();
    EXPECT_EQ(Red(), canvas.Pixel(at.h, at.v));
}

// Object 43 has no photograph and lies on the middle of object 42's, as
// M43 lies on M42's: its fill is painted before any photograph, so the
// photograph stays whole under it, and its outline is drawn over it.
TEST_F(MessierPictureRender, AnAreaOnAnotherObjectsPhotographLeavesThePhotographWholeUnderItsOutline)
{
    constexpr TRGBColour kMessierOutlineGreen{0, 0xFFFF, 0};
    // Moves the large red area away from the gaze, so that it cannot add red pixels to the count.
    file_.records[41].dec = -1.0;
    file_.records[43].ra = kMessierGazeRa;
    file_.records[43].dec = kMessierGazeDec;
    file_.records[43].halfWidth = 0.001;   // about 18 pixels across
    TMessierOptions& set = PictureLayer();
    set.outline = true;
    set.outlineColour = kMessierOutlineGreen;
    Draw();
    const Point16 at = ObjectPoint(43);
    const std::uint32_t green = canvas.image.PixelValueFromRGB(kMessierOutlineGreen);
    int photograph = 0;
    int outline = 0;
    int fill = 0;
    // The window of 25 by 25 pixels holds the whole area, which reaches about 9 pixels from its
    // middle, and lies inside the photograph's white part, which reaches about 23. Any red found
    // here would therefore be fill painted over the photograph.
    for (int dv = -12; dv <= 12; ++dv) {
        for (int dh = -12; dh <= 12; ++dh) {
            const std::uint32_t pixel = canvas.Pixel(at.h + dh, at.v + dv);
            // Pixels are counted on an exact match, so a blended one adds to none of the three
            // counts.
            photograph += pixel == White() ? 1 : 0;
            outline += pixel == green ? 1 : 0;
            fill += pixel == Red() ? 1 : 0;
        }
    }
    EXPECT_EQ(0, fill) << "no fill over the photograph";
    EXPECT_GT(photograph, 100) << "the photograph's white middle shows inside the area";
    EXPECT_GT(outline, 20) << "the area's outline is drawn over the photograph";
}

TEST_F(MessierPictureRender, ChartColoursDrawNoPictures)
{
    file_.records[41].halfWidth = 0.0001;
    TMessierOptions& set = PictureLayer();
    view_->chartView = true;
    Draw();
    const Point16 at = ObjectPoint(42);
    // The fill goes through the drawing device, which rounds each channel.
    const std::uint32_t expected = canvas.image.PixelValueFromRGB(set.chartFillColour);
    const std::uint32_t pixel = canvas.Pixel(at.h, at.v);
    for (const int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>((expected >> shift) & 0xFF), static_cast<int>((pixel >> shift) & 0xFF), 2)
            << std::hex << pixel;
    }
}

TEST_F(MessierPictureRender, WritesTheSkyWithAPhotographAnAreaAndLabels)
{
    // The shift of 0.008 in declination alone is about 74 pixels, which takes object 43 clear of
    // the photograph's 46.
    file_.records[43].ra = kMessierGazeRa + 0.012;
    file_.records[43].dec = kMessierGazeDec + 0.008;
    TMessierOptions& set = PictureLayer();
    set.labelsShown = true;
    set.symbols = true;
    set.numbers = true;
    set.names = true;
    Draw();
    QImage shot(800, 600, QImage::Format_RGB32);
    for (std::int32_t v = 0; v < 600; ++v) {
        for (std::int32_t h = 0; h < 800; ++h) {
            shot.setPixel(h, v, canvas.Pixel(h, v));
        }
    }
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    // QImage::save does not create missing folders.
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "messier-photograph-and-area.png").string()), "PNG"));
    const Point16 at = ObjectPoint(42);
    EXPECT_EQ(White(), canvas.Pixel(at.h, at.v)) << "no symbol over a photograph";
    int labelPixels = 0;
    for (int v = at.v - 10; v < at.v + 10; ++v) {
        // Starting 24 pixels to the right leaves out the white middle. What remains behind the
        // text is object 41's red or the black sky, and the count skips both.
        for (int h = at.h + 24; h < at.h + 200; ++h) {
            const std::uint32_t pixel = canvas.Pixel(h, v);
            labelPixels += pixel != kMessierBlackPixel && pixel != Red() ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 50) << "the labels are drawn after the photograph";
}

} // namespace
