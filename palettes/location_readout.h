#pragma once

#include <cstdint>

#include "palettes/stepper_view.h"

class TLatitudeField;
class TLongitudeField;
class TPlanetSurfaceLocation;
class TSkyState;

// The Tools palette's tool tips: items of STR# 4010, the list named 3010
// for the panes' help-text mechanism.
inline constexpr std::int16_t kToolsPaletteHelpList = 3010;

// The Tools palette's read-out of the front sky's viewing location. On a
// body's surface it shows the location's name, latitude and longitude, and
// the user edits both in place: every accepted key moves the observer at
// once, and one finished edit becomes one undoable 'LONG' action. Anywhere
// else it shows the heliocentric ecliptic X, Y and Z in au.
class TLocationReadout : public TBufferedStepperView {
public:
    // The read-out's size inside the palette.
    static constexpr std::int16_t kWidth = 51;
    static constexpr std::int16_t kHeight = 41;

    // Built without arrows over the view record, with its tab group and its
    // two fields (latitude first), then aimed at the sky state (none for
    // null).
    TLocationReadout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target);
    ~TLocationReadout() override;

    // The values being edited, in radians: north and east positive.
    double EditedLatitude() const { return latitude_; }
    double EditedLongitude() const { return longitude_; }
    void SetEditedLatitude(double latitude) { latitude_ = latitude; }
    void SetEditedLongitude(double longitude) { longitude_ = longitude; }
    // What the last Load found: a location on a surface, and one that
    // hovers above it.
    bool IsOnSurface() const { return onSurface_; }
    bool IsHovering() const { return hovering_; }

    TLatitudeField& LatitudeField() const { return *latitudeField_; }
    TLongitudeField& LongitudeField() const { return *longitudeField_; }

    void Apply() override;
    void Load() override;
    void ShowArrows() override;
    void HideArrows() override;
    void DrawExtras() override;

private:
    // The target's surface location; null without a target or off a
    // surface.
    TPlanetSurfaceLocation* SurfaceLocation() const;
    TSkyState* SkyState() const;
    void DrawSurfaceExtras(TPlanetSurfaceLocation& surface, platform::ToolboxPoint origin);
    void DrawSpaceExtras(platform::ToolboxPoint origin);

    TLatitudeField* latitudeField_ = nullptr;
    TLongitudeField* longitudeField_ = nullptr;
    double longitude_ = 0.0;
    double latitude_ = 0.0;
    bool onSurface_ = false;
    bool hovering_ = false;
    double startLatitude_ = 0.0;
    double startLongitude_ = 0.0;
    std::int32_t startZoneOffset_ = 0;
};
