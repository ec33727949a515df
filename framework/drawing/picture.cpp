/*
 * Shows a picture resource in a view, either scaled through an offscreen image or as an unscaled
 * bitmap. Setting the id runs LoadPicture, which sizes the image from the picture's frame;
 * DrawSelf later chooses the path by the user constant and fetches the resource by id. Both paths
 * subtract the port bounds to place a frame-sized target at the image's top-left, and draw nothing
 * when their resource is missing.
 */
#include "framework/drawing/picture.h"

#include <exception>
#include <memory>

#include "framework/drawing/bitmap_cache.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/io/stream.h"
#include "framework/ports/offscreen_image.h"
#include "platform/bitmap.h"
#include "platform/draw_port.h"
#include "platform/host_window.h"
#include "platform/pictures.h"
#include "platform/port_to_screen.h"

LPicture::LPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t pictureID)
    : LView(paneInfo, viewInfo), pictureID_(pictureID)
{
    // Inside a constructor the virtual call reaches LPicture's own LoadPicture; an override in a
    // derived class does not run here.
    LoadPicture();
}

LPicture::LPicture(LStream& stream) : LView(stream)
{
    pictureID_ = stream.ReadSInt16();
    LoadPicture();
}

void LPicture::SetPictureID(std::int16_t pictureID)
{
    pictureID_ = pictureID;
    LoadPicture();
}

void LPicture::LoadPicture()
{
    SetRefreshWholeFrameOnResize(false);
    const platform::PictureOwner picture(platform::LoadPicture(pictureID_));
    if (picture.Get() == nullptr) {
        return;
    }
    const platform::ToolboxRect frame = platform::PictureFrame(picture.Get());
    const std::int32_t width = frame.right - frame.left;
    const std::int32_t height = frame.bottom - frame.top;
    // A frame from left 10, top 20 to right 110, bottom 70 gives 100 x 50. A size of zero is
    // accepted too.
    if (width >= 0 && height >= 0) {
        ResizeImageTo(width, height, false);
    }
}

void LPicture::DrawSelf()
{
    if (GetUserCon() == kUserConScaledPicture) {
        DrawScaledPicture();
    } else {
        DrawBitmap();
    }
}

void LPicture::DrawScaledPicture()
{
    // A picture whose image data does not decode draws nothing, not even an
    // empty image over the frame.
    const platform::PictureOwner picture(platform::LoadPicture(pictureID_));
    if (picture.Get() == nullptr || !platform::PictureHasImage(picture.Get())) {
        return;
    }
    // With the port origin at (0, 0), local coordinates are port coordinates:
    // the destination is the frame's size at the image's top-left.
    const platform::ToolboxRect savedBounds = platform::CurrentPort()->bounds;
    SDimension16 size;
    GetFrameSize(size);
    const platform::ToolboxRect destination {
        static_cast<std::int16_t>(-savedBounds.top), static_cast<std::int16_t>(-savedBounds.left),
        static_cast<std::int16_t>(size.height - savedBounds.top), static_cast<std::int16_t>(size.width - savedBounds.left)};
    // The bounds were copied above because this call changes them and the end of the method needs
    // the old origin. With bounds at left -20, top -30 and a 100 x 50 frame, the destination is
    // left 20, top 30, right 120, bottom 80.
    platform::SetPortOrigin(0, 0);
    std::unique_ptr<TOffscreenImageInterface> image;
    try {
        image = MakeOffscreenImage();
        platform::ToolboxRect screenRect = destination;
        // Converts through the current port, so it must follow the change of origin for the
        // destination to land on the right screen pixels.
        platform::RectLocalToGlobal(screenRect);
        const platform::ToolboxRect clip = GetRevealedRect();
        if (!image->SetUp(TOffscreenImageInterface::kModeAllocate, screenRect,
                          platform::LocalToGlobal(platform::CurrentPort(), {0, 0}), &clip)) {
            // A failed setup ends like an exception, with no image, and control still reaches the
            // line that restores the origin.
            image.reset();
        }
    } catch (const std::exception&) {
        // No offscreen image: the picture is not drawn.
        image.reset();
    }
    if (image != nullptr) {
        image->BeginDrawing();
        platform::DrawPicture(picture.Get(), destination);
        image->EndDrawing();
        image->CopyToWindow(nullptr);
    }
    platform::SetPortOrigin(savedBounds.left, savedBounds.top);
}

void LPicture::DrawBitmap()
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    if (device == nullptr) {
        return;
    }
    const platform::Bitmap bitmap = CachedResourceBitmap(platform::kBitmapResourceType, pictureID_);
    if (bitmap.IsNull()) {
        return;
    }
    // The frame's size at the image's top-left, in device coordinates.
    const platform::ToolboxRect& bounds = platform::CurrentPort()->bounds;
    SDimension16 size;
    GetFrameSize(size);
    const platform::DeviceRect target {-bounds.left, -bounds.top, size.width - bounds.left, size.height - bounds.top};
    // With the target's bottom at 80 and a bitmap 60 high, the top is 20. A bitmap taller than the
    // frame starts above the target, and the part outside is cut off.
    const std::int32_t top = GetUserCon() == kUserConBottomAligned ? target.bottom - bitmap.Height() : target.top;
    CopyImageWithin(*device, bitmap, target, target.left, top);
}
