#include "platform/qt/polygon_spans.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// floor(numerator / denominator) for a positive denominator, in the width
// the operands need: a 64-bit division costs several times a 32-bit one.
template <typename Integer>
Integer FloorDivide(Integer numerator, Integer denominator)
{
    const Integer quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

} // namespace

void PolygonSpans::Edge::StartAt(int y)
{
    if (y == top) {
        // The edge starts on the row, at a whole column: no division.
        x = startX;
        error = 0;
        return;
    }
    // The exact crossing is startX + (y - top) * dx / rows; x is its ceiling.
    const std::int64_t numerator = static_cast<std::int64_t>(startX) * rows + static_cast<std::int64_t>(y - top) * dx;
    const std::int64_t column = -FloorDivide<std::int64_t>(-numerator, rows);
    x = static_cast<int>(column);
    error = static_cast<int>(numerator - column * rows);
}

bool PolygonSpans::Takes(const QPoint* points, int count)
{
    return std::all_of(points, points + count, [](const QPoint& point) {
        return std::abs(point.x()) <= kLargestCoordinate && std::abs(point.y()) <= kLargestCoordinate;
    });
}

void PolygonSpans::CollectEdges(const QPoint* points, int count)
{
    edges_.clear();
    edges_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QPoint& from = points[i];
        const QPoint& to = points[i + 1 < count ? i + 1 : 0];
        if (from.y() == to.y()) {
            continue;
        }
        const bool down = from.y() < to.y();
        const QPoint& upper = down ? from : to;
        const QPoint& lower = down ? to : from;
        // Made in place: an edge put together aside and copied in waits on
        // its own stores.
        Edge& edge = edges_.emplace_back();
        edge.top = upper.y();
        edge.bottom = lower.y();
        edge.winding = down ? 1 : -1;
        edge.rows = lower.y() - upper.y();
        edge.startX = upper.x();
        edge.dx = lower.x() - upper.x();
        edge.step = FloorDivide(edge.dx, edge.rows);
        edge.stepRest = edge.dx - edge.step * edge.rows;
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
}

const std::vector<PixelSpan>& PolygonSpans::Convert(const QPoint* points, int count, FillRule rule, const QRect& box)
{
    spans_.clear();
    active_.clear();
    if (count < 3 || box.isEmpty()) {
        return spans_;
    }
    CollectEdges(points, count);
    if (edges_.empty()) {
        return spans_;
    }
    int last = edges_.front().bottom - 1;
    for (const Edge& edge : edges_) {
        last = std::max(last, edge.bottom - 1);
    }
    last = std::min(last, box.bottom());
    std::size_t next = 0;
    // The first row below an active edge: until then no edge leaves.
    int firstEnd = std::numeric_limits<int>::max();
    for (int y = std::max(edges_.front().top, box.top()); y <= last; ++y) {
        if (y >= firstEnd) {
            active_.erase(std::remove_if(active_.begin(), active_.end(), [y](const Edge* edge) { return edge->bottom <= y; }),
                          active_.end());
            firstEnd = std::numeric_limits<int>::max();
            for (const Edge* edge : active_) {
                firstEnd = std::min(firstEnd, edge->bottom);
            }
        }
        for (; next < edges_.size() && edges_[next].top <= y; ++next) {
            Edge& edge = edges_[next];
            if (edge.bottom > y) {
                edge.StartAt(y);
                active_.push_back(&edge);
                firstEnd = std::min(firstEnd, edge.bottom);
            }
        }
        // The order of the row before nearly holds: an insertion sort.
        for (std::size_t i = 1; i < active_.size(); ++i) {
            Edge* edge = active_[i];
            std::size_t j = i;
            for (; j > 0 && active_[j - 1]->x > edge->x; --j) {
                active_[j] = active_[j - 1];
            }
            active_[j] = edge;
        }
        AddRowSpans(y, rule, box);
        for (Edge* edge : active_) {
            edge->Advance();
        }
    }
    return spans_;
}

void PolygonSpans::AddRowSpans(int y, FillRule rule, const QRect& box)
{
    if (rule == FillRule::EvenOdd) {
        for (std::size_t i = 0; i + 1 < active_.size(); i += 2) {
            AddSpan(y, active_[i]->x, active_[i + 1]->x, box);
        }
        return;
    }
    int winding = 0;
    int start = 0;
    for (const Edge* edge : active_) {
        const int before = winding;
        winding += edge->winding;
        if (before == 0 && winding != 0) {
            start = edge->x;
        } else if (before != 0 && winding == 0) {
            AddSpan(y, start, edge->x, box);
        }
    }
}

// Adds the columns left to end (left out) of row y, cut to the box, joined to
// the row's previous span when they touch.
void PolygonSpans::AddSpan(int y, int left, int end, const QRect& box)
{
    const int from = std::max(left, box.left());
    const int to = std::min(end - 1, box.right());
    if (from > to) {
        return;
    }
    if (!spans_.empty() && spans_.back().y == y && spans_.back().right + 1 >= from) {
        spans_.back().right = std::max(spans_.back().right, to);
        return;
    }
    spans_.push_back({y, from, to});
}

} // namespace platform
