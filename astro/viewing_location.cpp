/*
 * Supplies the shared state and default answers of an observer, those of a place in space with no
 * body, daylight or time zone; derived kinds add position, elevation and the local frame. The
 * clock pointer is taken from the owning sky state and changes together with it. Moves and other
 * changes go through Changed, which marks the local frame stale and tells listeners, and the frame
 * is rebuilt when it is next asked for.
 */
#include "astro/viewing_location.h"

#include <algorithm>
#include <cstring>

#include "astro/ports/sky_application.h"
#include "astro/astro_strings.h"
#include "astro/calendar.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "astro/ports/sky_state.h"

namespace {

constexpr std::int16_t kObserverInSpacePicture = 3001;

TTimeFlow* ClockOf(TSkyStateInterface* owner)
{
    // The result is kept in clock_, so a state that replaces its time flow has to be set as owner
    // again before the location sees the new one.
    return owner != nullptr ? owner->GetTimeFlow() : nullptr;
}

} // namespace

TViewingLocation::TViewingLocation(TSkyStateInterface* owner) : owner_(owner), clock_(ClockOf(owner))
{
    LPascalString255 unnamed(kSymbolTexts, kUnnamedText);
    SetName(unnamed.Text());
}

TViewingLocation::TViewingLocation(const TViewingLocation& source, TSkyStateInterface* owner)
    : LBroadcaster(), LRegistrable(), classId_(source.classId_), kind_(source.kind_),
      owner_(owner != nullptr ? owner : source.owner_), localFrame_(source.localFrame_),
      clock_(owner != nullptr ? ClockOf(owner) : source.clock_)
{
    // The stale flag is not copied and starts out true, so the copied frame is rebuilt on first
    // use. With a new owner the clock is that owner's, even if it is null.
    std::memcpy(name_, source.name_, kNameFieldSize);
}

TViewingLocation::TViewingLocation(LStream& stream, TSkyStateInterface* owner) : owner_(owner), clock_(ClockOf(owner))
{
    // Only the name is read: the class id that WriteToStream puts first must have been consumed
    // already. No change is broadcast.
    ReadName(stream);
}

TViewingLocation::~TViewingLocation() = default;

void TViewingLocation::ReadName(LStream& stream)
{
    stream.CheckBytesLeft(kNameFieldSize);
    char field[kNameFieldSize];
    stream.ReadBlock(field, static_cast<std::int32_t>(kNameFieldSize));
    // Ends the text even if all 32 bytes are filled, so that strlen stays inside the field.
    field[kNameFieldSize - 1] = '\0';
    SetName(std::string_view(field, std::strlen(field)));
}

void TViewingLocation::ReadFromStream(LStream& stream)
{
    ReadName(stream);
    Changed();
}

void TViewingLocation::WriteToStream(LStream& stream) const
{
    // The record is 36 bytes: 4 for the class id, then the whole name field with its zero padding.
    stream.WriteInt32(classId_);
    stream.WriteBlock(name_, static_cast<std::int32_t>(kNameFieldSize));
}

void TViewingLocation::Describe(LPascalString& /*text*/) const
{
}

void TViewingLocation::GetSkyColours(TSkyViewInterface* /*view*/, TRGBColour& sky, TRGBColour& glow,
                                     std::int16_t& limit) const
{
    sky = TRGBColour{0, 0, 0};
    glow = TRGBColour{12000, 12000, 12000};
    limit = 0x7FFF;
}

bool TViewingLocation::IsOnEarth() const
{
    return false;
}

TSolarBody* TViewingLocation::GetBody() const
{
    return nullptr;
}

bool TViewingLocation::HasDaylightSky() const
{
    return false;
}

void TViewingLocation::GetObserverPicture(std::int16_t& id, std::int16_t& height) const
{
    id = kObserverInSpacePicture;
    // Without an application the height is 0.
    height = SkyApplication() != nullptr ? SkyApplication()->observerPictureHeight : 0;
}

double TViewingLocation::GetMinimumElevation() const
{
    return 1.0;
}

void TViewingLocation::AddZoneOffset(double& /*julianDay*/) const
{
}

void TViewingLocation::GetLocalDate(CalendarDate& date) const
{
    // Without a clock the date keeps whatever the caller put in it.
    if (clock_ != nullptr) {
        DateFromJulianDay(clock_->GetJulianDay(), date);
    }
}

void TViewingLocation::SetLocalDate(const CalendarDate& date, bool defer)
{
    if (clock_ != nullptr) {
        clock_->SetJulianDay(JulianDayFromDate(date), defer);
    }
}

bool TViewingLocation::UsesTimeZone(bool* daylightSaving) const
{
    if (daylightSaving != nullptr) {
        *daylightSaving = false;
    }
    return false;
}

bool TViewingLocation::GetDaylightSaving() const
{
    return false;
}

void TViewingLocation::SetDaylightSaving(bool /*daylightSaving*/)
{
}

void TViewingLocation::SetOwner(TSkyStateInterface* owner)
{
    owner_ = owner;
    // Must follow the owner, or the location would go on reading and setting the old sky's time.
    clock_ = ClockOf(owner);
    Changed();
}

void TViewingLocation::DrawInfoLines(TOnscreenInfoLayerInterface& /*layer*/, bool /*withName*/, bool /*withPosition*/,
                                     bool /*withDate*/)
{
}

void TViewingLocation::Changed()
{
    // Marked before the broadcast, so a listener that asks for the frame at once gets a fresh one.
    localFrameStale_ = true;
    BroadcastMessage(kMsgLocationChanged, nullptr);
}

void TViewingLocation::GetName(LPascalString& text) const
{
    text.Assign(name_, static_cast<std::int32_t>(std::strlen(name_)));
}

std::string_view TViewingLocation::GetName() const
{
    return std::string_view(name_, std::strlen(name_));
}

// The text must not point into name_, which is cleared before the copy. Listeners are not told;
// ReadFromStream calls Changed itself after the name is set.
void TViewingLocation::SetName(std::string_view text)
{
    const std::size_t end = std::min(text.find('\0'), text.size());
    // One byte is kept for the NUL: a text of 40 characters is cut to 31.
    const std::size_t length = std::min(end, kNameFieldSize - 1);
    // Clearing the whole field ends the name and keeps remains of a longer old one out of the
    // stream.
    std::memset(name_, 0, kNameFieldSize);
    if (length > 0) {
        std::memcpy(name_, text.data(), length);
    }
}

void TViewingLocation::GetLocalFrame(FixedMatrix3& frame)
{
    // The flag is not cleared here, so RecomputeLocalFrame has to do it; otherwise the frame is
    // rebuilt at each call.
    if (localFrameStale_) {
        RecomputeLocalFrame();
    }
    frame = localFrame_;
}

void TViewingLocation::EquatorialToEcliptic(Vector3& v) const
{
    // Without an owner or its frames the vector stays equatorial, and the caller is not told.
    if (owner_ != nullptr && owner_->GetReferenceFrames() != nullptr) {
        owner_->GetReferenceFrames()->EquatorialToEcliptic(v);
    }
}

void TViewingLocation::GetEclipticPosition(Vector3& position, double precision)
{
    GetPosition(position, precision);
    EquatorialToEcliptic(position);
}

void TViewingLocation::GetLocalDateTimeTexts(LPascalString& dateText, LPascalString& timeText) const
{
    CalendarDate date;
    // A virtual call, so a derived kind's own local date is the one shown. Without a clock the
    // default date is formatted.
    GetLocalDate(date);
    FormatDateTime(date, dateText, timeText, false, !UsesTimeZone(nullptr));
}
