#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "astro/core/numerics.h"
#include "graphics/sky_grid.h"

class TBodyTexture;
class TWarpBody;

// One node of a warp mesh, as the texture computes it once per drawing.
struct WarpNode {
    // Screen position, 24.8.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The bits below, and in bits 16 to 31 the high half of the node's
    // sunlight (0 on the unlit side). Zero: not computed yet.
    std::uint32_t flags = 0;

    // Facing the viewer and inside the near-visible rectangle.
    static constexpr std::uint32_t kNearVisible = 1;
    // Facing the viewer.
    static constexpr std::uint32_t kFacing = 2;
    // Inside the destination image's frame inset by one pixel.
    static constexpr std::uint32_t kInImage = 4;
    static constexpr std::uint32_t kComputed = 16;
    static constexpr std::uint32_t kLightMask = 0xFFFF0000;
};

// The column and row of the cell that holds a body-frame direction: the
// column from the direction's longitude, moved by `columnShift` and taken
// modulo the columns, the row from its z against the descending row table.
GridCell BodyDirectionToCell(const FixedVector3& direction, std::int16_t columns, std::int16_t columnShift,
                             std::span<const Fract31> rowTable, std::int16_t rows);
// The point of a rectangle, inset by one unit, nearest a body's screen
// centre, where the visibility fill of a body grid starts.
Point16 BodyGridSeedPoint(const LongRect& rect, LongPoint centre);

// The mesh a body texture is warped over: 120 / step columns of longitude
// from 180 degrees of the body eastward, 60 / step rows of latitude from the
// north pole. Its nodes are the texture's (TBodyTexture::ComputeNode),
// cached for one drawing; its cells are found visible by the sky grid's
// fill through the body's own mapping. Lives for one drawing.
class TWarpMesh : public TSkyGrid {
public:
    // The row table must hold rows + 1 descending values and outlive the
    // mesh; the body and the texture too.
    TWarpMesh(std::int16_t columns, std::int16_t rows, std::span<const Fract31> rowTable, const TWarpBody& body,
              TBodyTexture& texture);

    // Makes the node cache, or marks every node of it not computed.
    void AllocateNodeCache() override;
    void FreeNodeCache() override;
    // The node's pixel position; whether it faces the viewer inside the
    // near-visible rectangle.
    bool NodePosition(std::int16_t column, std::int16_t row, LongPoint& point) override;
    bool CellOfScreenPoint(Point16 point, GridCell& cell) override;
    // A unit direction of the body's frame to the pixel where it shows;
    // whether it lies in front of the body's centre plane.
    bool ProjectDirection(const FixedVector3& direction, LongPoint& point) override;
    bool FindStartCell(const LongRect& rect, GridCell& cell) override;

    // The node, cached, with its position in 16.16 (the column taken modulo
    // the columns).
    WarpNode NodePoint(std::int16_t column, std::int16_t row);
    GridCell DirectionToCell(const FixedVector3& direction) const;

private:
    std::span<const Fract31> rowTable_;
    const TWarpBody& body_;
    TBodyTexture& texture_;
    // (columns + 1) x (rows + 1) nodes, row by row; empty without a cache.
    std::vector<WarpNode> nodes_;
};
