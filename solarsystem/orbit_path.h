#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"
#include "solarsystem/orbit_node.h"
#include "solarsystem/planet_options.h"

class TSkyProjection;
class TSkyViewLayersInterface;
class TSolarBody;

// Enhanced orbits: an adaptively refined path of the body's orbit about its
// parent, built before the parent is drawn, drawn in two passes (beyond the
// parent, then in front of it) and released after.

// Everything a path takes of its body, view and options.
struct OrbitPathSetup {
    // Semi-major axis (au) and eccentricity.
    double a = 0.0;
    double e = 0.0;
    // The angle from the ascending node to the pericentre (radians).
    double argumentOfPericentre = 0.0;
    // Observer to parent (au, equator of date): the focus of the ellipse.
    Vector3 centre;
    // Orbit plane (x toward the pericentre) to the equator of date.
    Matrix3 orientation;
    // The view's projection and frame.
    TSkyProjection* projection = nullptr;
    LongRect frame;
    // The body's orbit colour and the options' orbit brightness (16.16).
    TRGBColour orbitColour;
    std::int32_t orbitBrightness = kFullOrbitBrightness;
    bool showAscendingNodes = false;
    bool showDescendingNodes = false;
    bool showPericentre = false;
    // The orbit spans at least kLargeOrbitPixels: marks are drawn.
    bool large = false;
    // The marks' size n, pixels.
    std::int32_t markerSize = 0;
    // Printing or chart colours: every segment black.
    bool chart = false;
};

// Where a line of the orbit plane meets the ellipse: the eccentric
// anomalies of its two points, in the order of the line's parameter.
struct OrbitLineCrossing {
    double first = 0.0;
    double second = 0.0;
};

// An orbit drawn as a ring of nodes: four at E = 0, pi/2, pi, 3 pi/2, the
// two where the view's centre line, laid into the orbit's plane, meets the
// orbit, the two where the orbit crosses the parent's depth (which split it
// into the far and near passes), the marks asked for, and nodes added where
// the projected curve is long, bends or doubles back, up to kMaxNodes; each
// node's colour dims with its distance.
class TOrbitPath {
public:
    // Refinement ends once the ring holds more nodes than this.
    static constexpr std::int32_t kMaxNodes = 250;
    // From this span in pixels an orbit shows its marks.
    static constexpr double kLargeOrbitPixels = 180.0;
    // Nodes and segments count as near the view within this many pixels
    // beyond the half extent.
    static constexpr double kNearViewMargin = 500.0;

    // Builds the whole path; a failed allocation or walk leaves it failed.
    explicit TOrbitPath(const OrbitPathSetup& setup);
    // The setup of the body's orbit in the view, its colour the body's.
    TOrbitPath(TSolarBody& body, TSkyViewLayersInterface& view, const TPlanetOptions& options, bool large,
               std::int32_t markerSize, bool chart);
    ~TOrbitPath();
    TOrbitPath(const TOrbitPath&) = delete;
    TOrbitPath& operator=(const TOrbitPath&) = delete;

    // Draws the part beyond the parent (kOrbitsBeyondPass) or in front of it
    // (kOrbitsInFrontPass) with the sky pen: from the node that starts the
    // pass to the one that ends it, each segment with an end near the view
    // in its start node's colour, each mark at its node. Nothing for a
    // failed path, or when the pass's nodes cannot be found within the
    // bounds of a walk (the path then fails).
    void DrawPass(int pass);

    // The eccentric anomalies where the line P + tD (orbit plane, focus at
    // the origin, third coordinates ignored) meets the ellipse. For a line
    // that misses, the discriminant counts as 0; a root that is not a number
    // (a line of no direction) gives E = 0.
    OrbitLineCrossing IntersectLine(const Vector3& P, const Vector3& D) const;
    // The eccentric anomaly of a true anomaly, in [0, 2 pi).
    static double EccentricAnomalyOfTrue(double trueAnomaly, double e);
    // The colour dimmed by the distance's band between the nearest and the
    // farthest: five bands from the nearest, each channel times 1.0, 0.82,
    // 0.64, 0.46 or 0.28, truncated.
    static TRGBColour DepthColour(const TRGBColour& colour, double distance, double nearest, double farthest);

    // Places a node: its point of the ellipse, distance, projection, centre
    // distance and whether it is near the view.
    void PlaceNode(TOrbitNode& node) const;

    double SemiMajorAxis() const { return a_; }
    double SemiMinorAxis() const { return b_; }
    bool IsFailed() const { return failed_; }
    bool IsLarge() const { return setup_.large; }
    std::int32_t MarkerSize() const { return setup_.markerSize; }
    // The view's frame grown by 50 pixels on every side.
    const LongRect& GrownFrame() const { return frame_; }
    // The start of the ring; null for a failed path.
    TOrbitNode* FirstNode() const { return first_; }
    // The nodes from the start of the ring until it comes back, at most
    // kRingWalkLimit.
    std::int32_t CountNodes() const;

private:
    void Build();
    // Makes a node of the kind at E; it belongs to the path.
    template <typename Node>
    Node* MakeNode(double E, std::int32_t flags)
    {
        auto node = std::make_unique<Node>(*this, E, flags, kWhiteColour);
        Node* made = node.get();
        nodes_.push_back(std::move(node));
        return made;
    }
    // Makes a node at E and links it in order; false when the walk fails.
    template <typename Node = TOrbitNode>
    bool AddNode(double E, std::int32_t flags);
    void AddGazeNodes();
    void AddDepthNodes();
    void AddMarkerNodes();

    void Refine();
    // The window after p0 (p0 moves on while its next node has the same
    // screen point, p1 is its next, p2 the last of p1's run of one screen
    // point, p3 the node after p2); false when a walk comes back to where it
    // started or runs out of steps.
    bool NextWindow(TOrbitNode*& p0, TOrbitNode*& p1, TOrbitNode*& p2, TOrbitNode*& p3) const;
    // The number of nodes inserted for the window.
    std::int32_t SubdivideWindow(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3);
    bool SegmentMayShow(const TOrbitNode& p, const TOrbitNode& q) const;
    std::int32_t SubdivideByTurn(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3);
    std::int32_t InsertTurnPoint(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3,
                                 std::int32_t length01, std::int32_t length23);
    // A node at the middle E of the segment from p to its next node, linked
    // between them.
    void InsertMiddle(TOrbitNode& p);
    void AssignDepthColours(const TRGBColour& colour, bool chart);
    // The first node from the start of the ring with the flag; null when
    // the walk ends first.
    TOrbitNode* FindFlagged(std::int32_t flag) const;
    void SetColour(const TRGBColour& colour);

    OrbitPathSetup setup_;
    double a_ = 0.0;
    double b_ = 0.0;
    double e_ = 0.0;
    double scale_ = 0.0;
    double halfExtent_ = 0.0;
    LongPoint frameCentre_;
    LongRect frame_;
    TOrbitNode* first_ = nullptr;
    bool failed_ = false;
    TRGBColour currentColour_;
    std::vector<std::unique_ptr<TOrbitNode>> nodes_;
};

// Builds the body's path for the view at T, or none when the orbit is too
// small or lies outside the view.
void PrepareOrbitPath(TSolarBody& body, TSkyViewLayersInterface& view, double T);
// Draws one pass of the body's path; nothing without a path.
void DrawOrbitPass(TSolarBody& body, TSkyViewLayersInterface& view, double T, int pass);
// Deletes the body's path.
void ReleaseOrbitPath(TSolarBody& body);
// The body's path between prepare and release; null when it has none.
TOrbitPath* FindOrbitPath(const TSolarBody& body);
