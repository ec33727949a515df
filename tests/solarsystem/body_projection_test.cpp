#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/planet_options.h"

#ifndef ORVANTA_SHIPPED_PLANET_FILE
#define ORVANTA_SHIPPED_PLANET_FILE ORVANTA_BUILT_DATA_FOLDER "/Planets.ssd"
#endif
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

constexpr double kProjectionUnit = 2147483647.0;
constexpr double kDegree = 0.017453292519943295;
constexpr std::int32_t kMarsId = 6;
constexpr std::int32_t kJupiterId = 9;
constexpr std::int32_t kMoonBodyId = 5;

Vector3 UnitOf(Vector3 v)
{
    NormalizeVector(v);
    return v;
}

Vector3 Scaled(const Vector3& v, double k)
{
    return {v.x * k, v.y * k, v.z * k};
}

// Two unit vectors across a direction.
void AxesAcross(const Vector3& direction, Vector3& first, Vector3& second)
{
    const Vector3 helper = std::fabs(direction.z) < 0.9 ? Vector3 {0.0, 0.0, 1.0} : Vector3 {1.0, 0.0, 0.0};
    first = UnitOf(CrossProduct(direction, helper));
    second = CrossProduct(direction, first);
}

// The shipped bodies with an observer placed near one of them and a view
// looking at it, its disc set up for the body projection.
class BodyProjectionScene : public ShippedSolarSystem {
protected:
    // Places the observer `radii` body radii from the body's centre toward
    // `towardObserver` (frame 5), turns the gaze `gazeTurn` radians off the
    // body and scales the view so that the disc's radius is `discRadius`
    // pixels, then runs the three set-up steps.
    void SetUpBody(std::int32_t id, double julianDay, const Vector3& towardObserver, double radii, double discRadius,
                   double gazeTurn = 0.0, std::int16_t phaseStyle = kPhaseGradualBest)
    {
        body_ = &Body(id);
        T_ = SetDynamicalTime(julianDay);
        Vector3 position;
        body_->GetHeliocentricPositionAt(position, T_, state_.stamp, kFinest);
        const double radius = body_->GetRecord()->GetRadius();
        const Vector3 observer = AddVectors(position, Scaled(UnitOf(towardObserver), radii * radius));
        Vector3 toBody;
        body_->ComputeObserverVector(kFinest, observer, T_, toBody);

        const Vector3 direction = UnitOf(toBody);
        Vector3 across;
        Vector3 unused;
        AxesAcross(direction, across, unused);
        const Vector3 gaze = AddVectors(Scaled(direction, std::cos(gazeTurn)), Scaled(across, std::sin(gazeTurn)));
        const double scale = discRadius / std::asin(std::min(1.0, radius / body_->GetDistance()));
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {1000, 1000}, 0.0, 0.0, scale,
                                                            state_.GetReferenceFrames());
        projection_->SetGazeVector(5, VectorToFixed(gaze), false);

        BodyProjectionInput input;
        input.projection = projection_.get();
        projection_->SkyToScreenLong(5, VectorToFixed(direction), input.centre);
        input.size = body_->GetApparentSize(*projection_);
        input.halfSize = input.size / 2;
        input.time = T_;
        input.phaseStyle = phaseStyle;
        PrepareBodyLighting(*body_, input);
        BuildBodyFrames(*body_);
        SetUpBodyProjection(*body_);
    }

    // A body-frame point on the surface, `angle` from the point under the
    // observer (or under the Sun) and turned `around` about it.
    FixedVector3 SurfacePoint(const Vector3& centreInSpace, double angle, double around) const
    {
        const Vector3 centre = UnitOf(FixedToVector(FixedTransposedMatrixTimesVector(gBodyProjection.poleMatrix,
                                                                                     VectorToFixed(UnitOf(centreInSpace)))));
        Vector3 first;
        Vector3 second;
        AxesAcross(centre, first, second);
        const Vector3 onSurface = AddVectors(Scaled(centre, std::cos(angle)),
                                             AddVectors(Scaled(first, std::sin(angle) * std::cos(around)),
                                                        Scaled(second, std::sin(angle) * std::sin(around))));
        return VectorToFixed(Scaled(onSurface, 0.1));
    }

    Vector3 TowardObserver() const { return NegateVector(body_->GetObserverVector()); }
    Vector3 TowardSun() const { return NegateVector(gBodyProjection.sunVector); }

    // How far apart two body points lie across the observer's line of sight
    // to the first: the screen distance in body units (0.1 is the disc's
    // radius). Near the limb the line of sight grazes the surface, and a
    // pixel across it is many pixels along it.
    double SeparationAcrossSight(const FixedVector3& point, const FixedVector3& other) const
    {
        const double tenRadii = 10.0 * body_->GetRecord()->GetRadius();
        const Vector3 observer = Scaled(FixedToVector(FixedTransposedMatrixTimesVector(
                                            gBodyProjection.poleMatrix, VectorToFixed(UnitOf(TowardObserver())))),
                                        body_->GetDistance() / tenRadii);
        const Vector3 sight = UnitOf(SubtractVectors(FixedToVector(point), observer));
        const Vector3 apart = SubtractVectors(FixedToVector(other), FixedToVector(point));
        return VectorLength(SubtractVectors(apart, Scaled(sight, DotProduct(apart, sight))));
    }

    static double PixelsFrom(const LongPoint& point, const LongPoint& centre, double unit = 1.0)
    {
        return std::hypot(point.v - centre.v * unit, point.h - centre.h * unit) / unit;
    }

    TSolarBody* body_ = nullptr;
    double T_ = 0.0;
    std::unique_ptr<TStandardProjection> projection_;
};

TEST_F(BodyProjectionScene, WarpNodesReturnTheSurfacePointsMappedToTheScreen)
{
    struct Case {
        const char* what;
        std::int32_t id;
        double julianDay;
        Vector3 towardObserver;
        double radii;
        bool near;
    };
    const Case cases[] = {
        {"Mars, near", kMarsId, 2459000.5, {1.0, 0.0, 0.0}, 6.0, true},
        {"Jupiter, near, from above its north", kJupiterId, 2460400.5, {0.3, -0.5, 0.8}, 7.5, true},
        {"the Moon, near, from below", kMoonBodyId, 2458200.25, {-0.6, 0.2, -0.77}, 4.0, true},
        {"Mars, far", kMarsId, 2459000.5, {1.0, 0.0, 0.0}, 7.8, false},
        {"Jupiter, far, from above its north", kJupiterId, 2460400.5, {0.3, -0.5, 0.8}, 40.0, false},
        {"the Moon, far, from below", kMoonBodyId, 2458200.25, {-0.6, 0.2, -0.77}, 300.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpBody(c.id, c.julianDay, c.towardObserver, c.radii, 100.0);
        ASSERT_EQ(gBodyProjection.near, c.near);
        // The part of the body the observer sees reaches 90 degrees from the
        // point under the observer on a far body, less on a near one.
        const double cap = c.near ? std::acos(body_->GetRecord()->GetRadius() / body_->GetDistance()) : 90.0 * kDegree;
        double worst = 0.0;
        for (const double angle : {0.0, 20.0, 40.0, 55.0, 65.0, 70.0, 74.9}) {
            for (double around = 0.0; around < 360.0; around += 30.0) {
                const FixedVector3 point = SurfacePoint(TowardObserver(), angle / 90.0 * cap, around * kDegree);
                LongPoint pixel;
                ASSERT_FALSE(MapBodyVector(*body_, point, pixel)) << angle << " " << around;
                FixedVector3 back;
                const Point16 screen {static_cast<std::int16_t>(pixel.v), static_cast<std::int16_t>(pixel.h)};
                EXPECT_TRUE(MapWarpNode(*body_, screen, back, false)) << angle << " " << around;
                const double error = SeparationAcrossSight(point, back);
                worst = std::max(worst, error);
                EXPECT_LT(error, 0.002) << angle << "° from the disc centre, " << around << "° round";
            }
        }
        RecordProperty(std::string("worst ") + c.what, std::to_string(worst));
    }
}

} // namespace
