/*
 * Draws into the sky view the objects that a plug-in hands over one at a time. TPlugInLayer is the
 * type put in the layer list and knows its plug-in; the TPlugInSkyObject it creates for a sky
 * state does the drawing. Each Draw sends a start call with the view's geometry and, when
 * possible, its pixels, then asks for objects until the plug-in ends the list or the limit is
 * reached. Positions are equatorial, of date and in radians; shapes go through gSkyPen and labels
 * through gDrawContext.
 */
#include "web/plug_in_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/ports/sky_view.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/fonts.h"
#include "platform/ticks.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/guides/guide_options.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/view_hook_layer.h"
#include "skydata/messier/messier_options.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/ports/sky_view.h"
#include "skydata/stars/star_options.h"
#include "solarsystem/planet_options.h"
#include "web/plug_in.h"
#include "web/plug_in_text.h"

namespace {

// A plug-in layer's kind and option group.
constexpr std::int16_t kPlugInLayerKind = 0;
constexpr std::uint8_t kPlugInLayerGroup = 2;
constexpr double kHalfPi = kPi / 2.0;
// The default colour of an object.
constexpr std::uint16_t kDefaultObjectColour[3] = {0xB332, 0x1999, 0x1999};
// Objects whose radius is below this are drawn as a cross of this half
// length.
constexpr std::int32_t kCrossRadius = 6;
// The gap between a cross and its label's top.
constexpr std::int32_t kCrossLabelGap = 7;
// The gap between a circle or box and its label's top.
constexpr std::int32_t kShapeLabelGap = 1;
// The box's half width in right ascension divides by the cosine of its
// declination, never less than this.
constexpr double kSmallestBoxCosine = 0.01;
// The largest radius drawn, far beyond any view.
constexpr double kLargestRadius = 1.0e8;

// The ids of the program's own layer kinds, which a plug-in layer never
// takes.
constexpr std::int32_t kOwnLayerIds[] = {
    kBackgroundLayerId,
    kMilkyWayLayerId,
    TMilkyWayVariantLayerType::kLayerId,
    TLocalGuideOptions::kLayerId,
    TEquatorialGuideOptions::kLayerId,
    TGalacticGuideOptions::kLayerId,
    TEclipticGuideOptions::kLayerId,
    kConstellationLayerId,
    kMessierLayerId,
    kStarLayerId,
    kPlanetsLayerId,
    TViewHookLayerType::kLayerId,
    TOnscreenInfoLayer::kLayerId,
};

// The pixel access of an image being drawn into, held for a scope.
class PlugInLayerPixelAccess {
public:
    explicit PlugInLayerPixelAccess(TOffscreenImage& image) : image_(image)
    {
        // Access is taken only for an image that is on, being drawn into and four bytes deep.
        // Otherwise held_ stays false, the destructor ends nothing, and Draw withholds the pixels.
        if (image_.IsOn() && image_.IsDrawing() && image_.PixelBytes() == 4) {
            image_.BeginPixelAccess();
            held_ = true;
        }
    }
    ~PlugInLayerPixelAccess()
    {
        if (held_) {
            image_.EndPixelAccess();
        }
    }
    // A copy would end the same pixel access a second time.
    PlugInLayerPixelAccess(const PlugInLayerPixelAccess&) = delete;
    PlugInLayerPixelAccess& operator=(const PlugInLayerPixelAccess&) = delete;

    bool IsHeld() const { return held_; }

private:
    TOffscreenImage& image_;
    bool held_ = false;
};

std::int16_t PlugInLayerCoordinate(std::int32_t value)
{
    // Values outside 16 bits stop at the limit instead of wrapping: 40000 becomes 32767, where a
    // bare cast would give -25536.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// The unit vector of an equatorial position.
FixedVector3 PlugInLayerDirection(double rightAscension, double declination)
{
    return VectorToFixed(SphericalToCartesian(SphericalPosition {rightAscension, declination, 1.0}));
}

// Draws the label with its left end at h and its baseline at v, when the
// point fits the drawing layer's coordinates.
void DrawPlugInLabel(const LPascalString& label, std::int64_t h, std::int64_t v)
{
    // The coordinates come in as 64-bit values so that the sums made by the callers cannot
    // overflow before this test. A label out of range is dropped, since clamping would put it in
    // the wrong place.
    if (label.Length() == 0 || h < -32768 || h > 32767 || v < -32768 || v > 32767) {
        return;
    }
    gDrawContext.MoveTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    gDrawContext.DrawString(label.RawString());
}

// Projects the vector for the clipped pen; a point behind the viewer goes
// to the nearest corner of the clip rectangle, as the sky's lines do.
PenPoint PlugInLayerPenPoint(TSkyProjection& projection, const FixedVector3& direction)
{
    LongPoint point;
    if (!projection.SkyToScreenLong(kFrameEquatorOfDate, direction, point)) {
        gSkyPen.SnapToNearestCorner(point);
    }
    return point;
}

} // namespace

std::int32_t DrawPlugInLayerId(const TSkyLayerTypeList& list)
{
    for (;;) {
        // The low 32 bits of the microsecond clock serve as the candidate, so a plug-in layer's id
        // differs from run to run. A rejected candidate is followed by a later clock reading until
        // a free one turns up.
        const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::Microseconds()));
        const bool own = std::find(std::begin(kOwnLayerIds), std::end(kOwnLayerIds), id) != std::end(kOwnLayerIds);
        // The program's own ids are tested apart from the list, so they are refused even when
        // their layer type is not in it.
        if (id != 0 && !own && list.FindLayerType(id) == nullptr) {
            return id;
        }
    }
}

TPlugInLayer& AddPlugInLayer(TSkyLayerTypeList& list, std::int32_t drawingOrder, TPlugIn& plugIn)
{
    auto type = std::make_unique<TPlugInLayer>(DrawPlugInLayerId(list), drawingOrder, plugIn);
    // Taken before the pointer is moved into the list. The object itself does not move, so the
    // reference holds for as long as the list keeps the type.
    TPlugInLayer& added = *type;
    list.AddLayerType(std::move(type), true);
    return added;
}

// -- TPlugInLayer --

TPlugInLayer::TPlugInLayer(std::int32_t layerId, std::int32_t drawingOrder, TPlugIn& plugIn)
    : TSkyLayerType(kPlugInLayerKind, kPlugInLayerGroup, layerId, drawingOrder), plugIn_(plugIn)
{
}

std::unique_ptr<TSkyLayer> TPlugInLayer::CreateLayer(TSkyStateLayersInterface& state)
{
    // The new layer keeps a reference to this type, which therefore has to outlive it.
    return std::make_unique<TPlugInSkyObject>(state, *this);
}

bool TPlugInLayer::ReportRunaway()
{
    // True on the first call only. The flag sits in the type, so layers made from it share one
    // report instead of writing a line at each redraw.
    const bool first = !runawayReported_;
    runawayReported_ = true;
    return first;
}

// -- TPlugInSkyObject --

TPlugInSkyObject::TPlugInSkyObject(TSkyStateLayersInterface& state, TPlugInLayer& type)
    : TSkyLayer(state, type), plugInLayer_(type)
{
}

bool TPlugInSkyObject::IsShown(bool /*quick*/) const
{
    return true;
}

void TPlugInSkyObject::Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& /*update*/,
                            bool quick)
{
    AttachToView(skyView);
    ApplyLabelFont(skyView.GetLabelScale());
    LongRect frame;
    skyView.GetFrameRect(frame);
    // DrawObject tests the objects' centres against this frame, so it is refreshed before any
    // object is asked for.
    viewFrame_ = frame;
    PlugInLayerDrawBlock block;
    {
        // Pixel access ends with this scope, before the program draws the objects itself. The
        // pixel pointer in the block is good for the start call only, though the block's angles
        // and scale are used again below.
        const PlugInLayerPixelAccess access(image);
        FillDrawBlock(skyView, image, quick, block);
        // FillDrawBlock sets a pixel format for any image, and an address for one that is on and
        // being drawn into. Both are taken back when no access is held, as for an image of two
        // bytes per pixel.
        if (!access.IsHeld()) {
            block.pixels = nullptr;
            block.pixelFormat = 0;
        }
        plugInLayer_.GetPlugIn().Call(kPlugInLayerDrawStart, &block);
    }
    // ReportRunaway is reached only when the limit was hit, so ordinary drawing does not use up
    // the single report.
    if (!DrawObjects(block) && plugInLayer_.ReportRunaway()) {
        std::fprintf(stderr, "orvanta: plug-in %s gave %d objects without a last one; its layer stops there\n",
                     plugInLayer_.GetPlugIn().GetName().c_str(), static_cast<int>(kPlugInLayerObjectLimit));
    }
}

void TPlugInSkyObject::FillDrawBlock(TSkyViewLayersInterface& skyView, TOffscreenImage& image, bool fast,
                                     PlugInLayerDrawBlock& block)
{
    std::memset(&block, 0, sizeof block);
    TSkyProjection& projection = *skyView.GetProjection();
    // The order is top, left, bottom, right: an image 600 high and 800 wide with its origin at 0
    // gives 0, 0, 600, 800.
    block.viewRect[0] = PlugInLayerCoordinate(image.OriginTop());
    block.viewRect[1] = PlugInLayerCoordinate(image.OriginLeft());
    block.viewRect[2] = PlugInLayerCoordinate(image.OriginTop() + image.Height());
    block.viewRect[3] = PlugInLayerCoordinate(image.OriginLeft() + image.Width());
    block.fast = fast ? 1 : 0;
    const SphericalPosition gaze = projection.GetDirection();
    // Mirrored in the same way as the longitude in FillViewRecord, so a plug-in reads the same
    // sense in both records.
    block.longitude = kTwoPi - gaze.longitude;
    block.latitude = gaze.latitude;
    block.scale = projection.GetScale();
    FixedVector3 centre;
    projection.GetGazeVector(kFrameEquatorOfDate, centre);
    const SphericalPosition equatorial = CartesianToSpherical(FixedToVector(centre));
    block.rightAscension = equatorial.longitude;
    block.declination = equatorial.latitude;
    block.width = image.Width();
    block.height = image.Height();
    block.bytesPerRow = image.RowBytes();
    block.pixelFormat = kPlugInPixelFormat32;
    block.pixels = image.IsOn() && image.IsDrawing() ? image.GetBaseAddress() : nullptr;
    block.skyViewToken = &skyView;
}

void TPlugInSkyObject::FillObjectDefaults(const PlugInLayerDrawBlock& drawing, PlugInLayerObject& object)
{
    std::memset(&object, 0, sizeof object);
    // The clearing leaves returned at 0 and this sets last to 1, so a plug-in that fills in
    // nothing ends the list. One with more objects must clear last every time, because the
    // defaults are written afresh before each call.
    object.last = 1;
    // An object that sets no position or size lands at the centre of the view, one degree across.
    object.rightAscension = drawing.rightAscension;
    object.declination = drawing.declination;
    object.size = kRadiansPerDegree;
    object.width = kRadiansPerDegree;
    object.unused48 = drawing.scale;
    std::copy(std::begin(kDefaultObjectColour), std::end(kDefaultObjectColour), std::begin(object.colour));
}

bool TPlugInSkyObject::DrawObjects(const PlugInLayerDrawBlock& drawing)
{
    for (std::int32_t asked = 0; asked < kPlugInLayerObjectLimit; ++asked) {
        PlugInLayerObject object;
        FillObjectDefaults(drawing, object);
        plugInLayer_.GetPlugIn().Call(kPlugInLayerNextObject, &object);
        // Call's result need not be read: when it fails before the plug-in has filled anything in,
        // returned is still 0 and the list ends here.
        if (object.returned != 1) {
            return true;
        }
        // The result is ignored, so an object outside the view is skipped and the asking goes on.
        DrawObject(object);
        if (object.last != 0) {
            return true;
        }
    }
    // Reached only when the limit ran out with the last object still promising another; the
    // objects drawn so far stay.
    return false;
}

bool TPlugInSkyObject::DrawObject(const PlugInLayerObject& object)
{
    // The width is tested for every object, although only a box uses it.
    if (!std::isfinite(object.rightAscension) || !std::isfinite(object.declination) ||
        !std::isfinite(object.size) || !std::isfinite(object.width)) {
        return false;
    }
    LongPoint centre;
    // The centre alone decides: an object centred outside the frame is not drawn even if its edge
    // would reach in. The right and bottom edges count as outside.
    if (!projection->SkyToScreenLong(kFrameEquatorOfDate,
                                     PlugInLayerDirection(object.rightAscension, object.declination), centre) ||
        centre.h < viewFrame_.Left() || centre.h >= viewFrame_.Right() || centre.v < viewFrame_.Top() ||
        centre.v >= viewFrame_.Bottom()) {
        return false;
    }
    // Half the angular size times the scale, cut to whole pixels: at a scale of 1000 a size of
    // 0.03125 gives 15 and is drawn as a circle or box, while 0.01 gives 5 and becomes a cross. A
    // negative size ends up as a cross too. The clamp is made in floating point so that the later
    // conversion to 32 bits fits.
    const double radius = std::clamp(std::trunc(object.size * 0.5 * projection->GetScale()), -kLargestRadius,
                                     kLargestRadius);
    // An object without a label measures no text.
    const LPascalString255 label = PlugInText(object.label);
    std::int16_t labelWidth = 0;
    // Without a label the metrics stay zero, which does no harm because DrawPlugInLabel returns at
    // once for an empty text.
    platform::FontMetricsInfo font {};
    if (label.Length() > 0) {
        labelWidth = gDrawContext.StringWidth(label.RawString());
        gDrawContext.GetFontInfo(font);
    }
    gDrawContext.SetForeColor(TRGBColour {object.colour[0], object.colour[1], object.colour[2]});

    const std::int64_t labelLeft = centre.h - labelWidth / 2;
    if (radius < kCrossRadius) {
        // Pen points are given vertical first, then horizontal. The first stroke runs from top to
        // bottom, the second from left to right.
        gSkyPen.SetCurrentPoint({centre.v - kCrossRadius, centre.h});
        gSkyPen.LineToClamped({centre.v + kCrossRadius, centre.h});
        gSkyPen.SetCurrentPoint({centre.v, centre.h - kCrossRadius});
        gSkyPen.LineToClamped({centre.v, centre.h + kCrossRadius});
        // The baseline lies one ascent below the label's top: with the centre at 100 and an ascent
        // of 10 it is at 117, so the text starts at 107, just under the arm that ends at 106.
        DrawPlugInLabel(label, labelLeft, std::int64_t {centre.v} + font.ascent + kCrossLabelGap);
    } else if (object.box != 0) {
        DrawBox(object, label, labelLeft, font.ascent);
    } else {
        const auto r = static_cast<std::int32_t>(radius);
        gSkyPen.DrawCircle(centre.v, centre.h, r, false);
        DrawPlugInLabel(label, labelLeft, std::int64_t {centre.v} + r + font.ascent + kShapeLabelGap);
    }
    return true;
}

void TPlugInSkyObject::DrawBox(const PlugInLayerObject& object, const LPascalString& label, std::int64_t labelLeft,
                               std::int16_t ascent)
{
    // An edge beyond a pole folds over it, onto the far side of the sky, its
    // two corners changing places; each edge's half width is taken at its
    // declination once folded, where the cosine is positive (the unfolded
    // one would give a negative cosine, the smallest half width's divisor,
    // and a box crossed over itself).
    struct BoxEdge {
        double declination;
        double left;
        double right;
    };
    const auto edgeAt = [&object](double declination) {
        const bool beyondPole = declination > kHalfPi || declination < -kHalfPi;
        if (beyondPole) {
            // In degrees, an edge at 95 folds to 180 - 95 = 85, and one at -95 to -180 + 95 = -85.
            declination = (declination > 0.0 ? kPi : -kPi) - declination;
        }
        // Meridians close up towards the poles, so the same width on the sky spans more right
        // ascension there: at 60 degrees the cosine is 0.5 and the half width doubles. The floor
        // of 0.01 limits the growth to a hundredfold.
        const double halfWidth = object.width * 0.5 / std::max(std::cos(declination), kSmallestBoxCosine);
        // The left side gets the larger right ascension, which grows to the left on a sky map with
        // north up.
        BoxEdge edge {declination, object.rightAscension + halfWidth, object.rightAscension - halfWidth};
        if (beyondPole) {
            // Half a turn leads to the meridian on the other side of the pole. The sum is not
            // brought back under a full turn, as it is only used through the sine and cosine of a
            // direction vector.
            edge.left += kPi;
            edge.right += kPi;
            std::swap(edge.left, edge.right);
        }
        return edge;
    };
    const BoxEdge top = edgeAt(object.declination + object.size * 0.5);
    const BoxEdge bottom = edgeAt(object.declination - object.size * 0.5);
    // Finite fields can still overflow on the way: a width of 1e308 at a pole, halved and divided
    // by 0.01, is infinite. Such a box is left out together with its label.
    for (const double value : {top.declination, top.left, top.right, bottom.declination, bottom.left, bottom.right}) {
        if (!std::isfinite(value)) {
            return;
        }
    }
    // Listed in order round the outline, so that neighbours in the array are joined by an edge.
    const PenPoint corners[4] = {
        PlugInLayerPenPoint(*projection, PlugInLayerDirection(top.left, top.declination)),
        PlugInLayerPenPoint(*projection, PlugInLayerDirection(top.right, top.declination)),
        PlugInLayerPenPoint(*projection, PlugInLayerDirection(bottom.right, bottom.declination)),
        PlugInLayerPenPoint(*projection, PlugInLayerDirection(bottom.left, bottom.declination)),
    };
    gSkyPen.SetCurrentPoint(corners[0]);
    // The fourth step wraps to corner 0 and closes the outline.
    for (int corner = 1; corner <= 4; ++corner) {
        gSkyPen.LineToClamped(corners[corner % 4]);
    }
    // Vertical coordinates grow downwards, so the largest is the lowest corner, and the label goes
    // below it even when the box is tilted. The sum is kept in 64 bits so that adding the ascent
    // cannot overflow.
    std::int64_t lowest = corners[0].v;
    for (const PenPoint& corner : corners) {
        lowest = std::max<std::int64_t>(lowest, corner.v);
    }
    DrawPlugInLabel(label, labelLeft, lowest + ascent + kShapeLabelGap);
}
