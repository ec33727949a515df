/*
 * Exercises an offscreen image through the shared gDrawContext and through direct pixel writes,
 * then checks the stored values. The order of calls runs through the tests: SetUp, BeginDrawing,
 * context drawing, BeginPixelAccess, pixel reads and writes, EndPixelAccess, EndDrawing. Depth
 * choice, injected allocation failures and the current port are state shared by the whole process,
 * so a test that changes them affects what runs afterwards. Rectangles are written top, left,
 * bottom, right, while pixel positions are given as h, v.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/graphics_services.h"
#include "graphics/offscreen_image.h"
#include "graphics/pixel_format.h"
#include "platform/code_exception.h"
#include "platform/image_device.h"
#include "platform/screen_depth.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/code_of.h"

namespace {

using image_test::SmallImage;

// Two tagged formats and plain 16 map to the 555 layout, 24 and an unknown large number to 32
// bits, and 36 and 1 to 8-bit indexed. The big-endian 565 code is also not counted as direct,
// although the little-endian one is.
TEST(PixelFormatTest, DepthsMapToTheDirectFormats)
{
    EXPECT_EQ(PixelFormatFromDepth(kPixelFormatL565), kPixelFormatL555);
    EXPECT_EQ(PixelFormatFromDepth(kPixelFormatB565), kPixelFormatL555);
    EXPECT_EQ(PixelFormatFromDepth(16), kPixelFormatL555);
    EXPECT_EQ(PixelFormatFromDepth(24), kPixelFormatBGRA);
    EXPECT_EQ(PixelFormatFromDepth(0x12345678), kPixelFormatBGRA);
    EXPECT_EQ(PixelFormatFromDepth(36), kPixelFormatIndexed8);
    EXPECT_EQ(PixelFormatFromDepth(1), kPixelFormatIndexed8);
    EXPECT_TRUE(PixelFormatIsDirect(kPixelFormatL565));
    EXPECT_FALSE(PixelFormatIsDirect(kPixelFormatB565));

    // The screen format is remembered once read, so a change of depth shows up after
    // ResetScreenPixelFormat and not before. The reset here clears whatever an earlier test left
    // remembered.
    ResetScreenPixelFormat();
    EXPECT_EQ(GetScreenPixelFormat(), kPixelFormatBGRA);
    // The answer 0 stands for the screen's own format here, whereas an explicit format or depth is
    // answered with a real format code.
    EXPECT_EQ(ChooseGWorldFormat(0), 0u) << "the screen's own direct format";
    EXPECT_EQ(ChooseGWorldFormat(kPixelFormatL565), kPixelFormatL565);
    EXPECT_EQ(ChooseGWorldFormat(24), kPixelFormatBGRA);
    platform::SetScreenDepthForTesting(16);
    EXPECT_EQ(GetScreenPixelFormat(), kPixelFormatBGRA) << "kept until reset";
    ResetScreenPixelFormat();
    EXPECT_EQ(GetScreenPixelFormat(), kPixelFormatL555);
    // Dropping the depth override alone would leave the remembered 555 format in place for later
    // tests, so the reset has to follow it.
    platform::SetScreenDepthForTesting(0);
    ResetScreenPixelFormat();
}

// Writes a pixel, adds to it and compares both the raw memory and the masked read. Addition works
// channel by channel and stops at the channel's maximum instead of carrying into its neighbour.
TEST(OffscreenImageTest, PixelValuesAndSaturatingAdditionInEachFormat)
{
    struct Case {
        PixelFormat format;
        std::uint32_t white;
        std::uint32_t before;
        std::uint32_t added;
        std::uint32_t after;
    };
    // In the 32-bit case 0x80 + 0x80 is clamped to 0xFF in each colour and the top byte ends at 0.
    // In 555, red 31 + 1 stays 31. In 565, 0xF81F keeps red and blue at 31, while 0x1000 + 0x0841
    // has room everywhere and gives red 3, green 2, blue 1, which is 0x1841.
    const Case cases[] = {
        {kPixelFormatBGRA, 0xFFFFFF, 0xFF808080, 0x00808080, 0x00FFFFFF},
        {kPixelFormatL555, 0x7FFF, 0x7C00, 0x0400, 0x7C00},
        {kPixelFormatL565, 0xFFFF, 0xF81F, 0x0801, 0xF81F},
        {kPixelFormatL565, 0xFFFF, 0x1000, 0x0841, 0x1841},
    };
    for (const Case& c : cases) {
        SmallImage canvas(8, 4, c.format);
        ASSERT_TRUE(canvas.ok);
        EXPECT_EQ(canvas.image.GetPixelFormat(), c.format);
        EXPECT_EQ(canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}), c.white);
        canvas.Begin();
        canvas.image.PutPixel(3, 2, c.before);
        canvas.image.AddPixel(3, 2, c.added);
        std::uint8_t* address = nullptr;
        // The cursor still points at (3, 2) after AddPixel. A depth shift of 2 means four bytes
        // per pixel; otherwise two bytes are read, since a wider read would take in the next
        // pixel. Reading memory directly also exposes the top byte, which GetPixel masks off.
        const std::uint32_t raw = canvas.image.DepthShift() == 2 ? *reinterpret_cast<std::uint32_t*>(canvas.image.PixelCursor())
                                                                  : *reinterpret_cast<std::uint16_t*>(canvas.image.PixelCursor());
        EXPECT_EQ(raw, c.after) << std::hex << c.format;
        EXPECT_EQ(canvas.image.GetPixel(3, 2, address), c.after & 0xFFFFFF);
    }
    SmallImage indexed(8, 4, kPixelFormatIndexed8);
    EXPECT_EQ(indexed.image.GetPixelFormat(), kPixelFormatBGRA) << "no palettes: an 8-bit request is 32-bit";
    SmallImage shallow(8, 4, kPixelFormatL565);
    TOffscreenImage alike;
    // No format is passed, so it comes from the last argument; without that image the screen's
    // format would apply.
    ASSERT_TRUE(alike.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 3, 3}, {0, 0}, nullptr, &shallow.image));
    EXPECT_EQ(alike.GetPixelFormat(), kPixelFormatL565) << "the like-image's format";
}

// Draws the same scene in three formats and compares it with PixelValueFromRGB of the same image,
// so the expected values follow the format's own channel widths.
TEST(OffscreenImageTest, TheDrawingLayerDrawsSixteenBitImagesInTheirOwnValues)
{
    for (const PixelFormat format : {kPixelFormatBGRA, kPixelFormatL555, kPixelFormatL565}) {
        SmallImage canvas(16, 8, format);
        ASSERT_TRUE(canvas.ok);
        canvas.image.BeginDrawing();
        gDrawContext.SetForeColor(TRGBColour {0xFFFF, 0, 0});
        // Covers columns 1 to 4 and rows 1 to 3, as right and bottom are exclusive. That makes (5,
        // 2) the first untouched pixel to the right.
        gDrawContext.PaintRect({1, 1, 4, 5});
        gDrawContext.SetForeColor(TRGBColour {0, 0xFFFF, 0x8000});
        gDrawContext.MoveTo(0, 6);
        // The end point is drawn too, so the line reaches column 10; the check after the scroll
        // depends on that.
        gDrawContext.LineTo(10, 6);
        canvas.image.BeginPixelAccess();
        const std::uint32_t red = canvas.image.PixelValueFromRGB({0xFFFF, 0, 0});
        const std::uint32_t teal = canvas.image.PixelValueFromRGB({0, 0xFFFF, 0x8000});
        EXPECT_EQ(canvas.Pixel(2, 2), red) << std::hex << format;
        EXPECT_EQ(canvas.Pixel(5, 2), canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}));
        EXPECT_EQ(canvas.Pixel(5, 6), teal);
        // Moves the content 3 columns left: (1, 2) receives the old (4, 2), the last red column,
        // (2, 2) receives the white (5, 2), and (7, 6) receives the line's end at (10, 6).
        gDrawContext.ScrollRect({0, 0, 8, 16}, 3, 0);
        canvas.image.BeginPixelAccess();
        EXPECT_EQ(canvas.Pixel(1, 2), red) << "scrolled left by 3";
        EXPECT_EQ(canvas.Pixel(2, 2), canvas.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}));
        EXPECT_EQ(canvas.Pixel(7, 6), teal);
        canvas.image.EndPixelAccess();
        canvas.image.EndDrawing();
    }
}

// Writes outside the image must change nothing, and reads there give 0 together with an address
// that is still usable. The positions include the first one past the right edge (h = 10) and past
// the bottom (v = 8), where a bounds check that is off by one would fail.
TEST(OffscreenImageTest, PositionsOutsideTheImageAreIgnoredOnEachAxis)
{
    SmallImage canvas(10, 8);
    ASSERT_TRUE(canvas.ok);
    canvas.Begin();
    // Marks the first pixel because an outside position sends the cursor to the base address; a
    // write that went through that cursor would destroy this value.
    canvas.image.PutPixel(0, 0, 0x123456);
    const struct {
        std::int32_t h;
        std::int32_t v;
    } outside[] = {{10, 7}, {-1, 5}, {-3, 5}, {2, 8}, {2, -1}, {100000, 0}};
    for (const auto& p : outside) {
        canvas.image.PutPixel(p.h, p.v, 0xFF00FF);
        canvas.image.AddPixel(p.h, p.v, 0x010101);
        std::uint8_t* address = nullptr;
        EXPECT_EQ(canvas.image.GetPixel(p.h, p.v, address), 0u);
        ASSERT_NE(address, nullptr);
    }
    EXPECT_EQ(canvas.Pixel(0, 0), 0x123456u) << "the first pixel is never the fall-back";
    canvas.image.SetPixelCursor(3, 2);
    // The address is two whole rows plus three 4-byte pixels. RowBytes has to be used, not width
    // times 4, because rows may be padded.
    EXPECT_EQ(canvas.image.PixelCursor(), canvas.image.GetBaseAddress() + 2 * canvas.image.RowBytes() + 3 * 4);
    canvas.image.SetPixelCursor(-1, 5);
    EXPECT_EQ(canvas.image.PixelCursor(), canvas.image.GetBaseAddress()) << "outside: the first pixel";
    // Every other pixel must still be white. An h of -1 on row 5, for instance, must not wrap
    // round to the end of row 4.
    for (std::int32_t v = 0; v < 8; ++v) {
        for (std::int32_t h = 0; h < 10; ++h) {
            if (h != 0 || v != 0) {
                EXPECT_EQ(canvas.Pixel(h, v), 0xFFFFFFu) << h << ", " << v;
            }
        }
    }

    // A row here takes at least 24000 bytes, and the last pixel starts 23996 bytes into it. The
    // neighbours to the left and above are checked so that a shortened offset would show.
    SmallImage wide(6000, 2);
    ASSERT_TRUE(wide.ok);
    wide.Begin();
    wide.image.PutPixel(5999, 1, 0x00ABCDEF);
    EXPECT_EQ(wide.Pixel(5999, 1), 0xABCDEFu);
    EXPECT_EQ(wide.Pixel(5998, 1), 0xFFFFFFu);
    EXPECT_EQ(wide.Pixel(5999, 0), 0xFFFFFFu);
    std::uint8_t* address = nullptr;
    wide.image.GetPixel(5999, 1, address);
    EXPECT_EQ(address, wide.image.GetBaseAddress() + wide.image.RowBytes() + 5999 * 4);
}

// Pixel access is refused with the code 'trsa' in three states: never set up, set up but not being
// drawn, and after drawing has ended.
TEST(OffscreenImageTest, PixelAccessNeedsAnImageThatIsOnAndBeingDrawn)
{
    TOffscreenImage off;
    EXPECT_EQ(CodeOf([&] { off.BeginPixelAccess(); }), platform::MakeFourCC("trsa"));
    SmallImage canvas(10, 6);
    ASSERT_TRUE(canvas.ok);
    EXPECT_EQ(CodeOf([&] { canvas.image.BeginPixelAccess(); }), platform::MakeFourCC("trsa"));
    canvas.image.BeginDrawing();
    canvas.image.BeginPixelAccess();
    canvas.image.BuildRowTable();
    ASSERT_NE(canvas.image.GetRowTable(), nullptr);
    EXPECT_EQ(canvas.image.GetRowCount(), 6u);
    // The table has one entry more than the row count: for 6 rows, entry 6 is the address just
    // past the last row. EndPixelAccess drops the table, so its pointer must not be kept beyond
    // that.
    EXPECT_EQ(canvas.image.GetRowTable()[6], canvas.image.GetBaseAddress() + 6 * canvas.image.RowBytes());
    canvas.image.EndPixelAccess();
    EXPECT_EQ(canvas.image.GetRowTable(), nullptr);
    canvas.image.EndDrawing();
    EXPECT_EQ(CodeOf([&] { canvas.image.BeginPixelAccess(); }), platform::MakeFourCC("trsa"));
}

// A failed set-up must leave the image off with format 0 and must not disturb the port and device
// that were current before it.
TEST(OffscreenImageTest, AFailedSetUpLeavesTheImageOffAndThePreviousTargetCurrent)
{
    SmallImage window(20, 10);
    ASSERT_TRUE(window.ok);
    // Makes the window image the current target, so that the port and device recorded next belong
    // to it.
    window.image.BeginDrawing();
    platform::Port* port = nullptr;
    platform::DrawDevice* device = nullptr;
    gDrawContext.GetGWorld(&port, &device);

    TOffscreenImage image;
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 5, 5}, {0, 0}, nullptr));
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 6, 6}, {0, 0}, nullptr)) << "releases the first";
    // Makes the next allocation fail. The request that follows differs in size from the 6 x 6
    // buffer just set up, so it needs an allocation and meets the failure.
    TOffscreenImage::FailAllocationsForTesting(1);
    EXPECT_FALSE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 5, 5}, {0, 0}, nullptr));
    EXPECT_FALSE(image.IsOn());
    EXPECT_EQ(image.GetPixelFormat(), 0u);
    platform::Port* afterPort = nullptr;
    platform::DrawDevice* afterDevice = nullptr;
    gDrawContext.GetGWorld(&afterPort, &afterDevice);
    EXPECT_EQ(afterPort, port);
    EXPECT_EQ(gDrawContext.GetDC(), device);

    // Off, it still draws: straight into the previous target.
    image.BeginDrawing();
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
    gDrawContext.PaintRect({1, 1, 3, 3});
    image.EndDrawing();
    // Pixel access needs the image to be in drawing, so the window is made the target again before
    // its pixels are read. Pixel (2, 2) lies inside the black 1 to 3 square.
    window.image.BeginDrawing();
    window.image.BeginPixelAccess();
    EXPECT_EQ(window.Pixel(2, 2), 0u);
    // At four bytes a pixel this would be 3.6 billion bytes, more than a signed 32-bit size can
    // hold, so the refusal must come without a wrapped size.
    EXPECT_FALSE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 30000, 30000}, {0, 0}, nullptr))
        << "more than the allocation limit";
}

// Context drawing and pixel writes go to the same buffer and take effect in call order, even when
// they alternate within one pixel access.
TEST(OffscreenImageTest, DrawingAndPixelWritesComposeInOrder)
{
    SmallImage canvas(20, 10);
    ASSERT_TRUE(canvas.ok);
    canvas.image.BeginDrawing();
    gDrawContext.SetForeColor(TRGBColour {0x1100, 0x2200, 0x3300});
    gDrawContext.PaintRect({0, 0, 5, 5});
    canvas.image.BeginPixelAccess();
    EXPECT_EQ(canvas.Pixel(2, 2), 0x112233u) << "read without leaving pixel access, top byte cleared";
    canvas.image.PutPixel(10, 7, 0x00FF0000);
    canvas.image.PutPixel(12, 7, 0x00FF0000);
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0xFFFF});
    // The line crosses both red pixels written just before it and must cover them; drawing that
    // reached the buffer early or late would leave red behind.
    gDrawContext.MoveTo(8, 7);
    gDrawContext.LineTo(15, 7);
    EXPECT_EQ(canvas.Pixel(10, 7), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(12, 7), 0x0000FFu);
}

TEST(OffscreenImageTest, LocalCoordinatesAndTheViewportOriginPlaceDrawing)
{
    // The image covers screen (100, 200) to (110, 220); the port's local
    // origin lies at screen (90, 180), so local (20, 10) is its first pixel.
    TOffscreenImage image;
    platform::SetCurrentPort(platform::DefaultScreenPort());
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {100, 200, 110, 220}, {90, 180}, nullptr));
    image.BeginDrawing();
    // The origin is the image's screen position minus the port's: 200 - 180 = 20 across and 100 -
    // 90 = 10 down.
    EXPECT_EQ(image.OriginLeft(), 20);
    EXPECT_EQ(image.OriginTop(), 10);
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
    gDrawContext.PaintRect({10, 20, 11, 21});
    // Shifts later drawing 3 right and 2 down, so the same one-pixel rectangle lands at (23, 12)
    // and not at (20, 10).
    image.SetViewportOrigin(3, 2);
    gDrawContext.PaintRect({10, 20, 11, 21});
    image.SetViewportOrigin(0, 0);
    image.BeginPixelAccess();
    std::uint8_t* address = nullptr;
    EXPECT_EQ(image.GetPixel(20, 10, address), 0u);
    EXPECT_EQ(image.GetPixel(23, 12, address), 0u);
    EXPECT_EQ(image.GetPixel(21, 10, address), 0xFFFFFFu);
    image.EndPixelAccess();
    image.EndDrawing();
}

// Sets one image up repeatedly and checks three things: an equal size and format keeps the buffer,
// old pixels are gone, and the first set-up's clip no longer applies.
TEST(OffscreenImageTest, ASetUpOfTheSameSizeReusesTheBufferAndStartsWhiteAgain)
{
    platform::SetCurrentPort(platform::DefaultScreenPort());
    const platform::ToolboxRect frame {0, 0, 10, 20};
    const platform::ToolboxRect corner {0, 0, 2, 2};
    // Paints the whole frame black.
    const auto paintBlack = [&frame] {
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
        gDrawContext.PaintRect(frame);
    };
    std::uint8_t* address = nullptr;
    TOffscreenImage image;
    // The clip limits drawing to the 2 x 2 corner, so painting the full frame blackens (1, 1) but
    // leaves (5, 5) white.
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, frame, {0, 0}, &corner));
    image.BeginDrawing();
    const std::uint8_t* const buffer = image.GetBaseAddress();
    paintBlack();
    image.BeginPixelAccess();
    ASSERT_EQ(image.GetPixel(1, 1, address), 0u);
    ASSERT_EQ(image.GetPixel(5, 5, address), 0xFFFFFFu) << "outside the first set-up's clip";
    image.EndPixelAccess();
    image.EndDrawing();
    image.SetUp(TOffscreenImage::kModeRelease, frame, {0, 0}, nullptr);
    EXPECT_FALSE(image.IsOn());
    // The base address reads as null while released, yet the first step below expects the same
    // buffer back, so a release keeps the memory.
    EXPECT_EQ(image.GetBaseAddress(), nullptr);
    EXPECT_EQ(image.GetPixel(1, 1, address), 0u) << "a released image shows no pixels";

    struct Step {
        const char* name;
        std::int16_t releaseFirst;   // 0: set up again while still on
        platform::ToolboxRect frame;
        PixelFormat format;
        bool sameBuffer;
    };
    // The first two steps repeat the original frame, released and still on. The third changes the
    // size, and the fourth keeps that size but changes the format.
    const std::vector<Step> steps = {
        {"after a release", 1, frame, 0, true},
        {"while on", 0, frame, 0, true},
        {"a larger size", 0, {0, 0, 12, 23}, 0, false},
        {"another format", 1, {0, 0, 12, 23}, kPixelFormatL555, false},
    };
    const std::uint8_t* previous = buffer;
    for (const Step& step : steps) {
        if (step.releaseFirst != 0) {
            image.SetUp(TOffscreenImage::kModeRelease, step.frame, {0, 0}, nullptr);
        }
        ASSERT_TRUE(image.SetUpInFormat(TOffscreenImage::kModeAllocate, step.frame, {0, 0}, nullptr, step.format))
            << step.name;
        image.BeginDrawing();
        // Where reuse is not expected nothing is compared, because a fresh allocation may happen
        // to return the old address.
        if (step.sameBuffer) {
            EXPECT_EQ(image.GetBaseAddress(), previous) << step.name;
        }
        // Must be taken while the image is on, since a release in the next step turns the address
        // into null.
        previous = image.GetBaseAddress();
        const std::int32_t right = step.frame.right - 1;
        const std::int32_t bottom = step.frame.bottom - 1;
        const std::uint32_t white = step.format == kPixelFormatL555 ? 0x7FFFu : 0xFFFFFFu;
        image.BeginPixelAccess();
        EXPECT_EQ(image.GetPixel(1, 1, address), white) << step.name << ": white again";
        EXPECT_EQ(image.GetPixel(right, bottom, address), white) << step.name;
        image.EndPixelAccess();
        paintBlack();
        image.BeginPixelAccess();
        EXPECT_EQ(image.GetPixel(5, 5, address), 0u) << step.name << ": no clip left from an earlier set-up";
        // 0x1234 fits into 15 bits, so it reads back unchanged in the 555 step as well as in the
        // 32-bit ones.
        image.PutPixel(right, bottom, 0x1234u);
        EXPECT_EQ(image.GetPixel(right, bottom, address), 0x1234u) << step.name << ": the far corner is the image's";
        image.EndPixelAccess();
        image.EndDrawing();
    }
    image.Free();
    EXPECT_FALSE(image.IsOn());
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, frame, {0, 0}, nullptr)) << "set up again after Free";
    image.BeginDrawing();
    image.BeginPixelAccess();
    EXPECT_EQ(image.GetPixel(19, 9, address), 0xFFFFFFu);
    image.EndPixelAccess();
    image.EndDrawing();
}

// Copies an offscreen image to a window device and checks the corners of the result, the pixels
// just beside them and the top byte.
TEST(OffscreenImageTest, CopyToWindowLandsAtTheFrameWithOpaquePixels)
{
    platform::ImageDevice window(40, 30);
    platform::Port port;
    platform::OpenDrawPort(&port);
    port.bounds = {0, 0, 30, 40};
    port.device = &window;
    gDrawContext.SetGWorld(&port, &window);
    gDrawContext.SetDC(nullptr, &window);

    TOffscreenImage image;
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {5, 10, 9, 16}, {0, 0}, nullptr));
    image.BeginDrawing();
    image.BeginPixelAccess();
    for (std::int32_t v = 5; v < 9; ++v) {
        for (std::int32_t h = 10; h < 16; ++h) {
            image.PutPixel(h, v, 0x00336699);
        }
    }
    image.EndPixelAccess();
    image.EndDrawing();
    // The offset is subtracted: the image's first pixel, h 10 and v 5, lands at h 10 + 3 = 13 and
    // v 5 + 2 = 7, and the last, h 15 and v 8, at (18, 10).
    const platform::ToolboxPoint offset {-2, -3};   // v, h
    image.CopyToWindow(&offset);
    // The pixels were written with a top byte of 0 but arrive with 0xFF, so the copy makes them
    // opaque.
    EXPECT_EQ(window.RawPixelAt(13, 7), 0xFF336699u);
    EXPECT_EQ(window.RawPixelAt(18, 10), 0xFF336699u);
    EXPECT_EQ(window.PixelAt(12, 7), 0xFFFFFFu);
    EXPECT_EQ(window.PixelAt(19, 10), 0xFFFFFFu);
    const platform::Bitmap copy = image.CopyToDeviceBitmap();
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Height(), 4);
    // The port and the device are locals, so the context has to be pointed away from them before
    // they go out of scope.
    gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
    gDrawContext.SetDC(nullptr, nullptr);
    platform::CloseDrawPort(&port);
}

} // namespace
