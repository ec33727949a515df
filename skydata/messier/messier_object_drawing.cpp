/*
 * Places and draws one sky object, either as a photograph stretched over its corners or as a
 * smoothed area. Each way has two halves: PlacePicture or PlaceArea projects the corners, decides
 * whether the object can be drawn and fills a placement record; BlitPicture, or FillArea and
 * FrameArea, then draws from that record without projecting again. A false from a placing method
 * means the object is not to be drawn that way. Corners 0 and 3 are opposite ends of the diagonal,
 * with 1 and 2 beside them.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "astro/core/fixed_scalar.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/blitter.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_outline.h"

namespace {

// Photographs over this many pixels across (|dx| + |dy| of the diagonal)
// give way to the area.
constexpr std::int32_t kLargestMessierPicture = 3000;
// Below this diagonal (16.16) the generic picture stands in.
constexpr std::int32_t kSmallestOwnMessierPicture = 22 << 16;
// The sizes (16.16) at which pictures load at half and full size while the
// photograph's own size is not known yet.
constexpr std::int32_t kDefaultMessierFullSize = 300 << 16;
constexpr std::int32_t kDefaultMessierHalfSize = 150 << 16;
// Photographs magnified more than this give way to the area.
constexpr std::int32_t kMostMessierMagnification = 15;
constexpr platform::FourCC kMessierPictureType = platform::MakeFourCC("PICT");
constexpr TRGBColour kMessierKeyBlack{0, 0, 0};
// Areas under these sizes (24.8) are ovals, without fill under the first.
constexpr std::int32_t kUnfilledMessierArea = 3 << 8;
constexpr std::int32_t kOvalMessierArea = 7 << 8;

// The step divides the diagonal when PlacePicture picks a load level, so a larger step picks a
// smaller picture. An unknown quality counts as the best.
std::int32_t MessierStepOfQuality(std::int32_t quality)
{
    switch (quality) {
    case 1: return 3;
    case 2: return 2;
    default: return 1;
    }
}

void SpinForMessierPicture()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
}

} // namespace

// The local static is built on the first call and lives until the program ends, so a later call
// only sets the same pointer again.
void CreateGenericDeepSkyPicture()
{
    static TPicture generic;
    gGenericDeepSkyPicture = &generic;
}

bool MessierObject::PlacePicture(TSkyProjection& projection, TOffscreenImage& image, const Rect16& update,
                                 std::int32_t quality, MessierPicturePlacement& placement)
{
    placement = MessierPicturePlacement{};
    std::int32_t full = kDefaultMessierFullSize;
    std::int32_t half = kDefaultMessierHalfSize;
    // A width of -1 means that no size has been stored yet. The cap of 0x7FFF keeps the shift to
    // 16.16 within 32 bits. A stored size of 400 by 300 gives 400 pixels for full and 200 for
    // half.
    if (cachedPictureWidth != -1) {
        const std::int32_t larger = std::clamp(std::max(cachedPictureHeight, cachedPictureWidth), 0, 0x7FFF);
        full = larger << 16;
        half = (larger / 2) << 16;
    }
    LongPoint first;
    LongPoint last;
    if (!projection.SkyToScreenLong(kFrameEquatorJ2000, corners[0], first) ||
        !projection.SkyToScreenLong(kFrameEquatorJ2000, corners[3], last)) {
        return false;
    }
    // Widened to 64 bits before subtracting, as the difference of two far 32-bit positions may not
    // fit in 32 bits.
    const std::int64_t across = std::llabs(std::int64_t{last.h} - first.h) + std::llabs(std::int64_t{last.v} - first.v);
    if (across > kLargestMessierPicture) {
        return false;
    }
    const std::int64_t middleV = (std::int64_t{first.v} + last.v) / 2;
    const std::int64_t middleH = (std::int64_t{first.h} + last.h) / 2;
    // The sum |dx| + |dy| is never shorter than the diagonal itself, so this reach covers a square
    // photograph turned at any angle. A diagonal of 60 by 80 pixels gives 70, while its true half
    // length is 50.
    const std::int64_t halfSide = across / 2;
    if (middleV + halfSide <= update.top || middleV - halfSide >= update.bottom || middleH + halfSide <= update.left ||
        middleH - halfSide >= update.right) {
        return false;
    }
    std::array<FixedPoint, 4> points{};
    for (std::size_t index = 0; index < corners.size(); ++index) {
        LongPoint tested;
        if (!projection.SkyToScreenTested(kFrameEquatorJ2000, corners[index], tested)) {
            return false;
        }
        // The tested positions are 24.8 and the blitter's points 16.16, hence the shift by 8. It
        // drops the top eight bits, so it holds for coordinates within 32768 pixels of the origin.
        points[index] = FixedPoint{static_cast<Fixed16>(static_cast<std::uint32_t>(tested.v) << 8),
                                   static_cast<Fixed16>(static_cast<std::uint32_t>(tested.h) << 8)};
    }
    const std::int64_t diagonal = std::llabs(std::int64_t{points[0].h} - points[3].h) +
                                  std::llabs(std::int64_t{points[0].v} - points[3].v);
    const std::int32_t step = MessierStepOfQuality(quality);
    // With the default sizes a diagonal of 330 pixels loads at full size for step 1, at half for
    // step 2 (165) and at a quarter for step 3 (110).
    const std::int64_t perStep = diagonal / step;
    const std::uint8_t level = perStep < half ? TPicture::kQuarter : perStep < full ? TPicture::kHalf : TPicture::kFull;
    const bool generic = diagonal < kSmallestOwnMessierPicture;
    TPicture* loaded = generic ? gGenericDeepSkyPicture : &picture;
    // Loading waits until the projection, size and overlap tests have passed, so objects outside
    // the update rectangle cost no load.
    if (loaded == nullptr ||
        !loaded->Load(kMessierPictureType, generic ? kGenericDeepSkyPictureId : pictureId, level, &image)) {
        return false;
    }
    std::int32_t height = 0;
    std::int32_t width = 0;
    // The object's own picture is asked even when the generic one was loaded, so the generic size
    // never enters the cache. A zero size leaves the earlier values alone.
    picture.GetScaledSize(height, width);
    if (width > 0 && height > 0) {
        cachedPictureHeight = height;
        cachedPictureWidth = width;
    }
    SpinForMessierPicture();
    const FixedRect& frame = loaded->GetFixedFrame();
    // Width plus height, to match the |dx| + |dy| of the diagonal. Both are 16.16, so their
    // quotient is a whole number: for a frame of 100 by 80 a diagonal of 2700 pixels gives 15 and
    // is drawn, one of 2880 gives 16 and is refused.
    const std::int64_t frameSpan =
        (std::int64_t{frame.right} - frame.left) + (std::int64_t{frame.bottom} - frame.top);
    // An empty frame would divide by zero; such a picture is never drawn.
    if (frameSpan <= 0 || diagonal / frameSpan > kMostMessierMagnification) {
        loaded->Release();
        return false;
    }
    // The placement only borrows the picture, which is left loaded because BlitPicture needs its
    // pixels and row table.
    placement.picture = loaded;
    placement.points = points;
    placement.step = step;
    return true;
}

void MessierObject::BlitPicture(TOffscreenImage& image, const MessierPicturePlacement& placement,
                                std::int32_t brightness)
{
    TPicture* loaded = placement.picture;
    TOffscreenImage* source = loaded->GetPixMap();
    // The generic picture is shared: a later object's failed placement may
    // have let its row table go.
    if (source == nullptr || loaded->GetRowTable() == nullptr) {
        return;
    }
    // Images of one byte per pixel and photographs at full brightness take the plain keyed copy.
    const bool blend = image.PixelBytes() > 1 && brightness < 0x10000;
    BlitQuad(&image, image.GetBaseAddress(), placement.points[0], placement.points[1], placement.points[2], source,
             source->GetBaseAddress(), loaded->GetFixedFrame(), loaded->GetRowTable(), placement.step,
             image.PixelValueFromRGB(kMessierKeyBlack), blend ? kBlitBlend : kBlitKeyed, brightness, 0, 0, false);
}

bool MessierObject::PlaceArea(TSkyProjection& projection, MessierAreaPlacement& area) const
{
    area = MessierAreaPlacement{};
    for (std::size_t index = 0; index < corners.size(); ++index) {
        if (!projection.SkyToScreenTested(kFrameEquatorJ2000, corners[index], area.points[index])) {
            return false;
        }
        // Clamped before the size is measured, so that the distance cannot overflow.
        area.points[index] = MessierOutline::Clamped(area.points[index]);
    }
    const std::int32_t size =
        OctagonalDistance(area.points[0].h, area.points[0].v, area.points[3].h, area.points[3].v);
    area.fillable = size >= kUnfilledMessierArea;
    // From 7 pixels up the corner points are enough; the centre is projected only for the smaller
    // ovals.
    if (size >= kOvalMessierArea) {
        return true;
    }
    LongPoint middle;
    if (!projection.SkyToScreenLong(kFrameEquatorJ2000, centre, middle)) {
        return false;
    }
    // The side is the size in whole pixels and the offset about half of it, both at least 1. A
    // size of 1408 (5.5 pixels) gives side 5 and offset 2, so a middle at 100 spans 98 to 103.
    const std::int32_t side = std::max(size >> 8, 1);
    const std::int32_t offset = size >= 512 ? size >> 9 : 1;
    // The upper limit leaves room for the side, so that top + side and left + side still fit in 16
    // bits.
    const auto top = static_cast<std::int16_t>(std::clamp(middle.v - offset, -32767, 32767 - side));
    const auto left = static_cast<std::int16_t>(std::clamp(middle.h - offset, -32767, 32767 - side));
    area.oval = platform::ToolboxRect{top, left, static_cast<std::int16_t>(top + side),
                                      static_cast<std::int16_t>(left + side)};
    area.isOval = true;
    return true;
}

void MessierObject::FillArea(const MessierAreaPlacement& area, const TRGBColour& colour)
{
    if (!area.fillable) {
        return;
    }
    gDrawContext.SetForeColor(colour);
    if (area.isOval) {
        gDrawContext.PaintOval(area.oval);
        return;
    }
    // Corners 3 and 2 change places so that the ring runs round the area; in stored order two
    // edges would cross. It also makes the ring's first and third points the diagonal.
    const MessierOutline ring(area.points[0], area.points[1], area.points[3], area.points[2]);
    LPolygon polygon(true);
    // The polygon is opened before the trace and closed before painting. The clamped trace keeps
    // the ring closed where it leaves the drawing area, which a fill needs.
    ring.Trace(gSkyPen, true);
    polygon.Close();
    polygon.Paint();
}

// The fillable flag is not tested here, so areas under 3 pixels still appear as a framed oval.
void MessierObject::FrameArea(const MessierAreaPlacement& area, const TRGBColour& colour)
{
    gDrawContext.SetForeColor(colour);
    if (area.isOval) {
        gDrawContext.FrameOval(area.oval);
        return;
    }
    const MessierOutline ring(area.points[0], area.points[1], area.points[3], area.points[2]);
    ring.Trace(gSkyPen, false);
}
