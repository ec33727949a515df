#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/orbit_elements.h"
#include "astro/rect_geometry.h"
#include "astro/solar_body_node.h"
#include "astro/core/vector3.h"
#include "platform/rgb_colour.h"
#include "astro/ports/solar_system_display.h"

class LStream;
class TReferenceFrames;
class TPicture;
class TSkyClock;
class TSkyProjection;
class TSkyStateInterface;
class TSkyViewInterface;
class TSolarBodyRecord;

// Where the planets layer draws: the centre of the view rectangle, the
// larger of its half height and half width, and the rectangle itself.
struct BodyClip {
    std::int16_t centreV = 0;
    std::int16_t centreH = 0;
    std::int16_t halfSize = 0;
    LongRect rect;
};

// Visibility bits of ComputeVisibility.
enum : std::int32_t {
    kBodyOnScreen = 1,
    kBodyChildrenMayShow = 2,
    kBodyForced = 4,
};

// The tilt of the local frame at a latitude of a body's surface: after the
// turn to the point's meridian, the zenith becomes z and the pole lies
// towards x (x north, y west, z up).
FixedMatrix3 ZenithTilt(double latitude);

// The precision of the rough direction pass: ten degrees.
inline constexpr double kRoughPrecision = 0.17453292519943295;
// The magnitude cache's "not computed".
inline constexpr std::int16_t kMagnitudeNotComputed = 0x7FFF;

// One solar-system object of a sky. The bodies of a sky form a tree rooted
// at the Sun; each body's position is kept relative to its parent, in au in
// the equatorial frame of date, and found for a time T (Julian centuries of
// dynamical time since J2000.0). Results are cached by the sky state's
// ephemeris stamp and by the precision asked for (radians), so a pass asks
// each body at most once per stamp, and a finer request refines.
//
// The base kind moves on a Keplerian orbit of its record's elements; the
// Sun, the circular and the series kinds replace how the position relative
// to the parent is found.
class TSolarBody : public TSolarBodyNode {
public:
    // The node with the record's serial; every cache empty.
    TSolarBody(TSolarBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
               TSkyStateInterface* state);
    // Deletes the trails and clears the sky state's root when it is this
    // body; the node deletes the children.
    ~TSolarBody() override;

    // The apparent magnitude in hundredths from the display, cached until
    // the next rough direction pass.
    virtual std::int16_t GetApparentMagnitudeCached();
    // 0 to 100: how much of the disc the observer sees lit.
    virtual double GetIlluminatedPercent();
    // The prime meridian angle at T plus extra, in [0, 2 pi).
    virtual double GetRotationAngle(double T, double extra);
    // Turns frame-5 vectors into the local frame of a point (longitude,
    // latitude) of the body's surface.
    virtual void GetBodyFixedMatrix(double T, double longitude, double latitude, FixedMatrix3& out);
    // The heliocentric position at T: the parent's, then this body's
    // position relative to it, evaluated when the stamp is new or the
    // precision finer than the last evaluation's.
    virtual void GetHeliocentricPositionAt(Vector3& out, double T, std::uint32_t stamp, double precision);
    // The sky's observer stands on this body.
    virtual bool IsObserverBody() const;
    // The orbit-plane position at T (the Kepler orbit of the elements).
    virtual void ComputeOrbitPosition(double T);
    // The position relative to the parent from the orbit-plane position.
    virtual void OrbitPlaneToReference();
    // The orientation at T, cached by time.
    virtual void UpdatePoleMatrix(double T);
    // The heliocentric position from cached positions only.
    virtual void GetHeliocentricVector(Vector3& out) const;
    // The rough pass: the direction from r (the observer relative to the
    // parent) with an estimated light time, at ten degrees.
    virtual void ComputeApparentDirection(const Vector3& r, double T, std::uint32_t stamp);
    // The refined pass at the precision, with the light time of the rough
    // pass's distance.
    virtual void RefineApparentDirection(double precision, const Vector3& r, double T, std::uint32_t stamp);
    // Evaluates the position at T unless the last evaluation was at T and
    // at least as fine.
    virtual void UpdatePosition(double precision, double T);
    // The body's drawing, done by the installed solar-system display while
    // the body keeps its drawing view: as a star-like point, as a full disc,
    // its paths, the shadows drawn after it, and the ground the observer
    // stands on.
    virtual void DrawAsStar();
    virtual void DrawFullDisc();
    virtual void DrawTrails(TSkyViewInterface& view);
    virtual void DrawCastShadows(TSkyViewInterface& view, std::int32_t centreV, std::int32_t centreH, double T,
                                 bool quick, bool drawnAsDisc);
    virtual void DrawHorizon();
    // The scenery seen from the body's surface, drawn by the installed
    // display: the objects scattered between the left and right directions
    // of the horizon (local frame), one object picture or its vector glyph
    // standing on a screen point, the picture of an object type (null for
    // none), an object's shadow, and the shadow and cross vectors of the
    // Sun's light for the current view.
    virtual void DrawScenery(const FixedVector3& left, const FixedVector3& right, bool sunDown, bool shadows,
                             const TRGBColour& ground);
    virtual void DrawSceneryObject(Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
    virtual void DrawSceneryGlyph(Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
    virtual TPicture* GetSceneryPicture(std::int32_t type);
    virtual void DrawSceneryShadow(Point16 point, std::int16_t size, std::int32_t type, const LongPoint& shadow,
                                   const LongPoint& cross, std::uint32_t keyPixel, std::uint32_t groundPixel,
                                   std::uint32_t shadowPixel);
    virtual void GetShadowVectors(LongPoint& shadow, LongPoint& cross);
    // The rings of the full disc: whether there are any, the part behind
    // the disc (answering whether that drew them completely) and the part
    // in front of it. No rings here.
    virtual bool HasRings() const { return false; }
    virtual bool DrawRingsBehind(TSkyViewInterface& /*view*/) { return true; }
    virtual void DrawRingsInFront(TSkyViewInterface& /*view*/) {}

    // The observer stands on this body: at a surface location on it, near
    // the surface and not inside, on a body larger than 5 km.
    bool IsObserverOnBody() const;
    // The view the body is being drawn in, kept from BeginDrawing to
    // EndDrawing; BeginDrawing also marks the body drawn in this pass.
    void BeginDrawing(TSkyViewInterface& view);
    void EndDrawing() { drawingView_ = nullptr; }
    TSkyViewInterface* GetDrawingView() const { return drawingView_; }

    // This body and its descendants take the sky state's frames and planet
    // options anew.
    void RefreshStateLinks();
    // The vector from the observer (heliocentric, au, frame 5) to the body,
    // through both direction passes of the body and its ancestors.
    void ComputeObserverVector(double precision, const Vector3& observer, double T, Vector3& out);
    // The cached distance, when the stamp is one of the body's stamps.
    bool GetDistanceIfCurrent(std::uint32_t stamp, double& distance) const;
    // Sets the large flag, which stays set for bodies of 0.4 radian or more.
    double GetAngularRadius(double distance);
    // Screen units across the body's disc, truncated.
    std::int32_t GetApparentSize(const TSkyProjection& projection);
    // The record's extent radius; for a comet at least the coma.
    double GetRadius() const;
    // In the ecliptic of date, from the Sun's direction to the body's, both
    // seen from the parent; in [0, 2 pi).
    double GetEclipticElongation() const;
    // Positive where the Sun is up at the heliocentric point over this
    // body's centre (allowing for its radius and a margin).
    double GetSunAltitudeIndex(const Vector3& point, double T, std::uint32_t stamp, double precision);
    bool IsAboveHorizon(std::uint32_t stamp);
    // Every cache stale.
    void InvalidateCaches();
    // The body is made from record from now on (a record of its id that
    // takes the place of the old one, or the old one back): it takes the
    // record's serial, and every cache, the stamped ones and the magnitude
    // included, is dropped.
    virtual void TakeRecord(TSolarBodyRecord& record);
    TSolarBody* FindBody(std::int32_t id);

    void ClearShowOrbitFlags();
    void ShowChildOrbits();
    void ResetTrails();
    void DeleteTrailsA();
    void DeleteTrailsB();
    // Deletes the trail, or makes one holding the current direction.
    void ToggleTrailA();
    void ToggleTrailB();
    // Pre-order: the id (one byte up to version 2, else 32-bit) and show
    // orbit, trail A, trail B of each body with a flag or a trail. The
    // caller ends the list with id 0.
    void WriteDisplayFlags(LStream& stream, std::int32_t version) const;
    // Reads the list up to id 0 and applies it to the tree; unknown ids are
    // skipped. A list that ends before its 0 is refused with the stream-data
    // error.
    void ReadDisplayFlags(LStream& stream, std::int32_t version) { ReadDisplayFlagList(stream, version, this); }
    // The same with the tree's root, or with none: the list is then read
    // and dropped, so that the stream stays aligned.
    static void ReadDisplayFlagList(LStream& stream, std::int32_t version, TSolarBody* root);

    void GetOrbitColour(TRGBColour& colour) const;
    std::unique_ptr<TSkyObjectSelectionInterface> MakeSelection() const;

    // Appends this body (and its visible children) to the draw list.
    void CollectForDrawing(TSkyViewInterface& view, const Vector3& observer, double T, const BodyClip& clip, bool scrolling,
                           std::uint32_t stamp, std::vector<TBodyDrawItem>& drawList);
    // Visibility bits; 0 when an evaluation fails.
    std::int32_t ComputeVisibility(TSkyViewInterface& view, const BodyClip& clip, const Vector3& observer, double T,
                                   bool forced, std::uint32_t stamp);
    // The body of the subtree nearest the point (0x7FFF when none competes).
    TSolarBody* HitTestSubtree(TSkyViewInterface& view, const LongPoint& point, std::int32_t& distance);
    bool IsExtentVisible(double scale, double extent) const;
    bool MayOverlapView(TSkyViewInterface& view, const BodyClip& clip);
    bool CastsShadowOnParent() const;
    bool IsOnScreen(TSkyViewInterface& view, LongPoint& point);

    TSolarBodyRecord* GetRecord() const { return record_; }
    TSkyStateInterface* GetSkyState() const { return state_; }
    TSkyClock* GetClock() const { return clock_; }
    TSolarBody* GetParentBody() const;
    const Vector3& GetRelativePosition() const { return relative_; }
    const SphericalPosition& GetSphericalPosition() const { return spherical_; }
    const Vector3& GetObserverVector() const { return fromObserver_; }
    double GetDistance() const { return distance_; }
    const FixedVector3& GetDirection() const { return direction_; }
    double GetEmissionTime() const { return emissionTime_; }
    double GetAngularDiameter() const { return angularDiameter_; }
    bool IsLarge() const { return large_; }
    double GetPositionPrecision() const { return positionPrecision_; }
    const FixedMatrix3& GetTransposedOrientation() const { return orientation_; }
    const OrbitValues& GetOrbitValues() const { return values_; }
    bool IsHighlighted() const { return highlighted_; }
    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool GetShowOrbit() const { return showOrbit_; }
    void SetShowOrbit(bool show) { showOrbit_ = show; }
    TBodyTrailInterface* GetTrailA() const { return trailA_.get(); }
    TBodyTrailInterface* GetTrailB() const { return trailB_.get(); }
    const LongPoint& GetScreenPoint() const { return screenPoint_; }
    double GetComaExtent() const { return comaExtent_; }

    // The elements evaluated at T when T moved by at least the tolerance,
    // and the orbit orientation with them.
    void UpdateElements(double T, double tolerance);
    // The orbit orientation: orbit plane to the equatorial frame of date.
    const FixedMatrix3& GetOrbitMatrix() const { return orbitMatrix_; }

protected:
    // The tail of both direction passes: observer vector, distance, coma,
    // emission time and the two directions.
    void FinishDirection(const Vector3& r, double T);
    bool IsComet() const;

    TSolarBodyRecord* record_;
    TSkyStateInterface* state_;
    TSkyClock* clock_;
    TReferenceFrames* frames_ = nullptr;
    const TPlanetDisplayFlags* options_ = nullptr;

    Vector3 relative_;                 // relative to the parent, au, frame 5
    SphericalPosition spherical_;      // orbit-plane or series position
    Vector3 planePosition_;            // orbit-plane cartesian position
    OrbitValues values_;
    double elementTime_ = -1e25;
    FixedMatrix3 orbitMatrix_;
    double positionTime_ = -1e6;
    double positionPrecision_ = 999999999999.9;
    std::int64_t positionStamp_ = -1;

    double orientationTime_ = -1e6;
    FixedMatrix3 orientation_;         // transposed

private:
    std::int32_t HorizonLimit() const;
    void ApplyDisplayFlags(bool orbit, bool trailA, bool trailB);
    void CollectChildrenForDrawing(TSkyViewInterface& view, const Vector3& observer, double T, const BodyClip& clip,
                                   bool scrolling, std::uint32_t stamp, std::vector<TBodyDrawItem>& drawList);

    Vector3 fromObserver_;
    double distance_ = 0.0;
    FixedVector3 direction_;           // frame 5
    FixedVector3 orientedDirection_;   // orientation frame
    double emissionTime_ = 0.0;
    bool insideExtent_ = false;
    double angularDiameter_ = 0.0;
    bool large_ = false;
    std::int64_t roughStamp_ = -1;
    std::int64_t refinedStamp_ = -1;
    std::int16_t magnitude_ = kMagnitudeNotComputed;

    bool highlighted_ = false;
    bool showOrbit_ = false;
    std::unique_ptr<TBodyTrailInterface> trailA_;   // the celestial path
    std::unique_ptr<TBodyTrailInterface> trailB_;   // the local path
    LongPoint screenPoint_;
    bool drawn_ = false;
    TSkyViewInterface* drawingView_ = nullptr;
    double comaExtent_ = 0.0;
};
