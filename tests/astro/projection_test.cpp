/*
 * Checks how the standard and flipped projections turn directions in the sky into screen points
 * and back, on a fake sky state that supplies the reference frames. Cameras see x down, y left and
 * z ahead; a direction lands s * x * (1.5 - 0.5 * z) below the centre and the same with y to the
 * left, with the scale s in pixels per radian. The tests first pin scale limits, centre and gaze,
 * then the raw camera forms, then the frame-aware calls built on them, and at the end the pen,
 * text and run forms. Expected values come from this formula, from integer arithmetic repeated
 * here, or from comparing two forms bit for bit. A state broadcast can change the orientation of a
 * projection that already exists, so the order of construction and broadcast matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/flipped_projection.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "fixed_vector_near.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/support/program_resources.h"
#include "projection_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr SkyViewSize kView {600, 800};   // height, width
// At scale 100 the field circle has a radius of 150 pixels, so it fits in this 400 by 400 view
// with room around it.
constexpr SkyViewSize kSmallView {400, 400};
constexpr double kHalfPi = kPi / 2.0;

// A standard projection on a fake sky with the application's defaults.
class ProjectionTest : public ::testing::Test {
protected:
    // The frames belong to state_; projections get a bare pointer, so they must not outlive the
    // fixture's members.
    TReferenceFrames* Frames() { return state_.GetReferenceFrames(); }

    // The default scale of -1.0 lies below any minimum, so the limit raises it to the view's
    // default scale, 457.142857 for kView. Altitude comes before azimuth here, while UnitVector
    // takes the longitude first.
    std::unique_ptr<TStandardProjection> Make(SkyViewSize size = kView, double altitude = 0.0, double azimuth = 0.0,
                                              double scale = -1.0)
    {
        return std::make_unique<TStandardProjection>(size, altitude, azimuth, scale, Frames());
    }

    // The gaze is always at altitude and azimuth zero, the same as Make's defaults, so a flipped
    // and a standard projection made without further arguments differ only by the flip and by the
    // centre it brings.
    std::unique_ptr<TFlippedProjection> MakeFlipped(std::int32_t command, SkyViewSize size = kView,
                                                    double scale = -1.0)
    {
        return std::make_unique<TFlippedProjection>(size, 0.0, 0.0, scale, Frames(), command);
    }

    // A standard projection at 100 pixels per radian, which the full-sky zoom
    // allows on the small view.
    std::unique_ptr<TStandardProjection> MakeAtScale100()
    {
        // The flag has to be set before the projection is made: without it the minimum is the
        // default scale, and the 100 asked for would be raised. It stays set for the rest of the
        // test.
        application_.fullSkyZoom = true;
        auto projection = Make(kSmallView, 0.0, 0.0, 100.0);
        // Every pixel count in the tests that use this helper assumes exactly 100, so a changed
        // limit is reported here and not only as a wrong point later.
        EXPECT_EQ(projection->GetScale(), 100.0);
        return projection;
    }

    // Members are destroyed in reverse order, so the state goes before the application.
    // Projections are locals of the test bodies and are gone before either.
    FakeSkyApplication application_;
    FakeSkyState state_ {2460000.5};
};

// Turns a longitude and latitude in radians into a unit vector in 1.31 fixed point, where
// 0x7FFFFFFF stands for just under one.
FixedVector3 UnitVector(double longitude, double latitude)
{
    return VectorToFixed(SphericalToCartesian({longitude, latitude, 1.0}));
}

} // namespace

// The limits are applied when the scale is set, and the minimum is read from the application at
// that time. Setting fullSkyZoom on a living projection therefore changes what the next SetScale
// accepts.
TEST_F(ProjectionTest, ScaleIsLimitedToTheMinimumAndTheMaximum)
{
    auto projection = Make();
    EXPECT_EQ(projection->GetScale(), 457.14285714285717);
    EXPECT_EQ(projection->GetDefaultScale(), 457.14285714285717);

    // The upper limit is a whole number, so the scale and the integer scale agree exactly here,
    // which the fixed-point tests rely on. At the default they differ: 457.142857 against 457.
    projection->SetScale(1e9);
    EXPECT_EQ(projection->GetScale(), 71582788.0);
    EXPECT_EQ(projection->GetIntegerScale(), 71582788);
    EXPECT_DOUBLE_EQ(projection->GetRadiansPerPixel(), 1.0 / 71582788.0);

    projection->SetScale(-1.0);
    EXPECT_EQ(projection->GetScale(), 457.14285714285717);

    // Without the full-sky zoom the minimum is the default scale.
    EXPECT_EQ(projection->GetMinimumScale(), projection->GetDefaultScale());
    projection->SetScale(100.0);
    EXPECT_EQ(projection->GetScale(), 457.14285714285717);

    application_.fullSkyZoom = true;
    // At scale 184 the field radius is 1.5 * 184 = 276 pixels, so the whole circle fits in the
    // view's height of 600 with 24 pixels left above and below when it is centred.
    EXPECT_DOUBLE_EQ(projection->GetMinimumScale(), 184.0);
    projection->SetScale(100.0);
    EXPECT_DOUBLE_EQ(projection->GetScale(), 184.0);
    projection->SetScale(300.0);
    EXPECT_EQ(projection->GetScale(), 300.0);
    // A scale that is not a number gives the minimum, never a broken view.
    projection->SetScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(projection->GetScale(), 184.0);
}

TEST_F(ProjectionTest, ScaleChangeTellsTheListenersAndMarksTheGazeMatrixStale)
{
    auto projection = Make();
    FixedMatrix3 matrix;
    // Reading the matrix first brings it up to date, so the stale mark checked at the end can only
    // come from the scale change. Reading happens before the recorder is added, which keeps its
    // list to that change alone.
    projection->GetMatrix(matrix);
    MessageRecorder recorder;
    projection->AddListener(&recorder);
    projection->SetScale(1000.0);
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t> {kMsgFieldOfViewChanged});
    EXPECT_TRUE(projection->IsMatrixStale());
}

// In the local orientation the centre row is the height times 0.75 - altitude / (2 pi). For 600
// rows that gives 450 at altitude 0, 375 at pi/4 and 300 at pi/2, so the horizon sinks smoothly to
// the middle as the gaze rises.
TEST_F(ProjectionTest, ProjectionCentreRow)
{
    // Local orientation, level gaze: three quarters down the view.
    auto level = Make();
    EXPECT_FALSE(level->IsCentred());
    EXPECT_EQ(level->GetProjectionCentre(), (LongPoint {450, 400}));
    // Looking at the zenith: the middle.
    auto zenith = Make(kView, kHalfPi);
    EXPECT_EQ(zenith->GetProjectionCentre().v, 300);
    // Halfway up: 0.75 - (pi/4) / (2 pi) = 0.625.
    auto halfway = Make(kView, kPi / 4.0);
    EXPECT_EQ(halfway->GetProjectionCentre().v, 375);

    // A vertically flipped view is centred; a horizontally flipped one not.
    EXPECT_EQ(MakeFlipped(TFlippedProjection::kCommandVertical)->GetProjectionCentre().v, 300);
    EXPECT_EQ(MakeFlipped(TFlippedProjection::kCommandBoth)->GetProjectionCentre().v, 300);
    EXPECT_EQ(MakeFlipped(TFlippedProjection::kCommandHorizontal)->GetProjectionCentre().v, 450);

    // Zoomed out to the whole sky the centre moves to the middle.
    application_.fullSkyZoom = true;
    // Zero is below the minimum and becomes 184, the scale at which the full circle is in view. A
    // centre left at row 450 would push the lower part of that circle, down to row 726, out of the
    // view.
    level->SetScale(0.0);
    EXPECT_EQ(level->GetProjectionCentre().v, 300);

    // Any other orientation is centred.
    state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    auto equatorial = Make();
    EXPECT_TRUE(equatorial->IsCentred());
    EXPECT_EQ(equatorial->GetProjectionCentre(), (LongPoint {300, 400}));
}

// The centre of projection is at row 450 while the gaze belongs in row 300, so the camera axis has
// to point below the gaze by the angle that spans the difference.
TEST_F(ProjectionTest, CameraAxisLiesBelowALevelGazeAndTheGazeStaysInTheMiddle)
{
    auto projection = Make();
    double altitude = 0.0;
    double azimuth = 0.0;
    projection->GetCentreAltAz(altitude, azimuth);
    // 150 pixels and a half below the gaze, with the third-order term of a
    // small integer scale; the azimuth half a pixel back.
    const double x = (-150.0 - 0.5) / projection->GetScale();
    EXPECT_DOUBLE_EQ(altitude, x * (1.0 + x * x / 6.0));
    EXPECT_DOUBLE_EQ(azimuth, -0.5 / projection->GetScale());

    // The gaze direction itself is drawn in the middle row of the view.
    LongPoint point;
    ASSERT_TRUE(projection->SkyToScreenLong(kFrameLocal, UnitVector(0.0, 0.0), point));
    // The cubic term only approximates the inverse of the projection. An axis 0.3352 radian below
    // the gaze draws it about 154.5 pixels above row 450, near row 295.5, which explains the
    // tolerance of 6 rows.
    EXPECT_NEAR(point.v, 300, 6);
    EXPECT_NEAR(point.h, 400, 1);
}

// With x and y both zero a vector has no azimuth, so the previous one must be kept; otherwise the
// view would spin when the gaze reaches a pole. The input needs no unit length: {0, 0, -5} is
// normalised to -0x7FFFFFFF.
TEST_F(ProjectionTest, GazeVectorOnThePolarAxisChangesOnlyTheAltitude)
{
    auto projection = Make(kView, 0.3, 1.25);
    projection->SetVector({0, 0, -5}, false);
    EXPECT_EQ(projection->GetAltitude(), -kHalfPi);
    EXPECT_EQ(projection->GetAzimuth(), 1.25);
    EXPECT_EQ(projection->GetVector(), (FixedVector3 {0, 0, -0x7FFFFFFF}));
    projection->SetVector({0, 0, 1}, false);
    EXPECT_EQ(projection->GetAltitude(), kHalfPi);
    EXPECT_EQ(projection->GetAzimuth(), 1.25);

    // Altitudes beyond the poles are clamped.
    EXPECT_EQ(Make(kView, 2.0, 0.0)->GetAltitude(), kHalfPi);
}

// The second argument of SetVector decides about the redraw message only. The gaze message goes
// out in both cases, and before the redraw request, so listeners can update before anything is
// drawn.
TEST_F(ProjectionTest, GazeChangesBroadcastAndAskForARedrawOnlyWhenTold)
{
    auto projection = Make();
    MessageRecorder recorder;
    projection->AddListener(&recorder);
    projection->SetVector(UnitVector(1.0, 0.2), false);
    projection->SetVector(UnitVector(1.0, 0.3), true);
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t> {kMsgGazeChanged, kMsgGazeChanged, kMsgGazeRedraw}));
}

TEST_F(ProjectionTest, MagnitudeLimitIndex)
{
    auto projection = MakeAtScale100();
    EXPECT_EQ(projection->GetMagnitudeLimitIndex(false), 419);
    // Zooming in shows fainter stars; the cached index follows the scale.
    projection->SetScaleWithReference(5000.0, 100.0);
    const std::int16_t zoomedIn = projection->GetMagnitudeLimitIndex(false);
    EXPECT_GT(zoomedIn, 900);
    EXPECT_EQ(projection->GetMagnitudeLimitIndex(true), 419);
    // Asking again after the reference index shows that the two answers do not overwrite each
    // other.
    EXPECT_EQ(projection->GetMagnitudeLimitIndex(false), zoomedIn);
}

// A point at distance d inside the field circle moves along its own direction to 2R - d, its
// mirror image across the circle. Points on or beyond the circle stay put, so a second call leaves
// a mirrored point alone.
TEST_F(ProjectionTest, MirrorOutsideField)
{
    auto projection = Make();
    const LongPoint centre = projection->GetProjectionCentre();
    const double radius = projection->GetFieldRadius();
    ASSERT_DOUBLE_EQ(radius, 1.5 * projection->GetScale());

    // The centre itself goes up and to the left along the diagonal, to
    // 2R - sqrt(2) from the centre.
    LongPoint point = centre;
    projection->MirrorOutsideField(point);
    // The centre has no direction, so it is treated as one pixel up and one left, a distance of
    // sqrt(2). With R = 685.714 each coordinate moves by 1371.43 / 1.41421 - 1 = 968.7, truncated
    // to 968.
    const auto diagonal = static_cast<std::int32_t>((2.0 * radius - std::sqrt(2.0)) / std::sqrt(2.0));
    EXPECT_EQ(point, (LongPoint {centre.v - diagonal, centre.h - diagonal}));

    // Ten pixels right of the centre: 2R - 10 to the right.
    point = {centre.v, centre.h + 10};
    projection->MirrorOutsideField(point);
    EXPECT_EQ(point, (LongPoint {centre.v, centre.h + static_cast<std::int32_t>(2.0 * radius - 10.0)}));

    // On or outside the circle nothing moves.
    for (const LongPoint outside : {LongPoint {centre.v + 700, centre.h}, LongPoint {centre.v - 2000, centre.h + 5}}) {
        point = outside;
        projection->MirrorOutsideField(point);
        EXPECT_EQ(point, outside);
    }
}

// Unlike the mirror, this moves points from both sides onto the circle and keeps only their
// direction. The truncated radius is 685, so the offset {300, 400} of length 500 becomes {411,
// 548}.
TEST_F(ProjectionTest, ScaleOffsetToFieldRadiusPutsPointsOnTheFieldCircle)
{
    auto projection = Make();
    const LongPoint centre = projection->GetProjectionCentre();
    const auto radius = static_cast<std::int32_t>(projection->GetFieldRadius());
    struct Case {
        LongPoint offset;
        LongPoint moved;
    };
    // The last case uses half the 32-bit range, so adding the centre does not overflow, yet the
    // squares of the offsets far exceed 32 bits. Its direction is the diagonal, which gives 685 /
    // sqrt(2), about 484, on each axis.
    const Case cases[] = {
        {{0, 10}, {0, radius}},                  // inside: out to the circle
        {{-5000, 0}, {-radius, 0}},              // outside: in to it
        {{300, 400}, {static_cast<std::int32_t>(0.6 * radius), static_cast<std::int32_t>(0.8 * radius)}},
        {{0, 0}, {0, 0}},                        // the centre has no direction
        {{INT32_MIN / 2, INT32_MAX / 2}, {-static_cast<std::int32_t>(radius / std::sqrt(2.0)),
                                          static_cast<std::int32_t>(radius / std::sqrt(2.0))}},
    };
    for (const Case& c : cases) {
        LongPoint point {centre.v + c.offset.v, centre.h + c.offset.h};
        projection->ScaleOffsetToFieldRadius(point);
        EXPECT_NEAR(point.v, centre.v + c.moved.v, 1) << c.offset.v << ", " << c.offset.h;
        EXPECT_NEAR(point.h, centre.h + c.moved.h, 1) << c.offset.v << ", " << c.offset.h;
    }
}

// Checks the three raw forms against the same offsets from the centre. The point is written even
// when the direction is behind the viewer and the result is false; the pen calls depend on that to
// have something to snap.
TEST_F(ProjectionTest, ForwardProjectionOfCameraVectors)
{
    auto projection = MakeAtScale100();
    const LongPoint c = projection->GetProjectionCentre();
    struct Case {
        FixedVector3 camera;
        std::int32_t dv;   // expected offsets from the centre, in pixels
        std::int32_t dh;
        bool visible;
    };
    // Offsets of 149 and 150 for mirrored directions follow from rounding the product down before
    // it is added to v or subtracted from h. A y near +1 gives 149.99, rounded to 149, so h falls
    // by 149; a y near -1 gives -149.99, rounded to -150, so h grows by 150.
    const Case cases[] = {
        {{0, 0, 0x7FFFFFFF}, 0, 0, true},             // on the axis
        {{0x7FFFFFFF, 0, 0}, 149, 0, true},            // 90 degrees down: 1.5 s, truncated
        {{0, 0, static_cast<Fract31>(0x80000001)}, 0, 0, false},   // behind the viewer
        {{0, static_cast<Fract31>(0x80000001), 0}, 0, 150, true},  // 90 degrees right
        {{0, 0x7FFFFFFF, 0}, 0, -149, true},           // 90 degrees left: 1.5 s, truncated
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.camera.x << ", " << test.camera.y << ", " << test.camera.z);
        LongPoint point;
        EXPECT_EQ(projection->SkyToScreenLongRaw(test.camera, point), test.visible);
        EXPECT_EQ(point, (LongPoint {c.v + test.dv, c.h + test.dh}));
        Point16 shortPoint;
        EXPECT_EQ(projection->SkyToScreenShortRaw(test.camera, shortPoint), test.visible);
        EXPECT_EQ(shortPoint, (Point16 {static_cast<std::int16_t>(c.v + test.dv),
                                        static_cast<std::int16_t>(c.h + test.dh)}));
        LongPoint fine;
        EXPECT_EQ(projection->SkyToScreenSubpixelRaw(test.camera, fine), test.visible);
        // The subpixel form counts in 1/256 pixel and keeps the fraction that the whole-pixel
        // forms drop, so it may differ from them by up to one pixel, which is 256 units.
        EXPECT_NEAR(fine.v, (c.v + test.dv) * 256, 256);
        EXPECT_NEAR(fine.h, (c.h + test.dh) * 256, 256);
    }
}

TEST_F(ProjectionTest, ForwardProjectionFollowsTheFormulaAwayFromTheAxis)
{
    auto projection = Make();
    const LongPoint c = projection->GetProjectionCentre();
    // The fixed-point forms multiply by the integer scale, 457, so the formula must use it too;
    // 457.142857 would shift the result by several hundredths of a pixel.
    const double s = projection->GetIntegerScale();
    const Vector3 camera {0.3, -0.4, std::sqrt(1.0 - 0.25)};
    LongPoint point;
    ASSERT_TRUE(projection->SkyToScreenSubpixelRaw(VectorToFixed(camera), point));
    // Here z is 0.8660 and the factor 1.0670, so the point lies 146.28 rows below and 195.05
    // columns right of the centre at (450, 400).
    const double factor = 1.5 - 0.5 * camera.z;
    EXPECT_NEAR(point.v / 256.0, c.v + s * camera.x * factor, 0.05);
    EXPECT_NEAR(point.h / 256.0, c.h - s * camera.y * factor, 0.05);
    ASSERT_TRUE(projection->SkyToScreenLongRaw(VectorToFixed(camera), point));
    EXPECT_NEAR(point.v, c.v + s * camera.x * factor, 1.0);
    EXPECT_NEAR(point.h, c.h - s * camera.y * factor, 1.0);
}

// The 16-bit form clamps to the symmetric range from -32767 to 32767, never -32768, so negating a
// saturated coordinate still fits. At the largest scale a component of 0.25 lands about 19 million
// pixels away, far beyond that range.
TEST_F(ProjectionTest, ShortFormSaturatesWhereTheLongFormDoesNot)
{
    auto projection = Make();
    projection->SetScale(1e9);
    const FixedVector3 camera {0x20000000, 0x20000000, 0x6ED9EBA1};
    LongPoint full;
    Point16 point;
    ASSERT_TRUE(projection->SkyToScreenLongRaw(camera, full));
    ASSERT_TRUE(projection->SkyToScreenShortRaw(camera, point));
    EXPECT_GT(full.v, 32767);
    EXPECT_LT(full.h, -32767);
    EXPECT_EQ(point, (Point16 {32767, -32767}));

    const FixedVector3 opposite {-0x20000000, -0x20000000, 0x6ED9EBA1};
    ASSERT_TRUE(projection->SkyToScreenShortRaw(opposite, point));
    EXPECT_EQ(point, (Point16 {-32767, 32767}));
}

// The subpixel form in 32-bit integer arithmetic, every product in 1.31,
// for directions whose x and y times 16 fit in 32 bits. The sums are kept
// in 64 bits so the caller can tell whether the result fits.
struct WidePoint {
    std::int64_t v = 0;
    std::int64_t h = 0;
};
WidePoint SubpixelIn32Bits(const FixedVector3& camera, std::int32_t s, LongPoint centre)
{
    // Multiplies two numbers as 1.31 fractions through a 64-bit product. The shift rounds towards
    // minus infinity, so mf(-1, 1) is -1 and not 0; replacing it with a division would change the
    // last bit for negative products.
    auto mf = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>((static_cast<std::int64_t>(a) * b) >> 31);
    };
    std::int32_t a = s;
    std::int32_t x = camera.x;
    std::int32_t y = camera.y;
    // The factor 256 turns pixels into subpixels. Just below the limit, 0x7FFFF5 * 256 is
    // 2147480832, which still fits in 32 bits. Larger scales split the factor into 16 on the scale
    // and 16 on x and y, so the coordinates must be below 1/16 in size.
    if (s < 0x7FFFF6) {
        a *= 256;
    } else {
        a *= 16;
        x *= 16;
        y *= 16;
    }
    const std::int32_t d = mf(x, a);
    const std::int32_t e = mf(y, a);
    const std::int32_t f = mf(mf(x, camera.z), a);
    const std::int32_t g = mf(mf(y, camera.z), a);
    // Forms 1.5 * x * a - 0.5 * x * z * a from halves, each rounded down by its own shift, so
    // regrouping the terms would change the last bit. With s = 457, x = 0.25 and z = 0, a is
    // 116992, d is 29248 and the offset is 29248 + 14624 = 43872, or 171.375 pixels. The h line
    // has the opposite signs because y points left.
    return {static_cast<std::int64_t>(d) + (d >> 1) - (f >> 1) + centre.v * 256,
            static_cast<std::int64_t>(centre.h) * 256 - e - (e >> 1) + (g >> 1)};
}

TEST_F(ProjectionTest, SubpixelFormMatchesThe32BitArithmeticWhereverItFits)
{
    auto projection = Make();
    // A constant seed gives the same vectors on each run with the same standard library, so a
    // failure can be repeated. The vectors are not unit length; the arithmetic has to agree for
    // these as well.
    std::mt19937 random(20250101);
    std::uniform_int_distribution<std::int32_t> any(-0x7FFFFFFF, 0x7FFFFFFF);
    // Beyond this the 32-bit form's x and y times 16 overflow.
    std::uniform_int_distribution<std::int32_t> small(-0x7FFFFFF, 0x7FFFFFF);
    auto fits = [](std::int64_t value) {
        return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    };
    // 8388597 and 8388598 are 0x7FFFF5 and 0x7FFFF6, the two sides of the change of product order.
    // The first entry, 457.0, is below the minimum and is raised to 457.142857, which still has
    // the integer scale 457.
    for (const double scale : {457.0, 2000.0, 1e6, 8388597.0, 8388598.0, 2e7, 71582788.0}) {
        projection->SetScale(scale);
        const bool large = projection->GetIntegerScale() >= 0x7FFFF6;
        int compared = 0;
        for (int i = 0; i < 4000; ++i) {
            FixedVector3 camera {large ? small(random) : any(random), large ? small(random) : any(random),
                                 any(random)};
            const WidePoint expected =
                SubpixelIn32Bits(camera, projection->GetIntegerScale(), projection->GetProjectionCentre());
            // Where the sum leaves the 32-bit range there is no 32-bit result to compare with; the
            // saturated results are checked in the next test.
            if (!fits(expected.v) || !fits(expected.h)) {
                continue;
            }
            ++compared;
            LongPoint point;
            // The returned flag is ignored because z is random and may point behind the viewer;
            // only the coordinates matter here.
            projection->SkyToScreenSubpixelRaw(camera, point);
            ASSERT_EQ(point, (LongPoint {static_cast<std::int32_t>(expected.v), static_cast<std::int32_t>(expected.h)}))
                << "scale " << scale << " camera " << camera.x << ", " << camera.y << ", " << camera.z;
        }
        // Guards against a test that passes because nearly all vectors were skipped.
        EXPECT_GT(compared, 100) << scale;
    }
}

// A 32-bit subpixel coordinate reaches about 8.4 million pixels. At the largest scale the first
// direction lies 37 million pixels down and 23 million right, so both coordinates must stop at the
// limit; wrapping round would put the point on the wrong side. The result stays true, since the
// direction is in front of the viewer.
TEST_F(ProjectionTest, FarOffScreenDirectionAtTheLargestScaleGivesASaturatedSubpixelPoint)
{
    auto projection = Make();
    projection->SetScale(1e9);
    const LongPoint c = projection->GetProjectionCentre();
    // Half a radian down and a third to the right: far beyond 32 bits in
    // 1/256 pixel, where the 32-bit multiply by 16 overflowed.
    const FixedVector3 camera = VectorToFixed({0.48, -0.3, std::sqrt(1.0 - 0.48 * 0.48 - 0.09)});
    LongPoint point;
    EXPECT_TRUE(projection->SkyToScreenSubpixelRaw(camera, point));
    EXPECT_EQ(point.v, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(point.h, std::numeric_limits<std::int32_t>::max());

    const FixedVector3 upLeft = VectorToFixed({-0.48, 0.3, std::sqrt(1.0 - 0.48 * 0.48 - 0.09)});
    EXPECT_TRUE(projection->SkyToScreenSubpixelRaw(upLeft, point));
    EXPECT_EQ(point.v, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(point.h, std::numeric_limits<std::int32_t>::min());

    // Along one axis only, the other coordinate stays exact.
    const FixedVector3 down = VectorToFixed({0.6, 0.0, 0.8});
    // Each coordinate saturates on its own: y is zero, so h is just the centre, 400 * 256 =
    // 102400.
    EXPECT_TRUE(projection->SkyToScreenSubpixelRaw(down, point));
    EXPECT_EQ(point.v, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(point.h, c.h * 256);
}

TEST_F(ProjectionTest, FieldCircleIncludesItsEdgeAndNothingBeyond)
{
    auto projection = MakeAtScale100();
    const LongPoint c = projection->GetProjectionCentre();
    struct Case {
        std::int32_t dh;
        std::int32_t dv;
        bool inField;
    };
    // The radius is 150, its square 22500. {106, 106} gives 22472 and is inside, {107, 106} gives
    // 22685 and is outside, and {90, 120} gives exactly 22500, so the edge counts as inside.
    const Case cases[] = {
        {0, 0, true},     {150, 0, true},   {151, 0, false},   {-150, 0, true},  {-151, 0, false},
        {0, 150, true},   {0, -151, false}, {106, 106, true},  {107, 106, false}, {-106, -106, true},
        {-106, 107, false}, {90, 120, true}, {91, 120, false},
    };
    for (const Case& test : cases) {
        // IsInField takes the horizontal coordinate first, while the point types hold v before h.
        EXPECT_EQ(projection->IsInField(c.h + test.dh, c.v + test.dv), test.inField) << test.dh << ", " << test.dv;
    }
}

// At the centre the offset is zero and has no direction to divide by, so the answer must be
// exactly the axis, not a value near it.
TEST_F(ProjectionTest, InverseFindsTheCentreAtOnce)
{
    auto projection = Make();
    const LongPoint c = projection->GetProjectionCentre();
    FixedVector3 camera;
    projection->ScreenToSkyRaw({static_cast<std::int16_t>(c.v), static_cast<std::int16_t>(c.h)}, camera);
    EXPECT_EQ(camera, (FixedVector3 {0, 0, 0x7FFFFFFF}));
}

// The inverse is checked by projecting its answer forward again, over a grid of 20 pixels. The
// grid has 30 by 40 points at each scale.
TEST_F(ProjectionTest, InverseLandsWithinTwoPixelsOverTheField)
{
    for (const double scale : {184.0, 457.14285714285717, 5000.0}) {
        application_.fullSkyZoom = true;
        auto projection = Make(kView, 0.0, 0.0, scale);
        const LongPoint c = projection->GetProjectionCentre();
        const double radius = projection->GetFieldRadius();
        int tested = 0;
        for (int v = 0; v < kView.height; v += 20) {
            for (int h = 0; h < kView.width; h += 20) {
                const Point16 point {static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)};
                // A recognisable start value shows whether the call wrote to its output. At scale
                // 184 the pixel (0, 0) is 500 pixels from the centre at (300, 400), outside the
                // radius of 276, so the value must survive.
                FixedVector3 camera {1, 2, 3};
                const bool inField = projection->ScreenToSkyTestedRaw(point, camera);
                ASSERT_EQ(inField, projection->IsInField(h, v));
                if (!inField) {
                    EXPECT_EQ(camera, (FixedVector3 {1, 2, 3}));
                    continue;
                }
                // Inside the circle, short of its very edge where the
                // projection turns back.
                if (std::hypot(v - c.v, h - c.h) > 0.98 * radius) {
                    continue;
                }
                ++tested;
                // Pixels inside the circle must come back as directions in the front half of the
                // sky, which is where z is not negative.
                EXPECT_GE(camera.z, 0);
                LongPoint back;
                projection->SkyToScreenSubpixelRaw(camera, back);
                // The two differences are added, not squared: 512 units of 1/256 pixel allow two
                // pixels in all over both axes.
                EXPECT_LE(std::abs(back.v - v * 256) + std::abs(back.h - h * 256), 512)
                    << "scale " << scale << " at " << v << ", " << h;
            }
        }
        EXPECT_GT(tested, 100);
    }
}

TEST_F(ProjectionTest, SkyVectorsGoToTheScreenAndBack)
{
    auto projection = Make(kView, 0.4, 2.0);
    // The broadcast comes after construction, so altitude 0.4 and azimuth 2.0 are local; the gaze
    // is then carried over into the equatorial orientation.
    state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    const FixedVector3 star = UnitVector(2.1, 0.35);
    LongPoint point;
    ASSERT_TRUE(projection->SkyToScreenLong(kFrameEquatorJ2000, star, point));
    FixedVector3 found;
    ASSERT_TRUE(projection->ScreenToSky({static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h)},
                                        kFrameEquatorJ2000, found));
    // Within two pixels of the star.
    const double pixel = 2147483647.0 * projection->GetRadiansPerPixel();
    EXPECT_TRUE(Near(found, star, static_cast<std::int64_t>(3.0 * pixel)));

    // Outside the field circle nothing is found.
    FixedVector3 untouched {7, 8, 9};
    const LongPoint c = projection->GetProjectionCentre();
    // With the centre column at 400 and a radius of 685.7 this is column 1087, or 687 pixels from
    // the centre, just outside the circle.
    const auto beyond = static_cast<std::int16_t>(c.h + projection->GetFieldRadius() + 2.0);
    EXPECT_FALSE(projection->ScreenToSky({static_cast<std::int16_t>(c.v), beyond}, kFrameEquatorJ2000, untouched));
    EXPECT_EQ(untouched, (FixedVector3 {7, 8, 9}));
}

// The frame-aware calls must be the view matrix followed by the raw call and nothing more, down to
// the last bit. Callers may therefore fetch the matrix once and project camera vectors themselves.
TEST_F(ProjectionTest, ForwardFormsProjectTheViewMatrixTimesTheVector)
{
    auto projection = Make(kView, 0.3, 4.0);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(-0x7FFFFFFF, 0x7FFFFFFF);
    FixedMatrix3 view;
    projection->GetViewMatrix(kFrameEquatorOfDate, view);
    for (int i = 0; i < 1000; ++i) {
        const FixedVector3 vector {any(random), any(random), any(random)};
        const FixedVector3 camera = FixedMatrixTimesVector(view, vector);
        LongPoint expected;
        LongPoint point;
        // The two calls write to different variables, as the order in which the macro's arguments
        // are evaluated is not specified.
        ASSERT_EQ(projection->SkyToScreenLong(kFrameEquatorOfDate, vector, point),
                  projection->SkyToScreenLongRaw(camera, expected));
        ASSERT_EQ(point, expected);
        ASSERT_EQ(projection->SkyToScreenTested(kFrameEquatorOfDate, vector, point),
                  projection->SkyToScreenSubpixelRaw(camera, expected));
        ASSERT_EQ(point, expected);
        Point16 shortPoint;
        Point16 shortExpected;
        ASSERT_EQ(projection->SkyToScreenShort(kFrameEquatorOfDate, vector, shortPoint),
                  projection->SkyToScreenShortRaw(camera, shortExpected));
        ASSERT_EQ(shortPoint, shortExpected);
    }
}

// One view matrix is kept, together with the frame code it was made for. Asking for another frame
// replaces it, and a change of time or gaze resets the code to 0, which marks that no matrix is
// held.
TEST_F(ProjectionTest, ViewMatrixIsKeptForOneFrameCodeUntilSomethingChanges)
{
    auto projection = Make();
    FixedMatrix3 local;
    projection->GetViewMatrix(kFrameLocal, local);
    EXPECT_EQ(projection->GetViewFrameCode(), kFrameLocal);
    FixedMatrix3 again;
    projection->GetViewMatrix(kFrameLocal, again);
    EXPECT_EQ(again, local);

    FixedMatrix3 equatorial;
    projection->GetViewMatrix(kFrameEquatorOfDate, equatorial);
    EXPECT_EQ(projection->GetViewFrameCode(), kFrameEquatorOfDate);
    EXPECT_NE(equatorial, local);

    // A change of time makes the frames stale: the view matrix is made again.
    state_.BroadcastMessage(kMsgTimeChanged, nullptr);
    EXPECT_EQ(projection->GetViewFrameCode(), 0);
    // So does a change of gaze.
    projection->GetViewMatrix(kFrameLocal, again);
    projection->SetGazeLongitude(kFrameLocal, 1.0, false);
    EXPECT_EQ(projection->GetViewFrameCode(), 0);
    projection->GetViewMatrix(kFrameLocal, again);
    EXPECT_NE(again, local);

    // FrameToViewVector and ViewToFrameVector are inverse turns.
    const FixedVector3 star = UnitVector(0.7, 0.2);
    EXPECT_TRUE(Near(projection->ViewToFrameVector(kFrameLocal, projection->FrameToViewVector(kFrameLocal, star)),
                     star, 8));
}

// A flip must negate the finished, rounded offset and not the camera vector. Here y gives -9.607,
// rounded down to -10 and drawn 10 to the right; negating y first would give 9 to the left instead
// of 10, and the exact comparisons would fail.
TEST_F(ProjectionTest, FlippedProjectionsMirrorAboutTheCentre)
{
    auto standard = Make();
    // Ten pixels to the right at the default scale.
    const double y = -9.6 / 457.0;
    const FixedVector3 camera = VectorToFixed({0.05, y, std::sqrt(1.0 - 0.0025 - y * y)});
    LongPoint plain;
    ASSERT_TRUE(standard->SkyToScreenLongRaw(camera, plain));
    LongPoint plainFine;
    standard->SkyToScreenSubpixelRaw(camera, plainFine);

    struct Case {
        std::int32_t command;
        bool horizontally;
        bool vertically;
    };
    for (const Case& test : {Case {TFlippedProjection::kCommandHorizontal, true, false},
                             Case {TFlippedProjection::kCommandVertical, false, true},
                             Case {TFlippedProjection::kCommandBoth, true, true}}) {
        SCOPED_TRACE(test.command);
        auto flipped = MakeFlipped(test.command);
        EXPECT_EQ(flipped->GetProjectionCommand(), test.command);
        EXPECT_EQ(flipped->IsFlippedHorizontally(), test.horizontally);
        EXPECT_EQ(flipped->IsFlippedVertically(), test.vertically);
        // The standard kind with the same centre, for comparison.
        const LongPoint c = flipped->GetProjectionCentre();
        const LongPoint sc = standard->GetProjectionCentre();
        // Offsets are taken from each projection's own centre, because the vertical flips put the
        // centre at row 300 while the standard kind has it at row 450.
        const LongPoint offset {plain.v - sc.v, plain.h - sc.h};
        const LongPoint fineOffset {plainFine.v - sc.v * 256, plainFine.h - sc.h * 256};
        const LongPoint expected {c.v + (test.vertically ? -offset.v : offset.v),
                                  c.h + (test.horizontally ? -offset.h : offset.h)};

        LongPoint point;
        ASSERT_TRUE(flipped->SkyToScreenLongRaw(camera, point));
        EXPECT_EQ(point, expected);
        Point16 shortPoint;
        ASSERT_TRUE(flipped->SkyToScreenShortRaw(camera, shortPoint));
        EXPECT_EQ(shortPoint, (Point16 {static_cast<std::int16_t>(expected.v), static_cast<std::int16_t>(expected.h)}));
        LongPoint fine;
        ASSERT_TRUE(flipped->SkyToScreenSubpixelRaw(camera, fine));
        EXPECT_EQ(fine, (LongPoint {c.v * 256 + (test.vertically ? -fineOffset.v : fineOffset.v),
                                    c.h * 256 + (test.horizontally ? -fineOffset.h : fineOffset.h)}));

        // Clicking where it is drawn finds it again.
        FixedVector3 found;
        ASSERT_TRUE(flipped->ScreenToSkyTestedRaw(
            {static_cast<std::int16_t>(expected.v), static_cast<std::int16_t>(expected.h)}, found));
        LongPoint back;
        flipped->SkyToScreenLongRaw(found, back);
        EXPECT_LE(std::abs(back.v - expected.v) + std::abs(back.h - expected.h), 2);

        // The field test mirrors its point: a point just inside the circle on
        // the flipped side is in the field.
        const std::int32_t r = flipped->GetIntegerScale() + (flipped->GetIntegerScale() >> 1);
        EXPECT_TRUE(flipped->IsInField(c.h - r, c.v));
        EXPECT_FALSE(flipped->IsInField(c.h - r - 1, c.v));
    }
    // The horizontal flip of the standard case: drawn at hc + 10 in the standard
    // kind, at hc - 10 when flipped.
    EXPECT_EQ(plain.h - standard->GetProjectionCentre().h, 10);
}

// What one orientation change may move the gaze's J2000.0 vector: the
// truncations of the 1.31 products that carry it into the new frame and
// back, and of the normalisation.
constexpr std::int64_t kOrientationChangeUnits = 8;

// Sweeps the local gaze over 17 azimuths and 10 altitudes, staying short of the poles, and makes
// one change of orientation for each.
TEST_F(ProjectionTest, GazeStaysOnTheSameJ2000DirectionFromLocalToEquatorial)
{
    for (double longitude = 0.1; longitude < kTwoPi; longitude += 0.37) {
        for (double latitude = -1.4; latitude < 1.5; latitude += 0.31) {
            // A new state for each direction starts again in the local orientation; the fixture's
            // state would stay equatorial after the first broadcast. The projection is declared
            // after it and so is destroyed first, while the frames still exist.
            FakeSkyState state(2460000.5);
            TStandardProjection projection(kView, latitude, longitude, -1.0, state.GetReferenceFrames());
            FixedVector3 before;
            projection.GetGazeVector(kFrameEquatorJ2000, before);
            state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
            FixedVector3 after;
            projection.GetGazeVector(kFrameEquatorJ2000, after);
            ASSERT_TRUE(Near(after, before, kOrientationChangeUnits)) << longitude << ", " << latitude;
        }
    }
}

TEST_F(ProjectionTest, GazeStaysOnTheSameJ2000DirectionAcrossOrientationChanges)
{
    auto projection = Make(kView, 0.6, 2.5);
    MessageRecorder recorder;
    projection->AddListener(&recorder);
    FixedVector3 start;
    projection->GetGazeVector(kFrameEquatorJ2000, start);

    // Each change turns the saved J2000.0 vector into the new orientation
    // frame and normalises it; reading it back as J2000.0 turns it once more.
    // Every 1.31 product truncates, and the galactic matrix is orthogonal
    // only to some 16 units, so a few units (1e-9 radian) go each time.
    for (const std::int32_t orientation : {kCmdOrientEquatorial, kCmdOrientEcliptic, kCmdOrientGalactic,
                                           kCmdOrientLocal}) {
        SCOPED_TRACE(orientation);
        FixedVector3 before;
        projection->GetGazeVector(kFrameEquatorJ2000, before);
        // The list is emptied before each broadcast, so the comparison below covers this one
        // change: the gaze message, the redraw request and then the orientation message, in that
        // order.
        recorder.messages.clear();
        state_.BroadcastMessage(orientation, nullptr);
        FixedVector3 after;
        projection->GetGazeVector(kFrameEquatorJ2000, after);
        EXPECT_TRUE(Near(after, before, kOrientationChangeUnits));
        EXPECT_EQ(recorder.messages, (std::vector<std::int32_t> {kMsgGazeChanged, kMsgGazeRedraw,
                                                                 kMsgOrientationChanged}));
        EXPECT_EQ(projection->IsCentred(), orientation != kCmdOrientLocal);
    }
    FixedVector3 end;
    projection->GetGazeVector(kFrameEquatorJ2000, end);
    // After four changes the total drift may be 24 units, which is stricter than four times the
    // limit for a single change.
    EXPECT_TRUE(Near(end, start, 3 * kOrientationChangeUnits));
}

TEST_F(ProjectionTest, GazeSetInAnyFrame)
{
    auto projection = Make();
    // In the orientation's own frame the stored direction changes directly.
    projection->SetGazeLatitude(kFrameLocal, 0.5, false);
    projection->SetGazeLongitude(kFrameLocal, 1.5, false);
    EXPECT_EQ(projection->GetAltitude(), 0.5);
    EXPECT_EQ(projection->GetAzimuth(), 1.5);
    // The position holds the azimuth as its longitude and the altitude as its latitude, so the
    // order is the reverse of the constructor's.
    EXPECT_EQ(projection->GetGazeAltAz(), (SphericalPosition {1.5, 0.5, 1.0}));
    projection->SetGazeLatitude(kFrameLocal, 3.0, false);
    EXPECT_EQ(projection->GetAltitude(), kHalfPi);

    // In another frame through the gaze vector of that frame.
    projection->SetGazeDirection(kFrameEquatorJ2000, {4.0, -0.3, 1.0}, true);
    FixedVector3 gaze;
    projection->GetGazeVector(kFrameEquatorJ2000, gaze);
    const SphericalPosition j2000 = CartesianToSpherical(FixedToVector(gaze));
    EXPECT_NEAR(j2000.longitude, 4.0, 1e-8);
    EXPECT_NEAR(j2000.latitude, -0.3, 1e-8);
    projection->SetGazeLatitude(kFrameEquatorJ2000, -2.0, false);
    projection->GetGazeVector(kFrameEquatorJ2000, gaze);
    // The latitude -2.0 is clamped to the pole. There z hardly changes with the latitude: one 1.31
    // unit corresponds to about 3e-5 radian, so the tolerance is 1e-4 here and not 1e-8.
    EXPECT_NEAR(CartesianToSpherical(FixedToVector(gaze)).latitude, -kHalfPi, 1e-4);

    // In another orientation the local altitude and azimuth come through the
    // local frame.
    projection->SetGazeDirection(kFrameLocal, {0.25, 0.75, 1.0}, false);
    state_.BroadcastMessage(kCmdOrientEcliptic, nullptr);
    const SphericalPosition altAz = projection->GetGazeAltAz();
    EXPECT_NEAR(altAz.longitude, 0.25, 1e-8);
    EXPECT_NEAR(altAz.latitude, 0.75, 1e-8);
}

// For a direction behind the viewer the projected point is first snapped to a corner by the pen,
// and the snapped point is what the move or line receives. The return value still reports that the
// direction was not visible.
TEST_F(ProjectionTest, MoveAndLineToSkyDriveTheSkyPenAndSnapPointsBehindTheViewer)
{
    // The pen is installed by its constructor and removed by its destructor, so it serves this
    // test only and the next one runs without a pen.
    FakeClippedPen pen;
    auto projection = Make();
    const FixedVector3 ahead = UnitVector(0.05, 0.1);
    const FixedVector3 behind = UnitVector(kPi, -0.2);
    LongPoint aheadPoint;
    LongPoint behindPoint;
    ASSERT_TRUE(projection->SkyToScreenLong(kFrameLocal, ahead, aheadPoint));
    ASSERT_FALSE(projection->SkyToScreenLong(kFrameLocal, behind, behindPoint));
    // The expected texts come from SkyToScreenLong, so they follow any change of scale or centre;
    // the pen calls must use the same whole-pixel point.
    const std::string aheadText = FakeClippedPen::Text({aheadPoint.v, aheadPoint.h});
    const std::string behindText = FakeClippedPen::Text({behindPoint.v, behindPoint.h});
    const std::string snapped = FakeClippedPen::Text(FakeClippedPen::kSnapped);

    EXPECT_TRUE(projection->MoveToSky(kFrameLocal, ahead));
    EXPECT_TRUE(projection->LineToSky(kFrameLocal, ahead));
    EXPECT_FALSE(projection->MoveToSky(kFrameLocal, behind));
    EXPECT_FALSE(projection->LineToSky(kFrameLocal, behind));
    EXPECT_EQ(pen.calls, (std::vector<std::string> {"move " + aheadText, "line " + aheadText,
                                                    "snap " + behindText, "move " + snapped,
                                                    "snap " + behindText, "line " + snapped}));
    EXPECT_EQ(pen.GetCurrentPoint(), FakeClippedPen::kSnapped);
}

TEST_F(ProjectionTest, WithoutASkyPenTheVisibilityIsStillAnswered)
{
    auto projection = Make();
    EXPECT_TRUE(projection->MoveToSky(kFrameLocal, UnitVector(0.05, 0.1)));
    EXPECT_FALSE(projection->LineToSky(kFrameLocal, UnitVector(kPi, 0.0)));
}

TEST_F(ProjectionTest, DescribeGazeWritesOneLineInTheUsersStyles)
{
    ProgramResources resources;
    // The azimuth is shown the other way round: 2 pi - (2 pi - 1) = 1 radian.
    auto projection = Make(kView, 0.25, kTwoPi - 1.0);
    FakeInfoLayer layer;
    projection->DescribeGaze(layer);
    ASSERT_EQ(layer.lines.size(), 1u);
    // 0.25 radian is 14.32394 degrees, or 14 degrees and 19.437 minutes; 1 radian is 57 degrees
    // and 17.747 minutes. The space after each \xB0 also ends the escape, which would otherwise
    // take in following hexadecimal digits.
    EXPECT_EQ(layer.lines[0], "Gaze: Alt: 14\xB0 19.437'  Az: 57\xB0 17.747'");
}

TEST_F(ProjectionTest, ProjectionWithoutFramesIsRefused)
{
    try {
        TStandardProjection projection(kView, 0.0, 0.0, -1.0, nullptr);
        // Reached only if the constructor returns. An exception of another type is not caught here
        // and also makes the test fail.
        FAIL() << "made without frames";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), platform::kCodeAssertion);
    }
}


// The run forms (16-bit, 32-bit and subpixel) project whole blocks of
// vectors together and the rest one by one: every point and flag must be the
// single call's, for vectors in front and behind, far off screen, with
// extreme coordinates, at scales on both sides of the subpixel form's change
// of product order, and for runs that end inside a block.
TEST_F(ProjectionTest, RunFormsGiveTheSingleCallsPoints)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<FixedVector3> vectors;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    // Pairs the extreme 32-bit values, including the most negative one, which has no positive
    // counterpart and is left out of the random ranges in the earlier tests.
    for (const std::int32_t a : {kLeast, -1, 0, kMost}) {
        for (const std::int32_t b : {kLeast, 0, kMost}) {
            vectors.push_back({a, b, kMost});
            vectors.push_back({b, a, kLeast});
            vectors.push_back({a, a, b});
        }
    }
    for (int i = 0; i < 300; ++i) {
        vectors.push_back({any(random), any(random), any(random)});
        const double x = unit(random);
        const double y = unit(random);
        const double z = unit(random);
        // The small addition prevents a division by zero and keeps every component just below one
        // in size.
        const double length = std::sqrt(x * x + y * y + z * z) + 1e-9;
        vectors.push_back(VectorToFixed({x / length, y / length, z / length}));
    }

    // Up to this scale the factor 256 is applied to the scale at once; one more and it is split
    // between the scale and the coordinates.
    const double largestSubpixelBlockScale = 0x7FFFF5;
    for (const double scale : {-1.0, 2000.0, 1e6, largestSubpixelBlockScale, largestSubpixelBlockScale + 1.0, 1e9}) {
        SCOPED_TRACE(scale);
        std::vector<std::unique_ptr<TStandardProjection>> projections;
        projections.push_back(Make(kView, 0.4, 2.0, scale));
        projections.push_back(MakeFlipped(TFlippedProjection::kCommandHorizontal, kView, scale));
        for (const auto& projection : projections) {
            FixedMatrix3 view;
            projection->GetViewMatrix(kFrameEquatorJ2000, view);
            // Covers an empty run, one vector, and lengths around 16. The full list has 636
            // vectors, 12 more than a multiple of 16, so it also ends with a remainder.
            for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                            std::size_t{17}, vectors.size()}) {
                const std::span<const FixedVector3> run(vectors.data(), count);
                std::vector<Point16> points(count);
                std::vector<LongPoint> positions(count);
                // The flags start at 9, a value no call may produce, so an entry that a run form
                // skips cannot pass for 0 or 1.
                std::vector<std::uint8_t> shortInFront(count, 9);
                std::vector<std::uint8_t> testedInFront(count, 9);
                std::vector<LongPoint> longPoints(count);
                std::vector<std::uint8_t> longInFront(count, 9);
                projection->SkyToScreenShortRun(view, run, points.data(), shortInFront.data());
                projection->SkyToScreenTestedRun(view, run, positions.data(), testedInFront.data());
                projection->SkyToScreenLongRun(view, run, longPoints.data(), longInFront.data());
                for (std::size_t i = 0; i < count; ++i) {
                    Point16 point;
                    LongPoint position;
                    LongPoint longPoint;
                    // The single calls look up the matrix by frame code, while the run forms were
                    // given it; both must use the same one for the points to agree exactly. All
                    // three forms must also give the same answer on whether the vector is in
                    // front.
                    const bool inFront = projection->SkyToScreenShort(kFrameEquatorJ2000, vectors[i], point);
                    ASSERT_EQ(projection->SkyToScreenTested(kFrameEquatorJ2000, vectors[i], position), inFront);
                    ASSERT_EQ(projection->SkyToScreenLong(kFrameEquatorJ2000, vectors[i], longPoint), inFront);
                    ASSERT_EQ(shortInFront[i], inFront ? 1 : 0) << i;
                    ASSERT_EQ(testedInFront[i], inFront ? 1 : 0) << i;
                    ASSERT_EQ(longInFront[i], inFront ? 1 : 0) << i;
                    ASSERT_EQ(points[i], point) << i;
                    ASSERT_EQ(positions[i], position) << i;
                    ASSERT_EQ(longPoints[i], longPoint) << i;
                }
            }
        }
    }
}
