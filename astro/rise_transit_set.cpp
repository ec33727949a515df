/*
 * Finds when a selected object crosses the observer's horizon and culminates, by setting the sky
 * state's clock to trial times and reading the altitude there. FindRiseTransitSet checks the
 * observer's placement and takes a time scale from the rotation rates, which sizes the search
 * steps. It climbs to the culmination, then looks before and after it for a crossing, by coarse
 * steps or else by way of the lowest point. The trials share one clock, which is left at the last
 * time tried.
 */
#include "astro/rise_transit_set.h"

#include <algorithm>
#include <cmath>

#include "astro/core/fixed_vector.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/ports/busy_cursor.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/sky_object_selection.h"
#include "astro/ports/sky_state.h"
#include "astro/ports/solar_system_display.h"

namespace {

// Radians per century into turns per day: 2 pi x 36525.
constexpr double kRadiansPerCenturyPerTurnPerDay = 229493.3433447344;
// The smallest body searched: 100 km in au.
constexpr double kSmallestBodyRadius = 6.68458712405579e-07;
constexpr double kFarthestOffsetInRadii = 1.4;
constexpr double kBaseTolerance = 0.0004;
constexpr double kGolden = 0.61803399;
constexpr double kGoldenComplement = 0.38196601;
constexpr int kWalkSteps = 7;
constexpr int kHalvings = 40;
constexpr int kBracketSteps = 30;
constexpr int kGoldenPasses = 40;
constexpr double kFract31Scale = 2147483647.0;

// One search: the object, the scratch sky and its observer.
class RiseSetSearch {
public:
    RiseSetSearch(TSkyObjectSelectionInterface& selection, TSkyStateInterface& state, TPlanetSurfaceLocation* location)
        : selection_(selection), state_(state), location_(location)
    {
    }

    // 1 / (the object's and the observer body's turns per day); 0 when
    // nothing turns.
    double TimeScale() const;
    // Must succeed before a search, since the step lengths are multiples of this scale. When
    // nothing turns the reciprocal is infinite, and the finite test refuses it.
    bool SetScale()
    {
        scale_ = TimeScale();
        return std::isfinite(scale_) && scale_ > 0.0;
    }

    double AltitudeAtTime(double julianDay);
    double AltitudeAboveThreshold(double julianDay);
    bool WalkBelowThreshold(double start, double direction, double& above, double& below);
    double BisectThresholdCrossing(double x, double y, double tolerance);
    bool SearchThresholdExtremum(double start, bool maximum, double& time);
    double Scale() const { return scale_; }

private:
    // Changes the sign for a maximum, so SearchThresholdExtremum only has to minimise.
    double G(double julianDay, bool maximum)
    {
        const double f = AltitudeAboveThreshold(julianDay);
        return maximum ? -f : f;
    }

    TSkyObjectSelectionInterface& selection_;
    TSkyStateInterface& state_;
    TPlanetSurfaceLocation* location_;
    double scale_ = 1.0;
};

const TSolarBodyRecord* SelectedBodyRecord(TSkyObjectSelectionInterface& selection)
{
    if (!selection.IsSolarSystemBody()) {
        return nullptr;
    }
    return selection.FindBodyRecord();
}

double RiseSetSearch::TimeScale() const
{
    const TSolarBodyRecord* ground = location_->GetBodyRecord();
    platform::ThrowIfNull(ground, platform::kCodeNilObject);
    // Absolute rates are added, which gives the shortest turn the two motions could combine to.
    // With the ground at 1 turn per day, a star gives 1 / (0 + 1) = 1 day and an object at 0.25
    // turn per day 1 / 1.25 = 0.8 day.
    const double b = (std::fabs(ground->GetMaximumAngularRate()) + std::fabs(ground->GetPole()[kRotationRate])) /
                     kRadiansPerCenturyPerTurnPerDay;
    double a = 0.0;
    if (const TSolarBodyRecord* object = SelectedBodyRecord(selection_)) {
        a = std::fabs(object->GetMaximumAngularRate()) / kRadiansPerCenturyPerTurnPerDay;
    }
    return 1.0 / (a + b);
}

double RiseSetSearch::AltitudeAtTime(double julianDay)
{
    if (location_ == nullptr) {
        return 0.0;
    }
    TTimeFlow* clock = state_.GetTimeFlow();
    platform::ThrowIfNull(clock, platform::kCodeNilObject);
    // The clock has to move first, because the direction and the frame matrix below belong to its
    // current time.
    clock->SetJulianDay(julianDay, false);
    FixedVector3 direction;
    selection_.GetDirection(state_, direction, 0.0);
    if (BusyCursor() != nullptr) {
        BusyCursor()->Check();
    }
    TReferenceFrames* frames = state_.GetReferenceFrames();
    platform::ThrowIfNull(frames, platform::kCodeNilObject);
    FixedVector3 local;
    frames->ConvertBetweenFrames(kFrameEquatorJ2000, kFrameLocal, direction, local);
    return CartesianToSpherical(FixedToVector(local)).latitude;
}

double RiseSetSearch::AltitudeAboveThreshold(double julianDay)
{
    if (location_ == nullptr) {
        return 0.0;
    }
    const double altitude = AltitudeAtTime(julianDay);
    TSolarBody* ground = location_->GetBody();
    platform::ThrowIfNull(ground, platform::kCodeNilObject);
    const std::int32_t dip = SolarSystemDisplay().GetHorizonDipSine(*ground);
    // The dip is a 1.31 sine, scaled back before the arcsine, so a result of 0 puts the object's
    // centre on the dipped horizon.
    return altitude - std::asin(dip / kFract31Scale);
}

// Steps away from start by tenths of the time scale, backward for a direction of -1, and on
// success leaves the crossing between above and below. Success must come within six steps, 0.6 day
// at a scale of 1 day; reaching the seventh counts as failure, and the caller turns to the minimum
// search.
bool RiseSetSearch::WalkBelowThreshold(double start, double direction, double& above, double& below)
{
    const double step = 0.1 * scale_ * direction;
    below = start;
    int count = 0;
    double f = 0.0;
    do {
        ++count;
        below += step;
        f = AltitudeAboveThreshold(below);
    } while (f > 0.0 && count != kWalkSteps);
    above = below - step;
    return count < kWalkSteps;
}

double RiseSetSearch::BisectThresholdCrossing(double x, double y, double tolerance)
{
    const double fx = AltitudeAboveThreshold(x);
    const double fy = AltitudeAboveThreshold(y);
    if (fx * fy >= 0.0) {
        return x;
    }
    // low is the end below the horizon and span the signed way to the other end, so one loop
    // serves rise and set. A span of 0.1 day falls below a tolerance of 0.0004 at the eighth
    // halving, 0.000390625.
    double low = fx < 0.0 ? x : y;
    double span = fx < 0.0 ? y - x : x - y;
    double middle = low;
    for (int pass = 0; pass < kHalvings; ++pass) {
        span /= 2.0;
        middle = low + span;
        if (AltitudeAboveThreshold(middle) <= 0.0) {
            low = middle;
        }
        if (std::fabs(span) < tolerance) {
            return middle;
        }
    }
    return middle;
}

// A tiny probe picks the downhill direction of G, growing steps bracket the low point, and golden
// section narrows the bracket. On false, time holds a trial time, not an extremum.
bool RiseSetSearch::SearchThresholdExtremum(double start, bool maximum, double& time)
{
    const double t1 = start + 0.0001 * scale_;
    const double g0 = G(start, maximum);
    const double g1 = G(t1, maximum);
    double a = 0.0;
    double b = 0.0;
    double gmin = 0.0;
    double step = 0.0;
    if (g0 > g1) {
        a = start;
        b = t1;
        gmin = g1;
        step = 0.05 * scale_;
    } else if (g0 < g1) {
        a = t1;
        b = start;
        gmin = g0;
        step = -0.05 * scale_;
    } else {
        time = start;
        return false;
    }

    // c runs on until G exceeds the lowest value seen, so the extremum lies between a and c. Steps
    // grow by 4 percent; thirty would cover about 2.8 time scales, and needing all of them is a
    // failure.
    double c = b;
    double gc = gmin;
    int count = 0;
    do {
        gmin = std::min(gc, gmin);
        ++count;
        c += step;
        gc = G(c, maximum);
        step *= 1.04;
    } while (gc <= gmin && count < kBracketSteps);
    if (count >= kBracketSteps) {
        time = b;
        return false;
    }

    double tolerance = RiseSetTolerancesForScale(scale_).extremum;
    // A minimum over 0.2 radian below the horizon just gives the bisection its lower end, so 20
    // times the tolerance will do: 0.008 day for 0.0004.
    if (!maximum && gmin < -0.2) {
        tolerance *= 20.0;
    }

    double x0 = a;
    double x3 = c;
    double x1 = 0.0;
    double x2 = 0.0;
    if (std::fabs(c - b) > std::fabs(b - a)) {
        x1 = b;
        x2 = b + kGoldenComplement * (c - b);
    } else {
        x2 = b;
        x1 = b - kGoldenComplement * (b - a);
    }
    double f1 = G(x1, maximum);
    double f2 = G(x2, maximum);
    int passes = 0;
    // The four points keep their order along the search direction, which may run back in time,
    // hence the absolute width. Each pass reuses one inner point and computes one new altitude.
    while (std::fabs(x3 - x0) > tolerance) {
        if (passes == kGoldenPasses) {
            time = x1;
            return false;
        }
        ++passes;
        if (f2 < f1) {
            x0 = x1;
            x1 = x2;
            x2 = kGolden * x1 + kGoldenComplement * x3;
            f1 = f2;
            f2 = G(x2, maximum);
        } else {
            x3 = x2;
            x2 = x1;
            x1 = kGolden * x2 + kGoldenComplement * x0;
            f2 = f1;
            f1 = G(x1, maximum);
        }
    }
    time = f1 < f2 ? x1 : x2;
    return true;
}

// Whether the observer is placed so that rising and setting mean something:
// standing (not hovering) close to a body of at least 100 km, and, for a
// solar-system body, one of the Sun's family, a sibling, the observer's
// parent or a moon of the observer's body.
bool CanSearch(TSkyObjectSelectionInterface& selection, TPlanetSurfaceLocation* location)
{
    if (location == nullptr || location->IsFixedInSpace() || location->GetBody() == nullptr ||
        location->GetBodyRecord() == nullptr) {
        return false;
    }
    const double radius = location->GetBodyRecord()->GetRadius();
    if (radius < kSmallestBodyRadius || VectorLength(location->GetCentreOffset()) > kFarthestOffsetInRadii * radius) {
        return false;
    }
    if (!selection.IsSolarSystemBody()) {
        return true;
    }
    const TSolarBodyRecord* object = SelectedBodyRecord(selection);
    if (object == nullptr) {
        return false;
    }
    const TSolarBody* ground = location->GetBody();
    // For an observer on a planet of the Sun, another planet's moon matches none of these cases
    // and is refused.
    return object->GetParentId() == kSunId || object->GetParentId() == ground->GetParentId() ||
           ground->GetParentId() == object->GetId() || object->GetParentId() == ground->GetId();
}

} // namespace

RiseSetTolerances RiseSetTolerancesForScale(double scaleDays)
{
    RiseSetTolerances tolerances{kBaseTolerance, kBaseTolerance};
    // Slow turning widens both: a scale of 4 days gives 0.0008 day for the crossing and 0.0016 for
    // the extremum.
    if (scaleDays > 1.0) {
        tolerances.crossing = kBaseTolerance * std::sqrt(scaleDays);
        tolerances.extremum = kBaseTolerance * scaleDays;
    }
    return tolerances;
}

// rise and set are written only when found, and culmination may hold a trial time after a failed
// search, so the result code decides which outputs to read.
std::uint8_t FindRiseTransitSet(TSkyObjectSelectionInterface& selection, TSkyStateInterface& state, double& rise, double& culmination,
                                double& set)
{
    TViewingLocation* viewing = state.GetViewingLocation();
    auto* location = viewing != nullptr && viewing->GetKind() == TPlanetSurfaceLocation::kKind
                         ? dynamic_cast<TPlanetSurfaceLocation*>(viewing)
                         : nullptr;
    if (!CanSearch(selection, location)) {
        return kNoRiseSetSearch;
    }
    RiseSetSearch search(selection, state, location);
    // Nothing turning gives no time scale to search by.
    if (!search.SetScale()) {
        return kNoRiseSetSearch;
    }
    const double start = state.GetTimeFlow()->GetJulianDay();
    if (!search.SearchThresholdExtremum(start, true, culmination)) {
        return kNoRiseSetSearch;
    }
    if (search.AltitudeAboveThreshold(culmination) < 0.0) {
        return kNeverRises;
    }
    const double s = search.Scale();
    const double tolerance = RiseSetTolerancesForScale(s).crossing;

    double above = 0.0;
    double below = 0.0;
    double lowest = 0.0;
    bool rises = false;
    // Backward for the rise. Samples 0.1 scale apart can miss a short dip, so a failed walk leads
    // to a minimum search from a quarter scale away; the minimum must be below zero to give the
    // bisection a sign change.
    if (search.WalkBelowThreshold(culmination, -1.0, above, below)) {
        rise = search.BisectThresholdCrossing(below, above, tolerance);
        rises = true;
    } else if (search.SearchThresholdExtremum(culmination - 0.25 * s, false, lowest) &&
               search.AltitudeAboveThreshold(lowest) < 0.0) {
        rise = search.BisectThresholdCrossing(lowest, culmination, tolerance);
        rises = true;
    }

    bool sets = false;
    // Forward for the set, where the end above the horizon is the earlier one.
    if (search.WalkBelowThreshold(culmination, 1.0, above, below)) {
        set = search.BisectThresholdCrossing(above, below, tolerance);
        sets = true;
    } else if (search.SearchThresholdExtremum(culmination + 0.25 * s, false, lowest) &&
               search.AltitudeAboveThreshold(lowest) < 0.0) {
        set = search.BisectThresholdCrossing(culmination, lowest, tolerance);
        sets = true;
    }

    if (rises && sets) {
        return kRisesAndSets;
    }
    if (rises) {
        return kRiseOnly;
    }
    return sets ? kSetOnly : kNeverSets;
}
