#pragma once

#include <cstdint>
#include <vector>

#include "graphics/sphere_grid.h"

class TWarpBody;

// A sphere grid over a body's surface: its nodes are mapped through the
// body's own frame (SetBody) instead of through the sky projection. It
// finds the surface cells a view shows, for the body's latitude and
// longitude lines, and draws the body's rotation-axis stubs.
class TGlobalSkyGrid : public TSphereGrid {
public:
    // Over tables that outlive the grid; 'Plin' when the scaled row table
    // cannot be had.
    TGlobalSkyGrid(std::int16_t columns, std::int16_t rows, const SphereGridTables& tables);

    // The body stays the grid's until the next SetBody; null detaches.
    void SetBody(const TWarpBody* body) { body_ = body; }
    const TWarpBody* GetBody() const { return body_; }

    // A unit direction of the body's frame to the pixel where it shows;
    // whether it lies in front of the body's centre plane.
    bool ProjectDirection(const FixedVector3& direction, LongPoint& point) override;
    bool CellOfScreenPoint(Point16 point, GridCell& cell) override;
    bool FindStartCell(const LongRect& rect, GridCell& cell) override;
    // Also the same body.
    bool SharesGeometryWith(const TSkyGrid& other) const override;

    GridCell DirectionToCell(const FixedVector3& direction) const;

    // The short lines out of the poles along the rotation axis, north cyan
    // and south yellow (black on screens below 8 bits, in charts and in
    // print). The pass behind the disc draws both; the front pass draws a
    // stub only when its base lies in front of the body's centre plane.
    // Nothing when the body's centre is off the view.
    void DrawAxisStubs(bool frontPass);

private:
    const TWarpBody& RequireBody() const;

    std::vector<Fract31> scaledRows_;
    const TWarpBody* body_ = nullptr;
};
