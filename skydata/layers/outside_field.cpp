#include "skydata/layers/outside_field.h"

#include <algorithm>
#include <cstdint>

#include "astro/core/truncation.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/regions.h"
#include "astro/ports/sky_view.h"

namespace {

// The width of the band painted outside the field circle when the view
// draws directly.
constexpr std::int32_t kBandWidth = 3000;

constexpr platform::Pattern kGrayPattern {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
constexpr TRGBColour kWhite {0xFFFF, 0xFFFF, 0xFFFF};
constexpr TRGBColour kBlack {0, 0, 0};
// Outside the field: RGB(15, 0, 0).
constexpr platform::DeviceColour kOutsideFieldColour = platform::MakeDeviceColour(15, 0, 0);

std::int16_t ClampOutside16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// The square of half-width `radius` around the centre (v, h).
platform::ToolboxRect SquareAround(LongPoint centre, std::int32_t radius)
{
    return {ClampOutside16(centre.v - radius), ClampOutside16(centre.h - radius), ClampOutside16(centre.v + radius),
            ClampOutside16(centre.h + radius)};
}

// The band between the outer oval and the field circle, painted with the
// port's pen pattern: what framing the outer oval with a pen as wide as
// the band paints.
void PaintBand(const platform::ToolboxRect& outer, const platform::ToolboxRect& circle)
{
    const platform::RegionOwner band(platform::NewRegion());
    const platform::RegionOwner inside(platform::NewRegion());
    platform::SetOvalRegion(band.Get(), outer);
    platform::SetOvalRegion(inside.Get(), circle);
    platform::SubtractRegions(band.Get(), inside.Get(), band.Get());
    platform::PaintRegion(band.Get());
}

// The update rectangle outside the circle, in device coordinates: the last
// one made is kept, since a view redraws the same area frame after frame and
// building the oval's region costs as much as filling the area.
class OutsideArea {
public:
    platform::RegionHandle Of(const platform::ToolboxRect& updateRect, const platform::ToolboxRect& circle,
                              platform::ToolboxPoint origin)
    {
        if (!made_ || updateRect != updateRect_ || circle != circle_ || origin != origin_) {
            const platform::RegionOwner inside(platform::NewRegion());
            platform::SetRectRegion(area_.Get(), updateRect);
            platform::SetOvalRegion(inside.Get(), circle);
            platform::SubtractRegions(area_.Get(), inside.Get(), area_.Get());
            platform::OffsetRegion(area_.Get(), -origin.h, -origin.v);
            updateRect_ = updateRect;
            circle_ = circle;
            origin_ = origin;
            made_ = true;
        }
        return area_.Get();
    }

private:
    platform::RegionOwner area_ {platform::NewRegion()};
    platform::ToolboxRect updateRect_ {};
    platform::ToolboxRect circle_ {};
    platform::ToolboxPoint origin_ {};
    bool made_ = false;
};

// The update rectangle outside the circle filled with the plain outside
// colour; the device's state is kept.
void FillOutside(const platform::ToolboxRect& updateRect, const platform::ToolboxRect& circle)
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    if (device == nullptr) {
        return;
    }
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    static OutsideArea outside;
    const platform::RegionHandle area = outside.Of(updateRect, circle, origin);
    const int level = device->SaveState();
    device->SelectPen({});
    device->SelectBrush(platform::DeviceBrush::Solid(kOutsideFieldColour));
    device->SetRasterOp(platform::RasterOp::Copy);
    device->PaintRegionArea(area);
    device->RestoreState(level);
}

} // namespace

void DrawOutsideField(const TSkyProjection& projection, TSkyViewInterface& view, const Rect16& updateRect)
{
    if (!(projection.GetScale() < projection.GetDefaultScale())) {
        return;
    }
    const std::int32_t radius = TruncateToInt32(projection.GetFieldRadius());
    const LongPoint centre = projection.GetProjectionCentre();
    const platform::ToolboxRect circle = SquareAround(centre, radius);
    if (view.IsDrawingDirectly()) {
        gDrawContext.SetPenSize(kBandWidth, kBandWidth);
        gDrawContext.SetBackColor(kWhite);
        gDrawContext.SetForeColor(kBlack);
        gDrawContext.SetPenPattern(kGrayPattern);
        PaintBand(SquareAround(centre, radius + kBandWidth), circle);
        gDrawContext.ResetPen();
        gDrawContext.FrameOval(circle);
        return;
    }
    FillOutside(updateRect, circle);
}
