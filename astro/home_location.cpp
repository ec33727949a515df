/*
 * Manages the one home location, gHomeLocation, and builds the starting places for views of other
 * bodies. ReadHomeLocation and WriteHomeLocation both install their object through ReplaceHome,
 * which deletes the one before, so a pointer to the home must not be kept across either call.
 * CloneHomeLocation gives callers a copy of their own instead. The two factories share PlaceAbove
 * and differ in how they choose the body and the height.
 */
#include "astro/home_location.h"

#include "astro/ports/preference_records.h"
#include "astro/ports/preferences_file.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/home_dialog_host.h"
#include "astro/ports/sky_application.h"
#include "astro/event_sound_ids.h"
#include "astro/calendar.h"
#include "astro/orbit_elements.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/ports/engine_dialogs.h"
#include "astro/time_flow.h"
#include "framework/core/class_registry.h"
#include "framework/io/stream.h"
#include "framework/io/layout_presence.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/system_time.h"
#include "platform/time_zone.h"
#include "astro/ports/sky_state.h"

namespace {

constexpr std::int32_t kHomeLocationItem = 130;
constexpr double kHighestHome = 10.0;
constexpr double kViewingLatitude = 0.2792526803190927;   // 16 degrees
constexpr double kDefaultHeight = 9723861592900.0;         // 65 au
constexpr double kRadiiAboveBody = 5.0;

// The stored home location, when the item holds a readable one on the
// Earth; null otherwise.
TPlanetSurfaceLocation* ReadStoredHome(TItemFileInterface& preferences)
{
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = preferences.FindItem(kPreferencesItemType, kHomeLocationItem, offset, length);
    if (stream == nullptr) {
        return nullptr;
    }
    LRegistrable* object = nullptr;
    try {
        // The item begins at the offset FindItem reported, so the marker must go there before the
        // class id is read.
        stream->SetMarker(offset, platform::PositionMode::FromStart);
        stream->CheckBytesLeft(4);
        const auto classId = static_cast<platform::FourCC>(stream->ReadInt32());
        // Another class id creates nothing, and object stays null.
        if (classId == TPlanetSurfaceLocation::kClassId) {
            object = CreatePersistentObjectByClassID(classId, *stream);
        }
    } catch (const platform::CodeException&) {
        // A damaged item is replaced like a missing one: the user is asked
        // for the home anew.
        object = nullptr;
    }
    auto* home = dynamic_cast<TPlanetSurfaceLocation*>(object);
    // One exit covers a failed creation, an object of another class and a place off the Earth.
    // Deleting object rather than home matters when the cast failed, because home is then null;
    // deleting a null object does nothing.
    if (home == nullptr || !home->IsOnEarth()) {
        delete object;
        return nullptr;
    }
    return home;
}

void ReplaceHome(TPlanetSurfaceLocation* home)
{
    // Installing the object that is already the home must not delete it.
    if (home != gHomeLocation) {
        delete gHomeLocation;
        gHomeLocation = home;
    }
}

bool StoreHome(const TPlanetSurfaceLocation& location)
{
    if (PreferencesFile() == nullptr) {
        return false;
    }
    try {
        LStream* stream = PreferencesFile()->GetItemStream(kPreferencesItemType, kHomeLocationItem);
        if (stream == nullptr) {
            return false;
        }
        stream->SetMarker(0, platform::PositionMode::FromStart);
        location.WriteToStream(*stream);
        // Cuts the item off after the new record, so that no tail of a longer earlier one remains.
        stream->SetLength(stream->GetMarker());
    } catch (const platform::CodeException&) {
        return false;
    }
    return true;
}

// Longitude, latitude, elevation, then fixed in space: the order the
// factories set them in.
void PlaceAbove(TPlanetSurfaceLocation& location, double elevation)
{
    location.SetLongitude(0.0, false);
    location.SetLatitude(kViewingLatitude);
    location.SetElevation(elevation);
    location.SetFixedInSpace(true);
}

} // namespace

void ReadHomeLocation()
{
    TItemFileInterface* const preferences = PreferencesFile();
    if (TPlanetSurfaceLocation* home = preferences != nullptr ? ReadStoredHome(*preferences) : nullptr) {
        home->SetDaylightSaving(IsDaylightSavingNow());
        ReplaceHome(home);
        return;
    }
    auto* home = new TPlanetSurfaceLocation(nullptr, TPlanetSurfaceLocation::kEarthId);
    home->SetDaylightSaving(IsDaylightSavingNow());
    // The bias is in minutes with the opposite sign to the zone offset, which is in seconds: a
    // bias of -60 gives 3600, one of 300 gives -18000.
    home->SetZoneOffset(-platform::TimeZoneBiasMinutes() * 60);
    // The default is installed before the question is asked, so a home exists while the dialog is
    // up and also if it is left unanswered.
    ReplaceHome(home);
    // Without the dialog's layout the default home stays, unasked; the
    // question comes once the dialog exists.
    if (!LayoutExists(kHomeLocationLayout)) {
        return;
    }
    if (THomeDialogHost* host = platform::Installed<THomeDialogHost>::Find()) {
        host->HideSplashWindow();
    }
    EngineDialogs().AskForHomeLocation();
}

bool WriteHomeLocation(TPlanetSurfaceLocation& location)
{
    PlayApplicationSound(kSoundConfirm);
    // The limit is applied to the caller's own object, so the lower elevation is seen there too,
    // as well as in the stored record and the copy.
    if (location.GetElevation() > kHighestHome) {
        location.SetElevation(kHighestHome);
    }
    if (!StoreHome(location)) {
        EngineDialogs().ReportPreferencesNotSaved();
    }
    // The caller keeps its object and the home becomes a separate one. The copy is complete before
    // ReplaceHome deletes the old home, so the location passed in may be the present home itself.
    auto* home = new TPlanetSurfaceLocation(location, nullptr);
    home->DetachFromOwner();
    ReplaceHome(home);
    return true;
}

void DeleteHomeLocation()
{
    delete gHomeLocation;
    // With the pointer cleared, a second call does nothing and CloneHomeLocation throws rather
    // than copying a deleted object.
    gHomeLocation = nullptr;
}

std::unique_ptr<TPlanetSurfaceLocation> CloneHomeLocation(TSkyStateInterface* state)
{
    if (gHomeLocation == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // The copy starts without an owner and is attached in a separate step; if SetOwner throws, the
    // unique_ptr frees it.
    auto copy = std::make_unique<TPlanetSurfaceLocation>(*gHomeLocation, nullptr);
    copy->SetOwner(state);
    return copy;
}

double CurrentJulianDay()
{
    return JulianDayFromDate(DateFromSystemTime(platform::CurrentUtcTime()));
}

bool IsDaylightSavingNow()
{
    return platform::IsDaylightTimeNow();
}

void TViewingLocation::SetClockTimeToNow()
{
    if (clock_ != nullptr) {
        clock_->SetJulianDay(CurrentJulianDay(), false);
    }
}

std::unique_ptr<TPlanetSurfaceLocation> MakeDefaultSurfaceLocation(TSkyStateInterface* state, TSolarBody* body,
                                                                   TSolarBody* reference)
{
    platform::ThrowIfNull(state, platform::kCodeNilObject);
    // The Sun must be found even when a body is given: without it the result is null in either
    // case.
    TSolarBody* sun = state->FindBody(kSunId);
    if (sun == nullptr) {
        return nullptr;
    }
    TSolarBody* target = body != nullptr ? body : sun;
    double elevation = kDefaultHeight;
    // Each link from the reference body to its elements may be missing, and the default height
    // then stands. A semi-major axis of 5.2 au gives a height of 10.4 au, converted to metres.
    if (reference != nullptr && reference->GetRecord() != nullptr && reference->GetRecord()->GetElements() != nullptr) {
        elevation = 2.0 * reference->GetRecord()->GetElements()->GetSemiMajorAxis() *
                    kMetresPerAu;
    }
    auto location = std::make_unique<TPlanetSurfaceLocation>(state, target->GetId());
    PlaceAbove(*location, elevation);
    return location;
}

std::unique_ptr<TPlanetSurfaceLocation> MakeSurfaceLocationOnBody(TSkyStateInterface* state, TSolarBody& body)
{
    auto location = std::make_unique<TPlanetSurfaceLocation>(state, body.GetId());
    // The record's radius is in au: 0.00004 au gives 0.0002 au, about 30 million metres. A body
    // without a record counts as radius 0, which puts the location at elevation 0.
    const double radius = body.GetRecord() != nullptr ? body.GetRecord()->GetRadius() : 0.0;
    PlaceAbove(*location, kRadiiAboveBody * radius * kMetresPerAu);
    return location;
}
