#pragma once

#include <cstdint>

#include "astro/ports/clipped_pen.h"
#include "astro/rect_geometry.h"

// The pen that draws lines between 32-bit points, clipped to a closed
// rectangle (points on its edges are inside), through the drawing layer's
// 16-bit MoveTo and LineTo. The clipping arithmetic runs in 64 bits, so end
// points anywhere in the 32-bit range clip exactly.
class TClippedPen : public TClippedPenInterface {
public:
    // Out codes of a point against the clip rectangle.
    static constexpr int kOutBelow = 8;
    static constexpr int kOutAbove = 4;
    static constexpr int kOutRight = 2;
    static constexpr int kOutLeft = 1;

    void SetClipRect(const LongRect& rect);
    LongRect GetClipRect() const { return {top_, left_, bottom_, right_}; }

    // Draws the part of the segment from the current point to the point that
    // lies in the clip rectangle; the point becomes the current point.
    void LineTo(const PenPoint& point);
    // Like LineTo, but the parts outside are drawn clamped onto the border.
    void LineToClamped(const PenPoint& point) override;
    // From p0 to p1, each clamped coordinate by coordinate into the rectangle.
    void DrawClampedSegment(const PenPoint& p0, const PenPoint& p1);
    bool IsInside(const PenPoint& point) const { return OutCode(point) == 0; }
    void SnapToNearestCorner(PenPoint& point) override;
    // A closed regular polygon around the centre through the point one radius
    // below it: 12 sides up to radius 5, 36 up to 36, 72 above.
    void DrawCircle(std::int32_t v, std::int32_t h, std::int32_t radius, bool clamped);

    // The slope of the segment as a fraction with 31 fraction bits: dv/dh
    // (verticalOverHorizontal set) when the segment is flatter than 45
    // degrees, dh/dv otherwise; +-1 (0x7FFFFFFF or 0x80000001) at 45 degrees.
    static std::int32_t ClippedLineSlope(const PenPoint& p0, const PenPoint& p1, bool& verticalOverHorizontal);

    int OutCode(const PenPoint& point) const;

private:
    // Moves the end with the given out code onto the border it crosses, on
    // the line through it and `other`.
    PenPoint MoveOntoBorder(const PenPoint& end, const PenPoint& other, int code) const;
    void DrawVisible(const PenPoint& p0, const PenPoint& p1);
    PenPoint Clamped(const PenPoint& point) const;
    void Clip(PenPoint p0, PenPoint p1, bool clamped);

    std::int32_t bottom_ = 0;
    std::int32_t top_ = 0;
    std::int32_t right_ = 0;
    std::int32_t left_ = 0;
};

// The one sky pen of the program, which the program installs for the sky
// projection.
extern TClippedPen gSkyPen;
