#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

#include "platform/draw_device.h"

namespace platform {

// One row's run of pixels, left to right, both ends included.
struct PixelSpan {
    int y = 0;
    int left = 0;
    int right = 0;
};

// Scan conversion of a closed polygon into the runs of pixels that
// QRegion(polygon, rule) holds, without building the region: a pixel (x, y)
// is inside when the sample point (x, y) lies in the polygon by the rule, an
// edge counting on the rows from its upper end (included) to its lower end
// (left out), and crossing a row at the first whole column at or right of
// its exact crossing. The buffers are kept between polygons, so converting
// allocates only while they grow.
class PolygonSpans {
public:
    // The largest coordinate, either sign, that Convert takes. The region
    // holds nothing for a polygon more than 100,000 rows tall, which a
    // polygon within this range never is.
    static constexpr int kLargestCoordinate = 50000;

    // Whether every point lies within kLargestCoordinate.
    static bool Takes(const QPoint* points, int count);

    // The runs of the polygon through `count` points (closed from the last
    // back to the first) that lie inside `box`, in rows from the top down and
    // left to right in a row, no two touching or overlapping. The answer
    // stays valid until the next conversion.
    const std::vector<PixelSpan>& Convert(const QPoint* points, int count, FillRule rule, const QRect& box);

private:
    // A non-horizontal edge from its upper end down, with its crossing of the
    // current row as a whole column `x` and the exact crossing's excess
    // x - exact as `error` / rows (error in (-rows, 0]). Within the range
    // taken, only the start needs more than 32 bits.
    struct Edge {
        int top = 0;
        int bottom = 0;      // the first row below the edge
        int winding = 0;     // +1 for an edge drawn downwards, -1 upwards
        int x = 0;
        int error = 0;
        int rows = 0;
        int step = 0;        // floor(dx / rows)
        int stepRest = 0;    // dx - step * rows, in [0, rows)
        int startX = 0;      // the upper end's column
        int dx = 0;

        void StartAt(int y);
        // To the next row. The carry is taken without a branch: whether it
        // comes is close to random from row to row.
        void Advance()
        {
            error += stepRest;
            const int carry = error > 0 ? 1 : 0;
            x += step + carry;
            error -= rows & -carry;
        }
    };

    void CollectEdges(const QPoint* points, int count);
    void AddRowSpans(int y, FillRule rule, const QRect& box);
    void AddSpan(int y, int left, int end, const QRect& box);

    std::vector<Edge> edges_;     // by upper end, top row first
    std::vector<Edge*> active_;   // the edges crossing the current row, by column
    std::vector<PixelSpan> spans_;
};

} // namespace platform
