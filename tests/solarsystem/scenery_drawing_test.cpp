/*
 * Draws the Earth's scenery objects, their shadows and the small glyphs into an off-screen canvas
 * and checks the outcome in pixels. In each test PrepareGround begins the canvas and makes the
 * Earth the body being drawn, and the view it returns is kept alive while the test runs. The
 * drawing tests then paint flat colours through gDrawContext, let the Earth draw over them, and
 * count the pixels that match or differ from a known value. The shadow direction test compares the
 * Earth's shadow vectors with ground directions projected to the screen instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "framework/drawing/draw_context.h"
#include "solarsystem/body_point_buffer.h"
#include "solarsystem/scenery_drawing.h"
#include "solarsystem/scenery_scatter.h"
#include "tests/solarsystem/scenery_scene.h"
#include "tests/support/test_output.h"

namespace {

// Neither colour occurs as a ground or shadow colour in the cases below, so a shadow-coloured
// pixel in the field must have been drawn there.
constexpr TRGBColour kSceneryFieldColour {0x2000, 0x2000, 0x9000};
constexpr TRGBColour kSceneryCornerColour {0xC000, 0x1000, 0x1000};

// The horizontal direction of the local frame at the compass azimuth.
FixedVector3 SceneryHorizonDirection(double compassDegrees)
{
    // Compass degrees run from north toward east, the local frame's azimuth from north toward
    // west, hence the reversal: compass 120 becomes 240 degrees, which gives x = -0.5 and y =
    // -0.87, the south-east.
    const double azimuth = (360.0 - compassDegrees) * kRadiansPerDegree;
    return VectorToFixed(Vector3 {std::cos(azimuth), std::sin(azimuth), 0.0});
}

// The unit vector from the Sun to the Earth in the local frame.
Vector3 SceneryLocalFromSun(TSolarBody& earth, TReferenceFrames& frames)
{
    Vector3 fromSun;
    earth.GetHeliocentricVector(fromSun);
    // The heliocentric vector also carries the distance, so it is brought to unit length before it
    // goes into fixed point.
    NormalizeVector(fromSun);
    FixedVector3 local;
    frames.ConvertBetweenFrames(kFrameEquatorOfDate, kFrameLocal, VectorToFixed(fromSun), local);
    return FixedToVector(local);
}

// Where a direction of the local frame lands on the screen.
LongPoint SceneryScreenPoint(TSkyProjection& projection, const Vector3& direction)
{
    Vector3 unit = direction;
    NormalizeVector(unit);
    LongPoint point;
    // ASSERT_TRUE needs a function returning void, so a failed projection is recorded here and the
    // test goes on.
    EXPECT_TRUE(projection.SkyToScreenLong(kFrameLocal, VectorToFixed(unit), point));
    return point;
}

// The colour stays set in the shared context afterwards, so a caller that draws in another colour
// must set its own.
void PaintSceneryRect(const TRGBColour& colour, const Rect16& rect)
{
    gDrawContext.SetForeColor(colour);
    gDrawContext.PaintRect(rect);
}

// Rectangles are given as top, left, bottom, right, with the bottom and right edges left out: {0,
// 640, 720, 1280} is the right half of a 1280 x 720 canvas. With equal false the count is of the
// pixels that differ from the value.
std::int32_t CountPixels(image_test::SmallImage& canvas, const Rect16& rect, std::uint32_t pixel, bool equal)
{
    std::int32_t count = 0;
    for (std::int32_t v = rect.top; v < rect.bottom; ++v) {
        for (std::int32_t h = rect.left; h < rect.right; ++h) {
            count += (canvas.Pixel(h, v) == pixel) == equal ? 1 : 0;
        }
    }
    return count;
}

TEST_F(SceneryScene, ShadowsFallAwayFromTheSunWhereverTheViewLooks)
{
    // At 17:00 UT the Sun stands about 45 degrees up, a little west of
    // south; each gaze puts it elsewhere about the viewer.
    for (const double gaze : {0.0, 60.0, 120.0, 180.0, 240.0, 300.0}) {
        SCOPED_TRACE(gaze);
        image_test::SmallImage canvas(1280, 720);
        SkySceneSettings settings = BostonScenerySettings(17.0);
        settings.gazeAzimuth = gaze;
        const std::unique_ptr<SceneSkyView> view = PrepareGround(settings, kMeadowSceneryId, canvas);
        TSkyProjection& projection = *view->GetProjection();
        LongPoint shadow;
        LongPoint cross;
        earth_->GetShadowVectors(shadow, cross);

        // A ground point ahead and one a little farther from the Sun.
        const Vector3 fromSun = SceneryLocalFromSun(*earth_, *state_.GetReferenceFrames());
        // The vector points away from the Sun, so z is minus the sine of the Sun's altitude; below
        // -0.5 means more than 30 degrees up.
        ASSERT_LT(fromSun.z, -0.5) << "the Sun is well up";
        const double along = std::hypot(fromSun.x, fromSun.y);
        const double azimuth = (360.0 - gaze) * kRadiansPerDegree;
        const Vector3 ahead {std::cos(azimuth), std::sin(azimuth), -0.02};
        // Dividing by the horizontal length makes the step 0.05 whatever the Sun's altitude.
        // Keeping z at -0.02 holds both points just under the horizon.
        const Vector3 away {ahead.x + 0.05 * fromSun.x / along, ahead.y + 0.05 * fromSun.y / along, ahead.z};
        const LongPoint from = SceneryScreenPoint(projection, ahead);
        const LongPoint to = SceneryScreenPoint(projection, away);
        const double dh = to.h - from.h;
        const double dv = to.v - from.v;
        const double reach = std::hypot(dh, dv);
        ASSERT_GT(reach, 0.0);
        // A component under a fifth of the whole step is too close to zero for its sign to mean
        // much, so only the clearer ones are compared.
        if (std::fabs(dh) > 0.2 * reach) {
            EXPECT_EQ(shadow.h > 0, dh > 0) << "across: " << shadow.h << " for " << dh;
        }
        if (std::fabs(dv) > 0.2 * reach) {
            EXPECT_EQ(shadow.v > 0, dv > 0) << "up or down: " << shadow.v << " for " << dv;
        }

        // Length: the nominal object's height, foreshortened for an eye 3 m
        // up, over the sine of the Sun's altitude; the cross vector is half
        // as wide, at right angles.
        const double nominal = SceneryNominalSize(projection);
        // For a nominal size of 100 this is 21.5 pixels; with the Sun 45 degrees up the shadow is
        // then 30.4 long and the cross vector 10.7.
        const double width = nominal * (3.0 + 9.87) / 59.9;
        EXPECT_NEAR(std::hypot(shadow.h, shadow.v), width / -fromSun.z, 2.0) << "pixels truncated";
        EXPECT_NEAR(std::hypot(cross.h, cross.v), width / 2.0, 1.5);
        // The cross product over both lengths is the sine of the angle between the vectors. Its
        // sign is dropped because the cross vector may point to either side; 0.99 allows about 8
        // degrees from square.
        const double sine = (static_cast<double>(shadow.h) * cross.v - static_cast<double>(shadow.v) * cross.h) /
                            (std::hypot(shadow.h, shadow.v) * std::hypot(cross.h, cross.v));
        EXPECT_GT(std::fabs(sine), 0.99) << "at right angles";
    }
}

TEST_F(SceneryScene, ObjectsStandOnTheGroundAndTheirShadowsDarkenOnlyTheGround)
{
    struct ShadowCase {
        const char* name;
        std::int32_t sceneryId;
        TRGBColour ground;
        TRGBColour shadow;
    };
    // The meadow's shadow is one fixed green, while the dunes' follows from the ground: 0xC800,
    // 0xA000, 0x6400 halves to 0x6400, 0x5000, 0x3200.
    const ShadowCase cases[] = {
        {"the countryside's dark green", kMeadowSceneryId, kMeadowDaylight, {0, 0x3333, 0}},
        {"half the dunes' daylight", kDuneSceneryId, kDuneDaylight,
         {kDuneDaylight.red / 2, kDuneDaylight.green / 2, kDuneDaylight.blue / 2}},
    };
    for (const ShadowCase& test : cases) {
        SCOPED_TRACE(test.name);
        image_test::SmallImage canvas(1280, 720);
        const std::unique_ptr<SceneSkyView> view = PrepareGround(BostonScenerySettings(15.0), test.sceneryId, canvas);
        // The right half is ground; the left half and the corner pixel are
        // not, and shadows must leave them alone.
        PaintSceneryRect(test.ground, {0, 0, 720, 1280});
        // The order matters: the ground covers the whole canvas first, then the field covers its
        // left half, and the corner pixel goes on top of the field.
        PaintSceneryRect(kSceneryFieldColour, {0, 0, 720, 640});
        PaintSceneryRect(kSceneryCornerColour, {0, 0, 1, 1});
        canvas.image.BeginPixelAccess();
        // The corner and ground values are read back before any scenery is drawn. No shadow exists
        // yet, so its value has to be converted from the colour.
        const std::uint32_t corner = canvas.Pixel(0, 0);
        const std::uint32_t groundPixel = canvas.Pixel(1000, 700);
        const std::uint32_t shadowPixel = canvas.image.PixelValueFromRGB(test.shadow);

        // The view looks south over 90 degrees, from 135 to 225, so this range reaches 15 degrees
        // past each side.
        earth_->DrawScenery(SceneryHorizonDirection(120.0), SceneryHorizonDirection(240.0), false, true, test.ground);
        canvas.image.BeginPixelAccess();
        EXPECT_EQ(canvas.Pixel(0, 0), corner) << "the probed pixel is restored";
        EXPECT_GT(CountPixels(canvas, {0, 640, 720, 1280}, shadowPixel, true), 200) << "shadows on the ground";
        EXPECT_EQ(CountPixels(canvas, {0, 0, 720, 640}, shadowPixel, true), 0) << "no shadow off the ground";
        // This counts whatever is no longer ground, shadows as well as trees.
        const std::int32_t objects = CountPixels(canvas, {0, 640, 720, 1280}, groundPixel, false);
        EXPECT_GT(objects, 2000);
        // Looking 10 degrees up puts the horizon about 142 pixels below the centre row 360, so the
        // top 300 rows are well clear of it.
        EXPECT_EQ(CountPixels(canvas, {0, 640, 300, 1280}, groundPixel, false), 0)
            << "nothing stands high above the horizon";
        WriteTestOutputPng(canvas.image, std::string("solarsystem/scenery-shadow-probe-") +
                                             std::to_string(test.sceneryId) + ".png");
    }
}

TEST_F(SceneryScene, ASetWithoutPicturesAndTheDefaultEntryDrawNoObjects)
{
    image_test::SmallImage canvas(1280, 720);
    const std::unique_ptr<SceneSkyView> view = PrepareGround(BostonScenerySettings(15.0), kSeaSceneryId, canvas);
    PaintSceneryRect(kSeaDaylight, {0, 0, 720, 1280});
    canvas.image.BeginPixelAccess();
    const std::uint32_t sea = canvas.Pixel(640, 600);
    earth_->DrawScenery(SceneryHorizonDirection(120.0), SceneryHorizonDirection(240.0), false, true, kSeaDaylight);
    canvas.image.BeginPixelAccess();
    EXPECT_EQ(CountPixels(canvas, {0, 0, 720, 1280}, sea, false), 0) << "the sea is bare";

    // With the meadow's pictures loaded, the buffer's default entry (type
    // 5) still draws nothing, while a tree at the same place does.
    static_cast<TPlanetSurfaceLocation*>(state_.GetViewingLocation())->SetSceneryId(kMeadowSceneryId);
    // The scenery id was changed after PrepareGround and objects are drawn one by one here, so the
    // test loads the new set's pictures itself and releases them at the end.
    LocationScenerySet(*earth_)->LoadPictures(canvas.image);
    TBodyPointBuffer buffer;
    BodyPointEntry entry;
    // The capacity is one past the last index, so this read yields the default entry, of size 123.
    buffer.Get(TBodyPointBuffer::kCapacity, entry);
    entry.point = {600, 640};
    earth_->DrawSceneryObject(entry.point, entry.size, entry.type, false);
    EXPECT_EQ(CountPixels(canvas, {0, 0, 720, 1280}, sea, false), 0);
    earth_->DrawSceneryObject(entry.point, entry.size, 0, false);
    // Points are given as row, then column. A tree 123 high on row 600 starts at row 477, and the
    // box allows 80 columns to each side of column 640.
    EXPECT_GT(CountPixels(canvas, {477, 560, 601, 720}, sea, false), 2000) << "a tree 123 pixels high";
    EXPECT_EQ(CountPixels(canvas, {601, 0, 720, 1280}, sea, false), 0) << "standing on its point";
    LocationScenerySet(*earth_)->ReleasePictures();
}

TEST_F(SceneryScene, GlyphsDrawATreeOfEachTypeOverItsBaseAndNothingForType5)
{
    image_test::SmallImage canvas(400, 300);
    const std::unique_ptr<SceneSkyView> view = PrepareGround(BostonScenerySettings(15.0), kMeadowSceneryId, canvas);
    for (std::int32_t type = 0; type <= kNoSceneryObject; ++type) {
        SCOPED_TRACE(type);
        // Each glyph starts on a black canvas, so the count of non-zero pixels belongs to this
        // type alone.
        PaintSceneryRect(kBlackColour, {0, 0, 300, 400});
        gDrawContext.SetForeColor({0xFFFF, 0xFFFF, 0xFFFF});
        // The flag alternates with the type, so both of its values are exercised.
        earth_->DrawSceneryGlyph({200, 200}, 64, type, type % 2 == 0);
        canvas.image.BeginPixelAccess();
        const std::int32_t drawn = CountPixels(canvas, {0, 0, 300, 400}, 0, false);
        if (type == kNoSceneryObject) {
            EXPECT_EQ(drawn, 0);
            continue;
        }
        EXPECT_GT(drawn, 300);
        // The total equals the count inside rows 100 to 210 and columns 150 to 250, which proves
        // that nothing was drawn outside them.
        EXPECT_EQ(drawn, CountPixels(canvas, {100, 150, 211, 251}, 0, false)) << "within the object's box";
    }
}

} // namespace
