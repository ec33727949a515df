/*
 * Keeps an observer's place on or above a solar system body and derives from it the position,
 * local frame and local date that a sky needs. The place is held as longitude, latitude and
 * elevation; the vector from the body's centre to the observer is worked out on demand and cached.
 * The location listens to its owner, and a time change drops the cached vector unless the observer
 * is fixed in space. A fixed observer keeps both vector and frame while the body turns beneath, so
 * the surface position is then worked back from the vector. Body and clock come through the owner,
 * so they must be in place before positions or frames are asked for.
 */
#include "astro/planet_surface_location.h"

#include <cmath>

#include "astro/frame_codes.h"
#include "astro/ports/planet_database.h"
#include "framework/ports/program_values.h"
#include "astro/core/angle_utilities.h"
#include "astro/calendar.h"
#include "astro/planet_database.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/io/stream.h"
#include "astro/ports/time_palette.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/sky_state.h"

namespace {

// In seconds, like the zone offset it is added to.
constexpr std::int32_t kDaylightHour = 3600;
// The Earth's polar to equatorial axis ratio, 1 - 1/298.257.
constexpr double kEarthAxisRatio = 0.9966471868221031;
// Centuries of light time per metre.
constexpr double kLightCenturiesPerMetre = 1.0570008283030998e-18;
// A hovering observer stays this many metres per au of the body's radius
// above the surface.
constexpr double kHoverMetresPerRadiusAu = 2222190592.097445;
// Up to this stream version the body id is one byte; from the next the
// scenery id is stored.
constexpr std::int32_t kByteBodyIdVersion = 2;
// The geodetic latitude settles to double precision within a few rounds.
constexpr int kGeodeticLatitudeRounds = 6;

// The geodetic latitude of a point at the distance along and the height
// above the Earth's equatorial plane, over the ellipsoid of that equatorial
// radius: tan(latitude) = (height + e^2 N sin(latitude)) / distance, with N
// the radius of curvature across the meridian.
double EarthGeodeticLatitude(double distance, double height, double radius)
{
    // About 0.00669, the square of the ellipsoid's eccentricity.
    const double eccentricitySquared = 1.0 - kEarthAxisRatio * kEarthAxisRatio;
    // This first value is already exact for a point on the surface: a geocentric latitude of 45
    // degrees gives about 45.19. The rounds below correct it for a point above the surface. With
    // atan2 a distance of zero, over a pole, needs no case of its own.
    double latitude = std::atan2(height, distance * kEarthAxisRatio * kEarthAxisRatio);
    for (int round = 0; round < kGeodeticLatitudeRounds; ++round) {
        const double s = std::sin(latitude);
        const double n = radius / std::sqrt(1.0 - eccentricitySquared * s * s);
        latitude = std::atan2(height + eccentricitySquared * n * s, distance);
    }
    return latitude;
}

} // namespace

// The zone offset in seconds, from a longitude in radians, east positive. Whole degrees are moved
// 7 away from zero and divided by 15 with truncation, which rounds to the nearest zone on both
// sides of Greenwich. For -122.5 degrees: -122 - 7 = -129, / 15 = -8, so -28800; 7.9 degrees gives
// 14 / 15 = 0, and 8 degrees gives 3600.
std::int32_t ZoneFromLongitude(double longitude)
{
    const auto degrees = static_cast<std::int32_t>(std::trunc(longitude * kDegreesPerRadian));
    const std::int32_t shifted = longitude >= 0.0 ? degrees + 7 : degrees - 7;
    return shifted / 15 * 3600;
}

bool IsHomeDaylightSaving()
{
    return gHomeLocation != nullptr && gHomeLocation->GetDaylightSaving();
}

TPlanetSurfaceLocation::TPlanetSurfaceLocation(TSkyStateInterface* owner, std::int32_t bodyId)
    : TViewingLocation(owner), bodyId_(bodyId)
{
    classId_ = kClassId;
    kind_ = kKind;
    // A new place on the Earth starts with the home location's daylight saving; on other bodies it
    // is off.
    daylightSaving_ = bodyId == kEarthId && IsHomeDaylightSaving();
    SetSceneryId(bodyId == kEarthId ? 1 : 0);
    // Looked up here for the case without an owner; SetOwner repeats it once the body is known,
    // whose record can then stand in for a missing database entry.
    LookUpRecord();
    if (owner_ != nullptr) {
        SetOwner(owner_);
    }
    TakeRecordName();
}

// The listener base starts fresh instead of being copied, so the copy registers itself. The frozen
// frame and the centre offset come over as they are, and a copy of a fixed observer stays at the
// same point in space.
TPlanetSurfaceLocation::TPlanetSurfaceLocation(const TPlanetSurfaceLocation& source, TSkyStateInterface* owner)
    : TViewingLocation(source, owner), LListener(), sceneryId_(source.sceneryId_),
      bodyId_(source.bodyId_), daylightSaving_(source.daylightSaving_),
      zoneOffset_(source.zoneOffset_), fixedInSpace_(source.fixedInSpace_), surface_(source.surface_),
      centreOffset_(source.centreOffset_), centreOffsetValid_(source.centreOffsetValid_), body_(source.body_),
      record_(source.record_), elevation_(source.elevation_), frozenFrame_(source.frozenFrame_),
      localFrameFromBody_(source.localFrameFromBody_)
{
    // The source's body belongs to the source's sky; the new owner has its own body under the same
    // id.
    if (owner != nullptr) {
        body_ = owner->FindBody(bodyId_);
    }
    ListenToOwner();
}

TPlanetSurfaceLocation::TPlanetSurfaceLocation(LStream& stream, TSkyStateInterface* owner)
    : TViewingLocation(stream, owner)
{
    classId_ = kClassId;
    kind_ = kKind;
    ReadFields(stream);
    LookUpRecord();
    if (owner_ != nullptr) {
        FindBodyInOwner();
        ListenToOwner();
        // Called again with the flag just read, because the frozen frame is not stored in the
        // stream and can be taken only once body and clock are there.
        SetFixedInSpace(fixedInSpace_);
    }
}

TPlanetSurfaceLocation::~TPlanetSurfaceLocation() = default;

// Reads what WriteToStream puts after the inherited part. The stream version is a global that must
// be set before the call, as it decides the width of the body id and whether a scenery id follows.
void TPlanetSurfaceLocation::ReadFields(LStream& stream)
{
    const std::int32_t version = gOptionsStreamVersion;
    if (version <= kByteBodyIdVersion) {
        stream.CheckBytesLeft(1);
        bodyId_ = stream.ReadInt8();
    } else {
        stream.CheckBytesLeft(4);
        bodyId_ = static_cast<std::int32_t>(stream.ReadInt32());
    }
    // Three doubles and the four-byte zone offset, 28 bytes.
    stream.CheckBytesLeft(3 * 8 + 4);
    const double elevation = ReadFiniteDouble(stream);
    const double latitude = ReadFiniteDouble(stream);
    const double longitude = ReadFiniteDouble(stream);
    const auto zone = static_cast<std::int32_t>(stream.ReadInt32());
    // Older streams hold no scenery id, so they get the same default as a newly made location.
    std::int32_t sceneryId = bodyId_ == kEarthId ? 1 : 0;
    if (version > kByteBodyIdVersion) {
        stream.CheckBytesLeft(4);
        sceneryId = static_cast<std::int32_t>(stream.ReadInt32());
    }
    stream.CheckBytesLeft(3);
    const bool daylightSaving = stream.ReadUInt8() != 0;
    const bool fixed = stream.ReadUInt8() != 0;
    const bool frameFromBody = stream.ReadUInt8() != 0;

    // The values after the body id are stored only now, so a stream that ends early leaves these
    // fields as they were. The stream has latitude before longitude, while SphericalPosition takes
    // longitude first.
    elevation_ = elevation;
    surface_ = SphericalPosition(longitude, latitude, 1.0);
    zoneOffset_ = zone;
    SetSceneryId(sceneryId);
    daylightSaving_ = daylightSaving && bodyId_ == kEarthId;
    fixedInSpace_ = fixed;
    localFrameFromBody_ = frameFromBody;
    centreOffsetValid_ = false;
}

// The order matters: the name must be read before FindBodyInOwner can search by it, that search
// may change the body id that LookUpRecord uses, and the frame can be frozen only for the body
// finally chosen.
void TPlanetSurfaceLocation::ReadFromStream(LStream& stream)
{
    ReadName(stream);
    ReadFields(stream);
    if (owner_ != nullptr) {
        FindBodyInOwner();
    }
    LookUpRecord();
    SetFixedInSpace(fixedInSpace_);
    Changed();
}

void TPlanetSurfaceLocation::FindBodyInOwner()
{
    TSolarBody* body = owner_->FindBody(bodyId_);
    // An id the sky does not know is replaced by that of the body with the location's name. If
    // neither is found the location cannot be used, and the call throws.
    if (body == nullptr) {
        body = owner_->FindBodyByName(GetName());
        if (body == nullptr) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        bodyId_ = body->GetId();
        if (bodyId_ != kEarthId) {
            daylightSaving_ = false;
        }
    }
    body_ = body;
}

void TPlanetSurfaceLocation::WriteToStream(LStream& stream) const
{
    // The body may have turned since the surface position was last worked out, so the point now
    // beneath the observer is what gets stored. The cast is needed because that refreshes fields
    // in a const method.
    if (fixedInSpace_) {
        const_cast<TPlanetSurfaceLocation*>(this)->RefreshSurfacePosition();
    }
    TViewingLocation::WriteToStream(stream);
    // Written in the newest layout, with a four-byte body id and a scenery id; the order must
    // match ReadFields.
    stream.WriteInt32(static_cast<std::uint32_t>(bodyId_));
    stream.WriteDouble(elevation_);
    stream.WriteDouble(surface_.latitude);
    stream.WriteDouble(surface_.longitude);
    stream.WriteInt32(static_cast<std::uint32_t>(zoneOffset_));
    stream.WriteInt32(static_cast<std::uint32_t>(sceneryId_));
    stream.WriteInt8(daylightSaving_ ? 1 : 0);
    stream.WriteInt8(fixedInSpace_ ? 1 : 0);
    stream.WriteInt8(localFrameFromBody_ ? 1 : 0);
}

TViewingLocation* TPlanetSurfaceLocation::Clone(TSkyStateInterface* owner) const
{
    return new TPlanetSurfaceLocation(*this, owner);
}

// The database is asked first and the body's own record is the fallback, so body_ should be set
// before this call where there is one. The record may end up null; the methods that use it allow
// for that.
void TPlanetSurfaceLocation::LookUpRecord()
{
    TSolarBodyRecord* record = nullptr;
    if (PlanetDatabase() != nullptr && PlanetDatabase()->GetRoot() != nullptr) {
        record = static_cast<TSolarBodyRecord*>(PlanetDatabase()->GetRoot()->FindById(bodyId_));
    }
    if (record == nullptr && body_ != nullptr) {
        record = body_->GetRecord();
    }
    record_ = record;
}

void TPlanetSurfaceLocation::TakeRecordName()
{
    if (record_ != nullptr) {
        SetName(record_->GetName());
    }
}

// In au; zero without a record, which puts the surface at the centre.
double TPlanetSurfaceLocation::BodyRadius() const
{
    return record_ != nullptr ? record_->GetRadius() : 0.0;
}

double TPlanetSurfaceLocation::DynamicalCenturies() const
{
    platform::ThrowIfNull(clock_, platform::kCodeNilObject);
    return clock_->GetDynamicalCenturies();
}

// The offset from the clock's time to local time, in seconds: a zone of 3600 with daylight saving
// gives 7200.
double TPlanetSurfaceLocation::ZoneSeconds() const
{
    return static_cast<double>(zoneOffset_) + (daylightSaving_ ? kDaylightHour : 0);
}

void TPlanetSurfaceLocation::ListenToOwner()
{
    // A second registration is avoided, since this runs from the constructors as well as from each
    // SetOwner.
    if (owner_ != nullptr && !owner_->HasListener(this)) {
        owner_->AddListener(this);
    }
}

void TPlanetSurfaceLocation::GetPosition(Vector3& position, double precision)
{
    platform::ThrowIfNull(body_, platform::kCodeNilObject);
    const double T = DynamicalCenturies();
    // The body is taken at the moment its light left the centre to reach the observer now. The
    // distance is radius plus elevation in metres; for a radius of 6378 km that is about 0.02
    // seconds earlier.
    const double t = T - (BodyRadius() * kMetresPerAu + elevation_) * kLightCenturiesPerMetre;
    body_->GetHeliocentricPositionAt(position, t, owner_->GetEphemerisStamp(), precision);
    if (!centreOffsetValid_) {
        UpdateCentreOffset();
    }
    position = AddVectors(position, centreOffset_);
}

// Turns the local zenith into the equatorial frame of date and gives it the observer's distance
// from the centre, in au. The owner's reference frames do the turning, so an owner is required.
void TPlanetSurfaceLocation::UpdateCentreOffset()
{
    platform::ThrowIfNull(owner_, platform::kCodeNilObject);
    TReferenceFrames* frames = owner_->GetReferenceFrames();
    platform::ThrowIfNull(frames, platform::kCodeNilObject);
    FixedVector3 zenith{0, 0, kFract31One};
    FixedVector3 equatorial;
    // The direction passes through fixed-point numbers, so its length is only nearly one; it is
    // set anew in both branches below.
    frames->ConvertBetweenFrames(kFrameLocal, kFrameEquatorOfDate, zenith, equatorial);
    Vector3 z = FixedToVector(equatorial);
    const double h = elevation_ * kAuPerMetre;
    const double a = BodyRadius();
    if (bodyId_ == kEarthId) {
        // The Earth is flattened, so the vertical does not point away from the centre and the
        // components are scaled apart. At the equator C is 1 and the distance is a + h; at a pole
        // S is the axis ratio, about 0.99665, and the distance is that times a, plus h.
        const double c = std::cos(surface_.latitude);
        const double s = std::sin(surface_.latitude);
        const double f2 = kEarthAxisRatio * kEarthAxisRatio;
        const double C = 1.0 / std::sqrt(f2 * s * s + c * c);
        const double S = f2 * C;
        NormalizeVector(z);
        z.x *= C * a + h;
        z.y *= C * a + h;
        z.z *= S * a + h;
    } else {
        SetVectorLength(z, h + a);
    }
    centreOffset_ = z;
    centreOffsetValid_ = true;
}

// The reference is to the cached vector, which changes whenever the offset is rebuilt or its
// length set anew.
const Vector3& TPlanetSurfaceLocation::GetCentreOffset()
{
    if (!centreOffsetValid_) {
        UpdateCentreOffset();
    }
    return centreOffset_;
}

bool TPlanetSurfaceLocation::IsOnEarth() const
{
    return bodyId_ == kEarthId;
}

TSolarBody* TPlanetSurfaceLocation::GetBody() const
{
    return body_;
}

bool TPlanetSurfaceLocation::HasDaylightSky() const
{
    return bodyId_ == kEarthId || bodyId_ == kRedSkyId;
}

// The value is brought into the permitted range, not refused, and listeners are told even if it
// stays the same.
void TPlanetSurfaceLocation::SetElevation(double metres)
{
    if (metres > kMaximumElevation) {
        metres = kMaximumElevation;
    } else if (!(metres >= GetMinimumElevation())) {
        metres = GetMinimumElevation();
    }
    elevation_ = metres;
    // The offset is stretched, not dropped: a fixed observer then rises or sinks along the same
    // direction in space.
    if (centreOffsetValid_) {
        SetVectorLength(centreOffset_, metres * kAuPerMetre + BodyRadius());
    }
    BroadcastMessage(kMsgElevationChanged, nullptr);
}

// One metre on the ground; a fixed observer must stay higher, in proportion to the body's size.
double TPlanetSurfaceLocation::GetMinimumElevation() const
{
    return fixedInSpace_ ? GetHoverMinimumElevation() : 1.0;
}

double TPlanetSurfaceLocation::GetHoverMinimumElevation() const
{
    // A radius of 0.0001 au gives about 222 km.
    return BodyRadius() * kHoverMetresPerRadiusAu;
}

double TPlanetSurfaceLocation::GetElevation() const
{
    return elevation_;
}

// Leaves the day unchanged where no time zone applies, that is, away from the Earth.
void TPlanetSurfaceLocation::AddZoneOffset(double& julianDay) const
{
    if (UsesTimeZone(nullptr)) {
        julianDay += ZoneSeconds() / kSecondsPerDay;
    }
}

void TPlanetSurfaceLocation::GetLocalDate(CalendarDate& date) const
{
    if (!UsesTimeZone(nullptr)) {
        TViewingLocation::GetLocalDate(date);
        return;
    }
    if (clock_ != nullptr) {
        DateFromJulianDay(clock_->GetJulianDay() + ZoneSeconds() / kSecondsPerDay, date);
    }
}

void TPlanetSurfaceLocation::SetLocalDate(const CalendarDate& date, bool defer)
{
    if (!UsesTimeZone(nullptr)) {
        TViewingLocation::SetLocalDate(date, defer);
        return;
    }
    if (clock_ != nullptr) {
        // The reverse of GetLocalDate: the zone is subtracted here because the date given is local
        // and the clock does not hold the zone.
        clock_->SetJulianDay(JulianDayFromDate(date) - ZoneSeconds() / kSecondsPerDay, defer);
    }
}

bool TPlanetSurfaceLocation::UsesTimeZone(bool* daylightSaving) const
{
    // Filled in whatever the answer is; callers that need only the answer pass null.
    if (daylightSaving != nullptr) {
        *daylightSaving = daylightSaving_;
    }
    return IsOnEarth();
}

bool TPlanetSurfaceLocation::GetDaylightSaving() const
{
    return daylightSaving_;
}

void TPlanetSurfaceLocation::SetDaylightSaving(bool daylightSaving)
{
    if (daylightSaving != daylightSaving_) {
        daylightSaving_ = daylightSaving;
        BroadcastMessage(kMsgDaylightSavingChanged, nullptr);
    }
}

// Moves the location to another sky: it stops listening to the old owner, listens to the new one
// and finds its own body there. The new owner must hold a body of this id, or the call throws;
// DetachFromOwner is for leaving a sky without entering another.
void TPlanetSurfaceLocation::SetOwner(TSkyStateInterface* owner)
{
    if (owner_ != nullptr && owner_ != owner) {
        owner_->RemoveListener(this);
    }
    TViewingLocation::SetOwner(owner);
    ListenToOwner();
    body_ = owner != nullptr ? owner->FindBody(bodyId_) : nullptr;
    platform::ThrowIfNull(body_, platform::kCodeNilObject);
    LookUpRecord();
    // The frame is frozen anew, for the new sky's body at its clock's time.
    SetFixedInSpace(fixedInSpace_);
}

void TPlanetSurfaceLocation::DetachFromOwner()
{
    if (owner_ != nullptr) {
        owner_->RemoveListener(this);
    }
    owner_ = nullptr;
    clock_ = nullptr;
    body_ = nullptr;
    // The offset was worked out from the old owner's frames, so it must not outlive them.
    centreOffsetValid_ = false;
}

void TPlanetSurfaceLocation::Changed()
{
    // A fixed observer keeps the offset, which is what holds the point in space while time runs.
    // Code that really moves such an observer has to clear the flag itself, as SetLongitude does.
    if (!fixedInSpace_) {
        centreOffsetValid_ = false;
    }
    TViewingLocation::Changed();
}

// Chooses among three frames: the clock's ecliptic one when the frame does not follow the body,
// the frozen one for a fixed observer, and otherwise the body's frame at this place for the
// present time.
void TPlanetSurfaceLocation::RecomputeLocalFrame()
{
    if (!localFrameFromBody_) {
        platform::ThrowIfNull(clock_, platform::kCodeNilObject);
        clock_->GetEclipticFixed(localFrame_);
    } else if (fixedInSpace_) {
        localFrame_ = frozenFrame_;
    } else {
        platform::ThrowIfNull(body_, platform::kCodeNilObject);
        body_->GetBodyFixedMatrix(DynamicalCenturies(), surface_.longitude, surface_.latitude, localFrame_);
    }
    // Rebuilt on every request: a frame turning with the body changes with
    // time.
    localFrameStale_ = true;
}

void TPlanetSurfaceLocation::ListenToMessage(std::int32_t message, void* /*param*/)
{
    // The body turns with time, so what depends on its rotation has to be worked out again.
    if (message == kMsgTimeChanged) {
        Changed();
    }
}

void TPlanetSurfaceLocation::SetLongitude(double longitude, bool adjustZone)
{
    longitude = NormalizeAngleSigned(longitude);
    // Done before the test for an unchanged longitude, so a zone set by hand is replaced even if
    // the place stays the same.
    if (adjustZone && UsesTimeZone(nullptr)) {
        zoneOffset_ = ZoneFromLongitude(longitude);
        if (TTimePaletteInterface* palette = TimePalette()) {
            palette->TimeChanged(owner_ != nullptr ? owner_->GetSkyWindow() : nullptr);
        }
    }
    if (longitude == surface_.longitude) {
        return;
    }
    surface_.longitude = longitude;
    // A fixed observer is carried to the new place: the frame is frozen again for the present
    // time, and the offset is cleared here because Changed leaves it alone in this state.
    if (fixedInSpace_ && body_ != nullptr && clock_ != nullptr) {
        body_->GetBodyFixedMatrix(DynamicalCenturies(), surface_.longitude, surface_.latitude, frozenFrame_);
        centreOffsetValid_ = false;
    }
    TakeRecordName();
    Changed();
}

void TPlanetSurfaceLocation::SetLatitude(double latitude)
{
    if (latitude == surface_.latitude) {
        return;
    }
    // From here on the same steps as in SetLongitude, for the same reasons; the zone does not
    // depend on latitude.
    surface_.latitude = latitude;
    if (fixedInSpace_ && body_ != nullptr && clock_ != nullptr) {
        body_->GetBodyFixedMatrix(DynamicalCenturies(), surface_.longitude, surface_.latitude, frozenFrame_);
        centreOffsetValid_ = false;
    }
    TakeRecordName();
    Changed();
}

void TPlanetSurfaceLocation::SetFixedInSpace(bool fixed)
{
    fixedInSpace_ = fixed;
    // Without a body or a clock only the flag is kept; SetOwner calls this again with it once the
    // body is found.
    if (fixed && body_ != nullptr && clock_ != nullptr) {
        body_->GetBodyFixedMatrix(DynamicalCenturies(), surface_.longitude, surface_.latitude, frozenFrame_);
    }
}

// The record comes from the body itself, not from a search by id as in LookUpRecord. The location
// also takes the new body's name and the default scenery.
void TPlanetSurfaceLocation::SetBody(TSolarBody* body)
{
    platform::ThrowIfNull(body, platform::kCodeNilObject);
    bodyId_ = body->GetId();
    body_ = body;
    record_ = body->GetRecord();
    TakeRecordName();
    SetSceneryId(bodyId_ == kEarthId ? 1 : 0);
    Changed();
}

void TPlanetSurfaceLocation::SetSceneryId(std::int32_t id)
{
    sceneryId_ = id;
}

// Works the surface position back from the centre offset, the reverse of UpdateCentreOffset.
// Without a body, clock or owner the last known position stays.
void TPlanetSurfaceLocation::RefreshSurfacePosition()
{
    if (body_ == nullptr || clock_ == nullptr || owner_ == nullptr) {
        return;
    }
    if (!centreOffsetValid_) {
        UpdateCentreOffset();
    }
    FixedMatrix3 bodyFrame;
    // The frame at longitude 0 and latitude pi / 2 has its zenith along the body's pole. After the
    // half turn about that axis, the angles of a direction in this frame are the longitude and
    // latitude on the body.
    body_->GetBodyFixedMatrix(DynamicalCenturies(), 0.0, kPi / 2.0, bodyFrame);
    const FixedMatrix3 turn = FixedMultiplyMatrices(kFixedRotate180Z, bodyFrame);
    Vector3 direction = centreOffset_;
    NormalizeVector(direction);
    const FixedVector3 w = FixedMatrixTimesVector(turn, VectorToFixed(direction));
    const SphericalPosition beneath = CartesianToSpherical(FixedToVector(w));
    surface_ = beneath;
    // Brought into the same signed range that SetLongitude uses, so that comparisons there hold.
    surface_.longitude = NormalizeAngleSigned(beneath.longitude);
    // On the Earth the offset points from the centre, not along the
    // vertical: the latitude shown everywhere is the geodetic one.
    if (bodyId_ == kEarthId) {
        // The length split by the geocentric latitude gives the distance from the axis and the
        // height above the equatorial plane, both in au like the radius.
        const double length = VectorLength(centreOffset_);
        surface_.latitude = EarthGeodeticLatitude(length * std::cos(beneath.latitude),
                                                  length * std::sin(beneath.latitude), BodyRadius());
    }
}

void TPlanetSurfaceLocation::GetSurfacePosition(SphericalPosition& position)
{
    // Only a fixed observer drifts over the surface; for the others the stored position is the
    // true one.
    if (fixedInSpace_) {
        RefreshSurfacePosition();
    }
    position = surface_;
}

TRGBColour TPlanetSurfaceLocation::GetBodyColour() const
{
    // Black stands in when no record is known.
    return record_ != nullptr ? record_->GetBodyColour() : TRGBColour{0, 0, 0};
}
