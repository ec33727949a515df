#include "palettes/surface_location_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/integer_field.h"
#include "palettes/location_entry_fields.h"
#include "palettes/location_messages.h"
#include "palettes/pane_tool_tips.h"
#include "skydata/horizon/scenery_popup.h"

namespace {

constexpr std::int32_t kSurfaceEditorSecondsPerHour = 3600;
constexpr std::int32_t kSurfaceEditorSecondsPerMinute = 60;
constexpr double kSurfaceEditorMinutesPerDegree = 60.0;
// Added before truncating, so that a value shown as a whole degree or
// minute is not read one below.
constexpr double kSurfaceEditorRounding = 0.00001;
// The scenery popup lists "None" and a separator before any scenery set.
constexpr std::int16_t kSurfaceEditorSceneryFixedItems = 2;

// STR# 4012 items of the editor's controls.
constexpr PaneToolTip kSurfaceEditorTips[] = {
    {TSurfaceLocationEditor::kSceneryPane, 39},
    {TSurfaceLocationEditor::kZoneHoursPane, 10},
    {TSurfaceLocationEditor::kZoneMinutesPane, 11},
    {TSurfaceLocationEditor::kDaylightSavingPane, 12},
    {TSurfaceLocationEditor::kElevationPane, 13},
    {TSurfaceLocationEditor::kHoverPane, 14},
    {TSurfaceLocationEditor::kLatitudeDegreesPane, 16},
    {TSurfaceLocationEditor::kLatitudeMinutesPane, 17},
    {TSurfaceLocationEditor::kLatitudeHemispherePane, 18},
    {TSurfaceLocationEditor::kLongitudeDegreesPane, 20},
    {TSurfaceLocationEditor::kLongitudeMinutesPane, 21},
    {TSurfaceLocationEditor::kLongitudeHemispherePane, 22},
};

template <typename Pane>
Pane* SurfaceEditorControl(LView& editor, std::int32_t id)
{
    return dynamic_cast<Pane*>(editor.FindPaneByID(id));
}

void SurfaceEditorEnable(LPane& pane, bool enabled)
{
    if (enabled) {
        pane.Enable();
    } else {
        pane.Disable();
    }
}

} // namespace

TSurfaceLocationEditor::TSurfaceLocationEditor(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo)
{
}

TSurfaceLocationEditor::TSurfaceLocationEditor(LStream& stream) : LView(stream) {}

void TSurfaceLocationEditor::FinishCreateSelf()
{
    LView::FinishCreateSelf();
    SetPaneToolTips(*this, kLocationHelpList, kSurfaceEditorTips);
    for (const PaneToolTip& tip : kSurfaceEditorTips) {
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(static_cast<std::int32_t>(tip.paneID)))) {
            broadcaster->AddListener(this);
        }
    }
    scenery_ = SurfaceEditorControl<TSceneryPopup>(*this, kSceneryPane);
    timeZoneView_ = FindPaneByID(kTimeZoneView);
    zoneHours_ = SurfaceEditorControl<TIntegerField>(*this, kZoneHoursPane);
    zoneMinutes_ = SurfaceEditorControl<TIntegerField>(*this, kZoneMinutesPane);
    daylightSaving_ = SurfaceEditorControl<LControl>(*this, kDaylightSavingPane);
    elevation_ = SurfaceEditorControl<TFloatField>(*this, kElevationPane);
    hover_ = SurfaceEditorControl<LControl>(*this, kHoverPane);
    latitudeDegrees_ = SurfaceEditorControl<TIntegerField>(*this, kLatitudeDegreesPane);
    latitudeMinutes_ = SurfaceEditorControl<TFixedEntryField>(*this, kLatitudeMinutesPane);
    latitudeHemisphere_ = SurfaceEditorControl<LControl>(*this, kLatitudeHemispherePane);
    longitudeDegrees_ = SurfaceEditorControl<TIntegerField>(*this, kLongitudeDegreesPane);
    longitudeMinutes_ = SurfaceEditorControl<TFixedEntryField>(*this, kLongitudeMinutesPane);
    longitudeHemisphere_ = SurfaceEditorControl<LControl>(*this, kLongitudeHemispherePane);
    for (TFixedEntryField* minutes : {latitudeMinutes_, longitudeMinutes_}) {
        if (minutes != nullptr) {
            minutes->SetRange(0.0, 0.0, kSurfaceEditorMinutesPerDegree);
        }
    }
    if (scenery_ != nullptr && scenery_->CountItems() <= kSurfaceEditorSceneryFixedItems) {
        scenery_->Hide();
    }
}

void TSurfaceLocationEditor::SetLocation(TPlanetSurfaceLocation* location)
{
    acceptingEdits_ = false;
    location_ = location;
    if (location_ == nullptr) {
        return;
    }
    if (hover_ != nullptr) {
        hover_->SetValue(location_->IsFixedInSpace() ? 1 : 0);
    }
    location_->SetFixedInSpace(false);
    ShowTimeZoneWhenUsed();
    LoadFields(false);
}

void TSurfaceLocationEditor::ShowTimeZoneWhenUsed()
{
    if (timeZoneView_ == nullptr || location_ == nullptr) {
        return;
    }
    if (location_->UsesTimeZone(nullptr)) {
        timeZoneView_->Show();
    } else {
        timeZoneView_->Hide();
    }
}

void TSurfaceLocationEditor::LoadFields(bool redrawNow)
{
    if (location_ == nullptr) {
        return;
    }
    acceptingEdits_ = false;
    if (scenery_ != nullptr) {
        scenery_->SetSceneryId(location_->GetSceneryId());
    }
    if (zoneHours_ != nullptr && location_->UsesTimeZone(nullptr)) {
        const std::int32_t zone = location_->GetZoneOffset();
        const std::int32_t hours = zone / kSurfaceEditorSecondsPerHour;
        const std::int32_t minutes = (zone - hours * kSurfaceEditorSecondsPerHour) / kSurfaceEditorSecondsPerMinute;
        zoneHours_->SetValue(hours);
        if (zoneMinutes_ != nullptr) {
            zoneMinutes_->SetValue(std::abs(minutes));
        }
    }
    if (daylightSaving_ != nullptr) {
        daylightSaving_->SetValue(location_->GetDaylightSaving() ? 1 : 0);
    }
    SphericalPosition position;
    location_->GetSurfacePosition(position);
    LoadAngle(NormalizeAngleSigned(position.longitude), longitudeDegrees_, longitudeMinutes_, longitudeHemisphere_);
    LoadAngle(position.latitude, latitudeDegrees_, latitudeMinutes_, latitudeHemisphere_);
    const double elevation = location_->GetElevation();
    if (elevation_ != nullptr && ReadFieldAsDouble(*elevation_) != elevation) {
        elevation_->SetValue(elevation);
    }
    if (hover_ != nullptr && elevation < location_->GetHoverMinimumElevation()) {
        hover_->SetValue(0);
        hover_->Disable();
    } else if (hover_ != nullptr) {
        hover_->Enable();
    }
    if (redrawNow && IsVisible()) {
        RedrawControlsNow();
    }
    acceptingEdits_ = true;
}

void TSurfaceLocationEditor::RedrawControlsNow()
{
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        platform::ToolboxRect frame {};
        if (pane->IsVisible() && pane->CalcPortFrameRect(frame)) {
            InvalPortRect(frame);
        }
    }
    UpdatePort();
}

void TSurfaceLocationEditor::LoadAngle(double angle, TIntegerField* degrees, TFixedEntryField* minutes,
                                       LControl* hemisphere)
{
    if (degrees == nullptr || minutes == nullptr || hemisphere == nullptr) {
        return;
    }
    const std::int32_t side = angle < 0.0 ? kSouthOrWest : kNorthOrEast;
    const double inDegrees = std::fabs(angle) * kDegreesPerRadian;
    const auto wholeDegrees = static_cast<std::int32_t>(inDegrees + kSurfaceEditorRounding);
    degrees->SetValue(wholeDegrees);
    minutes->SetValue((inDegrees - wholeDegrees) * kSurfaceEditorMinutesPerDegree + kSurfaceEditorRounding);
    hemisphere->SetValue(side);
    SurfaceEditorEnable(*hemisphere, wholeDegrees != 0 || ReadFieldAsDouble(*minutes) != 0.0);
}

void TSurfaceLocationEditor::ReloadForBody()
{
    ShowTimeZoneWhenUsed();
    LoadFields(false);
    if (elevation_ != nullptr) {
        LCommander::SwitchTarget(elevation_);
        elevation_->SelectAll();
    }
}

bool TSurfaceLocationEditor::ReadAngle(TIntegerField* degrees, TFixedEntryField* minutes, LControl* hemisphere,
                                       double& angle) const
{
    if (degrees == nullptr || minutes == nullptr || hemisphere == nullptr) {
        return false;
    }
    angle = (degrees->GetValue() + ReadFieldAsDouble(*minutes) / kSurfaceEditorMinutesPerDegree) * kRadiansPerDegree;
    if (hemisphere->GetValue() == kSouthOrWest) {
        angle = -angle;
    }
    return true;
}

void TSurfaceLocationEditor::WriteFields()
{
    if (location_ == nullptr) {
        return;
    }
    acceptingEdits_ = false;
    bool changed = false;
    // Without a scenery set the popup is hidden and says "None": the
    // location keeps the scenery it has.
    if (scenery_ != nullptr && scenery_->IsVisible() && scenery_->GetSceneryId() != location_->GetSceneryId()) {
        location_->SetSceneryId(scenery_->GetSceneryId());
        changed = true;
    }
    SphericalPosition position;
    location_->GetSurfacePosition(position);
    double longitude = 0.0;
    if (ReadAngle(longitudeDegrees_, longitudeMinutes_, longitudeHemisphere_, longitude)) {
        if (longitude != position.longitude) {
            changed = true;
            location_->SetLongitude(longitude, false);
        }
        SurfaceEditorEnable(*longitudeHemisphere_, longitude != 0.0);
    }
    double latitude = 0.0;
    if (ReadAngle(latitudeDegrees_, latitudeMinutes_, latitudeHemisphere_, latitude)) {
        // Degrees and minutes can say more than 90°: the pole is the limit.
        latitude = std::clamp(latitude, -kPi / 2.0, kPi / 2.0);
        if (latitude != position.latitude) {
            changed = true;
            location_->SetLatitude(latitude);
        }
        SurfaceEditorEnable(*latitudeHemisphere_, latitude != 0.0);
    }
    if (zoneHours_ != nullptr && location_->UsesTimeZone(nullptr)) {
        std::int32_t zone = zoneHours_->GetValue() * kSurfaceEditorSecondsPerHour;
        const std::int32_t minutes = zoneMinutes_ != nullptr ? zoneMinutes_->GetValue() * kSurfaceEditorSecondsPerMinute : 0;
        zone = zone < 0 ? zone - minutes : zone + minutes;
        if (zone != location_->GetZoneOffset()) {
            changed = true;
            location_->SetZoneOffset(zone);
        }
    }
    if (daylightSaving_ != nullptr && daylightSaving_->IsVisible()) {
        location_->SetDaylightSaving(daylightSaving_->GetValue() != 0);
    }
    if (elevation_ != nullptr) {
        const double elevation = ReadFieldAsDouble(*elevation_);
        if (elevation != location_->GetElevation()) {
            changed = true;
            location_->SetElevation(elevation);
        }
        UpdateHoverBox(elevation);
    }
    acceptingEdits_ = true;
    if (changed) {
        std::int32_t redrawNow = 0;
        BroadcastMessage(kMsgPanelLocationChanged, &redrawNow);
    }
}

void TSurfaceLocationEditor::UpdateHoverBox(double elevation)
{
    if (hover_ == nullptr) {
        return;
    }
    if (elevation < location_->GetHoverMinimumElevation()) {
        hover_->SetValue(0);
        hover_->Disable();
    } else {
        hover_->Enable();
    }
}

bool TSurfaceLocationEditor::IsHoverChecked() const
{
    return hover_ != nullptr && hover_->GetValue() != 0;
}

void TSurfaceLocationEditor::SwitchHemisphere(std::int32_t fromPane)
{
    const bool longitude = fromPane == kLongitudeDegreesPane || fromPane == kLongitudeMinutesPane;
    LControl* hemisphere = longitude ? longitudeHemisphere_ : latitudeHemisphere_;
    if (hemisphere != nullptr) {
        hemisphere->SetValue(hemisphere->GetValue() == kSouthOrWest ? kNorthOrEast : kSouthOrWest);
    }
}

void TSurfaceLocationEditor::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgSwitchHemisphere) {
        if (param != nullptr) {
            SwitchHemisphere(*static_cast<const std::int32_t*>(param));
        }
    } else if (message == kMsgWriteLocationFields) {
        if (acceptingEdits_) {
            WriteFields();
        }
    } else if (message == kMsgPanelLocationChanged) {
        LoadFields(param != nullptr && *static_cast<const std::int32_t*>(param) == 1);
    }
}
