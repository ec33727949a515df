#pragma once

#include <cstdint>

#include "astro/core/numerics.h"

// One corner of a spline polyline: a screen point and whether it may be
// drawn (bit 0 of the flag).
struct SplinePoint {
    std::int32_t v = 0;
    std::int32_t h = 0;
    std::int32_t drawable = 0;
};

// A closed polyline drawn with the sky pen, smoothed where it turns: a
// side longer than a few pixels whose direction differs from its
// neighbours' becomes a Catmull-Rom segment through its two corners, its
// tangents from the corners before and after, drawn as short straight
// pieces found by forward differences in fixed point.
class TSplinePolyline {
public:
    // Sides this long or shorter (|dh| + |dv|) are drawn straight.
    static constexpr std::int32_t kMinLength = 7;
    // Sides this long or longer are drawn straight: the spline arithmetic
    // is kept to points near the view.
    static constexpr std::int32_t kMaxLength = 5000;
    // A spline is drawn when a side's direction differs from a neighbour's
    // by more than this (in either coordinate).
    static constexpr std::int32_t kTurnLimit = 13;
    // Straight pieces per spline segment, and the step 1/7 in 1.31.
    static constexpr int kSteps = 7;
    static constexpr Fract31 kStep = 0x7FFFFFFF / kSteps;
    // Extra fraction bits of the spline arithmetic, and the shift back to
    // pixels (those bits and the spline's factor 1/2).
    static constexpr int kUpShift = 13;
    static constexpr int kDownShift = 14;

    // Draws the closed polyline of count points, starting the pen at point
    // 0: a side whose two ends are not drawable is skipped. With clamp the
    // lines outside the pen's rectangle are drawn along its border.
    void Draw(bool clamp, const SplinePoint* points, std::int32_t count);
    // The Catmull-Rom segment from p1 to p2, with p0 and p3 setting the
    // tangents at its ends; the pen is expected at p1.
    void DrawSplineSegment(const SplinePoint& p0, const SplinePoint& p1, const SplinePoint& p2,
                           const SplinePoint& p3);

    // The pen positions the segment from p1 to p2 draws to, in order.
    struct SegmentSteps {
        SplinePoint points[kSteps];
    };
    static SegmentSteps SplineSteps(const SplinePoint& p0, const SplinePoint& p1, const SplinePoint& p2,
                                    const SplinePoint& p3);

private:
    void LineTo(const SplinePoint& point);

    bool clamp_ = false;
};
