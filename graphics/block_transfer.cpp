/*
 * Copies pixels from a bitmap or an image device onto a draw device with the current port's clip
 * region wide open during the copy; one helper saves, widens and restores that clip for both
 * overloads.
 */
#include "graphics/block_transfer.h"

#include "platform/draw_port.h"
#include "platform/regions.h"

namespace {

// The extremes of a signed 16-bit coordinate.
constexpr platform::ToolboxRect kWideOpenClip {-32768, -32768, 32767, 32767};

// Runs `copy` with the current port's clip region wide open, then puts the
// clip back.
template <typename Copy>
void WithPortClipOpen(const Copy& copy)
{
    const platform::RegionOwner savedClip(platform::NewRegion());
    platform::CopyClipRegion(savedClip.Get());
    platform::ClipToRect(kWideOpenClip);
    copy();
    platform::SetClipRegion(savedClip.Get());
}

} // namespace

void TransferBlock(platform::DrawDevice& device, const platform::Bitmap& bitmap, std::int32_t x, std::int32_t y)
{
    WithPortClipOpen([&] { device.CopyImage(bitmap, x, y); });
}

void TransferBlock(platform::DrawDevice& device, platform::ImageDevice& source, const platform::DeviceRect& from,
                   std::int32_t x, std::int32_t y)
{
    WithPortClipOpen([&] { device.CopyPixelsFrom(source, from, x, y); });
}
