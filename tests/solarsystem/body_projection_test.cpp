#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/body_view_direction.h"
#include "solarsystem/planet_options.h"

#ifndef ORVANTA_SHIPPED_PLANET_FILE
#define ORVANTA_SHIPPED_PLANET_FILE ORVANTA_BUILT_DATA_FOLDER "/Planets.ssd"
#endif
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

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
        projection_->SetGazeVector(kFrameEquatorOfDate, VectorToFixed(gaze), false);

        BodyProjectionInput input;
        input.projection = projection_.get();
        projection_->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(direction), input.centre);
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

    // The body-frame surface point in a direction (frame 5) from the centre.
    static FixedVector3 SurfacePointToward(const Vector3& direction)
    {
        return FixedTransposedMatrixTimesVector(gBodyProjection.poleMatrix, VectorToFixed(Scaled(UnitOf(direction), 0.1)));
    }

    static Point16 DiscCentre()
    {
        return {static_cast<std::int16_t>(gBodyProjection.drawing.centre.v), static_cast<std::int16_t>(gBodyProjection.drawing.centre.h)};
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
        const double cap = c.near ? std::acos(body_->GetRecord()->GetRadius() / body_->GetDistance()) : 90.0 * kRadiansPerDegree;
        double worst = 0.0;
        for (const double angle : {0.0, 20.0, 40.0, 55.0, 65.0, 70.0, 74.9}) {
            for (double around = 0.0; around < 360.0; around += 30.0) {
                const FixedVector3 point = SurfacePoint(TowardObserver(), angle / 90.0 * cap, around * kRadiansPerDegree);
                LongPoint pixel;
                ASSERT_FALSE(MapBodyVector(*body_, point, pixel)) << angle << " " << around;
                FixedVector3 back;
                const Point16 screen {static_cast<std::int16_t>(pixel.v), static_cast<std::int16_t>(pixel.h)};
                EXPECT_TRUE(MapWarpNode(*body_, screen, back, false)) << angle << " " << around;
                const double error = SeparationAcrossSight(point, back);
                worst = std::max(worst, error);
                EXPECT_LT(error, 0.002) << angle << "° from the disc centre, " << around << "° round";
                if (c.near) {
                    // The far side of a near body: the line of sight leaves the
                    // body behind the limb.
                    EXPECT_TRUE(MapWarpNode(*body_, screen, back, true));
                    EXPECT_TRUE(MapBodyVector(*body_, back, pixel)) << angle << " " << around;
                }
            }
        }
        RecordProperty(std::string("worst ") + c.what, std::to_string(worst));
    }
}

TEST_F(BodyProjectionScene, SunAndObserverInLineUseTheSubstituteSunDirection)
{
    struct Case {
        const char* what;
        double sideOfBody;   // +1: the observer between the Sun and the body
        double phaseCosine;
    };
    for (const Case& c : {Case {"full", 1.0, 1.0}, Case {"new", -1.0, -1.0}}) {
        SCOPED_TRACE(c.what);
        SetDynamicalTime(2459000.5);
        Vector3 sunward;
        Body(kMarsId).GetHeliocentricPositionAt(sunward, Clock().GetDynamicalCenturies(), state_.stamp, kFinest);
        SetUpBody(kMarsId, 2459000.5, Scaled(sunward, -c.sideOfBody), 40.0, 100.0);
        EXPECT_NEAR(gBodyProjection.phaseCosine, c.phaseCosine, 1e-6);
        const Vector3 view = UnitOf(body_->GetObserverVector());
        const Vector3 across = UnitOf(CrossProduct(FixedToVector(kSubstituteSunDirection), view));
        const Matrix3 frame = FixedToMatrix(gBodyProjection.lightFrame);
        EXPECT_NEAR(frame.m[0][1], across.x, 1e-6);
        EXPECT_NEAR(frame.m[1][1], across.y, 1e-6);
        EXPECT_NEAR(frame.m[2][1], across.z, 1e-6);
        // The disc still maps: the point under the observer lands on the
        // body's screen position and comes back.
        LongPoint pixel;
        const FixedVector3 facing = SurfacePointToward(TowardObserver());
        EXPECT_FALSE(MapBodyVector(*body_, facing, pixel));
        EXPECT_LE(PixelsFrom(pixel, gBodyProjection.drawing.centre), 2.0);
        FixedVector3 back;
        EXPECT_TRUE(MapWarpNode(*body_, {static_cast<std::int16_t>(pixel.v), static_cast<std::int16_t>(pixel.h)}, back, false));
        EXPECT_LT(SeparationAcrossSight(facing, back), 0.002);
    }
}

TEST_F(BodyProjectionScene, SunlightIsPositiveOnTheLitSideAndNegativeOnTheUnlitSide)
{
    struct Case {
        const char* what;
        std::int32_t id;
        std::int16_t phaseStyle;
        bool fromObserver;   // the point lies toward the observer, else toward the Sun
        double along;        // +1 toward, -1 away, 0 across
        double sunlight;
    };
    const Case cases[] = {
        {"toward the Sun", kMarsId, kPhaseGradualBest, false, 1.0, 1.0},
        {"away from the Sun", kMarsId, kPhaseGradualBest, false, -1.0, -1.0},
        {"on the terminator", kMarsId, kPhaseGradualBest, false, 0.0, 0.0},
        {"unshaded phases light from the observer", kMarsId, kPhaseNoneBest, true, 1.0, 1.0},
        {"unshaded phases, the far side", kMarsId, kPhaseNoneBest, true, -1.0, -1.0},
        {"the Sun lights its face toward the observer", kSunId, kPhaseGradualBest, true, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpBody(c.id, 2459000.5, {0.3, -0.5, 0.8}, 40.0, 100.0, 0.0, c.phaseStyle);
        const Vector3 light = c.fromObserver ? TowardObserver() : TowardSun();
        Vector3 first;
        Vector3 second;
        AxesAcross(UnitOf(light), first, second);
        const Vector3 direction = c.along == 0.0 ? first : Scaled(light, c.along);
        LongPoint screen;
        Fract31 sunlight = 0;
        ProjectBodyPoint(*body_, SurfacePointToward(direction), screen, sunlight);
        EXPECT_NEAR(sunlight / kBodyFrameUnit, c.sunlight, 1e-5);
    }
    // The sign follows the side for points between.
    SetUpBody(kMarsId, 2459000.5, {0.3, -0.5, 0.8}, 40.0, 100.0);
    for (const double angle : {10.0, 60.0, 89.0, 91.0, 120.0, 170.0}) {
        LongPoint screen;
        Fract31 sunlight = 0;
        ProjectBodyPoint(*body_, SurfacePoint(TowardSun(), angle * kRadiansPerDegree, 1.0), screen, sunlight);
        EXPECT_NEAR(sunlight / kBodyFrameUnit, std::cos(angle * kRadiansPerDegree), 1e-5) << angle;
    }
}

TEST_F(BodyProjectionScene, PointsThatCannotBeProjectedGoOutsideTheDisc)
{
    // Far: a point just behind the limb is moved out past the disc's edge,
    // an outline point behind onto the square about the disc.
    SetUpBody(kJupiterId, 2460400.5, {0.3, -0.5, 0.8}, 40.0, 100.0);
    ASSERT_FALSE(gBodyProjection.near);
    const std::int32_t radius = gBodyProjection.drawing.halfSize;
    for (double around = 0.0; around < 360.0; around += 45.0) {
        SCOPED_TRACE(around);
        LongPoint screen;
        Fract31 sunlight = 0;
        EXPECT_TRUE(ProjectBodyPoint(*body_, SurfacePoint(TowardObserver(), 75.0 * kRadiansPerDegree, around * kRadiansPerDegree), screen, sunlight));
        EXPECT_LT(PixelsFrom(screen, gBodyProjection.drawing.centre, 256.0), radius);
        EXPECT_FALSE(ProjectBodyPoint(*body_, SurfacePoint(TowardObserver(), 91.0 * kRadiansPerDegree, around * kRadiansPerDegree), screen, sunlight));
        EXPECT_GT(PixelsFrom(screen, gBodyProjection.drawing.centre, 256.0), radius);
        LongPoint outline;
        EXPECT_TRUE(ProjectOutlinePoint(*body_, SurfacePoint(TowardObserver(), 120.0 * kRadiansPerDegree, around * kRadiansPerDegree), outline));
        EXPECT_EQ(std::max(std::abs(outline.v - gBodyProjection.drawing.centre.v), std::abs(outline.h - gBodyProjection.drawing.centre.h)),
                  radius);
    }

    // Near, 1.2 radii from the centre with the gaze turned 80 degrees off the
    // body: the side of the disc away from the gaze lies behind the viewer.
    SetUpBody(kMarsId, 2459000.5, {1.0, 0.0, 0.0}, 1.2, 300.0, 80.0 * kRadiansPerDegree);
    ASSERT_TRUE(gBodyProjection.near);
    const Vector3 view = UnitOf(body_->GetObserverVector());
    Vector3 gazeSide;
    Vector3 unused;
    AxesAcross(view, gazeSide, unused);
    const double inside = 0.8 * std::acos(1.0 / 1.2);
    const FixedVector3 hidden =
        SurfacePointToward(AddVectors(Scaled(view, -std::cos(inside)), Scaled(gazeSide, -std::sin(inside))));
    LongPoint pixel;
    EXPECT_TRUE(MapBodyVector(*body_, hidden, pixel));
    LongPoint outline;
    EXPECT_FALSE(ProjectOutlinePoint(*body_, hidden, outline));
    EXPECT_EQ(outline, gBodyProjection.farDirectionPoint);
    EXPECT_GT(PixelsFrom(outline, gBodyProjection.drawing.centre), 100000.0);
    LongPoint screen;
    Fract31 sunlight = 0;
    EXPECT_FALSE(ProjectBodyPoint(*body_, hidden, screen, sunlight));
}

TEST_F(BodyProjectionScene, ObserverJustBelowTheSurfaceAndSingularFarFramesGiveUsableResults)
{
    // 3.3e-05 radii below the surface still draws a disc: the limb distance
    // is 0, so no point faces the observer, and every operation answers.
    SetUpBody(kMarsId, 2459000.5, {1.0, 0.0, 0.0}, 1.0 - 3.3e-05, 100.0);
    ASSERT_TRUE(gBodyProjection.near);
    EXPECT_EQ(gBodyProjection.limbDistance, 0.0);
    EXPECT_EQ(gBodyProjection.limbCut, 0);
    for (const double angle : {0.0, 30.0, 90.0, 150.0}) {
        const FixedVector3 point = SurfacePoint(TowardObserver(), angle * kRadiansPerDegree, 0.5);
        LongPoint pixel;
        EXPECT_TRUE(MapBodyVector(*body_, point, pixel)) << angle;
        EXPECT_TRUE(MapBodyVectorFine(*body_, point, pixel)) << angle;
        EXPECT_TRUE(ProjectOutlinePoint(*body_, point, pixel)) << angle;
        Fract31 sunlight = 0;
        EXPECT_FALSE(ProjectBodyPoint(*body_, point, pixel, sunlight)) << angle;
    }
    FixedVector3 inside;
    EXPECT_TRUE(MapWarpNode(*body_, DiscCentre(), inside, true));
    EXPECT_NEAR(VectorLength(FixedToVector(inside)), 0.1, 1e-4);

    // A far body 90 degrees off the camera axis sees its light frame edge on:
    // the warp's 2 x 2 system is singular, within the 1.31 rounding of the
    // frames. Every node answers; the disc centre and, once the system is
    // exactly singular, every node is the point facing the observer.
    SetUpBody(kJupiterId, 2460400.5, {0.3, -0.5, 0.8}, 40.0, 100.0, 90.0 * kRadiansPerDegree);
    ASSERT_FALSE(gBodyProjection.near);
    const Vector3 facing = Scaled(UnitOf(TowardObserver()), 0.1);
    const Point16 centre = DiscCentre();
    const auto facingError = [&](Point16 screen) {
        FixedVector3 node;
        EXPECT_TRUE(MapWarpNode(*body_, screen, node, false));
        return VectorLength(SubtractVectors(FixedToVector(FixedMatrixTimesVector(gBodyProjection.poleMatrix, node)), facing));
    };
    EXPECT_LT(facingError(centre), 1e-6);
    for (std::int16_t dv = -150; dv <= 150; dv += 50) {
        for (std::int16_t dh = -150; dh <= 150; dh += 50) {
            facingError({static_cast<std::int16_t>(centre.v + dv), static_cast<std::int16_t>(centre.h + dh)});
        }
    }
    FixedMatrix3& lightToView = gBodyProjection.lightToView;
    lightToView.m[1][0] = lightToView.m[0][0];
    lightToView.m[1][1] = lightToView.m[0][1];
    for (std::int16_t dv = -150; dv <= 150; dv += 50) {
        for (std::int16_t dh = -150; dh <= 150; dh += 50) {
            EXPECT_LT(facingError({static_cast<std::int16_t>(centre.v + dv), static_cast<std::int16_t>(centre.h + dh)}), 1e-6)
                << dv << "," << dh;
        }
    }
}

TEST_F(BodyProjectionScene, RefinedViewDirectionsLandOnTheirScreenPoints)
{
    // Across a disc of a few hundred pixels, at the middle and off it, the
    // refined direction projects back within a small part of a pixel.
    for (const double scale : {600.0, 5000.0}) {
        TStandardProjection projection({1000, 1000}, 0.3, 1.0, scale, state_.GetReferenceFrames());
        const LongPoint middle = projection.GetProjectionCentre();
        for (std::int32_t dv = -300; dv <= 300; dv += 60) {
            for (std::int32_t dh = -300; dh <= 300; dh += 60) {
                const Point16 screen {static_cast<std::int16_t>(middle.v + dv), static_cast<std::int16_t>(middle.h + dh)};
                LongPoint back;
                EXPECT_TRUE(projection.SkyToScreenSubpixelRaw(RefinedViewDirection(projection, screen), back));
                EXPECT_LE(std::abs(back.v - screen.v * 256) + std::abs(back.h - screen.h * 256), 8)
                    << scale << ": " << dv << "," << dh;
            }
        }
    }
}

TEST_F(BodyProjectionScene, EveryOperationAnswersForExtremeDiscs)
{
    // A disc of no pixels and discs centred far off the view, in both
    // regimes: nothing overflows (the sanitizers watch every operation), and
    // a far disc of no pixels warps every node to the point facing the
    // observer.
    struct Case {
        const char* what;
        double radii;
        std::int32_t size;
        LongPoint centre;
    };
    const Case cases[] = {
        {"far, no pixels", 40.0, 0, {500, 500}},
        {"far, centre at the 32-bit corner", 40.0, 200, {INT32_MAX, INT32_MIN}},
        {"near, no pixels", 3.0, 0, {500, 500}},
        {"near, centre at the 32-bit corner", 3.0, 200, {INT32_MIN, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpBody(kMarsId, 2459000.5, {0.3, -0.5, 0.8}, c.radii, 100.0);
        BodyProjectionInput input = gBodyProjection.drawing;
        input.size = c.size;
        input.halfSize = c.size / 2;
        input.centre = c.centre;
        PrepareBodyLighting(*body_, input);
        BuildBodyFrames(*body_);
        SetUpBodyProjection(*body_);
        for (const double angle : {0.0, 60.0, 120.0, 180.0}) {
            const FixedVector3 point = SurfacePoint(TowardObserver(), angle * kRadiansPerDegree, 0.7);
            LongPoint pixel;
            Fract31 sunlight = 0;
            ProjectBodyPoint(*body_, point, pixel, sunlight);
            MapBodyVector(*body_, point, pixel);
            MapBodyVectorFine(*body_, point, pixel);
            ProjectOutlinePoint(*body_, point, pixel);
        }
        for (const Point16 screen : {Point16 {500, 500}, Point16 {INT16_MAX, INT16_MIN}, Point16 {INT16_MIN, INT16_MAX}}) {
            for (const bool farSide : {false, true}) {
                FixedVector3 node;
                MapWarpNode(*body_, screen, node, farSide);
                if (!gBodyProjection.near && c.size == 0) {
                    const Vector3 inSpace = FixedToVector(FixedMatrixTimesVector(gBodyProjection.poleMatrix, node));
                    EXPECT_LT(VectorLength(SubtractVectors(inSpace, Scaled(UnitOf(TowardObserver()), 0.1))), 1e-6)
                        << screen.v << "," << screen.h;
                }
            }
        }
    }
}

} // namespace
