/*
 * Draws comets with their tails, and small bodies from pictures, into the offscreen image of the
 * body being drawn. DrawComet turns the comet options into a pixel step and hands it to
 * DrawCometTail, which places four corners in space, projects them, measures them on screen and
 * blits the picture between them. The extent that comes back then decides how the head is drawn.
 * DrawSmallBodyPicture tries a picture first and falls back to a star. The small decision
 * functions answer an empty optional for "draw nothing". Both drawing paths read gBodyDrawState,
 * so it must be set up for the body beforehand.
 */
#include "solarsystem/comet_drawing.h"

#include <algorithm>
#include <cmath>

#include "astro/core/fixed_vector.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "graphics/blitter.h"
#include "graphics/body_texture.h"
#include "graphics/offscreen_image.h"
#include "graphics/picture.h"
#include "graphics/star_sprites.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/background/background_layer.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_dispatch.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_star.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

const platform::FourCC kCometPictureType = platform::MakeFourCC("PICT");
// The tail starts this share of its width sunward of the nucleus.
constexpr double kTailStartShare = 0.15;
// The tail's width is this share of its length.
constexpr double kTailWidthShare = 0.1;
// Tails stay 500 below this level, since CometTailLevel caps them at 65036.
constexpr std::int32_t kFullBlitLevel = 0x10000;
// A small body is drawn as a picture up to this many pixels across, and
// only while the observer is farther than this many radii from its centre.
constexpr std::uint32_t kLargestSmallBodyPicture = 10000;
constexpr double kNearestSmallBodyPicture = 1.02;
// On charts a body is at most this much brighter than the faint limit.
constexpr std::int32_t kChartBodyDimming = 700;

bool IsFiniteVector(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The view's faintest star (the first of its limits).
std::int16_t ViewFaintLimit(TSkyViewLayersInterface& view)
{
    // The call takes these two limits as well, but only its return value is used here.
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    return view.GetSkyState().GetMagnitudeLimits().StarLimitsForView(view, base, scrolling);
}

// A sky with no background layer counts as black.
bool SkyIsBlack(TSkyViewLayersInterface& view)
{
    // The cast gives null both for a missing entry and for an entry of another class, so either
    // one counts as a black sky.
    const auto* background =
        dynamic_cast<const TBackgroundLayer*>(view.GetSkyState().FindLayerEntry(kBackgroundLayerId));
    return background == nullptr || background->skyColour == kBlackColour;
}

bool ImageInUse(const TOffscreenImage& image)
{
    return image.IsOn() && image.IsDrawing();
}

// Turns whole pixels into 16.16: 100 becomes 6553600. The product is 32-bit, so 40000 would
// overflow; check the point with FitsFixedPoint first.
FixedPoint ToFixedPoint(const LongPoint& point)
{
    return {point.v * 65536, point.h * 65536};
}

// Blit coordinates are 16.16: a corner must lie within the 16-bit range.
bool FitsFixedPoint(const LongPoint& point)
{
    // 32767 * 65536 still fits in 32 bits, while 32768 * 65536 is one past the largest value. The
    // test is symmetric, so -32768 is refused too.
    return std::abs(point.v) <= INT16_MAX && std::abs(point.h) <= INT16_MAX;
}

// The picture a small body is drawn with, its 'PICT' id and the resource
// file to look in: the record's own map, else the shared small body.
struct SmallBodyMap {
    TPicture* picture = nullptr;
    std::int16_t id = 0;
    platform::FileRef file = TPicture::kAnyResourceFile;
};

// The record's own picture is chosen only when its texture is a TBodyTexture and
// FindBodyWarpPicture finds a map. Nothing is loaded here: the caller loads the picture and must
// release it.
SmallBodyMap ChooseSmallBodyPicture(const TSolarBodyRecord& record, bool useAlternate)
{
    // The texture is the record's cache of its picture: loading it changes
    // none of the record's data.
    auto* texture = const_cast<TBodyTexture*>(dynamic_cast<const TBodyTexture*>(record.GetTexture()));
    if (texture != nullptr) {
        const BodyWarpPicture map = FindBodyWarpPicture(record, useAlternate);
        if (map.found) {
            return {texture, map.id, map.resourceFile};
        }
    }
    return {&SmallBodyPicture(), kSmallBodyPictureId, TPicture::kAnyResourceFile};
}

// Draws the loaded picture over the body's disc; false when it cannot.
bool BlitSmallBody(TOffscreenImage& image, TPicture& picture, const LongPoint& subpixelCentre, std::uint32_t radius)
{
    TOffscreenImage* source = picture.GetPixMap();
    if (source == nullptr) {
        return false;
    }
    // The centre counts 1/256 pixels and the radius whole pixels, so they need different factors
    // to reach 16.16. A centre of 25600 is pixel 100 and becomes 6553600; a radius of 20 then puts
    // the edges at 80.0 and 120.0. The sums are 64-bit so that the range check below sees their
    // true values.
    const std::int64_t v = static_cast<std::int64_t>(subpixelCentre.v) * 256;
    const std::int64_t h = static_cast<std::int64_t>(subpixelCentre.h) * 256;
    const std::int64_t grow = static_cast<std::int64_t>(radius) * 65536;
    const std::int64_t top = v - grow;
    const std::int64_t left = h - grow;
    const std::int64_t bottom = v + grow;
    const std::int64_t right = h + grow;
    // An edge outside the 32-bit range would change value in the casts below. Answering false
    // makes the caller draw a star instead.
    for (const std::int64_t edge : {top, left, bottom, right}) {
        if (edge < INT32_MIN || edge > INT32_MAX) {
            return false;
        }
    }
    // Three corners fix the quad: top left, top right and bottom left, in the order BlitQuad
    // receives them.
    const FixedPoint q {static_cast<Fixed16>(top), static_cast<Fixed16>(left)};
    const FixedPoint r {static_cast<Fixed16>(top), static_cast<Fixed16>(right)};
    const FixedPoint s {static_cast<Fixed16>(bottom), static_cast<Fixed16>(left)};
    image.BeginPixelAccess();
    BlitQuad(&image, image.GetBaseAddress(), q, r, s, source, source->GetBaseAddress(), picture.GetFixedFrame(),
             picture.GetRowTable(), 1, image.PixelValueFromRGB(kBlackColour), kBlitKeyed, kFullBlitLevel, 0, 0, false);
    image.EndPixelAccess();
    return true;
}

} // namespace

// Hiding for quick redraws needs both flags, so a set that leaves details out still gets its tail
// in a full redraw. Any quality other than draft or better, even one outside the enum, falls to
// step 1.
std::optional<std::int32_t> CometTailStep(const CometTailRequest& request)
{
    if (!request.showTails || (request.quickHide && request.quick) || request.chart) {
        return std::nullopt;
    }
    switch (request.quality) {
    case kTailDraft: return 3;
    case kTailBetter: return 2;
    default: return 1;
    }
}

// A new set's brightness of 65536 comes out as 65036; 0 and negative values give no tail.
std::optional<std::int32_t> CometTailLevel(std::int32_t brightness)
{
    if (brightness < 1) {
        return std::nullopt;
    }
    return std::min(brightness, kBrightestTailLevel);
}

std::optional<std::int32_t> CometTailBlitMode(std::int32_t pixelBits, bool skyIsBlack)
{
    if (pixelBits <= 8) {
        return skyIsBlack ? std::optional<std::int32_t>(kBlitKeyed) : std::nullopt;
    }
    return kBlitBlend;
}

// The tests run from large to small, so each size stops at the first limit it exceeds: 100 loads
// full, 99 and 40 half, 39 and 5 quarter, and 4 none.
std::optional<std::uint8_t> SmallBodyPictureQuality(std::uint32_t size)
{
    if (size > 99) {
        return TPicture::kFull;
    }
    if (size > 39) {
        return TPicture::kHalf;
    }
    if (size > 4) {
        return TPicture::kQuarter;
    }
    return std::nullopt;
}

// Size is tested first, so a tail never replaces a disc. For smaller heads an extent of 19 still
// gives a star and 20 gives nothing; an extent of 0, meaning no tail, always gives the star.
CometHead CometHeadDrawing(std::uint32_t size, std::int32_t tailExtent)
{
    if (size > kLargestStarLikeBody) {
        return CometHead::kDisc;
    }
    return tailExtent < kTailHidingHead ? CometHead::kStar : CometHead::kNone;
}

std::optional<std::int32_t> TailScreenExtent(const LongPoint (&corners)[4], const LongRect& viewFrame,
                                             const LongRect& imageFrame)
{
    LongRect box(corners[0].v, corners[0].h, corners[0].v, corners[0].h);
    for (const LongPoint& corner : corners) {
        box.Top() = std::min(box.Top(), corner.v);
        box.Left() = std::min(box.Left(), corner.h);
        box.Bottom() = std::max(box.Bottom(), corner.v);
        box.Right() = std::max(box.Right(), corner.h);
    }
    // Clipping comes before measuring, so a corner far off screen counts only by the part inside
    // both frames. A box from -5000 to 300 across, in frames that start at 0, is measured from 0
    // to 300.
    box = IntersectRect32(IntersectRect32(box, viewFrame), imageFrame);
    if (IsEmptyRect32(box)) {
        return std::nullopt;
    }
    const std::int32_t extent = OctagonalDistance(0, 0, RectExtent32(box, true), RectExtent32(box, false));
    if (extent > kLargestTailExtent) {
        return std::nullopt;
    }
    return extent;
}

// Traced example: a comet at (0, 2, 0) with the Sun-to-comet vector (1, 0, 0), length 1 and width
// 0.1 has its end at (1, 2, 0) and its start at (-0.015, 2, 0). The cross product points along z,
// so the corners lie 0.05 to either side in z.
std::optional<CometTailCorners> CometTailGeometry(const Vector3& fromObserver, const Vector3& fromSun, double length,
                                                  double width)
{
    const double h = VectorLength(fromSun);
    // Written as a negated comparison so that NaN is refused along with zero; h is a divisor
    // below.
    if (!(h > 0.0) || !std::isfinite(h) || !std::isfinite(length) || !std::isfinite(width)) {
        return std::nullopt;
    }
    const Vector3 end = AddVectors(fromObserver, ScaleVector(fromSun, length / h));
    const Vector3 start = SubtractVectors(fromObserver, ScaleVector(fromSun, kTailStartShare * width / h));
    // This vector is perpendicular to the sight lines to both ends, so widening along it shows the
    // observer the tail's full width. It vanishes when both ends lie on one line through the
    // observer, which leaves no direction to widen in.
    const Vector3 across = CrossProduct(start, end);
    const double acrossLength = VectorLength(across);
    if (!(acrossLength > 0.0) || !std::isfinite(acrossLength)) {
        return std::nullopt;
    }
    const Vector3 halfWidth = ScaleVector(across, 0.5 * width / acrossLength);
    CometTailCorners corners {AddVectors(end, halfWidth), SubtractVectors(end, halfWidth),
                              AddVectors(start, halfWidth), SubtractVectors(start, halfWidth)};
    // Finite inputs can still overflow in the sums and products above, so the results are checked
    // as well.
    for (const Vector3* corner : {&corners.endLeft, &corners.endRight, &corners.startLeft, &corners.startRight}) {
        if (!IsFiniteVector(*corner)) {
            return std::nullopt;
        }
    }
    return corners;
}

bool TailCornerToScreen(TSolarBody& body, const Vector3& fromObserver, LongPoint& point)
{
    const double length = VectorLength(fromObserver);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    TSkyProjection* projection = BodyDrawingView(body).GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    // Only the direction matters for projecting, so the distance is divided out before the
    // conversion to fixed point.
    const FixedVector3 direction = VectorToFixed(ScaleVector(fromObserver, 1.0 / length));
    const bool visible = projection->SkyToScreenLong(kFrameEquatorOfDate, direction, point);
    if (!visible) {
        projection->ScaleOffsetToFieldRadius(point);
    }
    return visible;
}

// Every refusal answers 0, which DrawComet reads as "no tail" and so draws the head. The blit mode
// and level are settled first, before any geometry is worked out.
std::int32_t DrawCometTail(TSolarBody& body, double length, double width, std::int32_t level, std::int32_t step,
                           TPicture& picture, std::int16_t pictureId, TOffscreenImage& image)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const std::optional<std::int32_t> mode = CometTailBlitMode(8 * image.PixelBytes(), SkyIsBlack(view));
    const std::optional<std::int32_t> blitLevel = CometTailLevel(level);
    if (!mode || !blitLevel) {
        return 0;
    }
    Vector3 fromSun;
    body.GetHeliocentricVector(fromSun);
    const std::optional<CometTailCorners> corners =
        CometTailGeometry(body.GetObserverVector(), fromSun, length, width);
    if (!corners) {
        return 0;
    }
    LongPoint c[4];
    // The answers are not used: a direction that did not project has already been moved onto the
    // field circle, and its corner still serves for the quad.
    TailCornerToScreen(body, corners->endLeft, c[0]);
    TailCornerToScreen(body, corners->endRight, c[1]);
    TailCornerToScreen(body, corners->startLeft, c[2]);
    TailCornerToScreen(body, corners->startRight, c[3]);
    LongRect frame;
    view.GetFrameRect(frame);
    const platform::ToolboxRect imageFrame = image.GetFrame();
    const std::optional<std::int32_t> extent =
        TailScreenExtent(c, frame, LongRect(imageFrame.top, imageFrame.left, imageFrame.bottom, imageFrame.right));
    if (!extent) {
        return 0;
    }
    // With the image not in use the extent is answered without a blit, so the head is chosen as if
    // the tail were there.
    if (!ImageInUse(image)) {
        return *extent;
    }
    // The extent was measured on the clipped box, so a corner may still lie far outside it and
    // overflow in ToFixedPoint.
    for (const LongPoint& corner : c) {
        if (!FitsFixedPoint(corner)) {
            return 0;
        }
    }
    image.BeginPixelAccess();
    std::int32_t answer = 0;
    // A failed load leaves the answer at 0. Release belongs to a successful load only, while
    // EndPixelAccess must run either way.
    if (picture.Load(kCometPictureType, pictureId, TPicture::kFull, &image, TPicture::kAnyResourceFile)) {
        TOffscreenImage* source = picture.GetPixMap();
        if (source != nullptr) {
            // The picture's left column is the tail's end: its top-left
            // corner goes to c0, top-right to c2 and bottom-left to c1.
            BlitQuad(&image, image.GetBaseAddress(), ToFixedPoint(c[0]), ToFixedPoint(c[2]), ToFixedPoint(c[1]), source,
                     source->GetBaseAddress(), picture.GetFixedFrame(), picture.GetRowTable(), step,
                     image.PixelValueFromRGB(kBlackColour), *mode, *blitLevel, 0, 0, false);
            answer = *extent;
        }
        picture.Release();
    }
    image.EndPixelAccess();
    return answer;
}

bool DrawComet(TSolarBody& body, bool quick)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    std::int32_t extent = 0;
    // Larger magnitudes are fainter. With a limit of 600, a comet of 700 skips the tail but still
    // reaches the head choice below with extent 0.
    if (ViewSkyLimit(view) >= body.GetApparentMagnitudeCached()) {
        const TCometOptions& comets = *ViewPlanetsLayer(view).cometOptions;
        CometTailRequest request;
        request.showTails = comets.showTails;
        request.quickHide = comets.lessDetailWhileScrolling;
        request.quick = quick;
        request.chart = view.IsPrinting() || view.IsChartView();
        request.quality = comets.tailQuality;
        const std::optional<std::int32_t> step = CometTailStep(request);
        if (step && gBodyDrawState.image != nullptr) {
            // The width follows from the length: 0.5 au gives a width of 0.05 au, and
            // CometTailGeometry then starts the tail 0.0075 au sunward.
            const double length = body.GetComaExtent();
            extent = DrawCometTail(body, length, kTailWidthShare * length, comets.tailBrightness, *step,
                                   CometTailPicture(), kCometTailPictureId, *gBodyDrawState.image);
        }
    }
    switch (CometHeadDrawing(gBodyDrawState.size, extent)) {
    case CometHead::kDisc:
        body.DrawFullDisc();
        return true;
    case CometHead::kStar:
        body.DrawAsStar();
        return false;
    case CometHead::kNone:
        break;
    }
    return false;
}

void DrawSmallBodyPicture(TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    platform::ThrowIfNull(gBodyDrawState.image, platform::kCodeNilObject);
    TOffscreenImage& image = *gBodyDrawState.image;
    const std::int16_t magnitude = body.GetApparentMagnitudeCached();
    if (ViewSkyLimit(view) < magnitude) {
        return;
    }
    LongPoint point;
    projection->SkyToScreenTested(kFrameEquatorOfDate, body.GetDirection(), point);
    const std::int16_t faint = ViewFaintLimit(view);
    if (view.IsPrinting() || view.IsChartView()) {
        ResetDrawState();
        gDrawContext.SetForeColor(kBlackColour);
        // Limits the size of the dot of a bright body: with a faint limit of 1200, magnitude 100
        // is drawn as 500, while 900 stays 900.
        const auto drawn = static_cast<std::int16_t>(std::max<std::int32_t>(magnitude, faint - kChartBodyDimming));
        DrawStarDot(image, point.v, point.h, StarSizeFromMagnitude(view.IsPrinting(), view.GetPrintScale(), drawn, faint));
        return;
    }
    const TSolarBodyRecord& record = *body.GetRecord();
    bool drawn = false;
    const std::uint32_t size = gBodyDrawState.size;
    if (const std::optional<std::uint8_t> quality = SmallBodyPictureQuality(size)) {
        const TPlanetOptions& planets = static_cast<const TPlanetOptions&>(*ViewPlanetsLayer(view).options);
        const SmallBodyMap map = ChooseSmallBodyPicture(record, planets.showAtmosphere);
        const bool loaded = map.picture->Load(kCometPictureType, map.id, *quality, &image, map.file);
        // The load has already happened by now, so a refusal by any of these conditions only skips
        // the blit; the release below still has to follow.
        if (ImageInUse(image) && !gBodyDrawState.lessDetail && planets.renderedSurface && loaded &&
            size <= kLargestSmallBodyPicture && body.GetDistance() > kNearestSmallBodyPicture * record.GetRadius()) {
            drawn = BlitSmallBody(image, *map.picture, point, gBodyDrawState.halfSize);
        }
        if (loaded) {
            map.picture->Release();
        }
    }
    // Reached for a body too small for a picture, a failed load, a refused condition or a blit
    // that could not be done.
    if (!drawn) {
        DrawStar(image, point.v, point.h, magnitude, faint, false,
                 image.PixelValueFromRGB(record.GetBodyColour()));
    }
}

// One picture serves all comets, built on the first call. DrawCometTail loads and releases it
// around each blit, so two uses must not overlap.
TPicture& CometTailPicture()
{
    static TPicture picture;
    return picture;
}

TPicture& SmallBodyPicture()
{
    static TPicture picture;
    return picture;
}
