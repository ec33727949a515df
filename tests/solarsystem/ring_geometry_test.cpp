/*
 * Checks the fixed-point geometry behind the drawing of a planet's rings, from the choice of an
 * arc to the outline of the planet's shadow. Lengths are 1.31 fractions in which the planet's
 * radius is 0.1, and arcs are a starting turn followed by equal small turns, both stored as
 * cosines and sines. The arc tests turn points with these and read the angles back. The shadow
 * tests first find where a ring's circle meets the shadow, then walk a ring's edge across the
 * screen and gather the part lying in shadow. The last test covers the conditions for drawing
 * textured rings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "astro/core/constants.h"
#include "solarsystem/ring_arcs.h"
#include "solarsystem/ring_renderer.h"
#include "solarsystem/ring_shadow.h"

namespace {

constexpr Fract31 kRingPlanetRadius = 214748364;   // 0.1 in 1.31

// Converts planet radii to the 1.31 scale, cutting off the fraction: 1.0 gives 214748364, exactly
// kRingPlanetRadius.
Fract31 RingRadii(double radii)
{
    return static_cast<Fract31>(radii * 0.1 * 2147483647.0);
}

// The result runs from -180 to 180 degrees and ignores z. A half turn reads as +180 only while y
// is exactly zero; a y of -1 would turn it into almost -180.
double RingAngleOf(const FixedVector3& point)
{
    return std::atan2(static_cast<double>(point.y), static_cast<double>(point.x)) * kDegreesPerRadian;
}

// The point reached from the reference by the arc's start and its steps.
FixedVector3 ArcEnd(const RingArc& arc, const FixedVector3& reference)
{
    FixedVector3 point = TurnRingPoint(reference, arc.startCos, arc.startSin);
    for (std::int32_t i = 0; i < arc.steps; ++i) {
        // The steps run against the starting turn, hence the negated sine. The parallel behind arc
        // starts at +120 degrees and takes 30 steps of 8 degrees, ending at 120 - 240 = -120.
        point = TurnRingPoint(point, arc.stepCos, -arc.stepSin);
    }
    return point;
}

// One row of the arc table: the first four values after the name go into ChooseRingArc, the rest
// are expected of it. Where draw is false, steps, start and arc are not compared.
struct ArcCase {
    const char* name;
    bool front;
    bool perspective;
    double distance;   // planet radii
    double height;     // planet radii above the ring plane
    bool draw;
    bool complete;
    bool inside;
    std::int32_t steps;
    double start;      // degrees
    double arc;        // degrees
};

TEST(RingArcTable, EachPassAndDistanceBandHasItsArc)
{
    // The heights sit close to the limit of 0.857 times the distance: at 1.5 radii it is 1.2855,
    // so 1.29 gives the complete ring and 1.275 does not. The row at -1.29 shows that the side of
    // the ring plane makes no difference. Distance 1.2 lies inside the innermost ring edge at
    // 1.233, and 2.3 outside the outermost at 2.265.
    const ArcCase cases[] = {
        {"behind, parallel", false, false, 500.0, 0.0, true, false, false, 30, 120.0, 240.0},
        {"front, parallel", true, false, 500.0, 0.0, true, false, false, 16, 60.0, 120.0},
        {"behind, inside ring C", false, true, 1.2, 0.0, true, true, true, 70, 180.0, 360.0},
        {"front, inside ring C", true, true, 1.2, 0.0, false, false, false, 0, 0.0, 0.0},
        {"behind, high over the rings", false, true, 1.5, 1.5 * 0.86, true, true, false, 70, 180.0, 360.0},
        {"behind, just below 0.857 d", false, true, 1.5, 1.5 * 0.85, true, false, false, 40, 150.0, 300.0},
        {"behind, high beneath the rings", false, true, 1.5, -1.5 * 0.86, true, true, false, 70, 180.0, 360.0},
        {"behind, high but beyond 2 R", false, true, 2.1, 2.1 * 0.95, true, false, false, 40, 150.0, 300.0},
        {"front, among the rings", true, true, 1.5, 0.2, true, false, false, 34, 30.0, 60.0},
        {"behind, beyond ring A", false, true, 2.3, 0.2, true, false, false, 32, 125.0, 250.0},
        {"front, beyond ring A", true, true, 2.3, 0.2, true, false, false, 40, 55.0, 110.0},
    };
    // The largest 1.31 value, on the x axis, so that the angle of a turned point is the turn
    // itself.
    const FixedVector3 reference {0x7FFFFFFF, 0, 0};
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RingArcChoice choice = ChooseRingArc(c.front, c.perspective, RingRadii(c.distance), RingRadii(c.height));
        EXPECT_EQ(choice.draw, c.draw);
        EXPECT_EQ(choice.complete, c.complete);
        EXPECT_EQ(choice.inside, c.inside);
        if (!c.draw) {
            continue;
        }
        EXPECT_EQ(choice.arc.steps, c.steps);
        EXPECT_NEAR(RingAngleOf(TurnRingPoint(reference, choice.arc.startCos, choice.arc.startSin)), c.start, 1e-6);
        const double stepDegrees = std::atan2(choice.arc.stepSin, choice.arc.stepCos) * kDegreesPerRadian;
        // An error in one step grows with the number of steps, up to 70 here, so the tolerance is
        // wider than that of the start angle.
        EXPECT_NEAR(stepDegrees * c.steps, c.arc, 1e-5);
    }
}

TEST(RingArcTable, StartsAndStepsAreTruncatedFractionsAndTheParallelPassesMeet)
{
    const RingArc behind = ChooseRingArc(false, false, 0, 0).arc;
    const RingArc front = ChooseRingArc(true, false, 0, 0).arc;
    // Half of 2147483647 is 1073741823.5. Rounding to nearest would give ...824; both signs here
    // are cut toward zero.
    EXPECT_EQ(front.startCos, 1073741823) << "cos 60 degrees";
    EXPECT_EQ(ChooseRingArc(false, true, RingRadii(1.0), 0).arc.startCos, -2147483647) << "cos 180 degrees";
    EXPECT_EQ(behind.startCos, -1073741823) << "cos 120 degrees";

    // The behind pass runs from +120 to -120 degrees about the far side, the
    // front pass from +60 to -60 about the near side: they meet at both ends.
    const FixedVector3 far {0x5A827999, 0x5A827999, 0};
    const FixedVector3 near {-far.x, -far.y, 0};
    const FixedVector3 behindStart = TurnRingPoint(far, behind.startCos, behind.startSin);
    const FixedVector3 frontEnd = ArcEnd(front, near);
    const FixedVector3 behindEnd = ArcEnd(behind, far);
    const FixedVector3 frontStart = TurnRingPoint(near, front.startCos, front.startSin);
    // A radian has about 206265 arc seconds, so one arc second is some 10411 units at unit radius.
    // The ends may differ by ten of them, which leaves room for the errors gathered over 30 and 16
    // steps.
    constexpr double kUnitsPerArcSecond = 2147483647.0 / 206265.0;
    EXPECT_NEAR(behindEnd.x, frontStart.x, 10 * kUnitsPerArcSecond);
    EXPECT_NEAR(behindEnd.y, frontStart.y, 10 * kUnitsPerArcSecond);
    EXPECT_NEAR(frontEnd.x, behindStart.x, 10 * kUnitsPerArcSecond);
    EXPECT_NEAR(frontEnd.y, behindStart.y, 10 * kUnitsPerArcSecond);

    // Mirroring negates both sines and keeps the cosines, so the arc starts at -120 degrees and
    // runs the other way round.
    const RingArc mirrored = MirrorArc(behind);
    EXPECT_EQ(mirrored.startSin, -behind.startSin);
    EXPECT_EQ(mirrored.stepSin, -behind.stepSin);
    EXPECT_EQ(mirrored.startCos, behind.startCos);
}

TEST(RingDescriptions, RadiiAndShadowLimitsFollowTheRingRatios)
{
    // Inner and outer radius in planet radii, in the order of kRingDescriptions, from the
    // outermost ring inward. The loop is bounded by that array, so a ring added there needs a row
    // here.
    const double ratios[][2] = {{2.021, 2.265}, {1.523, 1.946}, {1.233, 1.523}};
    for (std::size_t i = 0; i < kRingDescriptions.size(); ++i) {
        const RingDescription& ring = kRingDescriptions[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(ring.innerRadius, RingRadii(ratios[i][0]));
        EXPECT_EQ(ring.outerRadius, RingRadii(ratios[i][1]));
        // With the Sun in the ring plane the shadow is a strip one planet radius to either side,
        // and it meets a circle of radius r at sqrt(r * r - R * R) along its axis. For 2.265 that
        // is about 2.032 planet radii. The products are formed in double because they do not fit
        // 32 bits.
        const auto limit = [](Fract31 radius) {
            return std::sqrt(static_cast<double>(radius) * radius - static_cast<double>(kRingPlanetRadius) * kRingPlanetRadius);
        };
        EXPECT_NEAR(ring.limitInner, limit(ring.innerRadius), 1.0);
        EXPECT_NEAR(ring.limitOuter, limit(ring.outerRadius), 1.0);
    }
}

Fract31 SineFraction(double degrees)
{
    return static_cast<Fract31>(std::sin(degrees * kRadiansPerDegree) * 2147483647.0);
}

// The planet's shadow is a cylinder along the sunlight: the higher the Sun
// over the rings, the narrower its ellipse on the ring plane.
TEST(RingShadowReach, TheShadowNarrowsAsTheSunRisesOverTheRings)
{
    const RingDescription& a = kRingDescriptions[0];
    // A Sun height of zero must return the stored limit and the full planet radius exactly,
    // without rounding.
    const RingShadowReach inPlane = ShadowReachOnCircle(a.outerRadius, a.limitOuter, 0);
    EXPECT_TRUE(inPlane.reaches);
    EXPECT_EQ(inPlane.limit, a.limitOuter);
    EXPECT_EQ(inPlane.halfWidth, kRingPlanetRadius);

    const double e = std::sin(20.0 * kRadiansPerDegree);
    // At 20 degrees the inner radius 2.021 gives x of about 1.869 and y of about 0.769 planet
    // radii. The two equations below put that point on the circle and on the ellipse, whose long
    // half-axis is R / sin 20 degrees.
    const RingShadowReach risen = ShadowReachOnCircle(a.innerRadius, a.limitInner, SineFraction(20.0));
    ASSERT_TRUE(risen.reaches);
    EXPECT_LT(risen.halfWidth, kRingPlanetRadius);
    const double x = risen.limit;
    const double y = risen.halfWidth;
    const double r = a.innerRadius;
    const double R = kRingPlanetRadius;
    EXPECT_NEAR((x * x + y * y) / (r * r), 1.0, 1e-8) << "on the ring's circle";
    EXPECT_NEAR((x * x * e * e + y * y) / (R * R), 1.0, 1e-6) << "on the shadow's edge";

    // 2.265 sin 27 degrees > 1: ring A's outer edge passes over the shadow.
    const RingShadowReach clear = ShadowReachOnCircle(a.outerRadius, a.limitOuter, SineFraction(27.0));
    EXPECT_FALSE(clear.reaches);
    EXPECT_EQ(clear.limit, a.outerRadius);
}

// Vertical shadow edges at the columns (whole pixels).
RingShadowEdge VerticalEdge(std::int32_t column)
{
    RingShadowEdge edge;
    // Edges are made from 16.16 coordinates, 65536 to the pixel, with the vertical coordinate
    // first. The outline's points below are whole pixels.
    EXPECT_TRUE(MakeRingShadowEdge({0, column * 65536}, {10 * 65536, column * 65536}, edge));
    return edge;
}

TEST(RingShadowOutline, CrossingsLieOnTheSegmentWithinAQuarterBeyondItsEnds)
{
    TRingShadowOutline outline;
    outline.SetEdges(VerticalEdge(9), VerticalEdge(9));
    struct CrossingCase {
        std::int32_t edge;
        std::int32_t start;
        std::int32_t end;
        bool crosses;
        std::int32_t at;
    };
    // The parameter is t = (edge - start) / (end - start). For edge 9 the segment 10 to 14 gives
    // -1/4 and is refused, while 10 to 15 gives -1/5 and is accepted, so exactly a quarter beyond
    // the end is already too far.
    const CrossingCase cases[] = {
        {12, 10, 14, true, 12},    // t = 0.5
        {9, 10, 14, false, 0},     // t = -0.25
        {9, 10, 15, true, 10},     // t = -0.2, held at the start
        {15, 10, 14, false, 0},    // t = 1.25
        {16, 10, 15, true, 15},    // t = 1.2, held at the end
        {40, 10, 14, false, 0},    // far off, both ends on one side
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.edge * 100 + c.start);
        LongPoint crossing {-1, -1};
        EXPECT_EQ(outline.IntersectShadowEdge(VerticalEdge(c.edge), {3, c.start}, {3, c.end}, crossing), c.crosses);
        if (c.crosses) {
            EXPECT_EQ(crossing, (LongPoint {3, c.at}));
        }
    }
    RingShadowEdge degenerate;
    // Two equal points have no direction, so no edge can be made from them.
    EXPECT_FALSE(MakeRingShadowEdge({5, 5}, {5, 5}, degenerate));
    outline.DisableClipping();
    LongPoint crossing;
    // The same edge at column 40 was refused above while clipping was on.
    EXPECT_TRUE(outline.IntersectShadowEdge(VerticalEdge(40), {3, 10}, {3, 14}, crossing));
    EXPECT_EQ(crossing, (LongPoint {3, 14})) << "without clipping the crossing is the end point";
}

TEST(RingShadowOutline, AWalkThroughTheShadowGathersItsCrossingsAndPoints)
{
    TRingShadowOutline outline;
    outline.SetEdges(VerticalEdge(4), VerticalEdge(10));
    outline.StartShadow(false, {0, 0});
    // Each call takes whether the new point is in shadow, the new point and the one before it. A
    // change of state adds the crossing between the two: 4 on the way from 2 to 6, and 10 on the
    // way from 8 to 12. Points in shadow are added after it, points outside are not.
    outline.TrackShadow(false, {0, 2}, {0, 0});
    outline.TrackShadow(true, {0, 6}, {0, 2});
    outline.TrackShadow(true, {0, 8}, {0, 6});
    outline.TrackShadow(false, {0, 12}, {0, 8});
    EXPECT_FALSE(outline.InShadow());
    std::vector<LongPoint> points;
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        points.push_back(outline.Point(i));
    }
    EXPECT_EQ(points, (std::vector<LongPoint> {{0, 4}, {0, 6}, {0, 8}, {0, 10}}));

    outline.Clear();
    // Starting in shadow stores the first point at once, so index i holds the point i + 1. The
    // walk offers 120 points, and the last 24 find no room.
    outline.StartShadow(true, {1, 1});
    for (std::int32_t i = 2; i <= 120; ++i) {
        outline.TrackShadow(true, {i, i}, {i - 1, i - 1});
    }
    ASSERT_EQ(outline.Count(), TRingShadowOutline::kMaxPoints);
    EXPECT_EQ(outline.Point(95), (LongPoint {96, 96})) << "points past the 96th are dropped";
}

TEST(RingTextureChoice, EachConditionInTurnKeepsTheRingsFlat)
{
    // The starting set meets all conditions, which the assertion below confirms; otherwise a row
    // expecting flat rings could pass for the wrong reason. The chart and detail flags keep their
    // defaults.
    RingTextureConditions wanted;
    wanted.imageOn = true;
    wanted.renderedSurface = true;
    wanted.apparentSize = 300;
    wanted.observerDistance = 8.0;
    wanted.bodyRadius = 0.0004;
    ASSERT_TRUE(RingTexturesWanted(wanted));
    struct ConditionCase {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(RingTextureConditions&);
        bool textured;
    };
    // The size limits are inclusive, 5 to 10000 pixels. The nearest distance allowed lies between
    // 1.02 and 1.03 body radii, here 0.000408 and 0.000412.
    const ConditionCase cases[] = {
        {"image off", [](RingTextureConditions& c) { c.imageOn = false; }, false},
        {"chart or paper", [](RingTextureConditions& c) { c.chartOrPrinting = true; }, false},
        {"less detail", [](RingTextureConditions& c) { c.lessDetail = true; }, false},
        {"rendered surface off", [](RingTextureConditions& c) { c.renderedSurface = false; }, false},
        {"4 pixels", [](RingTextureConditions& c) { c.apparentSize = 4; }, false},
        {"5 pixels", [](RingTextureConditions& c) { c.apparentSize = 5; }, true},
        {"10000 pixels", [](RingTextureConditions& c) { c.apparentSize = 10000; }, true},
        {"10001 pixels", [](RingTextureConditions& c) { c.apparentSize = 10001; }, false},
        {"1.02 radii", [](RingTextureConditions& c) { c.observerDistance = 1.02 * c.bodyRadius; }, false},
        {"1.03 radii", [](RingTextureConditions& c) { c.observerDistance = 1.03 * c.bodyRadius; }, true},
    };
    for (const ConditionCase& c : cases) {
        // A fresh copy for each row keeps one change from carrying over into the next.
        RingTextureConditions conditions = wanted;
        c.change(conditions);
        EXPECT_EQ(RingTexturesWanted(conditions), c.textured) << c.name;
    }
}

} // namespace
