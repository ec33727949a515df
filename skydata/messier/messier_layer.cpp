/*
 * Draws the 110 Messier objects of one sky, finds the one under a point and steps through them for
 * a name search. The object data belongs to the layer type and is reached by number, while the
 * layer keeps its own options and search position. Draw works in two passes joined by an array of
 * plans: the first places photographs and fills areas, the second draws photographs, outlines,
 * symbols and labels and reports objects to the plug-ins. Draw and FindObjectAt both attach to the
 * view before they use the projection.
 */
#include "skydata/messier/messier_layer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/core/numerics.h"
#include "astro/ports/sky_application.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/offscreen_image.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/label_text.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// The layer hides while the sky lets through nothing fainter than this
// (magnitude x 100).
constexpr std::int16_t kBrightestMessierSky = 700;
// Objects are drawn while they lie within about 0.0518 radian of the update
// rectangle (1.31).
constexpr Fract31 kMessierDrawMargin = 111192625;
// Objects whose apparent radius is under this many pixels draw no picture.
constexpr std::int32_t kSmallestPictureRadius = 4;
// Light years to tenths of a parsec, for the plug-ins' record.
constexpr double kLightYearsToTenthParsecs = 3.065948866717991;

// What the first pass of a drawing found for one object: where its
// photograph goes when it is drawn as one, else where its area lies when
// its centre is near the update rectangle and an area is drawn.
struct MessierDrawPlan {
    // A null picture marks the object as not drawn as a photograph; the second pass and the final
    // release both go by it.
    MessierPicturePlacement placement;
    MessierAreaPlacement area;
    bool areaPlaced = false;
};

// The bottom and right edges count as outside: with left 0 and right 10, h 9 is in and h 10 is
// not.
bool MessierLayerContains(const LongRect& rect, const LongPoint& point)
{
    return point.v >= rect.topLeft.v && point.v < rect.bottomRight.v && point.h >= rect.topLeft.h &&
           point.h < rect.bottomRight.h;
}

Point16 MessierPoint16(const LongPoint& point)
{
    return Point16{static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h)};
}

} // namespace

TMessierLayer::TMessierLayer(TSkyStateLayersInterface& state, TMessierLayerType& type) : TSkyLayer(state, type)
{
    searchOrder = kSearchOrder;
    options = std::make_unique<TMessierOptions>();
}

TMessierLayerType& TMessierLayer::MessierType() const
{
    return static_cast<TMessierLayerType&>(*layerType);
}

const TMessierOptions& TMessierLayer::MessierOptions() const
{
    return static_cast<const TMessierOptions&>(*options);
}

bool TMessierLayer::IsShown(bool /*quick*/) const
{
    if (!options->shown) {
        return false;
    }
    const TSkyLayer* background = skyState->FindLayerEntry(kBackgroundLayerId);
    const std::int16_t skyLimit = background != nullptr ? background->GetSkyBrightnessLimit() : kNoSkyLimit;
    // The limit is magnitude x 100 and the test is strict: 700 hides the layer, 701 shows it.
    return skyLimit > kBrightestMessierSky;
}

void TMessierLayer::Draw(TSkyViewLayersInterface& drawnView, TOffscreenImage& image, const Rect16& update,
                         bool quick)
{
    AttachToView(drawnView);
    ApplyLabelFont(drawnView.GetLabelScale());
    if (!IsShown(quick)) {
        return;
    }
    PlugInObjectRecord record;
    InitPlugInObjectRecord(record);
    record.layerId = kMessierLayerId;

    const TMessierOptions& set = MessierOptions();
    const bool numbers = set.numbers && set.labelsShown;
    const bool names = set.names && set.labelsShown;
    bool symbols = set.symbols && set.labelsShown;
    bool pictures = set.pictures;
    bool outline = set.outline;
    bool fill = set.fill;
    const bool printing = drawnView.IsPrinting();
    const bool chart = printing || drawnView.IsChartView();
    if (chart) {
        pictures = false;
    } else if (quick && layerType->quickHide && pictures) {
        // A quick redraw shows symbols and outlines instead of photographs.
        pictures = false;
        // Symbols come on here even when labelsShown is off. These are local copies, so the option
        // set keeps the user's choices.
        symbols = true;
        outline = true;
        fill = false;
    }
    const TRGBColour& outlineColour = chart ? set.chartOutlineColour : set.outlineColour;
    const TRGBColour& fillColour = chart ? set.chartFillColour : set.fillColour;
    bool rowTableBuilt = false;

    const std::int32_t scale = projection->GetIntegerScale();
    // At a scale of 10000 the margin is about 518 pixels. It keeps objects whose centre lies just
    // outside the rectangle but whose picture or label may reach into it.
    const std::int32_t margin = MultiplyFract31(kMessierDrawMargin, scale);
    const LongRect testRect(update.top - margin, update.left - margin, update.bottom + margin,
                            update.right + margin);
    const LongRect updateRect(update.top, update.left, update.bottom, update.right);
    const LTextStyle* traits = GetTextTraits();
    const TSkyApplicationInterface* application = SkyApplication();
    const std::int16_t labelMark = application != nullptr ? application->labelMark : kDefaultLabelMark;
    const TRGBColour& labelColour = chart ? set.chartColour : set.colour;
    TPlugInManagerInterface* plugIns = ActiveObjectTests();
    if (!printing) {
        image.BeginPixelAccess();
    }
    // First the fills of the objects drawn as areas, so that the photographs
    // drawn after them stay whole where an area lies on another object's
    // photograph (M43 on M42's, M32 and M110 on M31's).
    std::array<MessierDrawPlan, kMessierObjectCount + 1> plans{};
    for (std::int32_t number = 1; number <= kMessierObjectCount; ++number) {
        MessierObject& object = MessierType().Object(number);
        MessierDrawPlan& plan = plans[static_cast<std::size_t>(number)];
        LongPoint point;
        if (!projection->SkyToScreenLong(kFrameEquatorJ2000, object.centre, point) ||
            !MessierLayerContains(testRect, point)) {
            continue;
        }
        const std::int32_t size = MultiplyFract31(object.apparentRadius, scale);
        if (pictures && size >= kSmallestPictureRadius) {
            if (!rowTableBuilt) {
                image.BuildRowTable();
                rowTableBuilt = true;
            }
            object.PlacePicture(*projection, image, update, set.quality, plan.placement);
        }
        if (TBusyCursorInterface* cursor = BusyCursor()) {
            cursor->Check();
        }
        // Also reached when a photograph was wanted but could not be placed, so such an object
        // falls back to its area if outline or fill is on.
        if ((outline || fill) && plan.placement.picture == nullptr) {
            plan.areaPlaced = object.PlaceArea(*projection, plan.area);
            if (plan.areaPlaced && fill) {
                MessierObject::FillArea(plan.area, fillColour);
            }
        }
    }
    // Then each object in number order: its photograph or its area's
    // outline, its symbol, its label and its drawn-object record.
    for (std::int32_t number = 1; number <= kMessierObjectCount; ++number) {
        MessierObject& object = MessierType().Object(number);
        const MessierDrawPlan& plan = plans[static_cast<std::size_t>(number)];
        const bool drawnAsPicture = plan.placement.picture != nullptr;
        if (drawnAsPicture) {
            MessierObject::BlitPicture(image, plan.placement, set.brightness);
        } else if (plan.areaPlaced && outline) {
            MessierObject::FrameArea(plan.area, outlineColour);
        }
        LongPoint point;
        // The label direction can differ from the centre tested in the first pass, as it does for
        // M43, so it is projected and tested anew. The photograph or outline above is drawn even
        // when the label point is out of range.
        const FixedVector3 labelDirection = object.GetLabelDirection();
        if (!projection->SkyToScreenLong(kFrameEquatorJ2000, labelDirection, point) ||
            !MessierLayerContains(testRect, point)) {
            continue;
        }
        const Point16 at = MessierPoint16(point);
        // Set again for each object, after the outline has been drawn in its own colour; printed
        // symbol dots are painted in the foreground colour.
        gDrawContext.SetForeColor(labelColour);
        if (symbols && !drawnAsPicture) {
            object.DrawSymbol(drawnView, at, image, update, labelColour);
        }
        if (numbers || names) {
            LPascalString255 text;
            object.GetName(text, numbers, names);
            DrawLabelText(at, text, labelMark, *traits, drawnView.GetLabelScale());
        }
        // An object in the margin can still have its label drawn, but the plug-ins are told only
        // of those whose label point is inside the update rectangle itself.
        if (!MessierLayerContains(updateRect, point)) {
            continue;
        }
        record.direction[0] = labelDirection.x;
        record.direction[1] = labelDirection.y;
        record.direction[2] = labelDirection.z;
        record.identityCode = object.GetIdentityCode();
        record.catalogueNumber = number;
        record.kind = object.typeCode;
        record.magnitude = object.magnitude100;
        // A distance of 2500000 light years becomes 7664872 tenths of a parsec. The cap comes
        // before the cast because a double beyond the 32-bit range has no valid conversion; it
        // takes effect from about 700 million light years.
        record.distance = static_cast<std::int32_t>(
            std::min(std::trunc(static_cast<double>(object.distance) * kLightYearsToTenthParsecs), 2147483647.0));
        record.screenV = at.v;
        record.screenH = at.h;
        if (plugIns != nullptr) {
            plugIns->TestDrawnObject(record);
        }
    }
    // A picture may serve several objects (the generic one), so the row
    // tables are let go only once every photograph is drawn.
    for (const MessierDrawPlan& plan : plans) {
        if (plan.placement.picture != nullptr) {
            // Release runs once per plan that holds a picture, so a generic picture used by five
            // objects is released five times.
            plan.placement.picture->Release();
        }
    }
    if (!printing) {
        image.EndPixelAccess();
    }
}

std::unique_ptr<TSkyObjectSelection> TMessierLayer::FindObjectAt(TSkyViewLayersInterface& hitView, Point16 point,
                                                                 std::int32_t& distance)
{
    AttachToView(hitView);
    distance = kNoHitDistance;
    if (!IsShown(false)) {
        return nullptr;
    }
    FixedVector3 target{};
    projection->ScreenToSky(point, kFrameEquatorJ2000, target);
    std::int32_t candidate = 0;
    std::int32_t bestSoFar = kNoHitDistance;
    const auto pickDistance =
        static_cast<std::int32_t>(std::min<std::int64_t>(HitRadius(*projection), kNoHitDistance));
    for (std::int32_t number = 1; number <= kMessierObjectCount; ++number) {
        const MessierObject& object = MessierType().Object(number);
        const FixedVector3 label = object.GetLabelDirection();
        // The first term is widened so that the whole sum is 64-bit: two nearly equal unit vectors
        // give almost 1.0, the top of the 32-bit range. Objects 90 degrees or more away are
        // dropped because the sine falls again beyond that, 170 degrees having the same sine as
        // 10.
        const std::int64_t dot = std::int64_t{MultiplyFract31(target.x, label.x)} +
                                 MultiplyFract31(target.y, label.y) + MultiplyFract31(target.z, label.z);
        if (dot <= 0) {
            continue;
        }
        const std::int32_t sine = FixedVectorLength(FixedCrossProduct(label, target));
        // Here distance is the threshold still to beat and bestSoFar the candidate's true sine.
        // They part once distance is replaced below, and then a sine equal to the threshold can
        // still win.
        if (sine < distance || (sine == distance && sine < bestSoFar)) {
            candidate = number;
            distance = sine;
            bestSoFar = sine;
        }
        if (distance <= object.apparentRadius) {
            // This lets a small object win over a large one that surrounds the point. With sine
            // 5000000, radius 8000000 and pick distance 2000000, the threshold becomes 2000000: a
            // later object at 3000000 does not replace the candidate, but one at 1000000 does.
            distance = pickDistance;
        }
    }
    if (distance == kNoHitDistance) {
        return nullptr;
    }
    return std::make_unique<TMessierSelection>(candidate);
}

void TMessierLayer::ResetObjectIterator()
{
    searchIndex_ = 1;
}

std::unique_ptr<TSkyObjectSelection> TMessierLayer::NextObject(TFinderInterface& finder)
{
    if (!layerType->IsFindCategory(finder)) {
        return nullptr;
    }
    for (std::int32_t number = std::max(searchIndex_, 1); number <= kMessierObjectCount; ++number) {
        LPascalString255 text;
        MessierType().Object(number).GetName(text, true, true);
        text.ToUpper();
        if (finder.NameMatches(text)) {
            // The next call resumes after the match: a hit on M42 leaves 43 here. Once the list is
            // exhausted the index is 111, and further searches return null until the iterator is
            // reset.
            searchIndex_ = number + 1;
            return std::make_unique<TMessierSelection>(number);
        }
    }
    searchIndex_ = kMessierObjectCount + 1;
    return nullptr;
}

bool TMessierLayer::HasSkyObjects() const
{
    return true;
}
