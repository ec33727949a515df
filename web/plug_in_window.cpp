/*
 * Runs a plug-in's own window, whose content the plug-in draws into an image that is then copied
 * to the screen. A draw goes from the update region through PrepareImage, which keeps the image
 * while it is on and the frame size is unchanged, to one call carrying the pixels and the
 * rectangles to redraw. Closing only hides the window, so the image stays for the next showing.
 * PlacePlugInWindow finishes a new window before it is moved or shown.
 */
#include "web/plug_in_window.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/ports/application_shell.h"
#include "graphics/offscreen_image.h"
#include "platform/host_window.h"
#include "platform/port_to_screen.h"
#include "platform/regions.h"
#include "web/plug_in.h"

namespace {

// A frame side a plug-in may ask for: at least one pixel, within the
// drawing coordinates.
constexpr std::int32_t kLargestPlugInWindowSide = 16000;

bool IsUsablePlugInFrame(const PlugInRect& frame)
{
    // The sides come in the order top, left, bottom, right: {40, 10, 340, 410} is 300 high and 400
    // wide. Reversed sides give a negative size and are turned down with the empty ones.
    const std::int32_t height = frame[2] - frame[0];
    const std::int32_t width = frame[3] - frame[1];
    return height > 0 && width > 0 && height <= kLargestPlugInWindowSide && width <= kLargestPlugInWindowSide;
}

} // namespace

// The window holds only a reference to the plug-in, which must therefore outlive it.
TPlugInWindow::TPlugInWindow(std::int16_t templateID, std::uint32_t attributes, TPlugIn& plugIn)
    : LWindow(templateID, attributes, DialogSuperCommander()), plugIn_(plugIn),
      image_(std::make_unique<TOffscreenImage>())
{
}

// Defined here because the header only declares TOffscreenImage, and unique_ptr needs the complete
// type to delete it.
TPlugInWindow::~TPlugInWindow() = default;

void TPlugInWindow::ClickSelf(const MouseDownRecord& record)
{
    if (FocusDraw()) {
        plugIn_.CallHost(kPlugInWindowClick, record.event, record.localPoint);
    }
}

bool TPlugInWindow::PrepareImage()
{
    SDimension16 size;
    GetFrameSize(size);
    if (image_->IsOn() && size == imageSize_) {
        return true;
    }
    platform::ToolboxRect screenFrame {0, 0, size.height, size.width};
    platform::RectLocalToGlobal(screenFrame);
    const platform::ToolboxPoint originOnScreen = platform::LocalToGlobal(platform::CurrentPort(), {0, 0});
    image_->SetUp(TOffscreenImageInterface::kModeRelease, screenFrame, originOnScreen, nullptr);
    // The size is noted before the allocation is known to succeed, so an equal size alone does not
    // prove that there is an image. That is why the test above asks IsOn as well.
    imageSize_ = size;
    return image_->SetUp(TOffscreenImageInterface::kModeAllocate, screenFrame, originOnScreen, nullptr);
}

void TPlugInWindow::DrawSelf()
{
    if (!FocusDraw()) {
        return;
    }
    const platform::RegionOwner update(GetLocalUpdateRgn());
    if (update.Get() == nullptr || platform::IsRegionEmpty(update.Get()) || !PrepareImage()) {
        return;
    }
    const platform::ToolboxRect bounds = platform::RegionBounds(update.Get());
    std::vector<platform::ToolboxRect> areas = platform::RegionRectangles(update.Get());
    // Should the region yield no rectangles, its bounds stand in as the single area, so the
    // plug-in gets a count of at least 1.
    if (areas.empty()) {
        areas.push_back(bounds);
    }
    // The block only points to this array, so it has to live until the call returns.
    const auto rectangles = std::make_unique<PlugInRect[]>(areas.size());
    for (std::size_t index = 0; index < areas.size(); ++index) {
        const platform::ToolboxRect& area = areas[index];
        PlugInRect& rectangle = rectangles[index];
        rectangle[0] = area.top;
        rectangle[1] = area.left;
        rectangle[2] = area.bottom;
        rectangle[3] = area.right;
    }
    image_->BeginDrawing();
    try {
        image_->BeginPixelAccess();
        PlugInWindowDrawBlock block;
        // Clears the whole block, padding included, so a field not set below reaches the plug-in
        // as zero.
        std::memset(&block, 0, sizeof block);
        block.pixels = image_->GetBaseAddress();
        block.width = image_->Width();
        block.height = image_->Height();
        block.bytesPerRow = image_->RowBytes();
        block.pixelFormat = kPlugInPixelFormat32;
        block.bounds[0] = bounds.top;
        block.bounds[1] = bounds.left;
        block.bounds[2] = bounds.bottom;
        block.bounds[3] = bounds.right;
        block.rectangleCount = static_cast<std::int32_t>(areas.size());
        block.rectangles = rectangles.get();
        plugIn_.Call(kPlugInDrawWindow, &block);
        image_->EndPixelAccess();
    } catch (...) {
        image_->EndDrawing();
        throw;
    }
    image_->EndDrawing();
    image_->CopyToWindow(nullptr);
}

void TPlugInWindow::AttemptClose()
{
    LCommander* super = GetSuperCommander();
    // A window without a super-commander has nobody to ask and is hidden at once.
    if (super != nullptr && !super->AllowSubCommanderRemoval(this)) {
        return;
    }
    Hide();
    LCommander::SetUpdateCommandStatus(true);
}

std::unique_ptr<TPlugInWindow> MakePlugInWindow(const PlugInInitBlock& block, std::uint32_t attributes,
                                                TPlugIn& plugIn)
{
    auto window = std::make_unique<TPlugInWindow>(block.windowTemplateId, attributes, plugIn);
    PlacePlugInWindow(*window, block);
    return window;
}

void PlacePlugInWindow(TPlugInWindow& window, const PlugInInitBlock& block)
{
    window.FinishCreate();
    if (IsUsablePlugInFrame(block.windowFrame)) {
        window.DoSetBounds({block.windowFrame[0], block.windowFrame[1], block.windowFrame[2], block.windowFrame[3]});
    }
    if (block.windowVisible != 0) {
        window.Show();
    }
}
