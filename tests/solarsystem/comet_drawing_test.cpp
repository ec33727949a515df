/*
 * Checks how a comet's tail and head are chosen, placed and drawn, and how a small body's picture
 * is picked by size. The first tests call plain rule functions with tables of cases and need no
 * sky. The fixture's tests draw into a 400 by 400 canvas: LookAtComet scales and centres the
 * comet, Prepare fills the shared gBodyDrawState, the drawing runs, and EndDrawing closes it. The
 * tail is read from the lit canvas pixels and the comet's head from the display's recorded slots,
 * so both are cleared between repeated draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "graphics/blitter.h"
#include "graphics/picture.h"
#include "skydata/background/background_layer.h"
#include "skydata/layers/catalogue_layer.h"
#include "solarsystem/comet_drawing.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "tests/solarsystem/comet_scene.h"
#include "tests/support/test_output.h"

namespace {

constexpr std::int32_t kTestCometId = 1900;
constexpr std::int32_t kTestSatelliteId = 1901;
// 1986-03-15 00:00 UT.
constexpr double kCometTestJulianDay = 2446504.5;

// One background type for the background layers the tests add; the layers
// outlive the test bodies in the scene's sky state.
TBackgroundLayerType& CometBackgroundType()
{
    // Built on the first call and kept until the program ends, so a layer made from it cannot
    // outlive its type.
    static TBackgroundLayerType type;
    return type;
}

// The step falls as quality rises: 3 for draft, 2 for better, 1 for best. Quick-hide counts only
// together with a quick redraw; either one alone leaves the step as the quality sets it.
TEST(CometTailChoices, StepFollowsQualityAndNoTailWhenHiddenChartedOrOff)
{
    struct Case {
        const char* what;
        CometTailRequest request;
        std::optional<std::int32_t> step;
    };
    // Four bools in a row are easy to swap: the order is show, quick-hide, quick, chart, then the
    // quality.
    const auto request = [](bool show, bool quickHide, bool quick, bool chart, std::int32_t quality) {
        CometTailRequest r;
        r.showTails = show;
        r.quickHide = quickHide;
        r.quick = quick;
        r.chart = chart;
        r.quality = quality;
        return r;
    };
    const Case cases[] = {
        {"draft", request(true, false, false, false, kTailDraft), 3},
        {"better", request(true, false, false, false, kTailBetter), 2},
        {"best", request(true, false, false, false, kTailBest), 1},
        {"quick redraw with quick-hide", request(true, true, true, false, kTailBest), std::nullopt},
        {"quick redraw without quick-hide", request(true, false, true, false, kTailBest), 1},
        {"quick-hide in a full redraw", request(true, true, false, false, kTailDraft), 3},
        {"chart or paper", request(true, false, false, true, kTailBest), std::nullopt},
        {"tails off", request(false, false, false, false, kTailBest), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CometTailStep(c.request), c.step) << c.what;
    }
}

// A level from 1 to 65036 passes unchanged and a higher one is cut to 65036, so 70000 gives 65036.
// Zero and negative levels answer no value, which is different from a level of 0.
TEST(CometTailChoices, LevelIsCappedAndNothingBelowOne)
{
    EXPECT_EQ(CometTailLevel(70000), 65036);
    EXPECT_EQ(CometTailLevel(kBrightestCometTails), 65036);
    EXPECT_EQ(CometTailLevel(65036), 65036);
    EXPECT_EQ(CometTailLevel(30000), 30000);
    EXPECT_EQ(CometTailLevel(1), 1);
    EXPECT_EQ(CometTailLevel(0), std::nullopt);
    EXPECT_EQ(CometTailLevel(-5), std::nullopt);
}

// The sky's colour matters only at 8 bits, where a tail is copied by key onto black and left out
// otherwise. At 16 and 32 bits it blends over either sky.
TEST(CometTailChoices, EightBitImagesCopyAgainstABlackSkyOnlyDeeperOnesBlend)
{
    struct Case {
        std::int32_t bits;
        bool black;
        std::optional<std::int32_t> mode;
    };
    const Case cases[] = {
        {8, true, kBlitKeyed}, {8, false, std::nullopt}, {16, true, kBlitBlend},
        {16, false, kBlitBlend}, {32, true, kBlitBlend}, {32, false, kBlitBlend},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CometTailBlitMode(c.bits, c.black), c.mode) << c.bits << " bits, black sky " << c.black;
    }
}

// Size is tested first: 13 pixels give a disc even beside a tail of 500. At 12 or fewer the tail's
// extent decides, with 19 still a star and 20 enough to leave the head out.
TEST(CometTailChoices, HeadIsADiscAbove12PixelsAndHiddenBehindALongTail)
{
    struct Case {
        std::uint32_t size;
        std::int32_t extent;
        CometHead head;
    };
    const Case cases[] = {
        {13, 0, CometHead::kDisc},  {13, 500, CometHead::kDisc}, {12, 0, CometHead::kStar},
        {12, 19, CometHead::kStar}, {12, 20, CometHead::kNone},  {1, 800, CometHead::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CometHeadDrawing(c.size, c.extent), c.head) << c.size << " pixels, tail " << c.extent;
    }
}

// Each pair of sizes brackets a limit: below 5 there is no picture, 5 to 39 take the quarter, 40
// to 99 the half, and from 100 the full one.
TEST(CometTailChoices, SmallBodyPictureQualityBySize)
{
    EXPECT_EQ(SmallBodyPictureQuality(4), std::nullopt);
    EXPECT_EQ(SmallBodyPictureQuality(5), TPicture::kQuarter);
    EXPECT_EQ(SmallBodyPictureQuality(39), TPicture::kQuarter);
    EXPECT_EQ(SmallBodyPictureQuality(40), TPicture::kHalf);
    EXPECT_EQ(SmallBodyPictureQuality(99), TPicture::kHalf);
    EXPECT_EQ(SmallBodyPictureQuality(100), TPicture::kFull);
}

// The extent is the octagonal distance across the corners' box cut to the
// view and the image: 1500 pixels is drawn, 1501 is not.
TEST(CometTailChoices, ExtentIsCutToTheFramesAndStopsAt1500)
{
    // Large enough to contain the uncut cases whole, so that it serves as the image in the table
    // and as a view that cuts nothing.
    const LongRect wide(0, 0, 4000, 4000);
    struct Case {
        const char* what;
        LongPoint corners[4];
        LongRect view;
        std::optional<std::int32_t> extent;
    };
    // Points are given as v, h. The first row spans 2 by 1499, so 1499 + 2 - 1 = 1500. In the row
    // cut by the view, h runs from -5000 to 9000 but is clipped to 100 to 500, which gives 400 + 2
    // - 1 = 401.
    const Case cases[] = {
        {"1500 across", {{10, 10}, {10, 1509}, {12, 10}, {12, 1509}}, wide, 1500},
        {"1501 across", {{10, 10}, {10, 1510}, {12, 10}, {12, 1510}}, wide, std::nullopt},
        // dx + dy - min / 2: 1000 + 1000 - 500 = 1500, and one more.
        {"diagonal 1500", {{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}}, wide, 1500},
        {"diagonal 1501", {{0, 0}, {1000, 1001}, {0, 1001}, {1000, 0}}, wide, std::nullopt},
        {"cut by the view", {{10, -5000}, {10, 9000}, {12, -5000}, {12, 9000}}, LongRect(0, 100, 400, 500), 401},
        {"outside the view", {{10, 600}, {10, 900}, {20, 600}, {20, 900}}, LongRect(0, 0, 400, 500), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TailScreenExtent(c.corners, c.view, wide), c.extent) << c.what;
    }
    // Here the view is wide and the image does the cutting: h stops at 100 instead of 300, leaving
    // 90 by 10.
    const LongPoint inside[4] = {{10, 10}, {10, 300}, {20, 10}, {20, 300}};
    EXPECT_EQ(TailScreenExtent(inside, wide, LongRect(0, 0, 100, 100)), 90 + 10 - 5) << "cut by the image";
}

TEST(CometTailGeometryTest, CornersLieAlongTheAntiSolarDirectionAndDegenerateOnesAreRefused)
{
    // The line of sight runs along y and the tail along x, so the width can only lie along z. This
    // keeps the three axes apart in the checks below.
    const Vector3 observerToComet {0.0, 1.0, 0.0};
    const Vector3 sunToComet {2.0, 0.0, 0.0};
    const std::optional<CometTailCorners> corners = CometTailGeometry(observerToComet, sunToComet, 0.5, 0.05);
    ASSERT_TRUE(corners.has_value());
    // End 0.5 au anti-sunward, start 0.0075 au sunward, widened by 0.025
    // across the tail in the plane of the sky (along z here).
    EXPECT_NEAR(corners->endLeft.x, 0.5, 1e-12);
    EXPECT_NEAR(corners->startLeft.x, -0.0075, 1e-12);
    // Only the distance between left and right is checked, so the test does not fix which side has
    // the larger z.
    EXPECT_NEAR(std::abs(corners->endLeft.z - corners->endRight.z), 0.05, 1e-12);
    EXPECT_NEAR(std::abs(corners->startLeft.z - corners->startRight.z), 0.05, 1e-12);
    EXPECT_NEAR(corners->endLeft.y, 1.0, 1e-12);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Vector3 fromObserver;
        Vector3 fromSun;
        double length;
    };
    // Without a Sun-to-comet direction the tail has no axis, and seen end-on it has no direction
    // across the line of sight. The other rows put a non-finite number in each of the three inputs
    // in turn.
    const Case degenerate[] = {
        {"the comet at the Sun", {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0}, 0.5},
        {"seen end-on", {1.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, 0.5},
        {"not a number", {nan, 1.0, 0.0}, {2.0, 0.0, 0.0}, 0.5},
        {"infinite length", {0.0, 1.0, 0.0}, {2.0, 0.0, 0.0}, infinity},
        {"infinite distance", {0.0, 1.0, 0.0}, {infinity, 0.0, 0.0}, 0.5},
    };
    for (const Case& c : degenerate) {
        EXPECT_FALSE(CometTailGeometry(c.fromObserver, c.fromSun, c.length, 0.1 * c.length).has_value()) << c.what;
    }
}

// A comet on Halley's orbit seen from the Earth's centre in mid-March
// 1986, its tail 0.2 au long, in a 400-pixel view about the head at a scale
// that keeps the whole tail in view; the recording display answers its
// head's drawing slots.
class CometDrawingTest : public CometScene {
protected:
    CometDrawingTest()
    {
        // The stamp is raised after the clock is set, because positions are asked for with it and
        // must belong to the new date.
        state_.GetTimeFlow()->SetJulianDay(kCometTestJulianDay, false);
        ++state_.stamp;
        comet_ = &AddBody(MakeTypedRecord(kTestCometId, kBodyComet, 1e-8, HalleyElements(), kCometDrawValue));
        canvas_.Begin();
        // Magnitudes are in hundredths: 400 is magnitude 4, brighter than the view's star limit of
        // 600, so the comet is not too faint to be drawn.
        display_.magnitude = 400;
    }

    // The view about the comet, placed as seen from the Earth's centre, its
    // coma extent made the tail length wanted.
    std::unique_ptr<CometSkyView> LookAtComet(double scale, double tailLength = 0.2)
    {
        // The view installs itself as the magnitude limits and removes itself when destroyed, so
        // the caller must keep it until drawing is done, and hold one view at a time.
        auto view = std::make_unique<CometSkyView>(state_, 400, scale);
        const Vector3 earth = Heliocentric(*state_.FindBody(kEarthId), *view);
        // The coma extent grows with the record's radius.
        Place(*comet_, earth, *view);
        // The coma extent is known only after a first placing. The radius is then scaled by wanted
        // over measured: a measured 0.05 au with 0.2 wanted multiplies it by 4. The new stamp and
        // second placing bring the body up to date with the changed record.
        TSolarBodyRecord& record = *comet_->GetRecord();
        record.SetRadius(record.GetRadius() * tailLength / comet_->GetComaExtent());
        ++state_.stamp;
        Place(*comet_, earth, *view);
        Vector3 direction = comet_->GetObserverVector();
        NormalizeVector(direction);
        view->LookAt(direction);
        return view;
    }

    // Runs one complete draw and passes on DrawComet's answer, which is true when the head was
    // drawn as a disc. EndDrawing must follow, since Prepare calls BeginDrawing.
    bool DrawTheComet(CometSkyView& view, bool quick = false)
    {
        display_.drawnSlots.clear();
        Prepare(*comet_, view, quick);
        const bool disc = DrawComet(*comet_, quick);
        comet_->EndDrawing();
        return disc;
    }

    std::int32_t LitPixels()
    {
        std::int32_t count = 0;
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < 400; ++h) {
                // The mask drops the top byte, so a black pixel is not counted whatever that byte
                // holds.
                count += (canvas_.Pixel(h, v) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        return count;
    }

    void ClearCanvas()
    {
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < 400; ++h) {
                canvas_.image.PutPixel(h, v, 0);
            }
        }
    }

    // Gives the recorded slot names in drawing order, so a comparison also catches an extra or
    // repeated head.
    std::vector<std::string> Slots() const
    {
        std::vector<std::string> names;
        for (const auto& drawn : display_.drawnSlots) {
            names.push_back(drawn.slot);
        }
        return names;
    }

    // These are the scene layer's own options, so a change stays in force for later draws in the
    // same test.
    TCometOptions& Comets() { return *layer_->cometOptions; }

    TSolarBody* comet_ = nullptr;
};

TEST_F(CometDrawingTest, ALongTailStandsForASmallHeadAndNoTailLeavesTheStar)
{
    ASSERT_TRUE(canvas_.ok);
    // Without the opened test pictures no tail could be blended, and the rows that expect one
    // would fail for the wrong reason.
    ASSERT_GT(pictures_, 0);
    auto view = LookAtComet(400.0);
    ASSERT_NEAR(comet_->GetComaExtent(), 0.2, 1e-6);

    struct Case {
        const char* what;
        bool showTails;
        std::int32_t brightness;
        bool chart;
        bool quick;
        bool quickHide;
        bool tail;
    };
    const Case cases[] = {
        {"tail drawn", true, kBrightestCometTails, false, false, false, true},
        {"brightness beyond full", true, 70000, false, false, false, true},
        {"tails off", false, kBrightestCometTails, false, false, false, false},
        {"brightness 0", true, 0, false, false, false, false},
        {"chart view", true, kBrightestCometTails, true, false, false, false},
        {"quick redraw with quick-hide", true, kBrightestCometTails, false, true, true, false},
        {"quick redraw without quick-hide", true, kBrightestCometTails, false, true, false, true},
    };
    // Each row sets the three options and the chart flag afresh, so no row depends on the one
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCanvas();
        Comets().showTails = c.showTails;
        Comets().tailBrightness = c.brightness;
        Comets().lessDetailWhileScrolling = c.quickHide;
        view->chartView = c.chart;
        EXPECT_FALSE(DrawTheComet(*view, c.quick));
        // The head only leaves a slot record here, so lit pixels come from the tail; 200 asks for
        // a real streak and not a few stray dots.
        EXPECT_EQ(LitPixels() > 200, c.tail);
        EXPECT_EQ(Slots(), c.tail ? std::vector<std::string> {} : std::vector<std::string> {"star"});
    }
}

TEST_F(CometDrawingTest, TheSkyLimitHidesTheTailADaylitSkyDoesNotAndALargeHeadIsStillADisc)
{
    auto view = LookAtComet(400.0);
    auto background = CometBackgroundType().CreateLayer(state_);
    // The reference is taken before the layer is handed to the state. The moved-from pointer must
    // not be used afterwards, while the test still changes the layer through this reference.
    auto& sky = static_cast<TBackgroundLayer&>(*background);
    state_.AddLayer(std::move(background));
    struct Case {
        const char* what;
        std::int16_t skyLimit;
        TRGBColour skyColour;
        std::uint32_t size;
        bool tail;
        std::vector<std::string> expectedSlots;
        bool disc;
    };
    const std::vector<std::string> star {"star"};
    const std::vector<std::string> disc {"disc"};
    const TRGBColour daylight {0x4000, 0x8000, 0xFFFF};
    // The comet is at 400, so a sky limit of 300 makes it too faint for a tail. At 13 pixels the
    // head is a disc with or without the tail, while at 5 a drawn tail replaces it.
    const Case cases[] = {
        {"comet fainter than the sky", 300, kBlackColour, 5, false, star, false},
        {"large head under a bright sky", 300, kBlackColour, 13, false, disc, true},
        {"large head with its tail", kNoSkyLimit, kBlackColour, 13, true, disc, true},
        {"daylit sky on a deep image", kNoSkyLimit, daylight, 5, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky.skyLimit = c.skyLimit;
        sky.skyColour = c.skyColour;
        ClearCanvas();
        display_.drawnSlots.clear();
        Prepare(*comet_, *view);
        // Set after Prepare, which would otherwise overwrite it, and before DrawComet reads it.
        // This is why DrawTheComet is not used here.
        gBodyDrawState.size = c.size;
        EXPECT_EQ(DrawComet(*comet_, false), c.disc);
        comet_->EndDrawing();
        EXPECT_EQ(LitPixels() > 200, c.tail);
        EXPECT_EQ(Slots(), c.expectedSlots);
    }
}

// Corners that cannot be placed are refused; those that do not project
// (behind the viewer) land on the field circle.
TEST_F(CometDrawingTest, TailCornersOffTheFieldLandOnItsCircleAndDegenerateOnesAreRefused)
{
    auto view = LookAtComet(400.0);
    Prepare(*comet_, *view);
    // A recognisable starting value: a refused corner must leave the point as it was.
    LongPoint point {7, 7};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(TailCornerToScreen(*comet_, {0.0, 0.0, 0.0}, point));
    EXPECT_FALSE(TailCornerToScreen(*comet_, {nan, 1.0, 0.0}, point));
    EXPECT_FALSE(TailCornerToScreen(*comet_, {std::numeric_limits<double>::infinity(), 1.0, 0.0}, point));
    EXPECT_EQ(point, (LongPoint {7, 7}));

    const Vector3 behind = NegateVector(comet_->GetObserverVector());
    // False has two outcomes: a degenerate corner leaves the point alone, but one behind the
    // viewer still writes a usable point on the circle. The 1.5 pixel tolerance below allows for
    // rounding to whole pixels.
    EXPECT_FALSE(TailCornerToScreen(*comet_, behind, point));
    const TSkyProjection& projection = *view->GetProjection();
    const LongPoint centre = projection.GetProjectionCentre();
    EXPECT_NEAR(std::hypot(point.v - centre.v, point.h - centre.h), projection.GetFieldRadius(), 1.5);
    EXPECT_TRUE(TailCornerToScreen(*comet_, comet_->GetObserverVector(), point));
    comet_->EndDrawing();
}

// Zoomed in so far that the tail's end lies beyond the 16-bit range of the
// blitter's coordinates: the tail is left out, never wrapped around.
TEST_F(CometDrawingTest, ATailReachingBeyondTheBlitRangeIsLeftOut)
{
    // The scale is 5000 times that of the other views. Cut to 16 bits, a coordinate of 40000 would
    // become -25536 and throw the tail across the image.
    auto view = LookAtComet(2.0e6);
    ClearCanvas();
    EXPECT_FALSE(DrawTheComet(*view));
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(Slots(), std::vector<std::string> {"star"});
}

// The tail picture must be found: a picture that no open file holds blends
// nothing and answers no extent, so the head rule then draws a star.
TEST_F(CometDrawingTest, ATailPictureThatIsNotFoundDrawsNothing)
{
    constexpr std::int16_t kAbsentPictureId = 13997;
    auto view = LookAtComet(400.0);
    ClearCanvas();
    Prepare(*comet_, *view);
    TPicture absent;
    const double length = comet_->GetComaExtent();
    // Called directly so that the missing picture can be passed in. The answer 0 is the extent
    // that the head rule receives, and it is below the 20 that would hide a small head.
    EXPECT_EQ(DrawCometTail(*comet_, length, 0.1 * length, 0x10000, 1, absent, kAbsentPictureId, canvas_.image), 0);
    comet_->EndDrawing();
    EXPECT_EQ(LitPixels(), 0);
}

// A satellite far away, its size set for the test: a star at 4 pixels,
// then the shared small-body picture at quarter, half and full size.
TEST_F(CometDrawingTest, ASatellitesPictureQualityFollowsItsSize)
{
    TSolarBody& satellite =
        AddBody(MakeTypedRecord(kTestSatelliteId, kBodyArtificialSatellite, 1e-9, HalleyElements()));
    CometSkyView view(state_, 400, 400.0);
    const Vector3 earth = Heliocentric(*state_.FindBody(kEarthId), view);
    Place(satellite, earth, view);
    Vector3 direction = satellite.GetObserverVector();
    NormalizeVector(direction);
    view.LookAt(direction);
    struct Case {
        std::uint32_t size;
        std::optional<std::uint8_t> quality;
    };
    // The sizes are the last one without a picture and the first of each quality.
    const Case cases[] = {{4, std::nullopt}, {5, TPicture::kQuarter}, {40, TPicture::kHalf}, {100, TPicture::kFull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ClearCanvas();
        // The small-body picture is shared between draws. Purging it makes the quality found below
        // come from this row's draw, and lets the 4-pixel row show that nothing was loaded.
        SmallBodyPicture().Purge();
        Prepare(satellite, view);
        gBodyDrawState.size = c.size;
        gBodyDrawState.halfSize = c.size / 2;
        DrawSmallBodyPicture(satellite);
        satellite.EndDrawing();
        if (!c.quality) {
            EXPECT_EQ(SmallBodyPicture().GetPixMap(), nullptr);
            EXPECT_GT(LitPixels(), 0) << "a star";
            continue;
        }
        EXPECT_EQ(SmallBodyPicture().AskedQuality(), *c.quality);
        EXPECT_EQ(SmallBodyPicture().Quality(), *c.quality);
        // The ball fills most of its square, lit from the upper left.
        const LongPoint centre {gBodyDrawState.centreV, gBodyDrawState.centreH};
        // At 40 pixels r is 10, so both samples lie about 14 pixels from the centre, inside the
        // ball's radius of 20. The pixel a whole size to the left is outside the square and must
        // stay black. At 5 pixels the ball is too small for such samples.
        if (c.size >= 40) {
            const auto r = static_cast<std::int32_t>(c.size / 4);
            EXPECT_GT(ChannelSum(canvas_.Pixel(centre.h - r, centre.v - r)),
                      ChannelSum(canvas_.Pixel(centre.h + r, centre.v + r)));
            EXPECT_EQ(canvas_.Pixel(centre.h - static_cast<std::int32_t>(c.size), centre.v) & 0xFFFFFF, 0u);
        }
        // A full disc covers about 0.79 of its square, so half the square is a loose lower bound:
        // 5000 pixels at size 100.
        EXPECT_GT(LitPixels(), static_cast<std::int32_t>(c.size * c.size / 2));
        canvas_.image.BeginPixelAccess();
        WriteTestOutputPng(canvas_.image, "solarsystem/small-body-" + std::to_string(c.size) + ".png");
    }
}

} // namespace
