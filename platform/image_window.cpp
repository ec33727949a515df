/*
 * Backs a window with an image: drawing goes to the device, while invalidated areas gather in one
 * region, owned here and freed with the window, until the caller clears them.
 */
#include "platform/image_window.h"

namespace platform {

ImageWindow::ImageWindow(std::int32_t width, std::int32_t height, DeviceColour background)
    : device_(width, height), background_(background), invalidated_(NewRegion())
{
    device_.Fill(background);
}

ImageWindow::~ImageWindow()
{
    DisposeRegion(invalidated_);
}

DrawDevice* ImageWindow::Device()
{
    return &device_;
}

DeviceColour ImageWindow::BackgroundColour() const
{
    return background_;
}

void ImageWindow::Invalidate(RegionHandle deviceRegion)
{
    // A null region adds no area, but the call is still counted.
    if (deviceRegion != nullptr) {
        UnionRegions(invalidated_, deviceRegion, invalidated_);
    }
    ++invalidateCount_;
}

void ImageWindow::ClearInvalidated()
{
    ClearRegion(invalidated_);
    invalidateCount_ = 0;
}

} // namespace platform
