#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "astro/ports/solar_system_display.h"
#include "tests/support/sky_fakes.h"

// A trail that keeps its points.
class FakeBodyTrail : public TBodyTrailInterface {
public:
    struct Point {
        FixedVector3 direction;
        double julianDay = 0.0;
    };

    // Points are appended without limit. The capacity given to MakeTrail is only noted by the
    // display, so a trail asked for with capacity 2 still holds three points after three calls.
    void AddPosition(const FixedVector3& direction, double julianDay) override
    {
        points.push_back({direction, julianDay});
    }
    void Clear() override { points.clear(); }
    // Keeps the flag of each call and leaves the points alone, so a test can count draws and check
    // their flags separately from the path.
    void Draw(TSkyViewInterface&, std::int32_t localFlag) override { drawnFlags.push_back(localFlag); }

    std::vector<Point> points;
    std::vector<std::int32_t> drawnFlags;
};

// Installed as the solar-system display for the life of the object: the
// Earth's horizon dip and a fixed magnitude. It traces no limbs and makes no
// selections: those throw 'nilP'. It draws nothing but keeps the drawing
// slots it is asked for, in order.
class FakeSolarSystemDisplay : public TSolarSystemDisplayInterface {
public:
    // Installs a plain pointer to this object, which is why copying is deleted: the installed
    // display has to stay at this address.
    FakeSolarSystemDisplay() { platform::Installed<TSolarSystemDisplayInterface>::Install(this); }
    FakeSolarSystemDisplay(const FakeSolarSystemDisplay&) = delete;
    FakeSolarSystemDisplay& operator=(const FakeSolarSystemDisplay&) = delete;
    // Clears the slot instead of putting an earlier display back. With two of these alive, the end
    // of either leaves none installed, so keep one at a time.
    ~FakeSolarSystemDisplay() override { platform::Installed<TSolarSystemDisplayInterface>::Install(nullptr); }

    bool ShowsOrbit(const TSolarBody&) override { return showsOrbit; }
    std::int32_t GetHorizonDipSine(const TSolarBody& body) override
    {
        // Only the Earth's id gets a dip; any other body gets 0.
        return body.GetId() == kEarthId ? -21239943 : 0;
    }
    std::int16_t GetApparentMagnitude(TSolarBody&) override
    {
        // The count rises on each call, so a test can tell a fresh request from a value the body
        // already had.
        ++magnitudeCalls;
        return magnitude;
    }
    std::unique_ptr<TBodyTrailInterface> MakeTrail(TSkyStateInterface*, std::int32_t capacity) override
    {
        auto trail = std::make_unique<FakeBodyTrail>();
        // The caller owns the trail; this pointer dangles once the caller destroys it, so read it
        // only while the owner lives. trails and capacities grow together, so the same index in
        // both describes one request.
        trails.push_back(trail.get());
        capacities.push_back(capacity);
        return trail;
    }
    double TraceBodyLimb(TSolarBody&, const Vector3&, double, std::uint32_t, const TSkyProjection&) override
    {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    std::unique_ptr<TSkyObjectSelectionInterface> MakeSelection(const TSolarBody&) override { platform::ThrowCode(platform::kCodeNilObject); }

    // One drawing slot asked for a body; the disc flag of the shadow pass.
    struct DrawnSlot {
        std::string slot;
        std::int32_t body = 0;
        // Only DrawCastShadows passes this flag on. The other entries leave it out of their braces
        // and get false from this default.
        bool drawnAsDisc = false;
    };
    void DrawAsStar(TSolarBody& body) override { drawnSlots.push_back({"star", body.GetId()}); }
    void DrawFullDisc(TSolarBody& body) override { drawnSlots.push_back({"disc", body.GetId()}); }
    void DrawSunAsStar(TSolarBody& sun) override { drawnSlots.push_back({"sun star", sun.GetId()}); }
    void DrawSunFullDisc(TSolarBody& sun) override { drawnSlots.push_back({"sun disc", sun.GetId()}); }
    void DrawTrails(TSolarBody& body, TSkyViewInterface&) override { drawnSlots.push_back({"trails", body.GetId()}); }
    void DrawCastShadows(TSolarBody& body, TSkyViewInterface&, std::int32_t, std::int32_t, double, bool,
                         bool drawnAsDisc) override
    {
        drawnSlots.push_back({"shadows", body.GetId(), drawnAsDisc});
    }
    void DrawHorizon(TSolarBody& body) override { drawnSlots.push_back({"horizon", body.GetId()}); }
    void DrawScenery(TSolarBody& body, const FixedVector3&, const FixedVector3&, bool, bool,
                     const TRGBColour&) override
    {
        drawnSlots.push_back({"scenery", body.GetId()});
    }
    void DrawSceneryObject(TSolarBody& body, Point16, std::int16_t, std::int32_t, bool) override
    {
        drawnSlots.push_back({"scenery object", body.GetId()});
    }
    void DrawSceneryGlyph(TSolarBody& body, Point16, std::int16_t, std::int32_t, bool) override
    {
        drawnSlots.push_back({"scenery glyph", body.GetId()});
    }
    // Answers that there is no picture, and adds no entry to the log.
    TPicture* GetSceneryPicture(TSolarBody&, std::int32_t) override { return nullptr; }
    void DrawSceneryShadow(TSolarBody& body, Point16, std::int16_t, std::int32_t, const LongPoint&,
                           const LongPoint&, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        drawnSlots.push_back({"scenery shadow", body.GetId()});
    }
    void GetShadowVectors(TSolarBody&, LongPoint& shadow, LongPoint& cross) override
    {
        // Both results are written, so the caller reads zero vectors and not whatever its
        // variables held before.
        shadow = {};
        cross = {};
    }
    bool DrawRingsBehind(TSolarBody& body) override
    {
        drawnSlots.push_back({"rings behind", body.GetId()});
        // The answer is the test's choice, true by default. The call is logged either way.
        return ringsComplete;
    }
    void DrawRingsInFront(TSolarBody& body) override { drawnSlots.push_back({"rings in front", body.GetId()}); }

    bool showsOrbit = false;
    bool ringsComplete = true;
    std::int16_t magnitude = 0;
    int magnitudeCalls = 0;
    std::vector<FakeBodyTrail*> trails;
    std::vector<std::int32_t> capacities;
    std::vector<DrawnSlot> drawnSlots;
};

// The planet flags the bodies read, as plain fields.
struct FakePlanetDisplayFlags : TPlanetDisplayFlags {
    bool PlanetsShown() const override { return shown; }
    bool CastShadowsShown() const override { return showCastShadows; }
    bool EarthMoonTargetsShown() const override { return earthMoonTargets; }
    bool PathsHiddenWhileScrolling() const override { return hidePathsWhileScrolling; }

    bool shown = false;
    bool showCastShadows = false;
    bool earthMoonTargets = false;
    bool hidePathsWhileScrolling = false;
};

// A sky state with an ephemeris stamp, a body tree it owns and planet
// options.
class BodySkyState : public FakeSkyState {
public:
    explicit BodySkyState(double julianDay = 2451545.0) : FakeSkyState(julianDay) {}
    BodySkyState(const BodySkyState&) = delete;
    BodySkyState& operator=(const BodySkyState&) = delete;
    // Runs before the base sky state is destroyed, so bodies being deleted can still reach that
    // base through their state pointer.
    ~BodySkyState() override { delete root_; }

    std::uint32_t GetEphemerisStamp() const override { return stamp; }
    // Searches from the root down, and gives null while no root has been set.
    TSolarBody* FindBody(std::int32_t id) const override { return root_ != nullptr ? root_->FindBody(id) : nullptr; }
    TSolarBody* GetRootBody() const override { return root_; }
    // Takes ownership of the new root but does not delete the one it replaces; that one stays the
    // caller's concern.
    void SetRootBody(TSolarBody* root) override { root_ = root; }
    // Hands out the address of the member, so a flag changed in options shows at the next read
    // through the pointer.
    const TPlanetDisplayFlags* GetPlanetOptions() const override { return &options; }

    std::uint32_t stamp = 1;
    FakePlanetDisplayFlags options;

private:
    TSolarBody* root_ = nullptr;
};

// An observer on a body's surface, keeping local time or not.
class FakeSurfaceLocation : public TSpaceLocation {
public:
    FakeSurfaceLocation(TSkyStateInterface* owner, TSolarBody* body, bool usesTimeZone)
        : TSpaceLocation(owner), body_(body), usesTimeZone_(usesTimeZone)
    {
        // Set in the body because kind_ is inherited, and an initialiser list can name only a
        // class's own members and its bases.
        kind_ = 1;
    }

    TSolarBody* GetBody() const override { return body_; }
    bool UsesTimeZone(bool* daylightSaving) const override
    {
        // The out parameter is optional. When given, it is set to false whether or not the
        // location uses a time zone.
        if (daylightSaving != nullptr) {
            *daylightSaving = false;
        }
        return usesTimeZone_;
    }

private:
    // Borrowed, not owned: the body has to outlive its use through this location.
    TSolarBody* body_;
    bool usesTimeZone_;
};
