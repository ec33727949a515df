/*
 * Builds pictures from hand-made pane records and checks the size they report and the pixels they
 * draw into a 200 by 200 window. The fixture serves its own resource file with one good picture,
 * several damaged ones and a striped bitmap, and MakePicture streams a picture into the window by
 * resource ID. A scaled picture is drawn by way of an offscreen image, which the tests replace
 * with a logging fake, while a bitmap is copied straight into the window. The window and the view
 * focus are shared state, so a test that draws several pictures deletes one and drops the focus
 * before making the next.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "framework/io/memory_stream.h"
#include "framework/drawing/picture.h"
#include "platform/bitmap.h"
#include "tests/framework/draw_test_support.h"
#include "tests/framework/offscreen_test_support.h"

using namespace pane_test;
using draw_test::Resource;
using offscreen_test::DeviceWindowView;
using offscreen_test::ScopedFakeImages;
using platform::DeviceColour;
using platform::ToolboxRect;

namespace {

constexpr DeviceColour kWhite = platform::MakeDeviceColour(0xFF, 0xFF, 0xFF);
constexpr DeviceColour kGreen = platform::MakeDeviceColour(0, 0xFF, 0);

constexpr std::int16_t kGreenPicture = 700;       // head 35 x 25, green
constexpr std::int16_t kShortPicture = 701;       // 5 bytes
constexpr std::int16_t kBrokenPicture = 702;      // head 20 x 10, no image data
constexpr std::int16_t kInvertedPicture = 703;    // head with bottom above top
constexpr std::int16_t kMissingPicture = 799;
constexpr std::int16_t kStripes = 600;            // bitmap 10 x 100, one colour per row

// The buffer writes into the local byte array, and the result is copied out of it before both go
// away.
std::vector<std::uint8_t> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Lays out a 10-byte head, two zero bytes and then top, left, bottom and right as big-endian
// 16-bit values, followed by the image data. A right edge of 35 becomes 00 23, and a bottom of -5
// becomes FF FB.
std::vector<std::uint8_t> PictureBytes(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                                       const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes {0, 0};
    for (const std::int16_t value : {top, left, bottom, right}) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Gives each bitmap row a red value of its own, so one pixel tells which row was copied there. The
// last row, 99, gives 198, which still fits a byte.
DeviceColour RowColour(int row)
{
    return platform::MakeDeviceColour(static_cast<std::uint8_t>(row * 2), 100, 0);
}

QImage Stripes()
{
    QImage image(10, 100, QImage::Format_RGB32);
    for (int row = 0; row < 100; ++row) {
        const DeviceColour colour = RowColour(row);
        for (int x = 0; x < 10; ++x) {
            image.setPixelColor(x, row, QColor(platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour)));
        }
    }
    return image;
}

// The image is only 4 by 4, unlike its 35 by 25 head and the 40 by 30 frame, so filling the frame
// takes real scaling.
QImage Green()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    return image;
}

class Pictures : public ::testing::Test {
protected:
    Pictures()
        : resources_({
              Resource(platform::kPictureResourceType, kGreenPicture, PictureBytes(0, 0, 25, 35, Png(Green()))),
              Resource(platform::kPictureResourceType, kShortPicture, {0, 0, 0, 0, 0}),
              Resource(platform::kPictureResourceType, kBrokenPicture, PictureBytes(0, 0, 10, 20, {1, 2, 3})),
              Resource(platform::kPictureResourceType, kInvertedPicture, PictureBytes(0, 0, -5, 10, Png(Green()))),
              Resource(platform::kBitmapResourceType, kStripes, Png(Stripes())),
          })
    {
    }

    void SetUp() override
    {
        gDefaultSuperView = nullptr;
        window_ = std::make_unique<DeviceWindowView>(200, 200);
    }
    // The window goes first, then the shared pointers are cleared, so the next test does not start
    // with a default super view that has been destroyed.
    void TearDown() override
    {
        window_.reset();
        gDefaultSuperView = nullptr;
        LView::OutOfFocus(nullptr);
    }

    // A picture built from its record: its frame at (20, 30) of the window,
    // its image 77 x 66 until a picture says otherwise.
    LPicture* MakePicture(std::int16_t pictureID, std::int32_t userCon, std::int16_t width, std::int16_t height)
    {
        RecordBytes bytes;
        bytes.Pane(1, width, height, true, true, {}, 20, 30, userCon, -1).View(77, 66, 0, 0, 1, 1, 0).Short(pictureID);
        LMemoryStream stream(bytes.Data().data(), static_cast<std::int32_t>(bytes.Data().size()));
        // Set before the picture is built, so that the picture ends up inside the test's window.
        gDefaultSuperView = window_.get();
        auto* picture = new LPicture(stream);
        // The marker at the end of the stream shows that the constructor read the whole record,
        // including the picture ID that comes last.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        picture->FinishCreate();
        return picture;
    }

    static SDimension32 ImageSize(const LPicture& picture)
    {
        SDimension32 size;
        picture.GetImageSize(size);
        return size;
    }

    DeviceColour WindowPixel(std::int32_t x, std::int32_t y) { return window_->Device().PixelAt(x, y); }

    // Stays open for the whole test, because SetPictureID needs to find a resource after the
    // picture has been built.
    draw_test::ScopedResourceFile resources_;
    std::unique_ptr<DeviceWindowView> window_;
};

// A usable head replaces the 77 by 66 size from the record; a short, inverted or missing one
// leaves it alone. For the green picture the edges give 35 - 0 wide and 25 - 0 high.
TEST_F(Pictures, TheImageTakesItsSizeOnlyFromAWholeHead)
{
    struct Case {
        std::int16_t id;
        SDimension32 size;
    };
    const Case cases[] = {
        {kGreenPicture, {35, 25}},
        {kBrokenPicture, {20, 10}},    // the head is whole; only its image data is bad
        {kShortPicture, {77, 66}},
        {kInvertedPicture, {77, 66}},
        {kMissingPicture, {77, 66}},
    };
    for (const Case& test : cases) {
        LPicture* picture = MakePicture(test.id, LPicture::kUserConScaledPicture, 40, 30);
        EXPECT_EQ(picture->GetPictureID(), test.id);
        EXPECT_EQ(ImageSize(*picture), test.size) << test.id;
        EXPECT_FALSE(picture->GetRefreshWholeFrameOnResize());
        delete picture;
    }
    // A picture that began with an unusable ID still takes the new head's size when it is given a
    // good one.
    LPicture* picture = MakePicture(kShortPicture, LPicture::kUserConScaledPicture, 40, 30);
    picture->SetPictureID(kGreenPicture);
    EXPECT_EQ(ImageSize(*picture), (SDimension32 {35, 25}));
}

TEST_F(Pictures, APictScalesIntoTheFrameThroughTheOffscreenImage)
{
    ScopedFakeImages images;
    LPicture* picture = MakePicture(kGreenPicture, LPicture::kUserConScaledPicture, 40, 30);
    window_->Draw(nullptr);

    ASSERT_EQ(images.log.screenRects.size(), 1U);
    // Toolbox rectangles run top, left, bottom, right: the frame at (20, 30), 40 wide and 30 high,
    // gives 30, 20, 60, 60.
    EXPECT_EQ(images.log.screenRects[0], (ToolboxRect {30, 20, 60, 60})) << "the frame's size, not the head's";
    EXPECT_EQ(images.log.clips[0], (ToolboxRect {30, 20, 60, 60}));
    EXPECT_EQ(images.log.calls.back(), "copy");
    ASSERT_EQ(images.log.copiedPixels.size(), 40U * 30U);
    // Two opposite corners and the middle stand for the whole 40 by 30 copy; an unscaled 35 by 25
    // image would miss (39, 29).
    for (const auto& [x, y] : {std::pair {0, 0}, std::pair {39, 29}, std::pair {20, 15}}) {
        EXPECT_EQ(images.log.CopiedPixel(x, y), kGreen) << x << "," << y;
    }
    // The port's origin is back where the picture's focusing put it.
    platform::ToolboxPoint origin;
    picture->GetPortOrigin(origin);
    EXPECT_EQ(window_->Port().bounds.left, origin.h);
    EXPECT_EQ(window_->Port().bounds.top, origin.v);
}

TEST_F(Pictures, WithoutAnImageOrAPictureNothingIsDrawn)
{
    struct Case {
        const char* name;
        std::int16_t id;
        bool hook;
    };
    const Case cases[] = {
        {"no offscreen image", kGreenPicture, false},
        {"short picture", kShortPicture, true},
        {"picture whose image does not decode", kBrokenPicture, true},
        {"missing picture", kMissingPicture, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Held by pointer so that the fake is installed only for the cases that want it and is
        // removed at the end of each pass.
        std::unique_ptr<ScopedFakeImages> images;
        if (test.hook) {
            images = std::make_unique<ScopedFakeImages>();
        }
        LPicture* picture = MakePicture(test.id, LPicture::kUserConScaledPicture, 40, 30);
        window_->Draw(nullptr);
        if (images != nullptr) {
            EXPECT_TRUE(images->log.calls.empty());
        }
        EXPECT_EQ(WindowPixel(20, 30), kWhite);
        // The last pixel of the frame: 20 + 40 - 1 across and 30 + 30 - 1 down.
        EXPECT_EQ(WindowPixel(59, 59), kWhite);
        platform::ToolboxPoint origin;
        picture->GetPortOrigin(origin);
        EXPECT_EQ(window_->Port().bounds.left, origin.h);
        delete picture;
        // The focus is shared by the views, so it is dropped along with the deleted picture before
        // the next one is drawn.
        LView::OutOfFocus(nullptr);
    }
}

// In a frame 60 rows high, the bottom-aligned bitmap of 100 rows starts at row 100 - 60 = 40 and
// ends with row 99 on the frame's last row. Without that alignment rows 0 to 59 are shown.
TEST_F(Pictures, BitmapsAreCopiedUnscaledAndCutAtTheFrame)
{
    struct Case {
        std::int32_t userCon;
        int firstRow;   // the bitmap row at the frame's top
    };
    for (const Case test : {Case {0, 0}, Case {LPicture::kUserConBottomAligned, 40}}) {
        SCOPED_TRACE(test.userCon);
        // Wipes the pixels of the previous case, which would otherwise hide a copy that never
        // happened.
        window_->Device().Fill(kWhite);
        LPicture* picture = MakePicture(kStripes, test.userCon, 10, 60);
        window_->Draw(nullptr);
        for (const int y : {0, 1, 30, 59}) {
            EXPECT_EQ(WindowPixel(20, 30 + y), RowColour(test.firstRow + y)) << y;
            EXPECT_EQ(WindowPixel(29, 30 + y), RowColour(test.firstRow + y)) << y;
        }
        EXPECT_EQ(WindowPixel(20, 29), kWhite) << "nothing above the frame";
        // The frame covers rows 30 to 89 and columns 20 to 29, so 90 and 30 are the first
        // positions outside it.
        EXPECT_EQ(WindowPixel(20, 90), kWhite) << "nothing below the frame";
        EXPECT_EQ(WindowPixel(30, 50), kWhite) << "nothing right of the frame";
        delete picture;
        LView::OutOfFocus(nullptr);
    }
}

TEST_F(Pictures, ASmallerBitmapLeavesTheRestOfTheFrame)
{
    // Bottom-aligned in a frame higher than the bitmap, the bitmap's last row
    // lies on the frame's last row and the frame above it keeps its pixels.
    LPicture* picture = MakePicture(kStripes, LPicture::kUserConBottomAligned, 10, 120);
    window_->Draw(nullptr);
    EXPECT_EQ(WindowPixel(20, 30 + 119), RowColour(99));
    // The bitmap starts 120 - 100 = 20 rows down the frame, so offset 19 is the last untouched
    // row.
    EXPECT_EQ(WindowPixel(20, 30 + 20), RowColour(0));
    EXPECT_EQ(WindowPixel(20, 30 + 19), kWhite);
    delete picture;
}

} // namespace
