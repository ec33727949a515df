#pragma once

#include <cstdint>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "platform/four_cc.h"

class LStream;
class TOnscreenInfoLayerInterface;

// The time of one sky: a Julian day in Universal Time, with Delta T, the
// mean obliquity and the ecliptic and precession rotations (double and
// 1.31), the slow ones cached until the time moves far enough. A burst of
// deferred changes becomes one change 40 ticks after the last request.
// Broadcasts kMsgTimeChanged after every change of the Julian day. Its owner
// calls Idle in the message loop's idle time, so that deferred changes land.
class TSkyClock : public LBroadcaster, public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("Time");
    // The start of the year 10000, the latest time the calendar handles.
    static constexpr double kLatestJulianDay = 5373484.5;
    static constexpr std::uint32_t kDeferTicks = 40;

    // The owner sets the Julian day right after.
    TSkyClock();
    // Reads the Julian day (see ReadFrom).
    explicit TSkyClock(LStream& stream);
    ~TSkyClock() override;

    platform::FourCC GetClassId() const { return classId_; }

    // The Julian day as a double. A truncated record or a value that is not
    // finite throws the stream-data error; a day outside 0 .. the latest
    // is brought to the nearer end.
    virtual void ReadFrom(LStream& stream);
    // The class id, then the Julian day.
    virtual void WriteTo(LStream& stream) const;
    // When a deferred change is pending and its deadline has come, applies it.
    virtual void Idle();
    // The date line (UT, seconds shown) and the Julian-day line, as asked.
    virtual void WriteInfoLines(TOnscreenInfoLayerInterface& layer, bool withJulianDay, bool withDate) const;

    // The target while a deferred change is pending, else the Julian day.
    double GetJulianDay() const;
    // A negative day becomes the fractional part of the current one; a day
    // past the latest becomes the latest. With defer, or while a change is
    // pending, the change waits 40 ticks from now.
    void SetJulianDay(double julianDay, bool defer);
    bool IsChangePending() const { return deferred_; }

    // Delta T in days.
    double GetDeltaT() const { return deltaT_; }
    void RecomputeDeltaT();
    // Julian centuries of Universal Time since J2000.0.
    double GetUniversalCenturies() const;
    // Julian centuries of dynamical time since J2000.0.
    double GetDynamicalCenturies() const;

    // The mean obliquity of date in radians.
    double GetObliquity() const;
    // Ecliptic of date to equator of date.
    void GetEclipticMatrix(Matrix3& matrix) const;
    void GetEclipticFixed(FixedMatrix3& matrix) const;
    // backward: equator of date to J2000.0; else J2000.0 to equator of date.
    void GetPrecessionMatrix(Matrix3& matrix, bool backward) const;
    void GetPrecessionFixed(FixedMatrix3& matrix, bool backward) const;

protected:
    // Applies a Julian day that is already clamped: set and change tick,
    // set Julian day, Delta T, the broadcast.
    void ApplyJulianDay(double julianDay);
    // The clamping of SetJulianDay.
    double ClampJulianDay(double julianDay) const;
    // A stored Julian day: 8 bytes, finite (else the stream-data error),
    // brought into 0 .. the latest.
    static double ReadJulianDayField(LStream& stream);

    platform::FourCC classId_ = kClassId;
    bool deferred_ = false;
    std::uint32_t deadline_ = 0;
    double target_ = 0.0;
    double setJulianDay_ = 0.0;
    std::uint32_t setTick_ = 0;
    std::uint32_t changeTick_ = 0;
    double julianDay_ = kJulianDayJ2000;
    double deltaT_ = 0.0;

private:
    void RefreshObliquity(bool always) const;
    void RefreshPrecession() const;

    mutable double obliquity_ = 0.0;
    mutable double obliquityJulianDay_ = 1e12;
    mutable double precessionJulianDay_ = 1e12;
    mutable Matrix3 eclipticMatrix_;
    mutable Matrix3 precessionMatrix_;   // transpose(P)
    mutable FixedMatrix3 eclipticFixed_;
    mutable FixedMatrix3 precessionBackward_;
    mutable FixedMatrix3 precessionForward_;
};

// True once the tick count has reached the deadline, across a wrap of the
// 32-bit count.
inline bool TickReached(std::uint32_t now, std::uint32_t deadline)
{
    return static_cast<std::uint32_t>(now - deadline) < 0x80000000u;
}
