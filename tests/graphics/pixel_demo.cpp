// Draws what the pixel engine makes into four PNG files for a person to look
// at: stars.png (star sprites and icons), blits.png (a test pattern blitted
// in every mode), lines.png (clipped lines and circles) and bevels.png
// (bevelled panels and frame attachments).
//
// Usage: pixel_demo OUT_FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/drawing/draw_context.h"
#include "graphics/bevels.h"
#include "graphics/blitter.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"
#include "platform/draw_port.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

// One whole pixel in 16.16 fixed point, the unit of the quad corners and source rectangle passed
// to BlitQuad.
constexpr Fixed16 kPixel = 0x10000;

// The cast drops what is left below 1/65536 of a pixel, toward zero. Fixed(40.5) gives 40.5 x
// 65536 = 2654208.
Fixed16 Fixed(double value)
{
    return static_cast<Fixed16>(value * kPixel);
}

// An image of the size whose local coordinates are its pixels, filled with
// a colour and being drawn into.
bool Prepare(TOffscreenImage& image, std::int16_t width, std::int16_t height, const TRGBColour& fill)
{
    // Start from the default screen port with no device, whatever the previous image left
    // selected. DrawBlits relies on this, as it prepares its second image while the first is still
    // being drawn into.
    platform::SetCurrentPort(platform::DefaultScreenPort());
    gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
    gDrawContext.SetDC(nullptr, nullptr);
    // Rectangles run top, left, bottom, right, so height comes before width. On failure drawing
    // has not begun, and callers must return without calling Write.
    if (!image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, height, width}, {0, 0}, nullptr, kPixelFormatBGRA)) {
        return false;
    }
    image.BeginDrawing();
    gDrawContext.SetForeColor(fill);
    gDrawContext.PaintRect({0, 0, height, width});
    return true;
}

// Closes the drawing that Prepare began, then copies the finished pixels out and saves them. A
// failed save is reported here, so callers only pass the result on.
bool Write(TOffscreenImage& image, const std::filesystem::path& folder, const char* name)
{
    image.EndDrawing();
    const bool written = platform::SaveBitmapAsPng(image.CopyToDeviceBitmap(), folder / name);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
    }
    return written;
}

void Label(std::int16_t h, std::int16_t v, const char* text, const TRGBColour& colour = {0xC000, 0xC000, 0xC000})
{
    gDrawContext.SetForeColor(colour);
    gDrawContext.MoveTo(h, v);
    // DrawString takes a Pascal string: a length byte, then the characters. The length is cut to
    // 255 so that both fit in 256 bytes; a 300-character text would lose its last 45.
    unsigned char pascal[256] = {static_cast<unsigned char>(std::min<std::size_t>(std::strlen(text), 255))};
    std::memcpy(pascal + 1, text, pascal[0]);
    gDrawContext.DrawString(pascal);
}

bool DrawStars(const std::filesystem::path& folder)
{
    TOffscreenImage image;
    if (!Prepare(image, 640, 300, {0, 0, 0})) {
        return false;
    }
    // Tints are converted by the image itself, so they are pixel values in its own format. The
    // rows that pass 0 instead are the ones the label calls white.
    const std::uint32_t colours[] = {image.PixelValueFromRGB({0xFFFF, 0x9000, 0x5000}),
                                     image.PixelValueFromRGB({0x8000, 0xA000, 0xFFFF})};
    constexpr std::int16_t kLimit = 900;   // magnitude 9
    for (int magnitude = 0; magnitude <= 8; ++magnitude) {
        // Magnitudes are in hundredths: 8 becomes 800, still inside the limit of 900.
        const auto star = static_cast<std::int16_t>(magnitude * 100);
        // Star positions count 256ths of a pixel, and 0x80 adds half a pixel to reach the pixel's
        // centre. Magnitude 2 lies in column 60 + 2 x 64 = 188, giving 188 x 256 + 128 = 48256.
        const std::int32_t h = (60 + magnitude * 64) * 256 + 0x80;
        DrawStar(image, 40 * 256 + 0x80, h, star, kLimit, true, 0);
        DrawStar(image, 90 * 256 + 0x80, h, star, kLimit, true, colours[0]);
        DrawStar(image, 140 * 256 + 0x80, h, star, kLimit, true, colours[1]);
        // Sub-pixel placement: the same star a third of a pixel on.
        DrawStar(image, 180 * 256 + 0x55, h + 0x55, star, kLimit, true, 0);
    }
    // Sparkles, uncapped sizes and the five icons.
    for (int i = 0; i < 5; ++i) {
        const std::int32_t h = (80 + i * 110) * 256 + 0x80;
        // Brightness rises from magnitude 0 to -3.2 (-320). The flag is true for the first two
        // stars and false for the other three, so both settings appear in one row.
        DrawStar(image, 240 * 256 + 0x80, h, static_cast<std::int16_t>(-80 * i), kLimit, i < 2, 0);
        // The icon is drawn inside a pixel access opened just for it, while DrawStar is called
        // outside one. Icons take whole pixels, so the shift by 8 drops the fraction of h.
        image.BeginPixelAccess();
        DrawStarIcon(image, 280, static_cast<std::int16_t>(h >> 8), 7 + i);
        image.EndPixelAccess();
    }
    Label(4, 14, "magnitudes 0 to 8: white, orange, blue, a third of a pixel off; sparkles and icons below");
    return Write(image, folder, "stars.png");
}

// A 64 x 40 test pattern: gradients, a grid, a red block marking the top-left
// corner and a key-coloured (magenta) square to be left out by keyed modes.
void DrawPattern(TOffscreenImage& pattern)
{
    // Pixel access is still open on return, and DrawBlits goes on to read the base address and row
    // table.
    pattern.BeginPixelAccess();
    for (std::int32_t v = 0; v < 40; ++v) {
        for (std::int32_t h = 0; h < 64; ++h) {
            // Green grows with h and red with v over a constant blue. The largest values, 63 x 4 =
            // 252 and 39 x 6 = 234, fit their bytes, so no channel spills into the next. At h 20,
            // v 10 the pixel is 0x003C5060.
            std::uint32_t pixel = static_cast<std::uint32_t>((h * 4) << 8 | (v * 6) << 16 | 0x60);
            if (h % 8 == 0 || v % 8 == 0) {
                pixel = 0x00FFFFFF;
            }
            // This test and the next come after the grid so that they overwrite its lines. The key
            // square must be one unbroken colour, or grid lines would show through in keyed modes.
            if (h < 10 && v < 10) {
                pixel = 0x00FF0000;
            }
            if (h >= 40 && h < 52 && v >= 20 && v < 32) {
                pixel = 0x00FF00FF;
            }
            pattern.PutPixel(h, v, pixel);
        }
    }
    pattern.BuildRowTable();
}

bool DrawBlits(const std::filesystem::path& folder)
{
    TOffscreenImage pattern;
    if (!Prepare(pattern, 64, 40, {0, 0, 0})) {
        return false;
    }
    DrawPattern(pattern);
    TOffscreenImage image;
    // Prepared after the pattern, so that this image is the current drawing target when the label
    // is drawn.
    if (!Prepare(image, 720, 420, {0x2000, 0x2000, 0x2000})) {
        return false;
    }
    image.BeginPixelAccess();
    std::uint8_t* base = image.GetBaseAddress();
    const FixedRect source {0, 0, 40 * kPixel, 64 * kPixel};
    const std::int32_t modes[] = {kBlitCopy, kBlitKeyed, kBlitPaintMatching, kBlitBlend, kBlitShade, kBlitShadeCorners};
    // Read in step with modes: entry i belongs to modes[i], so kBlitBlend gets 0xC000 and
    // kBlitShade 0x8000. Keep both arrays in the same order and at six entries.
    const std::int32_t levels[] = {0x10000, 0x10000, 0x10000, 0xC000, 0x8000, 0x7C7C0000};
    for (int i = 0; i < 6; ++i) {
        // A rotated parallelogram in the upper row, a sheared triangle below.
        const double left = 60 + i * 110;
        const double angle = 0.35;
        // Corners are given as v, h. With 0.35 radians, about 20 degrees, the second corner lies
        // some 27 pixels down and 75 right of the first, the third 56 down and 17 left. The value
        // 0x00202020 repeats the high bytes of the 0x2000 background and is passed only to
        // kBlitPaintMatching.
        BlitQuad(&image, base, {Fixed(40), Fixed(left)}, {Fixed(40 + 80 * std::sin(angle)), Fixed(left + 80 * std::cos(angle))},
                 {Fixed(40 + 60 * std::cos(angle)), Fixed(left - 50 * std::sin(angle))}, &pattern, pattern.GetBaseAddress(),
                 source, pattern.GetRowTable(), 1, 0x00FF00FF, modes[i], levels[i], 0x0000FF00, modes[i] == kBlitPaintMatching ? 0x00202020 : 0,
                 false);
        BlitQuad(&image, base, {Fixed(170), Fixed(left)}, {Fixed(170), Fixed(left + 90)}, {Fixed(260), Fixed(left - 30)},
                 &pattern, pattern.GetBaseAddress(), source, pattern.GetRowTable(), 1, 0x00FF00FF, modes[i], levels[i],
                 0x0000FF00, modes[i] == kBlitPaintMatching ? 0x00202020 : 0, true);
    }
    platform::ToolboxRect stretchSource {0, 0, 40, 64};
    // The 64 x 40 pattern fills 200 x 110 pixels, so it is stretched by 3.125 across and 2.75
    // down.
    BlitStretched(&image, base, {290, 20, 400, 220}, &pattern, pattern.GetBaseAddress(), stretchSource, 0x00FF00FF,
                  kStretchCopy);
    // Set again before the second call, so that it starts from the whole pattern whatever the
    // first did to the rectangle. The keyed copies below do the same.
    stretchSource = {0, 0, 40, 64};
    BlitStretched(&image, base, {290, 240, 400, 440}, &pattern, pattern.GetBaseAddress(), stretchSource, 0x00FF00FF,
                  kStretchAdd);
    platform::ToolboxRect keyed {0, 0, 40, 64};
    BlitRectKeyed(&image, base, {320, 480}, &pattern, pattern.GetBaseAddress(), keyed, 0x00FF00FF, 0x10000);
    keyed = {0, 0, 40, 64};
    BlitRectKeyed(&image, base, {320, 580}, &pattern, pattern.GetBaseAddress(), keyed, 0x00FF00FF, 0x8000);
    image.EndPixelAccess();
    Label(4, 14, "modes 100 to 600 on rotated quads (top) and triangles; stretched copy and add; keyed copies");
    // Write ends drawing only for the image it saves, so the pattern is closed here, after the
    // last blit that reads it.
    pattern.EndDrawing();
    return Write(image, folder, "blits.png");
}

bool DrawLines(const std::filesystem::path& folder)
{
    TOffscreenImage image;
    if (!Prepare(image, 480, 360, {0xFFFF, 0xFFFF, 0xFFFF})) {
        return false;
    }
    TClippedPen pen;
    pen.SetClipRect({40, 40, 320, 440});
    gDrawContext.SetForeColor(TRGBColour {0xC000, 0xC000, 0xC000});
    // The frame is one pixel larger at the top and left and two at the bottom and right, so the
    // lines' cut ends stay visible inside it.
    gDrawContext.FrameRect({39, 39, 322, 442});
    gDrawContext.SetForeColor(TRGBColour {0, 0, 0xC000});
    for (int i = 0; i < 24; ++i) {
        const double angle = i * 3.14159265358979 / 12;
        // Each line starts 10^9 pixels from the centre (180, 240), which still fits in 32 bits,
        // and ends 40 pixels beyond it. For i = 0 it runs from h 1000000240 to h 200 along row
        // 180.
        pen.SetCurrentPoint({180 + static_cast<std::int32_t>(1e9 * std::sin(angle)), 240 + static_cast<std::int32_t>(1e9 * std::cos(angle))});
        pen.LineTo({180 - static_cast<std::int32_t>(40 * std::sin(angle)), 240 - static_cast<std::int32_t>(40 * std::cos(angle))});
    }
    gDrawContext.SetForeColor(TRGBColour {0xC000, 0, 0});
    // The first two red circles fit inside the clip rectangle; the last two cross its edges and
    // must come out as arcs.
    pen.DrawCircle(60, 60, 5, false);
    pen.DrawCircle(180, 240, 36, false);
    pen.DrawCircle(300, 430, 60, false);
    pen.DrawCircle(40, 240, 80, false);
    gDrawContext.SetForeColor(TRGBColour {0, 0x9000, 0});
    pen.DrawCircle(320, 60, 70, true);
    // The clip rectangle's corners are about 244 pixels from this centre, so a circle of radius
    // 400 lies wholly outside it and shows the clamping alone.
    pen.DrawCircle(180, 240, 400, true);
    Label(4, 14, "blue: lines from 10^9 px away; red: cut circles; green: clamped");
    return Write(image, folder, "lines.png");
}

bool DrawBevels(const std::filesystem::path& folder)
{
    TOffscreenImage image;
    if (!Prepare(image, 420, 150, {0xDDDD, 0xDDDD, 0xDDDD})) {
        return false;
    }
    DrawBevelRect({20, 20, 70, 120});
    DrawBevelFrame({20, 150, 70, 250}, true);
    DrawBevelFrame({20, 280, 70, 380}, false);
    platform::ToolboxRect frames[] = {{90, 20, 130, 100}, {90, 120, 130, 200}, {90, 220, 130, 300}, {90, 320, 130, 400}};
    TBevelFrameAttachment bevel;
    TInsetFrameAttachment inset;
    TRaisedFrameAttachment raised(true);
    TLineFrameAttachment line;
    // The attachments are sent the draw message directly, each with its own rectangle, so no pane
    // has to own them.
    bevel.Execute(kMsgAttachDraw, &frames[0]);
    inset.Execute(kMsgAttachDraw, &frames[1]);
    raised.Execute(kMsgAttachDraw, &frames[2]);
    line.Execute(kMsgAttachDraw, &frames[3]);
    Label(4, 14, "bevel rect; frames cut and square; bevel, inset, raised, line", {0, 0, 0});
    return Write(image, folder, "bevels.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pixel_demo OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    platform::UseOffscreenDisplayUnlessChosen();
    platform::EnsureWidgetApplication();
    platform::FileSpec resources;
    // The data folder is looked for beside the program as named in argv[0]. If that name has no
    // folder part, the path is relative to the current folder.
    resources.path = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data" / "OVData.qtr";
    const platform::FileRef file = platform::OpenResourceFile(resources, 1);
    LoadStarIcons();
    // The chain stops at the first picture that fails, leaving earlier files in place. Icons are
    // loaded before it because DrawStars needs them, and are released whatever the result.
    const bool written = DrawStars(folder) && DrawBlits(folder) && DrawLines(folder) && DrawBevels(folder);
    ReleaseStarIcons();
    if (file > 0) {
        platform::CloseResourceFile(file);
    }
    return written ? 0 : 1;
}
