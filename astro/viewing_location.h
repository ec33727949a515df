#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "platform/four_cc.h"
#include "platform/rgb_colour.h"

class LPane;
class LPascalString;
class LStream;
class TOnscreenInfoLayerInterface;
class TSkyStateInterface;
class TSkyViewInterface;
class TSolarBody;
class TTimeFlow;
class LView;
struct CalendarDate;

// The kind byte of a location on a body's surface.
inline constexpr std::uint8_t kSurfaceLocationKind = 1;

// The observer of one sky: where the sky is seen from, its local frame, the
// local time it keeps and how it describes itself. The kinds are told apart
// by class id and kind byte: 'PlLo' 1 on a body's surface, 'StLo' 2 a fixed
// point in space, 'SpLo' 3 a point in space that flies.
class TViewingLocation : public LBroadcaster, public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("none");
    // The name field: at most 31 characters and a NUL.
    static constexpr std::size_t kNameFieldSize = 32;

    // Named "<unnamed>"; owner and clock from the owner (none without).
    explicit TViewingLocation(TSkyStateInterface* owner);
    // Class id, kind, name and local frame of the source; owner and clock
    // from the given owner, else the source's.
    TViewingLocation(const TViewingLocation& source, TSkyStateInterface* owner);
    // Reads the name field.
    TViewingLocation(LStream& stream, TSkyStateInterface* owner);
    ~TViewingLocation() override;

    // Reads the 32-byte name, then Changed. A truncated record throws the
    // stream-data error.
    virtual void ReadFromStream(LStream& stream);
    // The class id and the name field.
    virtual void WriteToStream(LStream& stream) const;
    virtual TViewingLocation* Clone(TSkyStateInterface* owner) const = 0;
    virtual void GetPosition(Vector3& position, double precision) = 0;
    virtual void Describe(LPascalString& text) const;
    virtual void GetSkyColours(TSkyViewInterface* view, TRGBColour& sky, TRGBColour& glow, std::int16_t& limit) const;
    virtual bool IsOnEarth() const;
    virtual TSolarBody* GetBody() const;
    virtual bool HasDaylightSky() const;
    virtual void GetObserverPicture(std::int16_t& id, std::int16_t& height) const;
    virtual void SetElevation(double metres) = 0;
    virtual double GetMinimumElevation() const;
    virtual double GetElevation() const = 0;
    virtual void AddZoneOffset(double& julianDay) const;
    // The date of the clock's Julian day, in Universal Time.
    virtual void GetLocalDate(CalendarDate& date) const;
    virtual void SetLocalDate(const CalendarDate& date, bool defer);
    // Stores false in daylightSaving when asked; false.
    virtual bool UsesTimeZone(bool* daylightSaving) const;
    virtual bool GetDaylightSaving() const;
    virtual void SetDaylightSaving(bool daylightSaving);
    // Owner and clock from the sky state, then Changed.
    virtual void SetOwner(TSkyStateInterface* owner);
    virtual void DrawInfoLines(TOnscreenInfoLayerInterface& layer, bool withName, bool withPosition, bool withDate);
    // Marks the local frame stale and broadcasts kMsgLocationChanged.
    virtual void Changed();
    virtual void RecomputeLocalFrame() = 0;
    // Builds the location's editing panel from its layout inside the host
    // (a location dialog) and binds it to this location; the host owns it.
    virtual LPane* MakeEditorPanel(LView& host) = 0;

    platform::FourCC GetClassId() const { return classId_; }
    std::uint8_t GetKind() const { return kind_; }
    TSkyStateInterface* GetOwner() const { return owner_; }
    TTimeFlow* GetClock() const { return clock_; }

    void GetName(LPascalString& text) const;
    std::string_view GetName() const;
    // Up to the first NUL, cut at 31 characters.
    void SetName(std::string_view text);

    // Rebuilds a stale local frame, then copies it: equator of date into
    // the observer's local frame.
    void GetLocalFrame(FixedMatrix3& frame);
    bool IsLocalFrameStale() const { return localFrameStale_; }
    // Sets the clock, not deferred, to the present moment.
    void SetClockTimeToNow();
    // The position in ecliptic coordinates of date.
    void GetEclipticPosition(Vector3& position, double precision);
    void GetLocalDateTimeTexts(LPascalString& dateText, LPascalString& timeText) const;

protected:
    // The name field from the stream, bounded to the field.
    void ReadName(LStream& stream);
    // Turns an equatorial vector into ecliptic coordinates through the
    // owner's frames.
    void EquatorialToEcliptic(Vector3& v) const;

    platform::FourCC classId_ = kClassId;
    std::uint8_t kind_ = 0;
    TSkyStateInterface* owner_ = nullptr;
    char name_[kNameFieldSize] = {};
    FixedMatrix3 localFrame_;
    bool localFrameStale_ = true;
    TTimeFlow* clock_ = nullptr;
};
