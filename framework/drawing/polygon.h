#pragma once

#include <cstdint>

#include "platform/polygons.h"
#include "platform/toolbox_geometry.h"

class LArray;

// A polygon recorded from the drawing layer's lines. While it is current,
// every LDrawContext::LineTo adds its end point (the first one its start
// too). It records either into a
// toolbox polygon (when asked and mirroring is on) or into its own array of
// device points; while it records into the array, lines draw nothing.
class LPolygon {
public:
    explicit LPolygon(bool recordInToolbox);
    ~LPolygon();
    LPolygon(const LPolygon&) = delete;
    LPolygon& operator=(const LPolygon&) = delete;

    // Stops recording when this polygon is the current one.
    void Close();
    // Fill with the pen pattern / outline with the pen, through the device.
    void Paint();
    void Frame();

    bool RecordsInToolbox() const { return recordsInToolbox_; }

private:
    friend class LDrawContext;

    void AddPoint(const platform::DevicePoint& point);
    bool IsEmpty() const;

    LArray* points_ = nullptr;
    platform::PolygonHandle toolboxPolygon_ = nullptr;
    bool recordsInToolbox_ = false;
};
