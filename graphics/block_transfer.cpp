#include "graphics/block_transfer.h"

#include "platform/draw_port.h"
#include "platform/regions.h"

namespace {

constexpr platform::ToolboxRect kWideOpenClip {-32768, -32768, 32767, 32767};

} // namespace

void TransferBlock(platform::DrawDevice& device, const platform::Bitmap& bitmap, std::int32_t x, std::int32_t y)
{
    const platform::RegionOwner savedClip(platform::NewRegion());
    platform::CopyClipRegion(savedClip.Get());
    platform::ClipToRect(kWideOpenClip);
    device.CopyImage(bitmap, x, y);
    platform::SetClipRegion(savedClip.Get());
}
