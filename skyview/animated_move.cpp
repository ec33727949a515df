#include "skyview/animated_move.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/ports/sky_application.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "graphics/drawing_utilities.h"

namespace {

// A target this close is reached without zooming out to the standard scale.
constexpr double kNearTargetAngle = 0.05235987755982989;  // 3 degrees

// A frame that takes more than this many average frames is a hiccup.
constexpr std::int64_t kSpikeFactor = 3;

std::int64_t ClampSteps(std::int64_t steps)
{
    return std::clamp<std::int64_t>(steps, 1, TAnimatedMove::kMaximumIterations);
}

// The frame code the gaze is stored in (the orientation's frame).
std::int16_t GazeFrameCode(TSkyProjection& projection)
{
    return projection.GetFrames()->GetFrameCode();
}

// Where the gaze is turned during a move: latitude and longitude in the
// gaze's frame, and what is left of the way.
struct MovePosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double remainingLatitude = 0.0;
    double remainingLongitude = 0.0;
    double latitudeStep = 0.0;
    double longitudeStep = 0.0;

    void SetSteps(std::int64_t steps)
    {
        latitudeStep = remainingLatitude / static_cast<double>(steps);
        longitudeStep = remainingLongitude / static_cast<double>(steps);
    }

    void Advance()
    {
        latitude += latitudeStep;
        longitude += longitudeStep;
        remainingLatitude -= latitudeStep;
        remainingLongitude -= longitudeStep;
    }

    SphericalPosition Direction() const { return {longitude, latitude, 1.0}; }
};

} // namespace

std::int64_t TAnimatedMove::TimeFrame()
{
    TStopwatch stopwatch;
    if (host_.FocusForMove()) {
        host_.DrawMoveFrame();
    }
    return std::max<std::int64_t>(1, stopwatch.ElapsedMs());
}

bool TAnimatedMove::Move(const FixedVector3& direction, AbortKind& kind, double targetScale)
{
    kind = AbortKind::kNone;
    if (!host_.FocusForMove() || !host_.SetUpMoveImage()) {
        return false;
    }
    TSkyProjection& projection = host_.GetMoveProjection();
    const std::int16_t gazeCode = GazeFrameCode(projection);
    ClearPendingAbortKeys();
    std::int64_t frameTime = TimeFrame();

    FixedVector3 target;
    projection.GetFrames()->TransformFromFrame(kFrameEquatorJ2000, direction, target);
    const double angle = AngleBetweenUnitVectors(projection.GetVector(), target);
    const SphericalPosition start = projection.GetDirection();
    const SphericalPosition end = CartesianToSpherical(FixedToVector(target));
    MovePosition position;
    position.latitude = start.latitude;
    position.longitude = start.longitude;
    position.remainingLatitude = end.latitude - start.latitude;
    position.remainingLongitude = end.longitude - start.longitude;
    // The shorter way round.
    if (position.remainingLongitude > std::numbers::pi) {
        position.remainingLongitude -= kTwoPi;
    } else if (position.remainingLongitude < -std::numbers::pi) {
        position.remainingLongitude += kTwoPi;
    }

    // The final direction: the target, or where the view stood when the
    // user aborted.
    bool landOnTarget = true;
    SphericalPosition standing = start;
    bool aborted = false;

    // Zoom out first, so that the way between far apart places is seen.
    const double zoomOutLimit =
            angle <= kNearTargetAngle ? std::min(projection.GetScale(), targetScale) : projection.GetDefaultScale();
    for (int i = 0; i < kMaximumIterations && projection.GetScale() > zoomOutLimit; ++i) {
        // A step that cannot change the scale (a zoom step of 0, a limit the
        // projection refuses) would only repeat the same frame.
        if (!host_.ZoomMoveStep(false)) {
            break;
        }
        host_.RedrawFieldOfViewIndicator();
        frameTime = TimeFrame();
        if (AbortKeyPressed(kind)) {
            aborted = true;
            if (kind == AbortKind::kAbort) {
                landOnTarget = false;
            } else {
                projection.SetScale(zoomOutLimit);
            }
            break;
        }
    }

    std::int64_t average = frameTime;
    std::int64_t duration = 0;
    if (!aborted) {
        double speed = host_.GetPanningSpeed();
        if (!(speed > 0.0)) {
            speed = kDefaultPanningSpeed;
        }
        duration = std::llround(angle * projection.GetScale() * 1000.0 / speed);
        std::int64_t steps = ClampSteps(duration / frameTime);
        position.SetSteps(steps);
        bool spike = false;
        for (int i = 0; i < kMaximumIterations && steps > 1; ++i) {
            position.Advance();
            projection.SetGazeDirection(gazeCode, position.Direction(), false);
            std::int64_t thisFrame = TimeFrame();
            // One slow frame alone is a hiccup and must not shorten the
            // move; two in a row mean the drawing got slower.
            if (thisFrame > kSpikeFactor * average && !spike) {
                thisFrame = average;
                spike = true;
            } else {
                spike = false;
            }
            average = (3 * average + thisFrame) / 4;
            duration -= thisFrame;
            steps = ClampSteps(duration / average);
            position.SetSteps(steps);
            if (AbortKeyPressed(kind)) {
                aborted = true;
                if (kind == AbortKind::kAbort) {
                    landOnTarget = false;
                    standing = position.Direction();
                }
                break;
            }
        }
    }
    if (!aborted && duration > average) {
        position.Advance();
        projection.SetGazeDirection(gazeCode, position.Direction(), false);
        if (host_.FocusForMove()) {
            host_.DrawMoveFrame();
        }
    }

    if (landOnTarget) {
        projection.SetGazeVector(gazeCode, target, true);
    } else {
        projection.SetGazeDirection(gazeCode, standing, true);
    }
    static_cast<void>(host_.FocusForMove());
    host_.ReleaseMoveImage();
    return !aborted;
}

void TAnimatedMove::Zoom(double targetScale)
{
    TSkyProjection& projection = host_.GetMoveProjection();
    if (projection.GetScale() >= targetScale) {
        return;
    }
    ClearPendingAbortKeys();
    static_cast<void>(host_.FocusForMove());
    if (!host_.SetUpMoveImage()) {
        return;
    }
    host_.RaiseDrawingStamp();
    for (int i = 0; i < kMaximumIterations; ++i) {
        const bool changed = host_.ZoomMoveStep(true);
        // Reached, or a step that cannot get closer: the target, as far as
        // the projection allows it.
        if (projection.GetScale() >= targetScale || !changed) {
            projection.SetScale(targetScale);
            break;
        }
        host_.RedrawFieldOfViewIndicator();
        if (host_.FocusForMove()) {
            host_.DrawMoveFrame();
        }
        AbortKind kind = AbortKind::kNone;
        if (AbortKeyPressed(kind)) {
            if (kind == AbortKind::kFinish) {
                projection.SetScale(targetScale);
            }
            break;
        }
    }
    host_.ReleaseMoveImage();
}
