#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/panes/view.h"
#include "platform/pictures.h"
#include "skyview/sky_tracker.h"

class TPlanetSurfaceLocation;
class TSolarBodyRecord;

// The map of the body a surface location stands on, in a location panel:
// one pixel per degree, longitude -180° at the left edge to +180° at the
// right, latitude +90° at the top to -90° at the bottom, with a red ring at
// the location. A click or drag moves the location there and renames it
// after its body; the panel's editor and list follow through 8000, and the
// ring follows their changes the same way.
class TSurfaceMapPane : public LView, public LBroadcaster, public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LoSu");
    // The map's size: one pixel per degree.
    static constexpr std::int16_t kMapWidth = 360;
    static constexpr std::int16_t kMapHeight = 180;

    TSurfaceMapPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit TSurfaceMapPane(LStream& stream);
    ~TSurfaceMapPane() override;

    // Only stores the location (not owned).
    void SetLocation(TPlanetSurfaceLocation* location) { location_ = location; }
    TPlanetSurfaceLocation* GetLocation() const { return location_; }

    // Where the ring of a point stands, local coordinates: the point's
    // degrees truncated toward zero, a square of 8 pixels around them.
    static platform::ToolboxRect MarkerRect(double longitude, double latitude);
    // The marker rectangle of the location now.
    platform::ToolboxRect ComputeMarkerRect() const;
    // Where the ring was last drawn.
    platform::ToolboxRect GetMarkerRect() const { return markerRect_; }
    bool IsTracking() const { return tracking_; }

    void ListenToMessage(std::int32_t message, void* param) override;

protected:
    void FinishCreateSelf() override;
    void DrawSelf() override;
    void ClickSelf(const MouseDownRecord& record) override;
    // The tracker of a drag from the anchor.
    virtual std::unique_ptr<TSkyTracker> MakeTracker(platform::ToolboxPoint anchor);

private:
    // The body's map scaled to the pane, made once per picture for the
    // program's life; null when the body has none.
    platform::PictureHandle MapPicture();
    void InvalidateMarker(const platform::ToolboxRect& marker);
    // Has the ring drawn again where the location now stands.
    void MoveMarker();

    TPlanetSurfaceLocation* location_ = nullptr;
    platform::ToolboxRect markerRect_ {};
    bool tracking_ = false;
};

// A drag in the surface map: the location follows the mouse, a ring is
// drawn exclusive-or where it is, and each point applied tells the panel
// (8000, parameter 1).
class TSurfaceMapTracker : public TSkyTracker {
public:
    TSurfaceMapTracker(TPlanetSurfaceLocation& location, TSurfaceMapPane& pane, platform::ToolboxPoint anchor);

protected:
    void Begin() override;
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override;
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override;
    // Inverts what lies under the ring, as a black pen drawn exclusive-or.
    void SetFeedbackColour() override;

private:
    void ApplyPoint(platform::ToolboxPoint point);

    TPlanetSurfaceLocation& location_;
    TSurfaceMapPane& mapPane_;
};

// Loads a picture of an id through the resource chain from the current file.
using MapPictureLoader = platform::PictureHandle (*)(std::int16_t id);

// The body's map picture: the first of 'PICT' p, p + 5000 and p + 10000 (p
// the record's picture id) found, each looked for only in the resource file
// the record names for it. The current resource file is the same after the
// look-up as before, whether it found something, nothing, or failed.
platform::PictureHandle FindSurfaceMapPicture(const TSolarBodyRecord& record,
                                              MapPictureLoader load = platform::LoadPicture);
