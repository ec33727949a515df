#pragma once

#include <cstdint>

#include "astro/body_ids.h"
#include "astro/viewing_location.h"
#include "framework/core/listener.h"

class TSolarBodyRecord;

// The observer on or above a solar-system body (the Earth unless told
// otherwise): longitude, latitude and elevation on the body, the local
// time zone, the horizon scenery, and whether the observer turns with the
// body or hovers fixed in space above it.
//
// Body ids with a meaning here: 1 the Sun, 4 the Earth, 5 the Moon, 6 the
// other body with a daylight sky.
class TPlanetSurfaceLocation : public TViewingLocation, public LListener {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("PlLo");
    static constexpr std::uint8_t kKind = 1;
    static constexpr std::int32_t kSunId = ::kSunId;
    static constexpr std::int32_t kEarthId = ::kEarthId;
    static constexpr std::int32_t kMoonId = ::kMoonId;
    static constexpr std::int32_t kRedSkyId = 6;
    // The farthest elevation: 700 au in metres.
    static constexpr double kMaximumElevation = 1.04718509462e14;
    static constexpr double kNewElevation = 3.0;

    // On the body with that id, at longitude and latitude 0 and 3 m; the
    // Earth takes the home location's daylight saving and scenery 1. With
    // an owner, the body is the owner's ('nilP' when it has none).
    TPlanetSurfaceLocation(TSkyStateInterface* owner, std::int32_t bodyId);
    // Every field of the source; with an owner the body is the owner's body
    // of the same id.
    TPlanetSurfaceLocation(const TPlanetSurfaceLocation& source, TSkyStateInterface* owner);
    // Reads the name and the fields in the layout of the stream version in
    // force. With an owner the body is found as ReadFromStream finds it.
    TPlanetSurfaceLocation(LStream& stream, TSkyStateInterface* owner);
    ~TPlanetSurfaceLocation() override;

    // The name and the fields; the body by id, else by the location's name
    // (taking that body's id). A stream whose id and name both name no body
    // of the owner, a truncated one or a non-finite value is refused with
    // the stream-data error.
    void ReadFromStream(LStream& stream) override;
    // Always the current layout: 32-bit body id and the scenery id. A
    // location fixed in space stores the point under it.
    void WriteToStream(LStream& stream) const override;
    TViewingLocation* Clone(TSkyStateInterface* owner) const override;
    // Heliocentric equatorial position in au, the body's position taken at
    // the time light left it for the observer's distance from its centre.
    void GetPosition(Vector3& position, double precision) override;
    // "Viewing from ", the elevation when 100 m or more with " above ",
    // then the name.
    void Describe(LPascalString& text) const override;
    // The daylight sky; any failure gives a black sky without limit.
    void GetSkyColours(TSkyViewInterface* view, TRGBColour& sky, TRGBColour& glow, std::int16_t& limit) const override;
    bool IsOnEarth() const override;
    TSolarBody* GetBody() const override;
    bool HasDaylightSky() const override;
    // Picture 3000 on the Earth up to 30000 m, else the observer in space.
    void GetObserverPicture(std::int16_t& id, std::int16_t& height) const override;
    // Brought into the lowest elevation .. 700 au; keeps the centre offset's
    // direction. Broadcasts kMsgElevationChanged.
    void SetElevation(double metres) override;
    // The hover minimum when fixed in space, else 1 m.
    double GetMinimumElevation() const override;
    double GetElevation() const override;
    void AddZoneOffset(double& julianDay) const override;
    void GetLocalDate(CalendarDate& date) const override;
    void SetLocalDate(const CalendarDate& date, bool defer) override;
    // On the Earth only.
    bool UsesTimeZone(bool* daylightSaving) const override;
    bool GetDaylightSaving() const override;
    // Broadcasts kMsgDaylightSavingChanged when the flag changes.
    void SetDaylightSaving(bool daylightSaving) override;
    // Listens to the owner and takes its body of this id ('nilP' when it
    // has none).
    void SetOwner(TSkyStateInterface* owner) override;
    void DrawInfoLines(TOnscreenInfoLayerInterface& layer, bool withName, bool withPosition, bool withDate) override;
    // The centre offset goes stale unless fixed in space.
    void Changed() override;
    void RecomputeLocalFrame() override;
    LPane* MakeEditorPanel(LView& host) override;
    // Leaves the owner, its clock and its body: a location kept outside
    // every sky, such as the home location.
    void DetachFromOwner();
    // The owner's time changed.
    void ListenToMessage(std::int32_t message, void* param) override;

    // Normalised into [-pi, pi); with adjustZone on the Earth the zone
    // follows the longitude.
    void SetLongitude(double longitude, bool adjustZone);
    void SetLatitude(double latitude);
    void SetFixedInSpace(bool fixed);
    bool IsFixedInSpace() const { return fixedInSpace_; }
    // Keeps longitude, latitude, elevation, zone and daylight saving.
    void SetBody(TSolarBody* body);
    std::int32_t GetBodyId() const { return bodyId_; }
    TSolarBodyRecord* GetBodyRecord() const { return record_; }
    void SetSceneryId(std::int32_t id);
    std::int32_t GetSceneryId() const { return sceneryId_; }
    std::int32_t GetZoneOffset() const { return zoneOffset_; }
    void SetZoneOffset(std::int32_t seconds) { zoneOffset_ = seconds; }
    // The point under a hovering observer is found first.
    void GetSurfacePosition(SphericalPosition& position);
    // The observer's offset from the body's centre (au, equator of date),
    // brought up to date first.
    const Vector3& GetCentreOffset();
    // The body record's radius times 2222190592.097445 (metres).
    double GetHoverMinimumElevation() const;
    TRGBColour GetBodyColour() const;

private:
    void ReadFields(LStream& stream);
    void FindBodyInOwner();
    void LookUpRecord();
    void TakeRecordName();
    double BodyRadius() const;
    double DynamicalCenturies() const;
    double ZoneSeconds() const;
    void ListenToOwner();
    void UpdateCentreOffset();
    void RefreshSurfacePosition();
    void ComputeSkyColours(TSkyViewInterface* view, TRGBColour& sky, TRGBColour& glow, std::int16_t& limit);

    std::int32_t sceneryId_ = 0;
    std::int32_t bodyId_ = kEarthId;
    bool daylightSaving_ = false;
    std::int32_t zoneOffset_ = 0;
    bool fixedInSpace_ = false;
    SphericalPosition surface_{0.0, 0.0, 1.0};
    Vector3 centreOffset_;
    bool centreOffsetValid_ = false;
    TSolarBody* body_ = nullptr;
    TSolarBodyRecord* record_ = nullptr;
    double elevation_ = kNewElevation;
    FixedMatrix3 frozenFrame_;
    bool localFrameFromBody_ = true;
};

// Seconds of the whole-hour zone around a longitude (radians, east
// positive): -7 .. +7 whole degrees give 0, +8 .. +22 give 3600, and so on.
std::int32_t ZoneFromLongitude(double longitude);

// The user's home: always on the Earth, without owner. Null until read at
// start.
inline TPlanetSurfaceLocation* gHomeLocation = nullptr;

// The home location's daylight-saving flag; false without one.
bool IsHomeDaylightSaving();
