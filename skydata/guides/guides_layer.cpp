/*
 * Draws the four sky guides as layers: grid lines, pole markers and a reference plane seen in
 * perspective, all in the frame of the guide. PrepareCatalogue reads the layer's option set and
 * runs the parts in that order, so later parts are drawn over earlier ones. The grid lines are
 * left to the sphere grid, while the poles and the plane are projected here point by point. Each
 * concrete layer supplies its frame, option set, starting spacing and pole labels, and a small
 * layer type at the end creates the layers and their option sets.
 */
#include "skydata/guides/guides_layer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/viewing_location.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/clipped_pen.h"
#include "graphics/drawing_utilities.h"
#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "skydata/guides/guide_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// STR# 10014: the pole labels of each guide.
constexpr std::int16_t kSouthCelestialPoleItem = 3;
constexpr std::int16_t kNorthCelestialPoleItem = 4;
constexpr std::int16_t kSouthEclipticPoleItem = 5;
constexpr std::int16_t kNorthEclipticPoleItem = 6;
constexpr std::int16_t kSouthGalacticPoleItem = 7;
constexpr std::int16_t kNorthGalacticPoleItem = 8;
constexpr std::int16_t kNadirItem = 9;
constexpr std::int16_t kZenithItem = 10;

constexpr TRGBColour kPrinterBlack {0, 0, 0};
// The plane's colours are lightened by this much of their value.
constexpr std::uint16_t kPlaneLightening = 0x1111;
// The plane's grid step: 0.4 / 14 of the fixed unit, the observer standing
// at 0.5 from the origin.
constexpr std::int32_t kPlaneStep = static_cast<std::int32_t>(0.4 / 14.0 * 2147483647.0);
// The plane's corners lie 7 * sqrt(2) * 0.4 / 14 = 0.283 from the origin, so with the observer at
// 0.5 every point of the plane is between 0.217 and 0.783 away. The distances are therefore never
// zero and stay below the fixed unit; a larger plane or observer distance has to keep both true.
constexpr double kObserverDistance = 0.5;
// The fixed length of one shade step.
constexpr std::int32_t kShadeLength = 214748364;
// The equatorial frame the viewing location gives positions in.
constexpr std::int16_t kObserverFrame = kFrameEquatorOfDate;

constexpr int kPlaneSide = 2 * TGuidesLayer::kPlaneHalfSteps + 1;

using PlaneShades = std::array<TRGBColour, TGuidesLayer::kPlaneShades>;

// Full colour up to shade 2, then 15 % less per shade down to 10 %; on
// paper and in chart colours every shade is the colour itself.
PlaneShades MakePlaneShades(const TRGBColour& colour, bool flat)
{
    PlaneShades shades {};
    for (int shade = 0; shade < TGuidesLayer::kPlaneShades; ++shade) {
        // Shade 2 gives 1.0, shade 5 gives 1 - 3 * 0.15 = 0.55, and shade 8 or more stops at 0.1.
        // The factor never exceeds 1, so the products fit 16 bits.
        const double factor = flat ? 1.0 : 1.0 - std::min(std::max(shade - 2, 0), 6) * 0.15;
        shades.at(static_cast<std::size_t>(shade)) = {static_cast<std::uint16_t>(colour.red * factor),
                                                       static_cast<std::uint16_t>(colour.green * factor),
                                                       static_cast<std::uint16_t>(colour.blue * factor)};
    }
    return shades;
}

// The projected points of the plane and their shades (0: not drawn), by
// their steps i and j from -7 to 7.
class PlanePoints {
public:
    LongPoint& Point(int i, int j) { return points_.at(Index(i)).at(Index(j)); }
    std::uint8_t& Shade(int i, int j) { return shades_.at(Index(i)).at(Index(j)); }

private:
    // Maps steps -7 to 7 onto 0 to 14. A step below -7 wraps to a huge unsigned index, which at()
    // rejects by throwing, as it does a step above 7.
    static std::size_t Index(int step) { return static_cast<std::size_t>(step + TGuidesLayer::kPlaneHalfSteps); }

    std::array<std::array<LongPoint, kPlaneSide>, kPlaneSide> points_ {};
    std::array<std::array<std::uint8_t, kPlaneSide>, kPlaneSide> shades_ {};
};

} // namespace

// guide_ is initialised from set.get() while set still owns the options. The move into options
// changes the owner and not the address, so that pointer is good for as long as options keeps this
// object.
TGuidesLayer::TGuidesLayer(std::uint8_t frameCode, TSkyStateLayersInterface& state, TSkyLayerType& type,
                           std::unique_ptr<TGuideOptions> set, std::uint8_t spacing, std::int16_t southLabelItem,
                           std::int16_t northLabelItem)
    : TCatalogueLayer(state, type, frameCode, false),
      southPoleLabel(kGuideLabelTexts, southLabelItem),
      northPoleLabel(kGuideLabelTexts, northLabelItem),
      guide_(set.get())
{
    allocateNodeCache = 1;
    // Must come before the move, which leaves set null. This starting spacing is separate from the
    // one in the guide's GuideDefaults: the Equatorial layer passes extra fine here while its
    // defaults say medium.
    set->spacing = spacing;
    options = std::move(set);
    // Keep this ahead of the AddCatalogueGrid call, which hands the shared tables to the new grid.
    BuildSharedSphereGridTables();
    AddCatalogueGrid(
        std::make_unique<TSphereGrid>(frameCode, kGridColumns, kGridRows, &FineSphereGridTables(), nullptr));
}

// The busy cursor is checked between the parts because each can take a while; it may be null. Only
// the pole markers use the update rectangle.
void TGuidesLayer::PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& drawnView, const Rect16& update)
{
    const TGuideOptions& set = Guide();
    if (set.grid || set.meridian || set.equator) {
        DrawGridLines(grid, drawnView);
    }
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
    if (set.poles) {
        DrawPoleMarkers(update);
    }
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
    if (set.plane) {
        DrawReferencePlane(drawnView);
    }
}

void TGuidesLayer::DrawGridLines(TSphereGrid& grid, TSkyViewLayersInterface& drawnView)
{
    const TGuideOptions& set = Guide();
    GridLineStyle style;
    style.lineColour = GetGridColour(drawnView);
    style.emphasisColour = GetEmphasisColour(drawnView);
    style.spacing = set.spacing;
    // Only the Local layer sets labelDirection to 0 here, which turns this off for its grid.
    style.hoursFollowColumns = labelDirection != 0;
    style.numbers = set.numbers;
    style.grid = set.grid;
    style.meridian = set.meridian;
    style.equator = set.equator;
    grid.DrawGridLines(drawnView, style);
}

void TGuidesLayer::DrawPoleMarkers(const Rect16& update)
{
    gDrawContext.SetForeColor(kPoleMarkerColour);
    const LongRect bounds(update.top, update.left, update.bottom, update.right);
    // In the guide's own frame the poles are the directions (0, 0, 1) and (0, 0, -1). The entries
    // point at the label members, so no text is copied.
    const std::array<std::pair<Fract31, const LPascalString255*>, 2> poles {{
        {kFract31One, &northPoleLabel},
        {kFract31MinusOne, &southPoleLabel},
    }};
    for (const auto& [z, label] : poles) {
        LongPoint point;
        if (!projection->SkyToScreenLong(catalogueFrame, FixedVector3 {0, 0, z}, point)) {
            continue;
        }
        // The test uses the long coordinates, so a pole far off screen is dropped. Clamping first
        // would move a coordinate of 70000 to 32767, a place where the pole is not.
        if (LongPointInLongRect(bounds, point)) {
            DrawCrossMarker(ClampPointTo16(point), *label);
        }
    }
}

void TGuidesLayer::DrawReferencePlane(TSkyViewLayersInterface& drawnView)
{
    TViewingLocation* location = skyState->GetViewingLocation();
    if (location == nullptr || frames == nullptr) {
        return;
    }
    Vector3 position;
    location->GetPosition(position, projection->GetRadiansPerPixel());
    const double length = VectorLength(position);
    // A zero, infinite or NaN position has no usable direction to scale to kObserverDistance, so
    // the plane is left out.
    if (!std::isfinite(length) || length <= 0.0) {
        return;
    }
    // Only the direction of the observer matters from here on; the real distance is replaced by
    // the fixed one, so the plane looks equally large from anywhere.
    SetVectorLength(position, kObserverDistance);
    FixedVector3 observer;
    // After this the observer is in the guide's frame, where the plane is simply z = 0.
    frames->ConvertBetweenFrames(kObserverFrame, catalogueFrame, VectorToFixed(position), observer);

    PlanePoints plane;
    for (int i = -kPlaneHalfSteps; i <= kPlaneHalfSteps; ++i) {
        for (int j = -kPlaneHalfSteps; j <= kPlaneHalfSteps; ++j) {
            // The vector from the observer to the plane point (i, j, 0). Each component stays
            // within 0.7 of the fixed unit, so the subtractions cannot overflow.
            FixedVector3 towards {i * kPlaneStep - observer.x, j * kPlaneStep - observer.y, -observer.z};
            const std::int32_t distance = FixedVectorLength(towards);
            // One shade covers a tenth of the fixed unit, so a point 0.43 away gets shade 4. The
            // nearest possible point, at 0.217, still gets shade 2, which leaves 0 free to mark
            // points that do not project.
            const int shade = std::min(distance / kShadeLength, kPlaneShades - 1);
            FixedDivideVectorByLength(towards, distance);
            const bool projects = projection->SkyToScreenLong(catalogueFrame, towards, plane.Point(i, j));
            plane.Shade(i, j) = projects ? static_cast<std::uint8_t>(shade) : 0;
        }
    }

    const bool flat = drawnView.IsPrinting() || drawnView.IsChartView();
    const PlaneShades gridShades = MakePlaneShades(LightenColour(GetGridColour(drawnView), kPlaneLightening), flat);
    const PlaneShades axisShades =
        MakePlaneShades(LightenColour(GetEmphasisColour(drawnView), kPlaneLightening), flat);

    // One pass draws the lines of constant `outer`: i in the first pass, j
    // in the second, whose line j = 0 carries the positive first axis.
    const auto drawPass = [&](bool constantJ) {
        // The last grid colour is remembered so that SetForeColor is called only when the shade's
        // colour changes. Each pass starts without one, because the context may hold any colour by
        // then.
        bool haveColour = false;
        TRGBColour lastColour;
        gSkyPen.SetCurrentPoint(plane.Point(-kPlaneHalfSteps, -kPlaneHalfSteps));
        for (int outer = -kPlaneHalfSteps; outer <= kPlaneHalfSteps; ++outer) {
            gSkyPen.SetCurrentPoint(constantJ ? plane.Point(-kPlaneHalfSteps, outer)
                                              : plane.Point(outer, -kPlaneHalfSteps));
            for (int inner = -kPlaneHalfSteps; inner <= kPlaneHalfSteps; ++inner) {
                const int i = constantJ ? inner : outer;
                const int j = constantJ ? outer : inner;
                const std::uint8_t shade = plane.Shade(i, j);
                // The pen moves without drawing, so the segment that would end at this point is
                // left out.
                if (shade == 0) {
                    gSkyPen.SetCurrentPoint(plane.Point(i, j));
                    continue;
                }
                // Each segment takes the shade of its end point, so i > 0 colours the seven
                // segments from the origin to i = 7. Clearing haveColour makes the next grid
                // segment set its own colour again; without that it would be drawn in the axis
                // colour.
                if (constantJ && j == 0 && i > 0) {
                    gDrawContext.SetForeColor(axisShades.at(shade));
                    haveColour = false;
                } else if (!haveColour || gridShades.at(shade) != lastColour) {
                    lastColour = gridShades.at(shade);
                    haveColour = true;
                    gDrawContext.SetForeColor(lastColour);
                }
                gSkyPen.LineTo(plane.Point(i, j));
            }
        }
    };
    // The axis belongs to the second pass, so it is drawn over the crossing lines of the first.
    drawPass(false);
    drawPass(true);
}

// A printer without colour gets black whatever the options say. A colour printer shares the chart
// colours with the chart view, and only the normal screen view uses gridColour.
TRGBColour TGuidesLayer::GetGridColour(const TSkyViewLayersInterface& drawnView) const
{
    if (drawnView.IsPrinting() && !drawnView.IsColourPrinter()) {
        return kPrinterBlack;
    }
    return drawnView.IsPrinting() || drawnView.IsChartView() ? Guide().chartGridColour : Guide().gridColour;
}

TRGBColour TGuidesLayer::GetEmphasisColour(const TSkyViewLayersInterface& drawnView) const
{
    return drawnView.IsPrinting() || drawnView.IsChartView() ? Guide().chartEmphasisColour : Guide().emphasisColour;
}

TLocalGuidesLayer::TLocalGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : TGuidesLayer(kFrameLocal, state, type, std::make_unique<TLocalGuideOptions>(), kGuideSpacingMedium,
                   kNadirItem, kZenithItem)
{
    // Set in the body, after the base constructors have run, so that nothing they assign can
    // replace it.
    labelDirection = 0;
}

// Applies the same observer test as TLocalGuideOptions::AvailableIn; the two should change
// together, or the menu command would be offered where the layer stays hidden.
bool TLocalGuidesLayer::IsShown(bool quick) const
{
    const TViewingLocation* location = skyState->GetViewingLocation();
    return TGuidesLayer::IsShown(quick) && location != nullptr &&
           location->GetKind() == TPlanetSurfaceLocation::kKind;
}

// The south label item comes before the north one in these calls. Both are plain numbers, so
// swapping them compiles and puts the names on the wrong poles.
TEquatorialGuidesLayer::TEquatorialGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : TGuidesLayer(kFrameEquatorOfDate, state, type, std::make_unique<TEquatorialGuideOptions>(),
                   kGuideSpacingExtraFine, kSouthCelestialPoleItem, kNorthCelestialPoleItem)
{
}

TEclipticGuidesLayer::TEclipticGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : TGuidesLayer(kFrameEclipticOfDate, state, type, std::make_unique<TEclipticGuideOptions>(), kGuideSpacingFine,
                   kSouthEclipticPoleItem, kNorthEclipticPoleItem)
{
}

TGalacticGuidesLayer::TGalacticGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : TGuidesLayer(kFrameGalactic, state, type, std::make_unique<TGalacticGuideOptions>(), kGuideSpacingCoarse,
                   kSouthGalacticPoleItem, kNorthGalacticPoleItem)
{
}

namespace {

// The layer type of one guide.
template <typename Layer, typename Set>
class TGuidesLayerType : public TSkyLayerType {
public:
    // Layer and Set must belong to the same guide. The layer creates its own option set in its
    // constructor, so the compiler would not notice a mismatched pair.
    TGuidesLayerType() : TSkyLayerType(0, kGuidesOptionGroup, Set::kLayerId, Set::kLayerId)
    {
        // Two separate objects, so that changing the current options leaves the default ones
        // untouched.
        currentOptions = std::make_unique<Set>();
        defaultOptions = std::make_unique<Set>();
    }

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override
    {
        return std::make_unique<Layer>(state, *this);
    }
};

} // namespace

std::unique_ptr<TSkyLayerType> MakeLocalGuidesLayerType()
{
    return std::make_unique<TGuidesLayerType<TLocalGuidesLayer, TLocalGuideOptions>>();
}

std::unique_ptr<TSkyLayerType> MakeEquatorialGuidesLayerType()
{
    return std::make_unique<TGuidesLayerType<TEquatorialGuidesLayer, TEquatorialGuideOptions>>();
}

std::unique_ptr<TSkyLayerType> MakeEclipticGuidesLayerType()
{
    return std::make_unique<TGuidesLayerType<TEclipticGuidesLayer, TEclipticGuideOptions>>();
}

std::unique_ptr<TSkyLayerType> MakeGalacticGuidesLayerType()
{
    return std::make_unique<TGuidesLayerType<TGalacticGuidesLayer, TGalacticGuideOptions>>();
}
