/*
 * Draws the mark at an orbit node. Draw takes the orbit's screen direction from a node farther
 * along the ring, builds three corners from it and hands them to DrawTriangle, where each marker
 * class fills them, outlines them or strokes one side. Every corner is clamped to 16 bits on its
 * way to the shared draw context.
 */
#include "solarsystem/orbit_markers.h"

#include <cmath>

#include "astro/core/truncation.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "solarsystem/orbit_path.h"

namespace {

// The pericentre tick's pen.
constexpr std::int16_t kTickPenSize = 2;

void MoveToCorner(const LongPoint& corner)
{
    const Point16 point = ClampPointTo16(corner);
    gDrawContext.MoveTo(point.h, point.v);
}

void LineToCorner(const LongPoint& corner)
{
    const Point16 point = ClampPointTo16(corner);
    gDrawContext.LineTo(point.h, point.v);
}

void TraceTriangle(const std::array<LongPoint, 3>& corners)
{
    MoveToCorner(corners[0]);
    LineToCorner(corners[1]);
    LineToCorner(corners[2]);
    LineToCorner(corners[0]);
}

} // namespace

void TOrbitMarker::Draw(TOrbitPath& path)
{
    const std::int32_t size = path.MarkerSize();
    if (!nearView || !path.IsLarge() || size <= 0 || !LongPointInLongRect(path.GrownFrame(), screenPoint)) {
        return;
    }
    // In fine units: a size of 6 gives 2 x 6 x 256 = 3072, which is 12 pixels. Nodes nearer than
    // this are passed over, and if the whole ring is nearer nothing is drawn.
    const double reach = 2.0 * size * kFinePointUnit;
    const TOrbitNode* target = next;
    for (std::int32_t step = 0; step < kRingWalkLimit && target != nullptr && target != this; ++step) {
        const double dv = static_cast<double>(target->finePoint.v) - finePoint.v;
        const double dh = static_cast<double>(target->finePoint.h) - finePoint.h;
        if (OctagonalDistance(finePoint.h, finePoint.v, target->finePoint.h, target->finePoint.v) >= reach) {
            // The reach is above 0, so the divisor is not 0 here. With size 6 and a target 3072
            // fine units along h, sideH is 6 and sideV is 0, so the corners lie 12 pixels along h
            // and 6 along v from the node.
            const double factor = size / std::hypot(dv, dh);
            const double sideV = dv * factor;
            const double sideH = dh * factor;
            // The quarter turn puts the third corner on the right of the
            // orbit's screen direction.
            DrawTriangle({screenPoint,
                          LongPoint{TruncateToInt32(screenPoint.v + 2.0 * sideV), TruncateToInt32(screenPoint.h + 2.0 * sideH)},
                          LongPoint{TruncateToInt32(screenPoint.v + sideH), TruncateToInt32(screenPoint.h - sideV)}});
            return;
        }
        target = target->next;
    }
}

void TAscendingNodeMarker::DrawTriangle(const std::array<LongPoint, 3>& corners)
{
    LPolygon polygon(true);
    TraceTriangle(corners);
    polygon.Close();
    polygon.Paint();
}

void TDescendingNodeMarker::DrawTriangle(const std::array<LongPoint, 3>& corners)
{
    TraceTriangle(corners);
}

void TPericentreMarker::DrawTriangle(const std::array<LongPoint, 3>& corners)
{
    gDrawContext.SetPenSize(kTickPenSize, kTickPenSize);
    MoveToCorner(corners[0]);
    LineToCorner(corners[2]);
    // The pen size belongs to the shared context, so it goes back to 1 for the lines drawn next.
    gDrawContext.SetPenSize(1, 1);
}
