#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/elements_kess.h"
#include "astro/space_location.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/orbit_fast.h"
#include "solarsystem/orbit_outline_tables.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/spline_polyline.h"
#include "tests/solarsystem/comet_scene.h"

namespace {

constexpr std::int16_t kOrbitFastCanvas = 400;
constexpr std::int32_t kOrbitFastJupiterId = 9;
// A pen position no drawing reaches: the pen still there drew nothing.
constexpr LongPoint kOrbitFastUntouchedPen{-77777, -77777};

// The shipped bodies in a 400-pixel canvas with fast orbits, the pen
// clipped to the canvas.
class OrbitFastScene : public CometScene {
protected:
    OrbitFastScene()
    {
        InitOrbitOutlineTables();
        canvas_.Begin();
        ClearCanvas();
        gSkyPen.SetClipRect({0, 0, kOrbitFastCanvas, kOrbitFastCanvas});
        Planets().enhancedOrbits = false;
    }

    TPlanetOptions& Planets() { return static_cast<TPlanetOptions&>(*layer_->options); }

    // The observer at the heliocentric point; the parent placed as seen
    // from it.
    void StandAt(const Vector3& observer, TSolarBody& parent, const CometSkyView& view)
    {
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPosition(observer);
        state_.SetLocation(std::move(location));
        ++state_.stamp;
        Place(parent, observer, view);
    }

    void ClearCanvas()
    {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect({0, 0, kOrbitFastCanvas, kOrbitFastCanvas});
    }

    // The canvas's lit pixels, then the canvas cleared.
    std::vector<LongPoint> TakeLitPixels()
    {
        std::vector<LongPoint> lit;
        for (std::int32_t v = 0; v < kOrbitFastCanvas; ++v) {
            for (std::int32_t h = 0; h < kOrbitFastCanvas; ++h) {
                if ((canvas_.Pixel(h, v) & 0xFFFFFF) != 0) {
                    lit.push_back({v, h});
                }
            }
        }
        ClearCanvas();
        return lit;
    }

    // The semi-major axis (au) of the body's orbit now.
    double SemiMajorAxis(TSolarBody& body, const CometSkyView& view)
    {
        body.UpdateElements(Centuries(view), 0.0);
        return body.GetOrbitValues().a;
    }
};

// With the observer inside the Moon's orbit the Earth's first pass draws
// the whole orbit and the second nothing; from outside each pass draws its
// half.
TEST_F(OrbitFastScene, ObserverInsideAMoonsOrbitDrawsItWholeBeforeThePlanet)
{
    CometSkyView view(state_, kOrbitFastCanvas, 150.0);
    TSolarBody& earth = *state_.FindBody(kEarthId);
    TSolarBody& moon = *state_.FindBody(kMoonId);
    moon.SetShowOrbit(true);
    const Vector3 earthPosition = Heliocentric(earth, view);
    const Vector3 toMoon = SubtractVectors(Heliocentric(moon, view), earthPosition);
    struct Case {
        double reach;   // the observer from the Earth, in the Moon's distances
        bool beyondDrawn;
        bool inFrontDrawn;
    };
    for (const Case c : {Case{0.4, true, false}, Case{2.5, true, true}}) {
        SCOPED_TRACE(c.reach);
        const Vector3 observer{earthPosition.x + c.reach * toMoon.x, earthPosition.y + c.reach * toMoon.y,
                               earthPosition.z + c.reach * toMoon.z};
        StandAt(observer, earth, view);
        // The Moon lies on its orbit: from inside, the orbit crosses the
        // view there; from outside the whole orbit is in view about the
        // Earth.
        view.LookAt(c.reach < 1.0 ? toMoon : NegateVector(toMoon));
        ClearCanvas();
        DrawChildOrbits(earth, view, Centuries(view), kOrbitsBeyondPass);
        const std::vector<LongPoint> beyond = TakeLitPixels();
        DrawChildOrbits(earth, view, Centuries(view), kOrbitsInFrontPass);
        const std::vector<LongPoint> inFront = TakeLitPixels();
        EXPECT_EQ(beyond.size() > 20, c.beyondDrawn) << beyond.size();
        EXPECT_EQ(inFront.size() > 20, c.inFrontDrawn) << inFront.size();
        EXPECT_EQ(DrawOrbitFast(moon, view, Centuries(view), kOrbitsBeyondPass), c.reach < 1.0);
    }
    // The option set hidden, the orbit is not drawn at all.
    ClearCanvas();
    Planets().shown = false;
    DrawChildOrbits(earth, view, Centuries(view), kOrbitsBeyondPass);
    EXPECT_TRUE(TakeLitPixels().empty());
}

// An observer 0.0075 of the reference radius (0.3 a) off the plane of a
// circular orbit, over a point between point 7 and point 8: point 7 is the
// first within 0.32 a, and it and every later one are not drawn, the
// earlier ones are.
TEST_F(OrbitFastScene, PointsNearerThanAThirdOfTheAxisAndAllLaterOnesAreNotDrawn)
{
    CometSkyView view(state_, kOrbitFastCanvas, 150.0);
    constexpr std::size_t kNearPoint = 7;
    FastOrbitScale scale;
    const FixedMatrix3 identity{{{kFract31One, 0, 0}, {0, kFract31One, 0}, {0, 0, kFract31One}}};
    scale.view = identity;
    scale.product = identity;
    const OrbitOutlineShape shape = MakeOrbitOutlineShape(1.0 / FastOrbitScale::kReferenceRadii, 0.0);
    const double angle = static_cast<double>(kNearPoint) * 2.0 * std::numbers::pi / kOrbitOutlineSteps + 0.05;
    const double size = 1.0 / FastOrbitScale::kReferenceRadii;
    const double off = 0.0075;
    // The parent's centre seen from the observer.
    const Vector3 centre{-size * std::cos(angle), -size * std::sin(angle), off};
    OrbitOutlinePoints points;
    NearOrbitPoints(scale, VectorToFixed(centre), shape, *view.GetProjection(), kWholeOrbitPass, points);

    std::optional<std::size_t> firstNear;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double a = static_cast<double>(k) * 2.0 * std::numbers::pi / kOrbitOutlineSteps;
        const double length = std::hypot(size * std::cos(a) + centre.x, size * std::sin(a) + centre.y, off);
        if (!firstNear && length <= 0.008) {
            firstNear = k;
        }
    }
    ASSERT_EQ(firstNear, kNearPoint);
    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(points[k].drawable, k < kNearPoint ? 1 : 0);
    }
    // The same orbit seen from further off is drawn all round.
    const Vector3 further{centre.x, centre.y, 0.02};
    NearOrbitPoints(scale, VectorToFixed(further), shape, *view.GetProjection(), kWholeOrbitPass, points);
    for (const SplinePoint& point : points) {
        EXPECT_EQ(point.drawable, 1);
    }
}

// A moon of Jupiter seen from 1 au: its orbit is drawn about Jupiter at
// its radius, but not when under 5 pixels or when its circle lies more
// than 5000 pixels from the view centre.
TEST_F(OrbitFastScene, FarOrbitsUnderFivePixelsOrFiveThousandPixelsAwayAreNotDrawn)
{
    TSolarBody& jupiter = *state_.FindBody(kOrbitFastJupiterId);
    ASSERT_GT(jupiter.GetChildCount(), 0);
    TSolarBody& moon = *static_cast<TSolarBody*>(jupiter.GetChild(1));
    moon.SetShowOrbit(true);
    CometSkyView probe(state_, kOrbitFastCanvas, 150.0);
    const Vector3 jupiterPosition = Heliocentric(jupiter, probe);
    const Vector3 observer{jupiterPosition.x, jupiterPosition.y, jupiterPosition.z + 1.0};
    const double a = SemiMajorAxis(moon, probe);
    StandAt(observer, jupiter, probe);
    const double distance = jupiter.GetDistance();
    ASSERT_GT(distance, FastOrbitScale::kNearLimitRadii * a) << "the far method";
    const Vector3 toJupiter = FixedToVector(jupiter.GetDirection());

    struct Case {
        double radius;        // the orbit's radius in pixels
        double turn;          // the gaze turned away from Jupiter, radians
        bool drawn;
    };
    const Case cases[] = {{3.0, 0.0, false}, {40.0, 0.0, true}, {40.0, 0.5, false}, {40.0, 0.12, true}};
    Vector3 aside = CrossProduct(toJupiter, Vector3{1.0, 0.0, 0.0});
    NormalizeVector(aside);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.radius << " px, turned " << c.turn);
        CometSkyView view(state_, kOrbitFastCanvas, c.radius * distance / a);
        const Vector3 gaze{toJupiter.x * std::cos(c.turn) + aside.x * std::sin(c.turn),
                           toJupiter.y * std::cos(c.turn) + aside.y * std::sin(c.turn),
                           toJupiter.z * std::cos(c.turn) + aside.z * std::sin(c.turn)};
        view.LookAt(gaze);
        LongPoint point;
        ASSERT_TRUE(view.GetProjection()->SkyToScreenLong(5, jupiter.GetDirection(), point)) << "Jupiter in front";
        const LongPoint centre = view.GetProjection()->GetProjectionCentre();
        const std::int64_t away = std::llabs(static_cast<std::int64_t>(point.v) - centre.v) +
                                  std::llabs(static_cast<std::int64_t>(point.h) - centre.h) -
                                  static_cast<std::int64_t>(c.radius);
        if (c.turn > 0.0) {
            // The cases lie clearly on either side of the limit.
            EXPECT_GT(std::llabs(away - 5000), 500) << away;
            EXPECT_EQ(away < 5000, c.drawn) << away;
        }
        gSkyPen.SetCurrentPoint(kOrbitFastUntouchedPen);
        DrawOrbitFast(moon, view, Centuries(view), kWholeOrbitPass);
        EXPECT_EQ(gSkyPen.GetCurrentPoint() != kOrbitFastUntouchedPen, c.drawn);
        const std::vector<LongPoint> lit = TakeLitPixels();
        if (c.drawn && c.turn == 0.0) {
            ASSERT_GT(lit.size(), 100u);
            // Seen from the equator's pole the orbit near Jupiter's equator
            // is an ellipse of the full radius, a little narrowed.
            for (const LongPoint& pixel : lit) {
                const double r = std::hypot(pixel.v - point.v, pixel.h - point.h);
                EXPECT_LE(r, c.radius + 2.0);
                EXPECT_GE(r, 0.8 * c.radius - 2.0);
            }
        }
        if (!c.drawn) {
            EXPECT_TRUE(lit.empty());
        }
    }
}

// A degenerate orbit (a size that is not a finite positive number, or an
// orbit that does not close) draws nothing; a sound one beside it does.
TEST_F(OrbitFastScene, DegenerateOrbitsDrawNothing)
{
    struct Case {
        double a;
        double e;
        bool drawn;
    };
    const Case cases[] = {
        {1.0, 0.2, true},
        {std::numeric_limits<double>::quiet_NaN(), 0.2, false},
        {std::numeric_limits<double>::infinity(), 0.2, false},
        {0.0, 0.2, false},
        {1.0, 1.2, false},
        {1.0, std::numeric_limits<double>::quiet_NaN(), false},
    };
    TSolarBody& sun = *state_.GetRootBody();
    CometSkyView view(state_, kOrbitFastCanvas, 150.0);
    StandAt(Vector3{0.0, 0.0, 3.0}, sun, view);
    view.LookAt(Vector3{0.0, 0.0, -1.0});
    std::int32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a " << c.a << ", e " << c.e);
        KessCoefficients elements;
        elements.a0 = 1.0;
        elements.i0 = 0.1;
        TSolarBodyRecord& record = MakeTypedRecord(++id, kBodyAsteroid, 1e-6,
                                                   std::make_unique<TElementsKESS>(0.0, kElementsEclipticJ2000, elements));
        // Records refuse such elements: they are given to the record made.
        elements.a0 = c.a;
        elements.e0 = c.e;
        record.SetElements(std::make_unique<TElementsKESS>(0.0, kElementsEclipticJ2000, elements));
        TSolarBody& body = AddBody(record);
        // Drawn in the selected body's orbit colour.
        body.SetHighlighted(true);
        body.SetShowOrbit(true);
        DrawOrbitFast(body, view, Centuries(view), kWholeOrbitPass);
        EXPECT_EQ(TakeLitPixels().size() > 100, c.drawn);
    }
}

// A comet's orbit follows the comet set, any other body's the planet set,
// and each needs its own flag.
TEST_F(OrbitFastScene, OrbitsShowWithTheirBodysSetAndFlag)
{
    TSolarBody& comet = AddBody(MakeTypedRecord(950, kBodyComet, 1e-6, HalleyElements()));
    TSolarBody& mars = *state_.FindBody(6);
    struct Case {
        TSolarBody* body;
        bool planetsShown;
        bool cometsShown;
        bool flag;
        bool shows;
    };
    const Case cases[] = {
        {&mars, true, false, true, true},   {&mars, false, true, true, false}, {&mars, true, true, false, false},
        {&comet, false, true, true, true},  {&comet, true, false, true, false}, {&comet, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.body->GetId() << c.planetsShown << c.cometsShown << c.flag);
        layer_->options->shown = c.planetsShown;
        layer_->cometOptions->shown = c.cometsShown;
        c.body->SetShowOrbit(c.flag);
        EXPECT_EQ(ShowsOrbit(*c.body), c.shows);
    }
}

// Catmull-Rom through p0 .. p3 at t, evaluated directly.
double OrbitFastCatmullRom(double p0, double p1, double p2, double p3, double t)
{
    return ((-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t + (-p0 + p2) * t +
            2 * p1) /
           2.0;
}

// The forward differences stay within a pixel of the curve at each of the
// seven steps, for gentle and sharp turns, far corners and negative
// coordinates.
TEST(SplinePolylineTest, ForwardDifferencesFollowTheCatmullRomCurve)
{
    struct Quad {
        SplinePoint p0, p1, p2, p3;
    };
    const Quad quads[] = {
        {{0, 0, 1}, {10, 40, 1}, {60, 70, 1}, {130, 60, 1}},
        {{200, 200, 1}, {180, 260, 1}, {120, 300, 1}, {40, 310, 1}},
        {{-500, -300, 1}, {-20, -10, 1}, {15, 30, 1}, {900, -700, 1}},
        {{0, 0, 1}, {1000, 0, 1}, {1000, 1000, 1}, {0, 1000, 1}},
        {{-3000000, 5000, 1}, {100, 100, 1}, {140, 180, 1}, {2500000, -4000000, 1}},
    };
    for (const Quad& q : quads) {
        SCOPED_TRACE(::testing::Message() << q.p1.v << ", " << q.p1.h);
        const TSplinePolyline::SegmentSteps steps = TSplinePolyline::SplineSteps(q.p0, q.p1, q.p2, q.p3);
        for (int k = 1; k <= TSplinePolyline::kSteps; ++k) {
            const double t = static_cast<double>(k) / TSplinePolyline::kSteps;
            const SplinePoint& step = steps.points[k - 1];
            EXPECT_NEAR(step.v, OrbitFastCatmullRom(q.p0.v, q.p1.v, q.p2.v, q.p3.v, t), 1.0) << k;
            EXPECT_NEAR(step.h, OrbitFastCatmullRom(q.p0.h, q.p1.h, q.p2.h, q.p3.h, t), 1.0) << k;
        }
    }
}

// A closed 16-point circle, whose corners turn enough for the spline, is
// drawn close to the true circle, and a side between two points that may
// not be drawn is left out.
TEST(SplinePolylineTest, TheClosedPolylineFollowsItsCircleAndSkipsUndrawableSides)
{
    constexpr std::int16_t kSize = 300;
    constexpr double kRadius = 120.0;
    constexpr double kCentre = 150.0;
    image_test::SmallImage canvas(kSize, kSize);
    ASSERT_TRUE(canvas.ok);
    canvas.Begin();
    gSkyPen.SetClipRect({0, 0, kSize, kSize});
    constexpr int kCorners = 16;
    gDrawContext.SetForeColor(kBlackColour);
    gDrawContext.PaintRect({0, 0, kSize, kSize});
    gDrawContext.SetForeColor(kWhiteColour);
    std::vector<SplinePoint> points;
    for (int k = 0; k < kCorners; ++k) {
        const double angle = k * 2.0 * std::numbers::pi / kCorners;
        // Points 4 and 5 (below the centre) may not be drawn.
        points.push_back({static_cast<std::int32_t>(std::lround(kCentre + kRadius * std::sin(angle))),
                          static_cast<std::int32_t>(std::lround(kCentre + kRadius * std::cos(angle))),
                          k == 4 || k == 5 ? 0 : 1});
    }
    TSplinePolyline().Draw(false, points.data(), kCorners);
    std::int32_t lit = 0;
    std::int32_t inGap = 0;
    double nearest = 1e9;
    double farthest = 0.0;
    for (std::int32_t v = 0; v < kSize; ++v) {
        for (std::int32_t h = 0; h < kSize; ++h) {
            if ((canvas.Pixel(h, v) & 0xFFFFFF) == 0) {
                continue;
            }
            ++lit;
            const double r = std::hypot(v - kCentre, h - kCentre);
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            const double corner = std::atan2(v - kCentre, h - kCentre) * kCorners / (2.0 * std::numbers::pi);
            inGap += corner > 4.1 && corner < 4.9 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(inGap, 0);
    // Straight sides would come 2.3 pixels inside; the pixels and the
    // spline's rounding down give up to 1.5 pixels either way.
    EXPECT_GT(nearest, kRadius - 1.8);
    EXPECT_LT(farthest, kRadius + 2.0);
}

} // namespace
