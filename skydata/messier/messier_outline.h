#pragma once

#include <cstdint>
#include <vector>

#include "astro/rect_geometry.h"

class TClippedPen;

// The smoothed outline of an object's area: a closed ring through four
// corners (24.8 fixed point) whose corners are cut once per pass, each pass
// doubling the points, so that a square becomes a regular octagon after one
// pass. Larger outlines on the screen get more passes: 4 points below 20
// pixels across, up to 128 above 500.
class MessierOutline {
public:
    // The ring through the four points in order, each Clamped; the size
    // that sets the passes is the distance from the first to the third.
    MessierOutline(const LongPoint& first, const LongPoint& second, const LongPoint& third, const LongPoint& fourth);

    // The point held within a million pixels of the origin, where sizes and
    // cuts cannot overflow.
    static LongPoint Clamped(const LongPoint& point);
    // The number of passes for a diagonal of that many pixels.
    static int PassesFor(std::int32_t pixels);

    // Moves to the first point and draws through every other back to it, in
    // pixels; clamped keeps the ring closed when parts lie outside.
    void Trace(TClippedPen& pen, bool clamped) const;

    const std::vector<LongPoint>& Points() const { return points_; }

private:
    void CutCorners();

    std::vector<LongPoint> points_;
};
