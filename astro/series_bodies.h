#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "astro/series_body_record.h"
#include "astro/solar_body.h"

// The precision level of a request: the first level whose threshold
// (arcseconds) is not above the precision, else the last one.
std::size_t PrecisionLevel(double precision, std::span<const std::int32_t> thresholds);

// A body whose position relative to its parent is a sum of periodic terms
// in the ecliptic of date. The terms are summed in table order, so a coarse
// request sums few of them, and a finer request at the same time adds only
// the terms not yet summed.
class TSeriesBody : public TSolarBody {
public:
    TSeriesBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                TSkyStateInterface* state);

    void UpdatePosition(double precision, double T) override;
    // Only a series record of the same table kind; any other is refused
    // with the stream-data error.
    void TakeRecord(TSolarBodyRecord& record) override;
    // From the ecliptic of date into the equator of date.
    void OrbitPlaneToReference() override;

    // A new time: every term still to sum.
    virtual void ResetTerms() = 0;
    // The same time, a finer precision: only the terms not yet summed.
    virtual void ContinueTerms() = 0;
    // The level of the precision: the end rows, and the precision reached.
    virtual void SetTermPrecision(double precision) = 0;

protected:
    TSeriesBodyRecord& SeriesRecord() const { return *series_; }

private:
    TSeriesBodyRecord* series_;
};

// A planet of the heliocentric series of the ecliptic of date: for each of
// longitude, latitude and radius six series in powers of the time.
class TPlanetSeriesBody : public TSeriesBody {
public:
    TPlanetSeriesBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                      TSkyStateInterface* state);

    void ComputeOrbitPosition(double T) override;
    void ResetTerms() override;
    void ContinueTerms() override;
    void SetTermPrecision(double precision) override;

    // The time range of a time: 0 within 148 years of J2000.0, 1 within
    // 1185, else 2.
    static std::size_t TimeRange(double T);
    // Rows [start, end) of each series still to sum, by coordinate and power.
    std::int32_t GetStartRow(std::size_t coordinate, std::size_t power) const { return start_[coordinate][power]; }
    std::int32_t GetEndRow(std::size_t coordinate, std::size_t power) const { return end_[coordinate][power]; }

private:
    PlanetSeriesRows start_{};
    PlanetSeriesRows end_{};
};

// The Earth: a planet series that turns with the sidereal time.
class TEarthBody : public TPlanetSeriesBody {
public:
    using TPlanetSeriesBody::TPlanetSeriesBody;

    // Greenwich mean sidereal time at the universal time of T, plus extra.
    double GetRotationAngle(double T, double extra) override;
    void GetBodyFixedMatrix(double T, double longitude, double latitude, FixedMatrix3& out) override;
    // The pole is the equator of date's; only the rotation enters.
    void UpdatePoleMatrix(double T) override;
};

// A planet with rings (record kind 2); the installed solar-system display
// draws them.
class TRingedPlanetBody : public TPlanetSeriesBody {
public:
    using TPlanetSeriesBody::TPlanetSeriesBody;

    bool HasRings() const override { return true; }
    bool DrawRingsBehind(TSkyViewInterface& view) override;
    void DrawRingsInFront(TSkyViewInterface& view) override;
};
