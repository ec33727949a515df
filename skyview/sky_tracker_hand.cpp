/*
 * Turns the gaze so that the sky appears to be held by the pointer. Each move goes through
 * MoveGazeWithPointer, which corrects the gaze in rounds, measures where the held point lands and
 * settles on the best result. THandTracker feeds it the step from last_ to the new point and
 * redraws through DrawFast. The view's clock may tick in the same pass, so one redraw can show
 * both a new gaze and a new time.
 */
#include "skyview/sky_tracker_hand.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "astro/core/angle_utilities.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/ports/preference_records.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "platform/cursors.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// Rounds of the gaze solution, and the landing error (pixels, |dh| + |dv|)
// good enough to stop.
constexpr int kHandGazeRounds = 10;
constexpr std::int32_t kHandGoodEnoughError = 4;
// Any value above the good-enough error lets the first round run. A hundred times this, 40000
// pixels, is the error that a landing must beat to be kept at all.
constexpr std::int32_t kHandFirstError = 400;

SphericalPosition HandSphericalOf(const FixedVector3& vector)
{
    return CartesianToSpherical(FixedToVector(vector));
}

// The row of the screen where the orientation vector projects; none when it
// does not project.
bool HandProjectedRow(TSkyProjection& projection, const FixedVector3& vector, std::int32_t& row)
{
    LongPoint point;
    if (!projection.OrientationVectorToScreen(vector, point)) {
        return false;
    }
    row = point.v;
    return true;
}

// Whether the point lies beyond the pole of its own hemisphere on the
// screen: above the zenith's row for a point of the upper half, below the
// nadir's row for one of the lower half.
bool HandBeyondThePole(TSkyProjection& projection, platform::ToolboxPoint point, double latitude)
{
    std::int32_t row = 0;
    if (latitude > 0.0) {
        // If the zenith does not project, the answer is false and the latitude is treated as on
        // the near side of the pole.
        return HandProjectedRow(projection, kGazeStraightUp, row) && point.v < row;
    }
    return HandProjectedRow(projection, kGazeStraightDown, row) && point.v > row;
}

} // namespace

bool MoveGazeWithPointer(TSkyProjection& projection, platform::ToolboxPoint from, platform::ToolboxPoint to)
{
    FixedVector3 start;
    if (!projection.ScreenToOrientationVector(from, start)) {
        return false;
    }
    const SphericalPosition startDirection = HandSphericalOf(start);
    const std::int16_t frameCode = projection.GetFrames()->GetFrameCode();
    const SphericalPosition original = projection.GetDirection();
    SphericalPosition best = original;
    std::int32_t bestError = kHandFirstError * 100;
    std::int32_t error = kHandFirstError;
    for (int round = 0; round < kHandGazeRounds && error > kHandGoodEnoughError; ++round) {
        FixedVector3 under;
        if (!projection.ScreenToOrientationVector(to, under)) {
            break;
        }
        const SphericalPosition underDirection = HandSphericalOf(under);
        // The signed difference takes the short way round: from 359 to 1 degree is +2, not -358.
        const double dLongitude = NormalizeAngleSigned(underDirection.longitude - startDirection.longitude);
        const double dLatitude = underDirection.latitude - startDirection.latitude;
        const bool beyond = HandBeyondThePole(projection, to, underDirection.latitude);
        const SphericalPosition gaze = projection.GetDirection();
        // A vertically flipped projection reverses the latitude's sense once more, so being beyond
        // the pole in a flipped view cancels out.
        const bool reversed = beyond != projection.IsFlippedVertically();
        const SphericalPosition next(gaze.longitude - dLongitude,
                                     reversed ? gaze.latitude + dLatitude : gaze.latitude - dLatitude, 1.0);
        projection.SetGazeDirection(frameCode, next, false);
        LongPoint landed;
        if (!projection.OrientationVectorToScreen(start, landed)) {
            // The new gaze stays in place and the next round works on from it; error keeps its old
            // value, so the loop does not stop early.
            continue;
        }
        error = std::abs(landed.h - to.h) + std::abs(landed.v - to.v);
        if (error < bestError) {
            bestError = error;
            best = projection.GetDirection();
        }
    }
    // The last round need not be the best one. If no landing was good enough to keep, best is
    // still the original gaze and this puts it back.
    if (projection.GetDirection() != best) {
        projection.SetGazeDirection(frameCode, best, false);
    }
    return true;
}

THandTracker::THandTracker(TSkyView& view, platform::ToolboxPoint anchor) : TViewTracker(view, anchor) {}

void THandTracker::Begin()
{
    platform::SetCursor(platform::GetCursorResource(kClosedHandCursor));
    GetView().SetSelection(nullptr, false, false);
    TViewTracker::Begin();
    last_ = GetAnchor();
}

void THandTracker::Continue(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint point, bool moved)
{
    // Taken before the move is tested, so that the clock runs on while the pointer moves.
    const bool timeChanged = TakeTimeTick();
    if (moved && MoveGazeWithPointer(*GetView().GetProjection(), last_, point)) {
        DrawFast();
        // Advanced only after a successful turn; otherwise the next move still starts from the
        // last point that the sky followed.
        last_ = point;
        return;
    }
    if (timeChanged) {
        DrawFast();
    }
}

bool THandTracker::TakeTimeTick()
{
    if (LoadedPreferenceRecords().savedState.advanceTimeDuringHandDrag == 0) {
        return false;
    }
    TSkyView& view = GetView();
    TTimeFlow* clock = view.GetSkyStateObject().GetTimeFlow();
    if (clock == nullptr) {
        return false;
    }
    clock->Tick(view);
    // Reports the view's pending redraw, not whether the clock's time differs.
    return view.IsRedrawPending();
}

void THandTracker::End()
{
    TViewTracker::End();
    platform::SetCursor(platform::GetCursorResource(kHandCursor));
}
