#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "platform/ticks.h"
#include "skyview/animated_move.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr double kMoveZoomStep = 0.12;

// A direction of object space (frame code 4).
FixedVector3 MoveDirection(double longitudeDegrees, double latitudeDegrees)
{
    return VectorToFixed(SphericalToCartesian({longitudeDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0}));
}

// A sky view of 400 x 600 pixels over a real projection of a sky's frames,
// in the equatorial orientation. Each drawing costs the next scripted time
// on the microsecond clock and may type keys; zoom steps multiply or divide
// the scale by 1 + step, as the view's zoom step does.
class MoveTestHost final : public TAnimatedMoveHost {
public:
    struct Drawing {
        double scale;
        FixedVector3 gaze;  // frame code 4
    };

    MoveTestHost()
    {
        state_.GetReferenceFrames()->SetOrientation(kCmdOrientEquatorial);
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {400, 600}, 0.0, 0.0, 1000.0,
                                                            state_.GetReferenceFrames());
        platform::SetMicrosecondSourceForTesting([this] { return microseconds_; });
    }
    MoveTestHost(const MoveTestHost&) = delete;
    MoveTestHost& operator=(const MoveTestHost&) = delete;
    ~MoveTestHost() { platform::SetMicrosecondSourceForTesting({}); }

    void Look(const FixedVector3& direction, double scale)
    {
        projection_->SetGazeVector(kFrameEquatorJ2000, direction, false);
        projection_->SetScale(scale);
    }
    FixedVector3 Gaze() const
    {
        FixedVector3 gaze;
        projection_->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }

    TSkyProjection& GetMoveProjection() override { return *projection_; }
    bool FocusForMove() override { return focusable; }
    bool SetUpMoveImage() override
    {
        ++imageSetUps;
        imageHeld = imageWorks;
        return imageWorks;
    }
    void ReleaseMoveImage() override { imageHeld = false; }
    void DrawMoveFrame() override
    {
        EXPECT_TRUE(imageHeld) << "every step is drawn into the offscreen image";
        const std::size_t index = drawings.size();
        drawings.push_back({projection_->GetScale(), Gaze()});
        const auto cost = frameCosts.find(index);
        microseconds_ += 1000 * (cost != frameCosts.end() ? cost->second : frameMs);
        if (const auto key = keysAtDrawing.find(index); key != keysAtDrawing.end()) {
            keys.Type(key->second);
        }
    }
    bool ZoomMoveStep(bool zoomIn) override
    {
        ++zoomSteps;
        const double before = projection_->GetScale();
        const double factor = 1.0 + zoomStep;
        projection_->SetScale(zoomIn ? before * factor : before / factor);
        return projection_->GetScale() != before;
    }
    void RedrawFieldOfViewIndicator() override { ++indicatorRedraws; }
    void RaiseDrawingStamp() override { ++drawingStampRaises; }
    double GetPanningSpeed() override { return panningSpeed; }

    bool focusable = true;
    bool imageWorks = true;
    bool imageHeld = false;
    int imageSetUps = 0;
    double zoomStep = kMoveZoomStep;
    double panningSpeed = 100.0;
    std::int64_t frameMs = 10;
    // Costs and keys of single drawings, by index (0 is the timing drawing).
    std::map<std::size_t, std::int64_t> frameCosts;
    std::map<std::size_t, scripted_keys::Typed> keysAtDrawing;
    std::vector<Drawing> drawings;
    int zoomSteps = 0;
    int indicatorRedraws = 0;
    int drawingStampRaises = 0;
    scripted_keys::ScriptedKeys keys;

private:
    FakeSkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::uint64_t microseconds_ = 5'000'000;
};

double MoveAngle(const FixedVector3& a, const FixedVector3& b)
{
    return AngleBetweenUnitVectors(a, b);
}

// A scale at which a 2 degree move at 100 pixels per second lasts about
// 1005 ms: whole numbers of 10 and 20 ms frames leave a closing step.
const double kTwoDegreeScale = 1005.0 / (2.0 * kRadiansPerDegree * 10.0);

TEST(AnimatedMove, ZoomsOutOnlyForFarTargetsOrSmallerTargetScales)
{
    struct Case {
        const char* name;
        double targetLongitude;
        double scale;
        double targetScale;
        // Zoomed out to this scale (at most one step below it); 0: not at all.
        double zoomedOutTo;
    };
    MoveTestHost probe;
    const double standard = probe.GetMoveProjection().GetDefaultScale();
    const Case cases[] = {
        {"2 degrees away, higher target scale", 12.0, 10000.0, 20000.0, 0.0},
        {"2 degrees away, lower target scale", 12.0, 20000.0, 10000.0, 10000.0},
        {"90 degrees away", 100.0, 10000.0, 20000.0, standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTestHost host;
        host.Look(MoveDirection(10.0, 0.0), c.scale);
        const FixedVector3 target = MoveDirection(c.targetLongitude, 0.0);
        AbortKind kind = AbortKind::kFinish;
        EXPECT_TRUE(TAnimatedMove(host).Move(target, kind, c.targetScale));
        EXPECT_EQ(kind, AbortKind::kNone);
        EXPECT_LT(MoveAngle(host.Gaze(), target), 1e-7);
        EXPECT_FALSE(host.imageHeld);
        const double scale = host.GetMoveProjection().GetScale();
        if (c.zoomedOutTo == 0.0) {
            EXPECT_EQ(host.zoomSteps, 0);
            EXPECT_EQ(scale, c.scale);
        } else {
            EXPECT_GT(host.zoomSteps, 0);
            EXPECT_EQ(host.indicatorRedraws, host.zoomSteps);
            EXPECT_LE(scale, c.zoomedOutTo);
            EXPECT_GT(scale * (1.0 + kMoveZoomStep), c.zoomedOutTo * (1.0 - 1e-12));
        }
    }
}

TEST(AnimatedMove, CrossesTheMeridiansOfTheLongitudeWrapTheShortWay)
{
    // Longitudes are kept in [0, 360) degrees: from 359 to 1 is 2 degrees
    // east, not 358 west, and likewise across 180.
    struct Case {
        double startLongitude;
        double targetLongitude;
    };
    for (const Case& c : {Case {-1.0, 1.0}, Case {1.0, -1.0}, Case {179.0, -179.0}, Case {-179.0, 179.0}}) {
        SCOPED_TRACE(testing::Message() << c.startLongitude << " to " << c.targetLongitude);
        MoveTestHost host;
        const FixedVector3 start = MoveDirection(c.startLongitude, 10.0);
        const FixedVector3 target = MoveDirection(c.targetLongitude, 11.0);
        host.Look(start, kTwoDegreeScale);
        AbortKind kind = AbortKind::kNone;
        EXPECT_TRUE(TAnimatedMove(host).Move(target, kind, kTwoDegreeScale));
        ASSERT_GT(host.drawings.size(), 10u);
        for (const MoveTestHost::Drawing& drawing : host.drawings) {
            EXPECT_LT(MoveAngle(drawing.gaze, start), 2.5 * kRadiansPerDegree);
            EXPECT_LT(MoveAngle(drawing.gaze, target), 2.5 * kRadiansPerDegree);
        }
        EXPECT_LT(MoveAngle(host.Gaze(), target), 1e-7);
    }
}

TEST(AnimatedMove, AbortKeysStopTheMoveWhereTheUserWants)
{
    using scripted_keys::Typed;
    struct Case {
        const char* name;
        double targetLongitude;
        std::size_t drawing;
        Typed key;
        AbortKind kind;
        bool onTarget;
        bool atStart;
    };
    // Drawing 0 times the frame; with a far target drawings 1 onwards zoom
    // out; with a near one they move.
    const Case cases[] = {
        {"escape while zooming out", 100.0, 3, Typed::kEscape, AbortKind::kAbort, false, true},
        {"period while zooming out", 100.0, 3, Typed::kPeriod, AbortKind::kAbort, false, true},
        {"space while zooming out", 100.0, 3, Typed::kSpace, AbortKind::kFinish, true, false},
        {"escape while moving", 12.0, 30, Typed::kEscape, AbortKind::kAbort, false, false},
        {"space while moving", 12.0, 30, Typed::kSpace, AbortKind::kFinish, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTestHost host;
        const FixedVector3 start = MoveDirection(10.0, 20.0);
        host.Look(start, kTwoDegreeScale);
        host.keysAtDrawing[c.drawing] = c.key;
        const FixedVector3 target = MoveDirection(c.targetLongitude, 20.0);
        AbortKind kind = AbortKind::kNone;
        EXPECT_FALSE(TAnimatedMove(host).Move(target, kind, kTwoDegreeScale));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(host.drawings.size(), c.drawing + 1) << "nothing is drawn after the key";
        EXPECT_FALSE(host.imageHeld);
        const double fromTarget = MoveAngle(host.Gaze(), target);
        const double fromStart = MoveAngle(host.Gaze(), start);
        EXPECT_EQ(fromTarget < 1e-7, c.onTarget) << fromTarget;
        EXPECT_EQ(fromStart < 1e-7, c.atStart) << fromStart;
        if (c.targetLongitude == 100.0) {
            // Zoomed out three steps; space goes to the standard scale at once.
            const double expected = c.kind == AbortKind::kFinish ? host.GetMoveProjection().GetDefaultScale()
                                                                  : kTwoDegreeScale / std::pow(1.0 + kMoveZoomStep, 3);
            EXPECT_NEAR(host.GetMoveProjection().GetScale(), expected, 1e-6);
        }
    }
}

TEST(AnimatedMove, StepsFollowTheMeasuredFrameTime)
{
    struct Case {
        const char* name;
        std::int64_t frameMs;
        double panningSpeed;
        std::map<std::size_t, std::int64_t> slowFrames;
        // The drawings of the move phase (after the timing drawing).
        std::size_t moveDrawings;
    };
    // About 1005 ms: 100 steps of 10 ms, 50 of 20 ms; 1 ms frames would need
    // 1005 steps, but 400 and the closing step are all there are.
    const Case cases[] = {
        {"10 ms frames", 10, 100.0, {}, 100},
        {"20 ms frames", 20, 100.0, {}, 50},
        {"frames quicker than a millisecond", 0, 100.0, {}, 401},
        {"a panning speed of 0 counts as 100", 10, 0.0, {}, 100},
        {"a negative panning speed counts as 100", 10, -5.0, {}, 100},
        {"one slow frame is ignored", 10, 100.0, {{20, 100}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTestHost host;
        host.Look(MoveDirection(10.0, 0.0), kTwoDegreeScale);
        host.frameMs = c.frameMs;
        host.panningSpeed = c.panningSpeed;
        host.frameCosts = c.slowFrames;
        const FixedVector3 target = MoveDirection(12.0, 0.0);
        AbortKind kind = AbortKind::kNone;
        EXPECT_TRUE(TAnimatedMove(host).Move(target, kind, kTwoDegreeScale));
        EXPECT_EQ(host.drawings.size() - 1, c.moveDrawings);
        EXPECT_LT(MoveAngle(host.Gaze(), target), 1e-7);
    }

    // Two slow frames in a row count: the rest of the move has fewer steps.
    MoveTestHost host;
    host.Look(MoveDirection(10.0, 0.0), kTwoDegreeScale);
    host.frameCosts = {{20, 100}, {21, 100}};
    AbortKind kind = AbortKind::kNone;
    EXPECT_TRUE(TAnimatedMove(host).Move(MoveDirection(12.0, 0.0), kind, kTwoDegreeScale));
    EXPECT_LT(host.drawings.size() - 1, 95u);
}

TEST(AnimatedMove, TheZoomOutPhaseEndsAtAStepThatChangesNothingOrAfter400Steps)
{
    struct Case {
        double zoomStep;
        int zoomSteps;
    };
    // A step of 0 changes nothing: the phase counts as finished at once. A
    // tiny step would need thousands of steps to reach the standard scale.
    for (const Case& c : {Case {0.0, 1}, Case {1e-4, TAnimatedMove::kMaximumIterations}}) {
        SCOPED_TRACE(c.zoomStep);
        MoveTestHost host;
        host.zoomStep = c.zoomStep;
        host.Look(MoveDirection(10.0, 0.0), 10000.0);
        const FixedVector3 target = MoveDirection(100.0, 0.0);
        AbortKind kind = AbortKind::kNone;
        EXPECT_TRUE(TAnimatedMove(host).Move(target, kind, 20000.0));
        EXPECT_EQ(host.zoomSteps, c.zoomSteps);
        EXPECT_NEAR(host.GetMoveProjection().GetScale(), 10000.0 / std::pow(1.0 + c.zoomStep, c.zoomSteps), 1e-6);
        EXPECT_LT(MoveAngle(host.Gaze(), target), 1e-7);
        // The timing drawing, one per zoom step, and at most 400 steps of
        // the move with its closing step.
        EXPECT_LE(host.drawings.size(), 1u + static_cast<std::size_t>(c.zoomSteps) + 401u);
    }
}

TEST(AnimatedMove, AViewThatCannotBeDrawnIsLeftAlone)
{
    for (const bool focusable : {false, true}) {
        SCOPED_TRACE(focusable);
        MoveTestHost host;
        host.focusable = focusable;
        host.imageWorks = false;
        const FixedVector3 start = MoveDirection(10.0, 0.0);
        host.Look(start, 10000.0);
        AbortKind kind = AbortKind::kFinish;
        EXPECT_FALSE(TAnimatedMove(host).Move(MoveDirection(100.0, 0.0), kind, 20000.0));
        EXPECT_EQ(kind, AbortKind::kNone);
        EXPECT_TRUE(host.drawings.empty());
        EXPECT_EQ(host.zoomSteps, 0);
        EXPECT_LT(MoveAngle(host.Gaze(), start), 1e-9);
    }
}

TEST(AnimatedZoom, ZoomsInStepByStepToTheTargetOrStopsAtTheKeys)
{
    using scripted_keys::Typed;
    struct Case {
        const char* name;
        double from;
        double target;
        double zoomStep;
        std::map<std::size_t, Typed> keys;
        double expected;
        int zoomSteps;
    };
    // 1000 x 1.12^14 = 4887 < 5000 < 1000 x 1.12^15: the fifteenth step ends
    // the zoom. A step of 0 ends it at once, as does the largest scale.
    const Case cases[] = {
        {"to the target", 1000.0, 5000.0, kMoveZoomStep, {}, 5000.0, 15},
        {"escape", 1000.0, 5000.0, kMoveZoomStep, {{2, Typed::kEscape}}, 1000.0 * std::pow(1.12, 3), 3},
        {"space", 1000.0, 5000.0, kMoveZoomStep, {{2, Typed::kSpace}}, 5000.0, 3},
        {"a zoom step of 0", 1000.0, 5000.0, 0.0, {}, 5000.0, 1},
        {"beyond the largest scale", 1.0e6, 1.0e9, kMoveZoomStep, {}, kMaximumSkyScale, 39},
        {"already there", 5000.0, 5000.0, kMoveZoomStep, {}, 5000.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTestHost host;
        host.Look(MoveDirection(0.0, 0.0), c.from);
        host.zoomStep = c.zoomStep;
        host.keysAtDrawing = c.keys;
        TAnimatedMove(host).Zoom(c.target);
        EXPECT_NEAR(host.GetMoveProjection().GetScale(), c.expected, c.expected * 1e-12);
        EXPECT_EQ(host.zoomSteps, c.zoomSteps);
        EXPECT_EQ(host.drawingStampRaises, c.zoomSteps > 0 ? 1 : 0);
        EXPECT_FALSE(host.imageHeld);
    }
}

} // namespace
