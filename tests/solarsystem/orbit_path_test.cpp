/*
 * Checks an orbit's path at three levels: its ellipse arithmetic, its ring of nodes, and the
 * pixels or the decision to build that result. A helper makes a setup from the view's gaze, so a
 * test controls size, eccentricity, distance and tilt directly; the path built from it is then
 * walked as a ring or drawn in two passes, beyond the parent and in front of it. Drawing goes
 * through the global draw context and sky pen, so a canvas must exist before a pass is drawn. The
 * last fixture takes the route through a real body, whose position must be placed before its path
 * is prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_clock.h"
#include "astro/sky_projection.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/orbit_markers.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/orbit_path.h"
#include "tests/graphics/image_test_support.h"
#include "tests/solarsystem/planets_layer_scene.h"

namespace {

constexpr double kOrbitPathPi = std::numbers::pi;
constexpr std::int32_t kOrbitPathMercuryId = 2;
// The three channels differ, so a dimming test would notice one being mixed up with another.
constexpr TRGBColour kOrbitPathColour{0xFFFF, 0x8000, 0x1000};

// Plane-coordinate points and directions (the third coordinate unused).
Vector3 OrbitPathPlane(double x, double y)
{
    return Vector3{x, y, 0.0};
}

// Two unit vectors across the direction, right-handed with it.
void OrbitPathAcross(const Vector3& direction, Vector3& u, Vector3& w)
{
    // The direction must not be parallel to the third axis, or this product is zero and has no
    // direction to normalise.
    u = CrossProduct(direction, Vector3{0.0, 0.0, 1.0});
    NormalizeVector(u);
    w = CrossProduct(direction, u);
    NormalizeVector(w);
}

// An orbit about a focus the distance ahead along the view's gaze, its
// plane turned by the tilt (radians) from facing the observer.
OrbitPathSetup OrbitPathFacing(PlanetsSkyView& view, double a, double e, double distance, double tilt)
{
    // The x axis lies across the gaze and the y axis leans away from the observer by the tilt. A
    // tilt of 0 leaves y square to the gaze, and the orbit's normal z then falls on the gaze
    // itself.
    const Vector3 gaze = view.Gaze();
    Vector3 u;
    Vector3 w;
    OrbitPathAcross(gaze, u, w);
    const Vector3 x = u;
    const Vector3 y = AddVectors(ScaleVector(w, std::cos(tilt)), ScaleVector(gaze, std::sin(tilt)));
    const Vector3 z = CrossProduct(x, y);
    OrbitPathSetup setup;
    setup.a = a;
    setup.e = e;
    // The point stored as the centre is the focus, where the parent stands, and not the middle of
    // the ellipse.
    setup.centre = ScaleVector(gaze, distance);
    // The axes are laid out as columns, so multiplying by the matrix takes plane coordinates to
    // directions in space.
    setup.orientation = Matrix3{x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
    setup.projection = view.GetProjection();
    view.GetFrameRect(setup.frame);
    setup.orbitColour = kOrbitPathColour;
    setup.markerSize = 7;
    return setup;
}

// Flattens the ring into a list in ring order, stopping by count because the links close on
// themselves. The pointers belong to the path and are good only while it lives.
std::vector<const TOrbitNode*> OrbitPathNodes(const TOrbitPath& path)
{
    std::vector<const TOrbitNode*> nodes;
    const TOrbitNode* node = path.FirstNode();
    for (std::int32_t count = path.CountNodes(); count > 0; --count) {
        nodes.push_back(node);
        node = node->next;
    }
    return nodes;
}

// The canvas of the view's frame, black, with the sky pen clipped to it.
struct OrbitPathCanvas {
    // Beginning the canvas comes first, since the black fill goes through the global draw context
    // to whatever is being drawn on.
    OrbitPathCanvas() : canvas(800, 400)
    {
        canvas.Begin();
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect({0, 0, 400, 800});
        gSkyPen.SetClipRect(LongRect(0, 0, 400, 800));
    }

    std::int32_t LitPixels()
    {
        std::int32_t lit = 0;
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                lit += (canvas.Pixel(h, v) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    image_test::SmallImage canvas;
};

// Uses a fresh black canvas and a fresh path for each call, so counts from different setups can be
// compared directly.
std::int32_t OrbitPathDrawnPixels(const OrbitPathSetup& setup)
{
    OrbitPathCanvas canvas;
    TOrbitPath path(setup);
    path.DrawPass(kOrbitsBeyondPass);
    path.DrawPass(kOrbitsInFrontPass);
    return canvas.LitPixels();
}

using OrbitPathTest = PlanetsLayerScene;

// Of the two expected anomalies, the first belongs to the crossing farther back along the line and
// the second to the one farther forward. From the focus along +x, the first is pi, behind, and the
// second 0, ahead.
struct OrbitPathLineCase {
    Vector3 P;
    Vector3 D;
    double first;
    double second;
};

// a = 2, e = 0.5: the focus at the origin, the centre at x = -1, b = sqrt 3.
TEST_F(OrbitPathTest, LinesMeetTheEllipseAtTheirEccentricAnomaliesAndDegenerateLinesAtZero)
{
    PlanetsSkyView view(state_);
    const TOrbitPath path(OrbitPathFacing(view, 2.0, 0.5, 10.0, 0.3));
    EXPECT_DOUBLE_EQ(path.SemiMinorAxis(), std::sqrt(3.0));
    // The second case is the line x = 0 through the focus: 2 (cos E - 0.5) = 0 gives cos E = 0.5,
    // so E is pi / 3 above the axis and 5 pi / 3 below it.
    const OrbitPathLineCase cases[] = {
        {OrbitPathPlane(0.0, 0.0), OrbitPathPlane(1.0, 0.0), kOrbitPathPi, 0.0},
        {OrbitPathPlane(0.0, 0.0), OrbitPathPlane(0.0, 1.0), 5.0 * kOrbitPathPi / 3.0, kOrbitPathPi / 3.0},
        {OrbitPathPlane(-1.0, 0.0), OrbitPathPlane(0.0, -2.0), kOrbitPathPi / 2.0, 3.0 * kOrbitPathPi / 2.0},
        // Through the ellipse's centre toward its point at E = pi / 4.
        {OrbitPathPlane(-1.0, 0.0), OrbitPathPlane(std::sqrt(2.0), std::sqrt(1.5)), 5.0 * kOrbitPathPi / 4.0,
         kOrbitPathPi / 4.0},
        // A line that misses, with its discriminant taken as 0: q / A is
        // its point nearest the centre, t = -1, and C / q lies at t = -91/3.
        {OrbitPathPlane(0.0, 5.0), OrbitPathPlane(1.0, 0.0), std::atan2(5.0 / std::sqrt(3.0), -91.0 / 6.0 + 0.5),
         kOrbitPathPi / 2.0},
        // Lines of no direction.
        {OrbitPathPlane(0.0, 0.0), OrbitPathPlane(0.0, 0.0), 0.0, 0.0},
        {OrbitPathPlane(3.0, 4.0), OrbitPathPlane(0.0, 0.0), 0.0, 0.0},
    };
    for (const OrbitPathLineCase& line : cases) {
        const OrbitLineCrossing crossing = path.IntersectLine(line.P, line.D);
        EXPECT_NEAR(crossing.first, line.first, 1e-9) << line.P.x << ", " << line.P.y;
        EXPECT_NEAR(crossing.second, line.second, 1e-9) << line.P.x << ", " << line.P.y;
    }
}

TEST(OrbitPathAnomalies, TrueAnomaliesTurnIntoEccentricOnesOnBothSidesOfPi)
{
    for (double e : {0.0, 0.2, 0.9}) {
        for (double nu : {0.0, 1.0, kOrbitPathPi - 0.01, kOrbitPathPi, kOrbitPathPi + 0.01, 5.0}) {
            const double E = TOrbitPath::EccentricAnomalyOfTrue(nu, e);
            // The expected value takes another route, through the cosine. An arc cosine reaches
            // only from 0 to pi, so past pi the angle is mirrored: for e = 0.2 and nu = 5, cos E
            // is about 0.458, its arc cosine 1.095, and E about 5.188.
            const double cosE = (e + std::cos(nu)) / (1.0 + e * std::cos(nu));
            const double expected = nu <= kOrbitPathPi ? std::acos(cosE) : 2.0 * kOrbitPathPi - std::acos(cosE);
            EXPECT_NEAR(E, expected, 1e-9) << "e " << e << " nu " << nu;
        }
    }
}

TEST(OrbitPathAnomalies, DepthBandsDimFromTheNearestToTheFarthest)
{
    // The range from nearest to farthest is cut into five equal bands, each 0.18 dimmer than the
    // last. A distance of 1.3 between 1 and 2 is in the second band, so red becomes 65535 x 0.82 =
    // 53738 after truncation. The farthest distance stays in the fifth band and opens no sixth.
    const struct {
        double distance;
        double factor;
    } bands[] = {{1.0, 1.0}, {1.1, 1.0}, {1.3, 0.82}, {1.5, 0.64}, {1.7, 0.46}, {1.9, 0.28}, {2.0, 0.28}};
    for (const auto& band : bands) {
        const TRGBColour colour = TOrbitPath::DepthColour(kOrbitPathColour, band.distance, 1.0, 2.0);
        EXPECT_EQ(colour.red, static_cast<std::uint16_t>(0xFFFF * band.factor)) << band.distance;
        EXPECT_EQ(colour.green, static_cast<std::uint16_t>(0x8000 * band.factor)) << band.distance;
        EXPECT_EQ(colour.blue, static_cast<std::uint16_t>(0x1000 * band.factor)) << band.distance;
    }
    // With nearest and farthest equal there is no range to divide by, and the colour must come
    // back undimmed.
    EXPECT_EQ(TOrbitPath::DepthColour(kOrbitPathColour, 1.0, 1.0, 1.0), kOrbitPathColour);
}

TEST_F(OrbitPathTest, TheRingRunsInOrderWithBothPassFlagsAndItsColoursDimWithDistance)
{
    PlanetsSkyView view(state_);
    const TOrbitPath path(OrbitPathFacing(view, 1.0, 0.3, 4.0, 1.0));
    ASSERT_FALSE(path.IsFailed());
    const std::vector<const TOrbitNode*> nodes = OrbitPathNodes(path);
    ASSERT_GT(nodes.size(), 8u);
    EXPECT_LE(nodes.size(), static_cast<std::size_t>(TOrbitPath::kMaxNodes));
    int near = 0;
    int far = 0;
    const TOrbitNode* nearest = nodes.front();
    const TOrbitNode* farthest = nodes.front();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (index > 0) {
            // Equal neighbours are allowed, since two nodes may share one anomaly, as the pass
            // nodes of a face-on orbit do.
            EXPECT_LE(nodes[index - 1]->E, nodes[index]->E);
        }
        // Comparing for equality, not testing a bit, means a node carrying both flags would count
        // for neither.
        near += nodes[index]->flags == kNearPassStart ? 1 : 0;
        far += nodes[index]->flags == kFarPassStart ? 1 : 0;
        nearest = nodes[index]->distance < nearest->distance ? nodes[index] : nearest;
        farthest = nodes[index]->distance > farthest->distance ? nodes[index] : farthest;
    }
    EXPECT_EQ(near, 1);
    EXPECT_EQ(far, 1);
    EXPECT_EQ(nearest->colour, kOrbitPathColour);
    // Distance 1 in a range from 0 to 1 stands for the far end of any range, so this is the
    // dimmest band whatever the orbit's real distances are.
    EXPECT_EQ(farthest->colour, TOrbitPath::DepthColour(kOrbitPathColour, 1.0, 0.0, 1.0));
}

// Going forward from the near pass's node to the far pass's node the ring
// passes in front of the parent, and from there back beyond it.
TEST_F(OrbitPathTest, TheNearPassRunsInFrontOfTheParentAndTheFarPassBeyondIt)
{
    PlanetsSkyView view(state_);
    const OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.4, 4.0, 1.2);
    const TOrbitPath path(setup);
    ASSERT_FALSE(path.IsFailed());
    const double parentDistance = VectorLength(setup.centre);
    const std::vector<const TOrbitNode*> nodes = OrbitPathNodes(path);
    const auto start = std::find_if(nodes.begin(), nodes.end(),
                                     [](const TOrbitNode* node) { return node->flags == kNearPassStart; });
    ASSERT_NE(start, nodes.end());
    bool inFront = true;
    std::int32_t checked = 0;
    for (std::size_t step = 0; step < nodes.size(); ++step) {
        // The index wraps past the end of the list, so the walk starts at the near pass's node and
        // still visits each node once.
        const TOrbitNode* node = nodes[(static_cast<std::size_t>(start - nodes.begin()) + step) % nodes.size()];
        if (node->flags == kFarPassStart) {
            inFront = false;
        }
        // The pass nodes mark the change of side itself, where the depth is zero to within
        // rounding, so they are not tested.
        if (node->flags != 0) {
            continue;
        }
        // How far beyond the parent the point lies along the line of sight.
        const Vector3 plane{std::cos(node->E) - 0.4, path.SemiMinorAxis() * std::sin(node->E), 0.0};
        // The x axis is square to the gaze and adds nothing, which leaves 0.917 sin E x sin 1.2.
        // At E = pi / 2 that is about 0.85, beyond the parent; from pi to 2 pi it is negative, in
        // front.
        const double depth = DotProduct(MatrixTimesVector(setup.orientation, plane), setup.centre) / parentDistance;
        EXPECT_TRUE(inFront ? depth < 1e-9 : depth > -1e-9) << node->E << " depth " << depth;
        ++checked;
    }
    // Guards against a ring so sparse that the loop would pass with almost nothing checked.
    EXPECT_GT(checked, 8);
}

// Seen face-on, the parent's line of sight has no direction in the plane:
// both pass nodes fall at E = 0 and the two passes draw the whole orbit.
TEST_F(OrbitPathTest, AFaceOnOrbitPutsBothPassNodesAtZero)
{
    PlanetsSkyView view(state_);
    const OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.0, 4.0, 0.0);
    const TOrbitPath path(setup);
    ASSERT_FALSE(path.IsFailed());
    for (const TOrbitNode* node : OrbitPathNodes(path)) {
        if (node->flags != 0) {
            // The comparison is exact: with no direction to work from, the anomaly must be a plain
            // zero and not a small remainder of rounding.
            EXPECT_EQ(node->E, 0.0);
        }
    }
    OrbitPathCanvas canvas;
    TOrbitPath drawn(setup);
    drawn.DrawPass(kOrbitsBeyondPass);
    drawn.DrawPass(kOrbitsInFrontPass);
    // The two passes together reach every node of the ring.
    EXPECT_GT(canvas.LitPixels(), 200);
    for (const TOrbitNode* node : OrbitPathNodes(drawn)) {
        std::int32_t near = 0;
        // The search covers the node's pixel and its eight neighbours, which leaves one pixel of
        // slack for how a line is rasterised.
        for (std::int32_t v = node->screenPoint.v - 1; v <= node->screenPoint.v + 1; ++v) {
            for (std::int32_t h = node->screenPoint.h - 1; h <= node->screenPoint.h + 1; ++h) {
                near += (canvas.canvas.Pixel(h, v) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(near, 0) << node->E;
    }
}

TEST_F(OrbitPathTest, ACircularOrbitKeepsItsAxesAndItsPericentreMarkAtZero)
{
    PlanetsSkyView view(state_);
    OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.0, 4.0, 0.5);
    setup.showPericentre = true;
    const TOrbitPath path(setup);
    // Equality is exact here because sqrt(1 - 0) is exactly 1, so the minor axis takes no
    // rounding.
    EXPECT_EQ(path.SemiMinorAxis(), path.SemiMajorAxis());
    int marks = 0;
    for (const TOrbitNode* node : OrbitPathNodes(path)) {
        if (dynamic_cast<const TPericentreMarker*>(node) != nullptr) {
            ++marks;
            // A circle has no nearest point to mark, so the mark settles at the start of the ring.
            EXPECT_EQ(node->E, 0.0);
        }
    }
    EXPECT_EQ(marks, 1);
}

TEST_F(OrbitPathTest, ChartPathsAreBlackWhateverTheBrightness)
{
    PlanetsSkyView view(state_);
    OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.3, 4.0, 1.0);
    setup.orbitBrightness = 0x2000;
    const TOrbitPath dimmed(setup);
    setup.chart = true;
    const TOrbitPath chart(setup);
    for (const TOrbitNode* node : OrbitPathNodes(chart)) {
        EXPECT_EQ(node->colour, kBlackColour);
    }
    bool lit = false;
    for (const TOrbitNode* node : OrbitPathNodes(dimmed)) {
        // The nearest node would have the full colour at full brightness, so a lower red on all
        // nodes shows the brightness at work. The check for some red left rules out a path that is
        // simply black.
        EXPECT_LT(node->colour.red, kOrbitPathColour.red);
        lit = lit || node->colour.red != 0;
    }
    EXPECT_TRUE(lit);
}

TEST_F(OrbitPathTest, MarksAreDrawnOnlyOnLargeOrbits)
{
    PlanetsSkyView view(state_);
    OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.2, 4.0, 0.6);
    const std::int32_t plainSmall = OrbitPathDrawnPixels(setup);
    setup.large = true;
    // Being large changes nothing by itself; the mark switches must be on as well.
    EXPECT_EQ(OrbitPathDrawnPixels(setup), plainSmall);
    setup.showAscendingNodes = true;
    setup.showDescendingNodes = true;
    setup.showPericentre = true;
    const std::int32_t markedLarge = OrbitPathDrawnPixels(setup);
    setup.large = false;
    const std::int32_t markedSmall = OrbitPathDrawnPixels(setup);
    EXPECT_GT(plainSmall, 500);
    // The marks still join a small orbit's ring as nodes, which can move its line segments by a
    // few pixels even though no mark is drawn.
    EXPECT_LT(std::abs(markedSmall - plainSmall), 10);
    EXPECT_GT(markedLarge, markedSmall + 40);
}

// A circle 30000 pixels in radius, all of it in a frame 80000 pixels wide:
// segments under 500 pixels would take some 380 nodes.
TEST_F(OrbitPathTest, RefinementStopsOnceTheRingHoldsMoreThanItsLimit)
{
    // The radius is 120000 x 1 / 4 = 30000 pixels, and its circumference of about 188500 pixels in
    // steps of 500 needs some 377 nodes.
    PlanetsSkyView view(state_, 120000.0);
    OrbitPathSetup setup = OrbitPathFacing(view, 1.0, 0.0, 4.0, 0.0);
    setup.frame = LongRect(-40000, -40000, 40000, 40000);
    const TOrbitPath path(setup);
    ASSERT_FALSE(path.IsFailed());
    EXPECT_GT(path.CountNodes(), TOrbitPath::kMaxNodes);
    // The ring is allowed to end one or two nodes past the limit, but no further.
    EXPECT_LE(path.CountNodes(), TOrbitPath::kMaxNodes + 2);
}

TEST_F(OrbitPathTest, ARingDamagedIntoALoopWithoutPassFlagsDrawsNothing)
{
    PlanetsSkyView view(state_);
    OrbitPathCanvas canvas;
    TOrbitPath path(OrbitPathFacing(view, 1.0, 0.2, 4.0, 0.6));
    ASSERT_FALSE(path.IsFailed());
    std::vector<TOrbitNode*> plain;
    TOrbitNode* node = path.FirstNode();
    for (std::int32_t count = path.CountNodes(); count > 0; --count) {
        // The first node is left out because it becomes the way into the loop, and flagged nodes
        // because the loop must hold no pass start.
        if (node->flags == 0 && node != path.FirstNode()) {
            plain.push_back(node);
        }
        node = node->next;
    }
    ASSERT_GE(plain.size(), 2u);
    // The first node may itself be a pass start, so its flag is cleared before it leads into the
    // two-node loop.
    path.FirstNode()->flags = 0;
    path.FirstNode()->next = plain[0];
    plain[0]->next = plain[1];
    plain[1]->next = plain[0];

    // The walk enters the loop and does not meet the first node again, so only the fixed limit
    // ends the count.
    EXPECT_EQ(path.CountNodes(), kRingWalkLimit);
    path.DrawPass(kOrbitsBeyondPass);
    path.DrawPass(kOrbitsInFrontPass);
    // Searching for a pass start that is not there marks the path as failed, and no line may have
    // been drawn by then.
    EXPECT_TRUE(path.IsFailed());
    EXPECT_EQ(canvas.LitPixels(), 0);
}

// Every node on one pixel: the refinement's walk for a window comes back to
// where it started, and the path fails rather than walking on.
TEST_F(OrbitPathTest, ARingCollapsedOntoOnePixelFailsWithinItsBounds)
{
    PlanetsSkyView view(state_);
    OrbitPathCanvas canvas;
    TOrbitPath path(OrbitPathFacing(view, 1e-9, 0.2, 4.0, 0.6));
    EXPECT_TRUE(path.IsFailed());
    EXPECT_EQ(path.FirstNode(), nullptr);
    // Drawing a failed path must be harmless, although it has no first node to start from.
    path.DrawPass(kOrbitsBeyondPass);
    EXPECT_EQ(canvas.LitPixels(), 0);
}

// Mercury seen from beyond the Sun: 2a / (d - 2a) x scale pixels across.
class OrbitPathPrepareTest : public PlanetsLayerScene {
protected:
    void PositionBodies(PlanetsSkyView& view, double sunDistance)
    {
        auto location = std::make_unique<TSpaceLocation>(&state_);
        // The observer stands behind the origin along the gaze, which puts the Sun straight ahead
        // at the given distance.
        location->SetPosition(ScaleVector(view.Gaze(), -sunDistance));
        state_.SetLocation(std::move(location));
        ++state_.stamp;
        // Drawing the bodies is what gives them their directions and distances for this view,
        // which the path is then built from.
        layer_->DrawBodies(view, image_, Rect16{0, 0, 400, 800}, false);
    }

    // Returns null when the orbit earned no path. A path left from an earlier call must not
    // survive such a result, as the tests prepare repeatedly without releasing.
    const TOrbitPath* PrepareMercury(PlanetsSkyView& view)
    {
        TSolarBody& mercury = *state_.FindBody(kOrbitPathMercuryId);
        PrepareOrbitPath(mercury, view, view.GetClock()->GetDynamicalCenturies());
        return FindOrbitPath(mercury);
    }

    // The path is kept with the body and not by the fixture, so it is released here even when an
    // assertion ends a test early.
    void TearDown() override { ReleaseOrbitPath(*state_.FindBody(kOrbitPathMercuryId)); }
};

TEST_F(OrbitPathPrepareTest, OrbitsUnderTenPixelsGetNoPathAndLargeOnesGetMarks)
{
    // With 2a = 0.774 au, a distance of 50 and a scale of 600 give 0.774 / 49.226 x 600 = 9.4
    // pixels, just under the limit of 10. The last two cases bracket the size at which an orbit
    // becomes large, between 174 and 188 pixels.
    const struct {
        double sunDistance;
        double scale;
        bool path;
        bool large;
    } cases[] = {{50.0, 600.0, false, false},   // 9.4 pixels
                 {50.0, 700.0, true, false},    // 11.0 pixels
                 {3.0, 500.0, true, false},     // 174 pixels
                 {3.0, 540.0, true, true}};     // 188 pixels
    for (const auto& sized : cases) {
        PlanetsSkyView view(state_, sized.scale);
        // The sizes in the table hold only if the projection took the scale unchanged.
        ASSERT_EQ(view.GetProjection()->GetScale(), sized.scale);
        PositionBodies(view, sized.sunDistance);
        const TOrbitPath* path = PrepareMercury(view);
        ASSERT_EQ(path != nullptr, sized.path) << sized.scale;
        if (path != nullptr) {
            EXPECT_EQ(path->IsLarge(), sized.large) << sized.scale;
            EXPECT_FALSE(path->IsFailed());
        }
    }
}

TEST_F(OrbitPathPrepareTest, AnOrbitWhoseSquareMissesTheViewGetsNoPath)
{
    PlanetsSkyView view(state_, 500.0);
    PositionBodies(view, 10.0);
    // The path must exist at first, so that its absence later can be put down to the turned gaze
    // alone.
    ASSERT_NE(PrepareMercury(view), nullptr);

    // Turn the gaze a quarter turn up: the Sun drops 750 pixels below the
    // middle, and its 42-pixel square far below the frame.
    FixedVector3 up;
    // The point is the middle of the frame's top edge, so its direction lies upward from the gaze.
    view.GetProjection()->ScreenToSkyAnyway(Point16{0, 400}, kFrameEquatorOfDate, up);
    const Vector3 sun = view.Gaze();
    Vector3 across = FixedToVector(up);
    // Taking away the part along the gaze leaves a vector at right angles to it, which makes the
    // turn exactly a quarter whatever the height of the frame.
    across = SubtractVectors(across, ScaleVector(sun, DotProduct(across, sun)));
    NormalizeVector(across);
    view.GetProjection()->SetGazeVector(kFrameEquatorOfDate, VectorToFixed(across), false);
    EXPECT_EQ(PrepareMercury(view), nullptr);
}

} // namespace
