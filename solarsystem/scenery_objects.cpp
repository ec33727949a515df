#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "astro/core/constants.h"
#include "astro/core/fixed_scalar.h"
#include "astro/core/fixed_vector.h"
#include "astro/ports/sky_state.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/core/truncation.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/polygon.h"
#include "graphics/blitter.h"
#include "graphics/colour_constants.h"
#include "graphics/picture.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/scenery_drawing.h"
#include "solarsystem/scenery_scatter.h"

namespace {

constexpr std::int32_t kSceneryBlitLevel = 0x10000;
// The Sun's altitude sine is taken as at least 0.06, so that shadows stay
// at most about 17 object heights long.
constexpr Fract31 kLowestShadowSunSine = 128849018;
// Shadows of a low observer are foreshortened: full length from about
// 60 m up, (elevation + 10 m) / 60 m below.
constexpr double kShadowHeightOffset = 6.6e-11;
constexpr double kShadowHeightScale = 2495978707.060077;
// Half the object's width across the shadow, either way.
constexpr Fract31 kMinusHalf = static_cast<Fract31>(0xC0000001u);
constexpr Fract31 kHalf = 0x3FFFFFFF;

TSkyProjection& DrawingProjection(const TSolarBody& body)
{
    TSkyProjection* projection = BodyDrawingView(body).GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    return *projection;
}

TOffscreenImage& DrawingImage()
{
    platform::ThrowIfNull(gBodyDrawState.image, platform::kCodeNilObject);
    return *gBodyDrawState.image;
}

// The picture of the type, drawn into an image; null for type 5, a missing
// picture or one that holds no pixels.
TPicture* LoadedPicture(TSolarBody& body, std::int32_t type, TOffscreenImage*& pixels)
{
    if (type == kNoSceneryObject) {
        return nullptr;
    }
    TPicture* picture = body.GetSceneryPicture(type);
    pixels = picture != nullptr ? picture->GetPixMap() : nullptr;
    return pixels != nullptr ? picture : nullptr;
}

std::int32_t Clamp32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

LongPoint Offset(const LongPoint& point, const LongPoint& by, int sign)
{
    return {Clamp32(static_cast<std::int64_t>(point.v) + sign * static_cast<std::int64_t>(by.v)),
            Clamp32(static_cast<std::int64_t>(point.h) + sign * static_cast<std::int64_t>(by.h))};
}

// The corners mirrored about the point on the axes the view is flipped on.
void MirrorForFlips(const TSkyProjection& projection, const LongPoint& about, LongPoint (&corners)[3])
{
    for (LongPoint& corner : corners) {
        if (projection.IsFlippedVertically()) {
            corner.v = Clamp32(2 * static_cast<std::int64_t>(about.v) - corner.v);
        }
        if (projection.IsFlippedHorizontally()) {
            corner.h = Clamp32(2 * static_cast<std::int64_t>(about.h) - corner.h);
        }
    }
}

FixedPoint ToFixedPoint(const LongPoint& point)
{
    const auto fixed = [](std::int32_t value) { return Clamp32(static_cast<std::int64_t>(value) * 65536); };
    return {fixed(point.v), fixed(point.h)};
}

std::int64_t ManhattanLength(const LongPoint& vector)
{
    return std::llabs(vector.v) + std::llabs(vector.h);
}

} // namespace

void DrawBodySceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type, bool /*sunDown*/)
{
    TOffscreenImage* source = nullptr;
    TPicture* picture = LoadedPicture(body, type, source);
    if (picture == nullptr) {
        return;
    }
    const platform::ToolboxRect& frame = picture->GetFrame();
    const std::int32_t pictureHeight = frame.bottom - frame.top;
    const std::int32_t pictureWidth = frame.right - frame.left;
    if (pictureHeight <= 0 || pictureWidth <= 0) {
        return;
    }
    // The object stands on the point, its picture's proportions kept.
    const std::int32_t width = size * pictureWidth / pictureHeight;
    const LongPoint base {point.v, point.h};
    const LongRect rect(point.v - size, point.h - width / 2, point.v, point.h - width / 2 + width);
    TOffscreenImage& image = DrawingImage();
    const std::uint32_t key = image.PixelValueFromRGB(kBlackColour);
    const TSkyProjection& projection = DrawingProjection(body);
    if (!projection.IsFlippedVertically() && !projection.IsFlippedHorizontally()) {
        platform::ToolboxRect sourceRect = frame;
        BlitStretched(&image, image.GetBaseAddress(), ClampRectTo16(rect), source, source->GetBaseAddress(), sourceRect,
                      key, kStretchCopy);
        return;
    }
    LongPoint corners[3] = {rect.topLeft, {rect.Top(), rect.Right()}, {rect.Bottom(), rect.Left()}};
    MirrorForFlips(projection, base, corners);
    BlitQuad(&image, image.GetBaseAddress(), ToFixedPoint(corners[0]), ToFixedPoint(corners[1]),
             ToFixedPoint(corners[2]), source, source->GetBaseAddress(), picture->GetFixedFrame(),
             picture->GetRowTable(), 1, key, kBlitKeyed, kSceneryBlitLevel, 0, 0, false);
}

void DrawBodySceneryShadow(TSolarBody& body, Point16 point, std::int16_t /*size*/, std::int32_t type,
                           const LongPoint& shadow, const LongPoint& cross, std::uint32_t keyPixel,
                           std::uint32_t groundPixel, std::uint32_t shadowPixel)
{
    TOffscreenImage* source = nullptr;
    TPicture* picture = LoadedPicture(body, type, source);
    if (picture == nullptr || ManhattanLength(shadow) < 2 || ManhattanLength(cross) < 1) {
        return;
    }
    // The picture laid on the ground: its base along the cross vector
    // through the point, its top at the shadow's tip. Its left side lies on
    // the side the cross vector gives for a shadow falling to the left.
    const LongPoint base {point.v, point.h};
    const LongPoint tip = Offset(base, shadow, 1);
    const int side = shadow.h < 1 ? 1 : -1;
    LongPoint corners[3] = {Offset(tip, cross, side), Offset(tip, cross, -side), Offset(base, cross, side)};
    MirrorForFlips(DrawingProjection(body), base, corners);
    TOffscreenImage& image = DrawingImage();
    BlitQuad(&image, image.GetBaseAddress(), ToFixedPoint(corners[0]), ToFixedPoint(corners[1]),
             ToFixedPoint(corners[2]), source, source->GetBaseAddress(), picture->GetFixedFrame(),
             picture->GetRowTable(), 1, keyPixel, kBlitPaintMatching, kSceneryBlitLevel, shadowPixel, groundPixel,
             false);
}

void BodyShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross)
{
    shadow = {};
    cross = {};
    TSkyProjection& projection = DrawingProjection(body);
    TReferenceFrames* frames = body.GetSkyState() != nullptr ? body.GetSkyState()->GetReferenceFrames() : nullptr;
    platform::ThrowIfNull(frames, platform::kCodeNilObject);
    Vector3 fromSun;
    body.GetHeliocentricVector(fromSun);
    const double distance = VectorLength(fromSun);
    if (!(distance > 0.0) || !std::isfinite(distance)) {
        return;
    }
    // The direction from the Sun in the local frame: minus its height is
    // the Sun's altitude, its azimuth the way shadows fall.
    FixedVector3 local;
    frames->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameLocal, VectorToFixed(ScaleVector(fromSun, 1.0 / distance)),
                                 local);
    const Fract31 sunSine = Clamp32(std::max<std::int64_t>(-static_cast<std::int64_t>(local.z), kLowestShadowSunSine));
    const double angle = FixedAtan2(local.x, local.y) / 65536.0 + kPi - projection.GetAzimuth();
    const double heightFactor =
        std::min(1.0, (ObserverElevation(body) + kShadowHeightOffset) * kShadowHeightScale);
    const double width = SceneryNominalSize(projection) * heightFactor;
    const double length = width / (sunSine / 2147483648.0);
    if (!std::isfinite(width) || !std::isfinite(length) || !std::isfinite(angle)) {
        return;
    }
    Fract31 sine = 0;
    Fract31 cosine = 0;
    FixedSinCos(angle, sine, cosine);
    const std::int32_t fixedLength = TruncateToInt32(length);
    const std::int32_t fixedWidth = TruncateToInt32(width);
    shadow.h = MultiplyFract31(sine, fixedLength);
    shadow.v = MultiplyFract31(cosine, fixedLength);
    cross.h = MultiplyFract31(MultiplyFract31(cosine, kMinusHalf), fixedWidth);
    cross.v = MultiplyFract31(MultiplyFract31(sine, kHalf), fixedWidth);
}

void DrawBodySceneryGlyph(TSolarBody& /*body*/, Point16 point, std::int16_t size, std::int32_t type, bool sunDown)
{
    if (type < 0 || type >= kNoSceneryObject) {
        return;
    }
    const std::int32_t q = size / 4;
    const std::int32_t d = size / 2;
    const std::int32_t k = size / 8;
    const std::int32_t t = 3 * q;
    const DrawingGlobals& globals = CurrentDrawingGlobals();
    const auto at = [](std::int32_t value) { return static_cast<std::int16_t>(value); };
    // The trunk.
    gDrawContext.SetPenSize(at(k + 1), 1);
    gDrawContext.SetPenPattern(sunDown ? globals.black : globals.darkGray);
    gDrawContext.MoveTo(at(point.h - size / 16), at(point.v - k));
    gDrawContext.Line(0, at(q));
    // The crown: an outline of relative moves (h, v) from above the base,
    // back where it started.
    using Moves = std::array<std::array<std::int32_t, 2>, 5>;
    const std::array<Moves, kNoSceneryObject> crowns {{
        {{{-q, -q}, {q, -t}, {q, t}, {-q, q}, {0, 0}}},
        {{{-q, -q}, {0, -t}, {d, d}, {-q, d}, {0, 0}}},
        {{{q, -q}, {0, -t}, {-d, d}, {q, d}, {0, 0}}},
        {{{d, -q}, {-q, -d}, {-d, -q}, {-q, t}, {d, q}}},
        {{{-d, -q}, {q, -d}, {d, -q}, {q, t}, {-d, q}}},
    }};
    gDrawContext.SetPenSize(1, 1);
    {
        LPolygon crown(true);
        gDrawContext.MoveTo(point.h, at(point.v - k));
        for (const auto& move : crowns[static_cast<std::size_t>(type)]) {
            gDrawContext.Line(at(move[0]), at(move[1]));
        }
        crown.Close();
        gDrawContext.SetPenPattern(sunDown ? globals.gray : globals.lightGray);
        crown.Paint();
    }
    gDrawContext.SetPenPattern(globals.black);
}
