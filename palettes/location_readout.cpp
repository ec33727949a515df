/*
 * Shows and edits the viewing location of the sky state that this stepper view is aimed at. Load
 * copies the location's angles into the members the two fields edit, Apply writes those members
 * back, and DrawExtras paints the text around the fields, or three coordinates when the place is
 * not on a surface. ShowArrows and HideArrows bracket an edit: the first notes where the observer
 * stood, the second compares and posts a single action. The target and its location are looked up
 * again in each method, so no pointer to a location is kept between calls.
 */
#include "palettes/location_readout.h"

#include "astro/astro_strings.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "framework/commands/tab_group.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/widgets/depth_colours.h"
#include "palettes/coordinate_field.h"
#include "palettes/location_readout_text.h"
#include "skyview/location_actions.h"
#include "skyview/sky_state.h"
#include "skyview/undo_text_items.h"

namespace {

// The tool tips of the two fields.
constexpr std::int16_t kLatitudeHelpItem = 14;
constexpr std::int16_t kLongitudeHelpItem = 30;
// The fields' places inside the read-out.
constexpr std::int16_t kFieldLeft = 21;
// Each field's top lies 9 above the baseline of its row in kRowBaselines (25 - 16 and 36 - 27), so
// a row can only be moved by changing both.
constexpr std::int16_t kLatitudeTop = 16;
constexpr std::int16_t kLongitudeTop = 27;
// The name, labels and coordinates: their left edges and the baselines of
// the three rows; the name is cut to the width.
constexpr std::int16_t kLabelLeft = 5;
constexpr std::int16_t kCoordinateLeft = 16;
constexpr std::int16_t kRowBaselines[] = {13, 25, 36};
// From kLabelLeft the name ends at 5 + 44 = 49 at most, inside the read-out's width of 51.
constexpr std::int16_t kNameWidth = 44;
// The position is read as the sky is drawn, not to a tolerance.
constexpr double kExactPosition = 0.0;

// The two fields differ only in id and top; size and left edge are shared, so they line up in one
// column.
SPaneInfo FieldPaneInfo(platform::FourCC paneId, std::int16_t top, LView* readout)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(paneId);
    info.width = TCoordinateField::kWidth;
    info.height = TCoordinateField::kHeight;
    info.left = kFieldLeft;
    info.top = top;
    info.superView = readout;
    return info;
}

void DrawTextAt(platform::ToolboxPoint origin, std::int16_t h, std::int16_t v, const LPascalString& text)
{
    gDrawContext.MoveTo(static_cast<std::int16_t>(origin.h + h), static_cast<std::int16_t>(origin.v + v));
    gDrawContext.DrawString(text.RawString());
}

} // namespace

// Load uses both fields without a null check, so they are built before SetTarget aims the view at
// a sky.
TLocationReadout::TLocationReadout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target)
    : TBufferedStepperView(paneInfo, viewInfo, false, 0, 0)
{
    // The tab group's order is the fields' order on screen: latitude first.
    auto* tabGroup = new LTabGroup(this);
    latitudeField_ = new TLatitudeField(FieldPaneInfo(TLatitudeField::kPaneId, kLatitudeTop, this), tabGroup);
    longitudeField_ = new TLongitudeField(FieldPaneInfo(TLongitudeField::kPaneId, kLongitudeTop, this), tabGroup);
    latitudeField_->SetHelpTextFromResource(kToolsPaletteHelpList, kLatitudeHelpItem);
    longitudeField_->SetHelpTextFromResource(kToolsPaletteHelpList, kLongitudeHelpItem);
    SetTarget(target);
}

TLocationReadout::~TLocationReadout()
{
    // An edit still open is recorded while this read-out can record it.
    if (IsOnDuty()) {
        // This has to happen in the destructor's body: once the base destructor runs, virtual
        // calls no longer reach this class's HideArrows or Apply.
        SwitchTarget(gApplication);
    }
}

TSkyState* TLocationReadout::SkyState() const
{
    return dynamic_cast<TSkyState*>(GetShownTarget());
}

TPlanetSurfaceLocation* TLocationReadout::SurfaceLocation() const
{
    // Null has three causes here: no sky state, no viewing location, or a location of another
    // class; dynamic_cast passes a null pointer through.
    const TSkyState* state = SkyState();
    return state != nullptr ? dynamic_cast<TPlanetSurfaceLocation*>(state->GetViewingLocation()) : nullptr;
}

void TLocationReadout::Load()
{
    const TSkyState* state = SkyState();
    if (state == nullptr) {
        return;
    }
    const TViewingLocation* location = state->GetViewingLocation();
    TPlanetSurfaceLocation* surface = SurfaceLocation();
    // The kind has to match as well as the class, which is stricter than SurfaceLocation alone;
    // DrawExtras therefore checks onSurface_ too.
    onSurface_ = location != nullptr && location->GetKind() == kSurfaceLocationKind && surface != nullptr;
    if (!onSurface_) {
        // latitude_, longitude_ and hovering_ keep their earlier values on this path, so they mean
        // something only while IsOnSurface is true.
        latitudeField_->Disable();
        longitudeField_->Hide();
        return;
    }
    SphericalPosition position;
    surface->GetSurfacePosition(position);
    latitude_ = position.latitude;
    hovering_ = surface->IsFixedInSpace();
    if (hovering_) {
        // longitude_ is not refreshed for a hovering observer; Apply returns before it would use
        // the stale value.
        longitudeField_->Disable();
    } else {
        longitudeField_->Enable();
        longitude_ = position.longitude;
    }
    latitudeField_->Enable();
    longitudeField_->Show();
}

void TLocationReadout::Apply()
{
    TPlanetSurfaceLocation* surface = SurfaceLocation();
    if (surface == nullptr) {
        return;
    }
    surface->SetLatitude(latitude_);
    // A hovering observer keeps its longitude, and an unchanged longitude
    // keeps the location's own time zone: only a new longitude derives the
    // zone from itself.
    if (surface->IsFixedInSpace()) {
        return;
    }
    SphericalPosition position;
    surface->GetSurfacePosition(position);
    // Load fills longitude_ from this same getter, so an exact comparison is enough to tell an
    // edited value from an untouched one.
    if (longitude_ != position.longitude) {
        surface->SetLongitude(longitude_, true);
    }
}

void TLocationReadout::ShowArrows()
{
    TBufferedStepperView::ShowArrows();
    TPlanetSurfaceLocation* surface = SurfaceLocation();
    if (surface == nullptr) {
        return;
    }
    SphericalPosition position;
    surface->GetSurfacePosition(position);
    startLatitude_ = position.latitude;
    startLongitude_ = position.longitude;
    // The zone offset is kept with the angles because Apply can change it along with the
    // longitude, and the action needs the old one to restore it.
    startZoneOffset_ = surface->GetZoneOffset();
}

void TLocationReadout::HideArrows()
{
    TBufferedStepperView::HideArrows();
    TSkyState* state = SkyState();
    TPlanetSurfaceLocation* surface = SurfaceLocation();
    // A surface location is reached only through a sky state, so past this test state is not null
    // either.
    if (surface == nullptr) {
        return;
    }
    SphericalPosition position;
    surface->GetSurfacePosition(position);
    // An edit that ends on the values it began with posts nothing. Apply never sets the longitude
    // of a hovering observer, so a difference there did not come from this edit and is ignored.
    const bool changed = position.latitude != startLatitude_
                         || (!surface->IsFixedInSpace() && position.longitude != startLongitude_);
    if (changed) {
        state->PostAction(std::make_unique<TLatLongAction>(*state, startLatitude_, startLongitude_, startZoneOffset_,
                                                           kLatLongChangeItem, true));
    }
}

void TLocationReadout::DrawExtras()
{
    const TSkyState* state = SkyState();
    if (state == nullptr || state->GetViewingLocation() == nullptr) {
        return;
    }
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    // The point takes its vertical part first, hence top before left.
    const platform::ToolboxPoint origin {frame.top, frame.left};
    const ColourStateSaver savedColours;
    SetForeColourByDepth();
    if (TPlanetSurfaceLocation* surface = SurfaceLocation(); surface != nullptr && onSurface_) {
        DrawSurfaceExtras(*surface, origin);
    } else {
        DrawSpaceExtras(origin);
    }
}

void TLocationReadout::DrawSurfaceExtras(TPlanetSurfaceLocation& surface, platform::ToolboxPoint origin)
{
    LPascalString255 name;
    surface.GetName(name);
    // Only the local copy is cut; the location keeps its full name.
    TruncatePStringToWidth(kNameWidth, name);
    DrawTextAt(origin, kLabelLeft, kRowBaselines[0], name);
    DrawTextAt(origin, kLabelLeft, kRowBaselines[1], LPascalString255(kLocationAxisTexts, kLatitudeLabelText));
    DrawTextAt(origin, kLabelLeft, kRowBaselines[2], LPascalString255(kLocationAxisTexts, kLongitudeLabelText));
}

void TLocationReadout::DrawSpaceExtras(platform::ToolboxPoint origin)
{
    Vector3 position;
    // Nothing is checked for null here: DrawExtras has already made sure of the state and its
    // location.
    SkyState()->GetViewingLocation()->GetEclipticPosition(position, kExactPosition);
    const double coordinates[] = {position.x, position.y, position.z};
    const std::int16_t labels[] = {kAxisXText, kAxisYText, kAxisZText};
    // The row number indexes the values, labels and baselines alike, so their orders must agree.
    // An x of 1.5 is drawn as "1.5000" on baseline 13, z on baseline 36.
    for (std::size_t row = 0; row < 3; ++row) {
        DrawTextAt(origin, kLabelLeft, kRowBaselines[row], LPascalString255(kLocationAxisTexts, labels[row]));
        DrawTextAt(origin, kCoordinateLeft, kRowBaselines[row],
                   LPascalString255(FormatReadoutCoordinate(coordinates[row]).c_str()));
    }
}
