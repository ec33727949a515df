/*
 * Works out where a planet and its moons shade one another and draws the shadows as circles,
 * filled or outlined, with a name label. CollectBodyShadows pairs the receiving body with its
 * parent and children, ComputeBodyShadow does the geometry from Sun-centred vectors, and
 * AddBodyShadow projects the result into a list that is then drawn. Centres are held in 24.8 and
 * radii in 16.16 pixels until drawing. Shadows on the Moon are first fitted to its drawn disc from
 * gBodyDrawState, so the body drawing has to be prepared beforehand.
 */
#include "solarsystem/body_shadows.h"

#include <algorithm>
#include <cmath>

#include "astro/astro_strings.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/ports/sky_state.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "graphics/drawing_utilities.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/label_text.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_shade_colour.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/disc_outline.h"
#include "solarsystem/planet_disc.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// Casters smaller than 500 km cast no shadow drawn.
constexpr double kSmallestCasterRadius = 3.3422935620278952e-06;
// The Earth's shadow is a target from below 10,000 km.
constexpr double kHighestTargetsElevation = 10000000.0;
constexpr double kFixedUnit = 65536.0;
constexpr double kSubpixels = 256.0;
// The drawn Moon is fitted when it differs from its true size by more.
constexpr double kLargestMoonSizeError = 2.0;
constexpr TRGBColour kShadowOutlineColour {0, 0x4444, 0};
constexpr std::int16_t kShadowLabelItem = 2;
constexpr std::int16_t kFewestLabelColourBits = 8;

// A 16.16 pixel radius, or none when it cannot be placed.
std::optional<std::int32_t> PixelRadius(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return TruncateToInt32(value);
}

double MoonDistanceFromPlanet(const TSolarBody& moon)
{
    return VectorLength(moon.GetRelativePosition());
}

// Answers false unless the observer is on this body and a viewing location is known. The elevation
// is in metres.
bool ObserverLowOnEarth(const TSolarBody& earth)
{
    if (!earth.IsObserverBody()) {
        return false;
    }
    const TSkyStateInterface* state = earth.GetSkyState();
    const TViewingLocation* location = state != nullptr ? state->GetViewingLocation() : nullptr;
    return location != nullptr && location->GetElevation() < kHighestTargetsElevation;
}

void PaintShadowCircle(const BodyShadowEntry& entry, std::int32_t radius)
{
    LPolygon circle(true);
    gSkyPen.DrawCircle(entry.centre.v, entry.centre.h, radius, true);
    circle.Close();
    circle.Paint();
    // Keeps the shade's pen mode and pattern from carrying over into an outline drawn next.
    gDrawContext.ResetPen();
}

void OutlineShadowCircle(const BodyShadowEntry& entry, std::int32_t radius)
{
    gDrawContext.SetForeColor(kShadowOutlineColour);
    gSkyPen.DrawCircle(entry.centre.v, entry.centre.h, radius, false);
}

void LabelShadow(const BodyShadowEntry& entry, TSkyViewLayersInterface& view, TPlanetsLayer& layer,
                 std::int32_t umbraPixels)
{
    const auto& planets = static_cast<const TPlanetOptions&>(*layer.options);
    if (!planets.labelsShown || !planets.showNames || entry.caster == nullptr) {
        return;
    }
    const bool cometReceiver = entry.receiver != nullptr && entry.receiver->GetRecord()->GetBodyType() == kBodyComet;
    const TOptionSet& colours = cometReceiver ? static_cast<const TOptionSet&>(*layer.cometOptions) : planets;
    const bool chart = view.IsPrinting() || view.IsChartView();
    TRGBColour colour = chart ? colours.chartColour : colours.colour;
    // Below 8 bits of colour the option colours are given up for white, on charts too.
    if (gScreenDepth < kFewestLabelColourBits) {
        colour = kWhiteColour;
    }
    const LTextStyle* traits = layer.GetTextTraits();
    if (traits == nullptr) {
        return;
    }
    gDrawContext.SetForeColor(colour);
    Point16 point = ClampPointTo16(entry.centre);
    // The label starts at the umbra's edge, to the side of the centre. The sum is made in 64 bits
    // and clamped, so 32700 + 100 stops at 32767 instead of wrapping to the opposite side.
    point.h = static_cast<std::int16_t>(std::clamp<std::int64_t>(std::int64_t {point.h} + umbraPixels, INT16_MIN, INT16_MAX));
    const std::int16_t style = LabelMarkPreference() != 0 ? kLabelPointer : kLabelNoMark;
    DrawLabelText(point, ShadowLabelText(entry.caster->GetRecord()->GetName()), style, *traits, view.GetLabelScale());
}

} // namespace

LPascalString255 ShadowLabelText(const std::string& casterName)
{
    return ConcatStrings(LPascalString255(casterName.c_str()), LPascalString255(kPlanetFileTexts, kShadowLabelItem));
}

// Depth is measured along the shadow axis from the caster away from the Sun, and x is how far the
// receiver's centre lies off that axis. All lengths share one unit, the au. An empty result means
// that there is no shadow to draw.
std::optional<ShadowCast> ComputeBodyShadow(const ShadowCastGeometry& g)
{
    const double rc = VectorLength(g.casterFromSun);
    const double r = VectorLength(g.receiverFromSun);
    // Both lengths are divisors below; the negated tests turn away NaN as well as zero.
    if (g.casterRadius < kSmallestCasterRadius || g.shadowRange < g.moonDistance || !(rc > 0.0) || !(r > 0.0)) {
        return std::nullopt;
    }
    // A caster farther from the Sun than the receiver cannot shade it. The exception is the
    // Earth's shadow shown as a target, which is wanted even while the Moon is on the sunward
    // side.
    const bool behind = rc > r;
    if (behind && !g.earthMoonTargets) {
        return std::nullopt;
    }
    const double sinT = VectorLength(CrossProduct(g.receiverFromSun, g.casterFromSun)) / (rc * r);
    const double x = r * sinT;
    const double rr = g.receiverRadius;
    // Where the axis meets the receiver, the depth is taken at its near surface, not its centre:
    // with moonDistance 10, x 3 and rr 5 it is sqrt(91) - 4, about 5.54. The abs keeps the first
    // root real if x exceeds the distance.
    const double depth = rr > x ? std::sqrt(std::abs(g.moonDistance * g.moonDistance - x * x)) - std::sqrt(rr * rr - x * x)
                                : g.moonDistance;
    const double kp = (rr + g.casterRadius + kSunRadiusAu) / rc;
    // The umbra narrows with depth and the penumbra widens. With a caster radius of 2 and ku of
    // 0.01, the umbra is 1 at depth 100 and has run out at depth 200, beyond which it is held at
    // zero.
    const double ku = (kSunRadiusAu - g.casterRadius) / rc;
    double umbra = g.casterRadius - ku * depth;
    const double penumbra = g.casterRadius + kp * depth;
    const bool hasUmbra = umbra > 0.0;
    if (!hasUmbra) {
        umbra = 0.0;
    }
    // For the Earth and the Moon a touch of the penumbra is enough, and with targets on no touch
    // is needed. Other bodies need the umbra to reach them or, once it has run out, the axis to
    // cross them.
    const bool reaches = g.earthOrMoonReceiver ? (g.targetsOn || x < rr + penumbra) : x < rr + umbra;
    if (!reaches) {
        return std::nullopt;
    }
    const Vector3 axisPoint = ScaleVector(g.casterFromSun, (depth + rc) / rc);
    // The difference of the receiver's two vectors is the observer's place as seen from the Sun,
    // which puts the line of sight in the same frame as the axis point.
    const Vector3 observer = SubtractVectors(g.receiverFromSun, g.receiverFromObserver);
    Vector3 w = SubtractVectors(axisPoint, observer);
    const double lw = VectorLength(w);
    if (!(lw > 0.0) || !std::isfinite(lw)) {
        return std::nullopt;
    }
    w = ScaleVector(w, 1.0 / lw);
    // This is the cosine between the line of sight and the shadow axis. At zero or below the
    // observer is looking back toward the Sun, at the receiver's unlit side.
    if (!(DotProduct(w, axisPoint) / (depth + rc) > 0.0)) {
        return std::nullopt;
    }
    // Radius over distance is a small angle, which the scale turns into pixels: 0.002 at scale
    // 5000 is 10 pixels, stored as 655360. A missing umbra gives a valid radius of 0, so the
    // penumbra can still be drawn.
    const std::optional<std::int32_t> umbraRadius =
        hasUmbra ? PixelRadius(g.scale * kFixedUnit * umbra / lw) : std::optional<std::int32_t> {0};
    const std::optional<std::int32_t> penumbraRadius = PixelRadius(g.scale * kFixedUnit * penumbra / lw);
    if (!umbraRadius || !penumbraRadius) {
        return std::nullopt;
    }
    ShadowCast cast;
    cast.direction = w;
    cast.umbraRadius = *umbraRadius;
    cast.penumbraRadius = *penumbraRadius;
    cast.targets = g.earthOrMoonReceiver;
    // The whole receiver is inside the umbra: with radius 1 and offset 0.5, the umbra must exceed
    // 1.5.
    cast.total = umbra > rr + x;
    return cast;
}

void AddBodyShadow(TSolarBody& receiver, TSolarBody& caster, bool casterIsParent, BodyShadowList& list, bool targets)
{
    TSkyProjection* projection = BodyDrawingView(receiver).GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    // Whichever of the two casts, the distance is the moon's from its planet and the range is the
    // planet's shadow length.
    const TSolarBody& moon = casterIsParent ? receiver : caster;
    const TSolarBody& planet = casterIsParent ? caster : receiver;
    ShadowCastGeometry g;
    g.casterRadius = caster.GetRecord()->GetRadius();
    g.receiverRadius = receiver.GetRecord()->GetRadius();
    g.moonDistance = MoonDistanceFromPlanet(moon);
    g.shadowRange = planet.GetRecord()->GetShadowLength();
    caster.GetHeliocentricVector(g.casterFromSun);
    receiver.GetHeliocentricVector(g.receiverFromSun);
    g.receiverFromObserver = receiver.GetObserverVector();
    g.scale = projection->GetScale();
    g.earthOrMoonReceiver = receiver.GetId() == kEarthId || receiver.GetId() == kMoonId;
    g.targetsOn = targets;
    g.earthMoonTargets =
        targets && receiver.GetId() == kMoonId && caster.GetId() == kEarthId && ObserverLowOnEarth(caster);
    const std::optional<ShadowCast> cast = ComputeBodyShadow(g);
    if (!cast) {
        return;
    }
    LongPoint fine;
    if (!projection->SkyToScreenTested(kFrameEquatorOfDate, VectorToFixed(cast->direction), fine)) {
        return;
    }
    BodyShadowEntry entry;
    entry.caster = &caster;
    entry.receiver = &receiver;
    entry.fineCentre = fine;
    // The shift drops the 8 fraction bits and rounds down, so 2688 (10.5) becomes 10 and -128
    // (-0.5) becomes -1.
    entry.centre = {fine.v >> 8, fine.h >> 8};
    entry.umbraRadius = cast->umbraRadius;
    entry.penumbraRadius = cast->penumbraRadius;
    entry.targets = cast->targets;
    entry.total = cast->total;
    list.push_back(entry);
}

void CollectBodyShadows(TSolarBody& receiver, BodyShadowList& list, bool targets)
{
    TSolarBody* parent = receiver.GetParentBody();
    if (parent != nullptr && parent->GetId() != kSunId) {
        AddBodyShadow(receiver, *parent, true, list, targets);
    }
    // Child indexes start at 1. Moons of the same planet are not tried against each other.
    for (std::int32_t index = 1; index <= receiver.GetChildCount(); ++index) {
        if (auto* child = dynamic_cast<TSolarBody*>(receiver.GetChild(index))) {
            AddBodyShadow(receiver, *child, false, list, targets);
        }
    }
}

// Scales the shadow by the ratio of drawn to true size, so that it covers the same part of the
// drawn disc. Sizes within 2 pixels of each other, or a true size below 1 pixel, leave the entry
// alone.
void FitShadowToDrawnMoon(BodyShadowEntry& entry, const ShadowFitScene& scene)
{
    const double t = scene.trueSize;
    if (!(t >= 1.0) || !(std::abs(scene.size - t) > kLargestMoonSizeError)) {
        return;
    }
    double ov = (entry.fineCentre.v - kSubpixels * scene.centre.v) / kSubpixels;
    double oh = (entry.fineCentre.h - kSubpixels * scene.centre.h) / kSubpixels;
    const double dist = std::sqrt(ov * ov + oh * oh);
    const double m = scene.size / t;
    entry.umbraRadius = TruncateToInt32(entry.umbraRadius * m);
    entry.penumbraRadius = TruncateToInt32(entry.penumbraRadius * m);
    const double dm = dist * m;
    const double p = RoundFixedToInt(entry.penumbraRadius);
    const double e = p + scene.halfSize;
    // The offset grows with the disc only near it, and no farther than e + p. With true size 10,
    // drawn size 30 and p 60, that limit is 135: an offset of 20 becomes 60, 60 stops at 135, and
    // 200 stays. A zero offset takes the factor m, so dist is not divided by when it is zero.
    if (dist - e < p) {
        const double factor = dm - e < p ? m : (e + p) / dist;
        ov *= factor;
        oh *= factor;
    }
    const auto fine = [](std::int32_t centre, double offset) {
        return TruncateToInt32(kSubpixels * centre + TruncateToInt32(kSubpixels * offset));
    };
    entry.fineCentre = {fine(scene.centre.v, ov), fine(scene.centre.h, oh)};
    entry.centre = {entry.fineCentre.v >> 8, entry.fineCentre.h >> 8};
}

void FitShadowToDrawnMoon(BodyShadowEntry& entry, TSkyViewInterface& view)
{
    TSkyProjection* projection = view.GetProjection();
    if (projection == nullptr || entry.receiver == nullptr) {
        return;
    }
    ShadowFitScene scene;
    scene.size = gBodyDrawState.size;
    scene.halfSize = gBodyDrawState.halfSize;
    scene.centre = {gBodyDrawState.centreV, gBodyDrawState.centreH};
    scene.trueSize = projection->GetScale() * entry.receiver->GetAngularDiameter();
    FitShadowToDrawnMoon(entry, scene);
}

void DrawBodyShadow(BodyShadowEntry& entry, TSkyViewLayersInterface& view, TPlanetsLayer& layer, bool fill,
                    bool outline)
{
    if (entry.receiver != nullptr && entry.receiver->GetId() == kMoonId) {
        FitShadowToDrawnMoon(entry, view);
    }
    std::int32_t umbra = RoundFixedToInt(entry.umbraRadius);
    // An umbra too small to round to a pixel is still drawn with radius 1.
    if (umbra == 0 && entry.umbraRadius > 0) {
        umbra = 1;
    }
    // The penumbra goes first, since painted later it would cover the umbra.
    if (entry.targets) {
        const std::int32_t penumbra = RoundFixedToInt(entry.penumbraRadius);
        if (fill && entry.receiver != nullptr) {
            SetBodyShadeColour(*entry.receiver, kShadePenumbra);
            PaintShadowCircle(entry, penumbra);
        }
        if (outline) {
            OutlineShadowCircle(entry, penumbra);
        }
    }
    if (fill && entry.receiver != nullptr) {
        SetBodyShadeColour(*entry.receiver, kShadeUmbra);
        PaintShadowCircle(entry, umbra);
    }
    if (outline) {
        OutlineShadowCircle(entry, umbra);
    }
    LabelShadow(entry, view, layer, umbra);
}

void DrawBodyShadows(TSolarBody& body, bool fill, bool outline)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    TPlanetsLayer& layer = ViewPlanetsLayer(view);
    BodyShadowList list;
    // Outlining also turns targets on, so the Earth's and the Moon's shadows are then collected
    // even when they miss the disc.
    CollectBodyShadows(body, list, outline);
    for (BodyShadowEntry& entry : list) {
        DrawBodyShadow(entry, view, layer, fill, outline);
    }
}

void DrawSolarBodyCastShadows(TSolarBody& body, TSkyViewInterface& view, std::int32_t centreV, std::int32_t centreH,
                              double T, bool quick, bool drawnAsDisc)
{
    auto* layersView = dynamic_cast<TSkyViewLayersInterface*>(&view);
    platform::ThrowIfNull(layersView, platform::kCodeNilObject);
    body.BeginDrawing(view);
    // Ends the drawing on exceptions too. It is declared before the pen clip, so the clip is
    // undone first.
    struct EndDrawingScope {
        TSolarBody& body;
        ~EndDrawingScope() { body.EndDrawing(); }
    } ending {body};
    PrepareBodyDrawing(body, centreV, centreH, T, quick);
    const DiscPenClip penClip(gBodyDrawState.image);
    if (!drawnAsDisc) {
        SetUpBodyDiscProjection(body, *layersView);
    }
    DrawBodyShadows(body, false, true);
}
