/*
 * Places a point in an orbit's ring by its eccentric anomaly. The constructor has the path project
 * the node at once, and InsertInOrder then finds its place by comparing forward spans, which stay
 * correct across the wrap at 2 pi.
 */
#include "solarsystem/orbit_node.h"

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "solarsystem/orbit_path.h"

double NormaliseAnomaly(double angle)
{
    if (!std::isfinite(angle)) {
        return 0.0;
    }
    const double normal = NormalizeAngle(angle);
    return normal >= 0.0 && normal < kTwoPi ? normal : 0.0;
}

double ForwardAnomalySpan(double from, double to)
{
    return NormaliseAnomaly(to - from);
}

TOrbitNode::TOrbitNode(const TOrbitPath& path, double anomaly, std::int32_t passFlags, const TRGBColour& segmentColour)
    : E(std::isnan(anomaly) ? 0.0 : anomaly), flags(passFlags), colour(segmentColour)
{
    cosE = std::cos(E);
    path.PlaceNode(*this);
}

bool TOrbitNode::InsertInOrder(TOrbitNode& first)
{
    if (std::isnan(E)) {
        E = 0.0;
        cosE = 1.0;
    }
    TOrbitNode* node = &first;
    for (std::int32_t step = 0; step < kRingWalkLimit && node != nullptr && node->next != nullptr; ++step) {
        // The strict test passes over spans of 0: with nodes at 0, 0 and pi/2, a new node at 0
        // goes after the second.
        if (ForwardAnomalySpan(node->E, E) < ForwardAnomalySpan(node->E, node->next->E)) {
            next = node->next;
            node->next = this;
            return true;
        }
        node = node->next;
    }
    return false;
}
