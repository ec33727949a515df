/*
 * Draws a map picture onto a body's disc as a mesh of shaded triangles. DrawWarpedPicture runs the
 * whole job: PrepareWarpedPicture loads the picture, sizes the mesh and has its visible cells
 * found, then DrawCell fetches the four corner nodes of a cell and blits the triangles planned for
 * it. ComputeNode projects one mesh node to the screen. The steps share the body, image, bounds
 * and cell sizes stored by the preparation, so nodes and cells can be worked out only after it has
 * succeeded.
 */
#include <algorithm>
#include <cmath>

#include "astro/core/truncation.h"
#include "astro/sky_projection.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/blitter.h"
#include "graphics/body_texture.h"
#include "graphics/ports/sky_view.h"
#include "graphics/warp_body.h"
#include "graphics/warp_cells.h"
#include "graphics/warp_tables.h"
#include "platform/bitmap.h"

// Drawing a body texture warped onto the body's disc: the mesh set-up, the
// nodes through the body's mapping, and each visible cell blitted as two
// shaded triangles.

namespace {

// The widest margin around the visible rectangle within which mesh nodes
// count as near-visible, pixels.
constexpr std::int32_t kLargestWarpMargin = 1310700;
// A mesh cell may stretch its picture pixels at most this many times.
constexpr std::int32_t kLargestMagnification = 60;

void SpinWarpBusyCursor()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
}

// Values beyond the 32-bit range stop at its nearer end instead of wrapping.
std::int32_t SaturatedWarpInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Pixels around the visible rectangle that a cell at the body's nearest
// point may span: a mesh row's arc over the distance to the surface, times
// the projection's pixels per radian. The cap when the observer is at or
// inside the surface, or the figure cannot be had.
std::int32_t WarpMargin(std::int16_t step, double radius, double distance, double pixelsPerRadian)
{
    const double aboveSurface = distance - radius;
    // Written as a negated test so that a NaN difference also takes the cap; a plain `<= 0.0`
    // would let it through.
    if (!(aboveSurface > 0.0)) {
        return kLargestWarpMargin;
    }
    // With step 2, radius 1, distance 3 and 600 pixels per radian this is 2 / 60 / 2 * 600 = 10
    // pixels.
    const double margin = (step * radius / 60.0) / aboveSurface * pixelsPerRadian;
    if (!std::isfinite(margin)) {
        return kLargestWarpMargin;
    }
    return std::clamp(TruncateToInt32(margin), 0, kLargestWarpMargin);
}

// FixedPoint is declared v first, so y goes before x.
FixedPoint WarpCornerPoint(const WarpNode& node)
{
    return {node.y, node.x};
}

} // namespace

// The step grows by one for each threshold the size does not exceed. Size 300 is not above 1600 or
// 600 but is above 225, so it gets the finest step plus two; a size equal to a threshold counts as
// not above it.
std::int16_t TBodyTexture::MeshStepForSize(std::uint32_t size)
{
    std::int16_t step = kWarpFinestStep;
    for (const std::uint32_t above : kMeshStepSizes) {
        if (size > above) {
            return step;
        }
        ++step;
    }
    return kWarpCoarsestStep;
}

// Keeps pointers to the body and the image, so both must outlive the node and cell calls that
// follow. Past the load it has already replaced the recorded full size and the mesh, even if it
// then returns false.
bool TBodyTexture::PrepareWarpedPicture(const TWarpBody& body, TOffscreenImage* image, bool useAlternate,
                                        const Rect16& clip)
{
    body_ = &body;
    bodySize_ = body.DiscSize();

    std::uint32_t high = kFirstHalfBelow;
    std::uint32_t low = kFirstQuarterBelow;
    // The thresholds follow the height of the previously loaded picture: 400 gives quarter size
    // for discs below 100, half size below 200 and full size from there on.
    if (lastFullHeight_ != -1) {
        high = static_cast<std::uint32_t>(lastFullHeight_ / 2);
        low = static_cast<std::uint32_t>(lastFullHeight_ / 4);
    }
    const std::uint8_t quality = bodySize_ < low ? kQuarter : (bodySize_ < high ? kHalf : kFull);

    std::int16_t id = 0;
    platform::FileRef file = kAnyResourceFile;
    // The order matters: FindWarpPicture fills in the id and file that Load takes, and a null
    // image skips both.
    if (image == nullptr || !FindWarpPicture(body.Record(), useAlternate, id, file) ||
        !Load(platform::kPictureResourceType, id, quality, image, file)) {
        return false;
    }
    GetScaledSize(lastFullHeight_, lastFullWidth_);
    image_ = image;

    imageFrame_ = WidenRect(image->GetFrame());
    const LongRect visible = IntersectRect32(WidenRect(clip), imageFrame_);
    // Done after the intersection, so the inset changes only the in-image test of ComputeNode and
    // not the visible rectangle.
    InsetRect32(imageFrame_, {1, 1});

    meshStep_ = MeshStepForSize(bodySize_);
    rows_ = static_cast<std::int16_t>(kWarpTableRows / meshStep_);
    columns_ = static_cast<std::int16_t>(kWarpTableColumns / meshStep_);
    const FixedRect& frame = GetFixedFrame();
    // The product needs 64 bits: a height of 8192 pixels is 0x20000000 in 16.16, and times a step
    // of 4 it no longer fits a signed 32-bit value. Dividing last keeps the fraction.
    cellHeight_ = SaturatedWarpInt32((static_cast<std::int64_t>(frame.bottom) - frame.top) * meshStep_ / kWarpTableRows);
    cellWidth_ = SaturatedWarpInt32((static_cast<std::int64_t>(frame.right) - frame.left) * meshStep_ /
                                    kWarpTableColumns);

    mesh_ = std::make_unique<TWarpMesh>(columns_, rows_, WarpRowHeights(meshStep_), body, *this);
    if (IsEmptyRect32(visible)) {
        return false;
    }

    TSkyProjection* projection = body.View().GetProjection();
    const double pixelsPerRadian = projection != nullptr ? projection->GetScale() : 0.0;
    const std::int32_t margin = WarpMargin(meshStep_, body.Radius(), body.Distance(), pixelsPerRadian);
    // Scaled by 256 to the 24.8 units of the projected points that ComputeNode tests against it: a
    // visible top of 10 with a margin of 6 is stored as (10 - 6) * 256 = 1024.
    nearVisible_ = {SaturatedWarpInt32((static_cast<std::int64_t>(visible.Top()) - margin) * 256),
                    SaturatedWarpInt32((static_cast<std::int64_t>(visible.Left()) - margin) * 256),
                    SaturatedWarpInt32((static_cast<std::int64_t>(visible.Bottom()) + margin) * 256),
                    SaturatedWarpInt32((static_cast<std::int64_t>(visible.Right()) + margin) * 256)};
    SpinWarpBusyCursor();

    // Maps narrower than one picture pixel per cell count one.
    const std::int32_t wholeCellWidth = std::max(cellWidth_ >> 16, 1);
    // With cells 4 pixels wide a margin of 243 gives 60 and passes, while 244 gives 61 and ends
    // the preparation. The minimum width of one also keeps the divisor from being 0.
    if (margin / wholeCellWidth > kLargestMagnification) {
        return false;
    }

    image->BeginPixelAccess();
    mesh_->ComputeVisibleCells(body.View(), visible, true);
    return true;
}

bool TBodyTexture::DrawWarpedPicture(const TWarpBody& body, TOffscreenImage* image, bool useAlternate,
                                     const Rect16& clip, const TRGBColour& colour)
{
    // Converted once into the image's own pixel format, the form BlitQuad is handed for each
    // triangle.
    shadeColour_ = image != nullptr ? image->PixelValueFromRGB(colour) : 0;
    mesh_.reset();
    const bool prepared = PrepareWarpedPicture(body, image, useAlternate, clip);
    if (prepared) {
        const auto lastRow = static_cast<std::int16_t>(rows_ - 1);
        // In the first and last mesh rows, which touch the map's poles, the cell at column 0
        // stands for the whole row: one test decides whether all its cells are drawn.
        if (mesh_->TakeVisibleCell(0, 0)) {
            for (std::int16_t column = 0; column < columns_; ++column) {
                DrawCell(column, 0);
            }
        }
        if (mesh_->TakeVisibleCell(0, lastRow)) {
            for (std::int16_t column = 0; column < columns_; ++column) {
                DrawCell(column, lastRow);
            }
        }
        for (std::int16_t row = 1; row < lastRow; ++row) {
            for (std::int16_t column = 0; column < columns_; ++column) {
                if (mesh_->TakeVisibleCell(column, row)) {
                    DrawCell(column, row);
                    SpinWarpBusyCursor();
                }
            }
        }
    }
    if (image != nullptr) {
        image->EndPixelAccess();
    }
    // Mesh and picture are released whether or not the preparation succeeded, so CurrentMesh is
    // null after this method.
    DisposeMesh();
    Release();
    return prepared;
}

void TBodyTexture::DisposeMesh()
{
    // There is no mesh when the load failed, because DrawWarpedPicture drops the old one before
    // preparing.
    if (mesh_) {
        mesh_->FreeNodeCache();
        mesh_.reset();
    }
}

WarpNode TBodyTexture::ComputeNode(std::int16_t column, std::int16_t row) const
{
    // The tables are spaced for single steps, so mesh indices are scaled up: column 5 at step 3
    // reads entry 15. Row radius times the column's cosine and sine, with the row height, gives
    // the node's direction from the body's centre.
    const auto rowIndex = static_cast<std::size_t>(row) * static_cast<std::size_t>(meshStep_);
    const auto columnIndex = static_cast<std::size_t>(column) * static_cast<std::size_t>(meshStep_);
    const FixedVector3 direction {MultiplyFract31(gWarpRowRadius.at(rowIndex), gWarpColumnCos.at(columnIndex)),
                                  MultiplyFract31(gWarpRowRadius.at(rowIndex), gWarpColumnSin.at(columnIndex)),
                                  gWarpRowHeight.at(rowIndex)};
    LongPoint screen;
    Fract31 sunlight = 0;
    const bool facing = body_->ProjectPoint(direction, screen, sunlight);
    std::uint32_t bits = WarpNode::kComputed;
    if (facing) {
        bits |= WarpNode::kFacing;
        if (LongPointInLongRect(nearVisible_, screen)) {
            bits |= WarpNode::kNearVisible;
        }
    }
    // Tested for nodes facing away as well, unlike the near-visible bit. The shift drops the 8
    // fraction bits, so 2600 becomes pixel 10.
    if (LongPointInLongRect(imageFrame_, {screen.v >> 8, screen.h >> 8})) {
        bits |= WarpNode::kInImage;
    }
    // Negative sunlight counts as no light. The mask clears the bits that the flags occupy in the
    // same word.
    const auto light = static_cast<std::uint32_t>(std::max(sunlight, 0));
    return {screen.h, screen.v, (light & WarpNode::kLightMask) | bits};
}

void TBodyTexture::DrawCell(std::int16_t column, std::int16_t row)
{
    const WarpNode a = mesh_->NodePoint(column, row);
    const WarpNode b = mesh_->NodePoint(static_cast<std::int16_t>(column + 1), row);
    const WarpNode c = mesh_->NodePoint(column, static_cast<std::int16_t>(row + 1));
    const WarpNode d = mesh_->NodePoint(static_cast<std::int16_t>(column + 1), static_cast<std::int16_t>(row + 1));
    const Fixed16 top = row * cellHeight_;
    const Fixed16 left = column * cellWidth_;
    const FixedRect source {top, left, top + cellHeight_, left + cellWidth_};
    // The second triangle starts at d, so the source is reversed on both axes to keep each picture
    // corner on its node: the turned rectangle's top-left is the cell's lower right, which belongs
    // to d, and its top-right is the lower left, which belongs to c.
    const FixedRect turned {source.bottom, source.right, source.top, source.left};
    const WarpCellPlan plan = PlanWarpCell(a, b, c, d);
    for (std::int32_t i = 0; i < plan.count; ++i) {
        if (plan.triangles[static_cast<std::size_t>(i)] == WarpTriangle::kUpperLeft) {
            DrawCellTriangle(a, b, c, d, source);
        } else {
            DrawCellTriangle(d, c, b, a, turned);
        }
    }
}

// The triangle drawn is p, q, r; s, the cell's fourth corner, contributes only its flags to the
// choice of shading.
void TBodyTexture::DrawCellTriangle(const WarpNode& p, const WarpNode& q, const WarpNode& r, const WarpNode& s,
                                    const FixedRect& source)
{
    if (IsDegenerateTriangle(p, q, r)) {
        return;
    }
    const WarpCellShading shading =
        ChooseCellShading(body_->ShadingStyle(), image_->PixelBytes() * 8, p.flags, q.flags, r.flags, s.flags);
    if (!shading.drawn) {
        return;
    }
    TOffscreenImage* texture = GetPixMap();
    if (texture == nullptr) {
        return;
    }
    BlitQuad(image_, image_->GetBaseAddress(), WarpCornerPoint(p), WarpCornerPoint(q), WarpCornerPoint(r), texture,
             texture->GetBaseAddress(), source, GetRowTable(), 1, 0, shading.mode, shading.level, 0, shadeColour_,
             true);
}
