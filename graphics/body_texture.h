#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/body_texture.h"
#include "astro/rect_geometry.h"
#include "graphics/picture.h"
#include "graphics/warp_mesh.h"
#include "platform/rgb_colour.h"

class TSolarBodyRecord;
class TWarpBody;

// The picture of a solar body's surface map, from the body's surface
// texture id (or -1) and its alternate texture id (or -1): a cylindrical
// map, longitude -180 degrees at the left edge, north up, that it warps onto
// the body's disc over a mesh of the body's longitudes and latitudes.
class TBodyTexture : public TPicture, public TBodyTextureInterface {
public:
    // Above these disc sizes (pixels) the mesh takes every first, second ...
    // fifth table row and column; at or below the last, every sixth.
    static constexpr std::uint32_t kMeshStepSizes[] = {1600, 600, 225, 110, 60};
    // Quality thresholds before any texture was loaded: below the first a
    // quarter-size picture, below the second a half-size one.
    static constexpr std::uint32_t kFirstQuarterBelow = 75;
    static constexpr std::uint32_t kFirstHalfBelow = 150;

    TBodyTexture(std::int16_t surfaceTextureId, std::int16_t alternateTextureId);
    ~TBodyTexture() override;

    std::int16_t SurfaceTextureId() const { return surfaceTextureId_; }
    std::int16_t AlternateTextureId() const { return alternateTextureId_; }
    // Loads the surface picture for the destination and records its full
    // size; false without a surface id or picture.
    bool LoadSurface(std::uint8_t quality, TOffscreenImage* destination);
    // The full size of the last loaded texture, -1 before.
    std::int32_t LastFullHeight() const { return lastFullHeight_; }
    std::int32_t LastFullWidth() const { return lastFullWidth_; }

    // The picture to draw and the file it is looked up in: without
    // useAlternate the alternate only when there is no surface texture, with
    // it the alternate whenever there is one. The alternate lies in the file
    // of the record's third picture, the surface texture in that of its
    // second (of its first when the surface id is the record's picture id
    // itself). False when the texture has neither.
    bool FindWarpPicture(const TSolarBodyRecord& record, bool useAlternate, std::int16_t& id,
                         platform::FileRef& resourceFile) const;

    // Draws the texture on the body's disc into the image within the clip
    // rectangle, the unlit side shaded toward the colour. True when the
    // texture could be loaded and the mesh prepared, even if no cell was
    // visible; false asks the caller to draw a plain disc.
    bool DrawWarpedPicture(const TWarpBody& body, TOffscreenImage* image, bool useAlternate, const Rect16& clip,
                           const TRGBColour& colour);
    // Loads the texture, makes the mesh for the body's size and finds its
    // visible cells, with pixel access on the image begun; false (drawing
    // nothing) when the texture cannot be loaded, the clip misses the image
    // or the map would be magnified beyond 60 times per cell.
    bool PrepareWarpedPicture(const TWarpBody& body, TOffscreenImage* image, bool useAlternate, const Rect16& clip);

    // The node of the current mesh: its screen position (24.8), facing,
    // near-visible and in-image bits and its light.
    WarpNode ComputeNode(std::int16_t column, std::int16_t row) const;
    // Draws the visible triangles of a mesh cell.
    void DrawCell(std::int16_t column, std::int16_t row);

    // The warp state of the last preparation.
    TWarpMesh* CurrentMesh() const { return mesh_.get(); }
    std::int16_t MeshStep() const { return meshStep_; }
    std::int16_t MeshRows() const { return rows_; }
    std::int16_t MeshColumns() const { return columns_; }
    // 16.16 picture pixels of one mesh row and column.
    Fixed16 CellHeight() const { return cellHeight_; }
    Fixed16 CellWidth() const { return cellWidth_; }
    // Frees the node cache and the mesh.
    void DisposeMesh();

    // The mesh step (1 ... 6) for a disc size.
    static std::int16_t MeshStepForSize(std::uint32_t size);

private:
    void DrawCellTriangle(const WarpNode& p, const WarpNode& q, const WarpNode& r, const WarpNode& s,
                          const FixedRect& source);

    std::int16_t surfaceTextureId_;
    std::int16_t alternateTextureId_;
    std::int32_t lastFullHeight_ = -1;
    std::int32_t lastFullWidth_ = -1;

    std::unique_ptr<TWarpMesh> mesh_;
    const TWarpBody* body_ = nullptr;
    TOffscreenImage* image_ = nullptr;
    std::uint32_t bodySize_ = 0;
    std::int16_t meshStep_ = 0;
    std::int16_t rows_ = 0;
    std::int16_t columns_ = 0;
    Fixed16 cellHeight_ = 0;
    Fixed16 cellWidth_ = 0;
    LongRect imageFrame_;
    LongRect nearVisible_;
    std::uint32_t shadeColour_ = 0;
};
