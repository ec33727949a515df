/*
 * Keeps an image in memory that can stand in for a window as the drawing target. SetUp remembers
 * the current target, makes or reuses a pixel buffer and wraps a graphics world around it;
 * BeginDrawing switches drawing there, EndDrawing switches it back, and CopyToWindow transfers the
 * result. Direct pixel work through BeginPixelAccess belongs between BeginDrawing and EndDrawing.
 * Coordinates are the port's local ones throughout, turned into byte offsets by way of the stored
 * origin.
 */
#include "graphics/offscreen_image.h"

#include <algorithm>
#include <new>

#include "framework/drawing/draw_context.h"
#include "graphics/block_transfer.h"
#include "graphics/pixel_operations.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/image_device.h"
#include "platform/port_to_screen.h"
#include "platform/screen_depth.h"
#include "platform/worker_pool.h"

namespace {

constexpr platform::FourCC kCodeWrongPixelState = platform::MakeFourCC("trsa");
constexpr platform::FourCC kCodeNoPixelMap = platform::MakeFourCC("Plin");
constexpr std::int64_t kMaxPixelBytes = static_cast<std::int64_t>(platform::kImageAllocationLimitMB) << 20;
constexpr std::uint32_t kChannelBits32 = 0x00FFFFFFu;

// The number of buffer requests still to be refused; NewGWorld counts it down.
int gAllocationFailuresForTesting = 0;

// The least bytes of a set-up image's white worth filling in slices on the
// drawing threads: a window's image is several megabytes.
constexpr std::int64_t kLeastSlicedWhiteBytes = 1 << 20;

// Fills count elements with the value, in slices on the drawing threads
// when they are many.
template <typename Element>
void FillElements(Element* first, std::int64_t count, Element value)
{
    platform::WorkerPool& pool = platform::DrawingWorkers();
    // Fewer bytes than the limit are filled as one slice. The bounds computed below meet without
    // gap or overlap: 10 elements in 3 slices give 0 to 3, 3 to 6 and 6 to 10.
    const auto slices = static_cast<std::int64_t>(
        count * static_cast<std::int64_t>(sizeof(Element)) >= kLeastSlicedWhiteBytes ? pool.Threads() : 1);
    pool.Run(static_cast<std::size_t>(slices), [&](std::size_t slice) {
        const std::int64_t begin = count * static_cast<std::int64_t>(slice) / slices;
        const std::int64_t end = count * static_cast<std::int64_t>(slice + 1) / slices;
        std::fill(first + begin, first + end, value);
    });
}

platform::PixelLayout LayoutOf(PixelFormat format)
{
    if (format == kPixelFormatL555) {
        return platform::PixelLayout::Rgb555;
    }
    if (format == kPixelFormatL565) {
        return platform::PixelLayout::Rgb565;
    }
    // NewGWorld has turned the screen's format and indexed requests into 32-bit before it asks, so
    // the two 16-bit formats are the special cases.
    return platform::PixelLayout::Rgb32;
}

} // namespace

TOffscreenImage::~TOffscreenImage()
{
    FreeRowTable();
    Free();
}

void TOffscreenImage::FailAllocationsForTesting(int count)
{
    gAllocationFailuresForTesting = count;
}

bool TOffscreenImage::SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect,
                            platform::ToolboxPoint localOriginOnScreen, const platform::ToolboxRect* clip)
{
    return SetUp(mode, screenRect, localOriginOnScreen, clip, nullptr);
}

bool TOffscreenImage::SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect,
                            platform::ToolboxPoint localOriginOnScreen, const platform::ToolboxRect* clip,
                            const TOffscreenImage* likeImage)
{
    // Format 0 states no wish. It is also what an image that is off reports, so such a model
    // counts the same as none.
    return SetUpInFormat(mode, screenRect, localOriginOnScreen, clip, likeImage != nullptr ? likeImage->GetPixelFormat() : 0);
}

// The current target is saved in each mode, not just when allocating, so call this while the
// window is the target and not the image itself. Modes other than allocation return true.
bool TOffscreenImage::SetUpInFormat(std::int16_t mode, const platform::ToolboxRect& screenRect,
                                    platform::ToolboxPoint localOriginOnScreen, const platform::ToolboxRect* clip,
                                    PixelFormat requested)
{
    starShadesBuilt_ = false;
    gDrawContext.GetGWorld(&savedPort_, &savedDevice_);
    // This replaces the device that GetGWorld delivered, so the one restored later is the draw
    // context's own.
    savedDevice_ = gDrawContext.GetDC();
    savedWindow_ = gDrawContext.GetWindow();
    frame_ = screenRect;
    // The conversion depends on the current port, so it is done here, before Allocate switches
    // ports.
    platform::RectGlobalToLocal(frame_);
    if (mode == kModeAllocate) {
        // This keeps the pixel buffer, which lets NewGWorld use it again. After a failure, Free
        // gives up the buffer as well and the saved target is put back.
        ReleaseWorld();
        try {
            Allocate(screenRect, localOriginOnScreen, clip, requested);
            state_ = kStateOn;
            return true;
        } catch (const platform::CodeException&) {
            Free();
            RestoreSavedTarget();
            return false;
        }
    }
    if (mode == kModeRelease) {
        ReleaseWorld();
    }
    return true;
}

void TOffscreenImage::Allocate(const platform::ToolboxRect& screenRect, platform::ToolboxPoint originOffset,
                               const platform::ToolboxRect* clip, PixelFormat requested)
{
    // If this throws, the current port has not been changed yet and needs no restoring.
    NewGWorld(screenRect, requested);
    platform::Port* const previous = platform::CurrentPort();
    platform::SetCurrentPort(platform::WorldPort(world_));
    // The origin makes window coordinates valid in the image. With the rectangle's left at 140 on
    // the screen and the window's local origin at 100, the image's first column is local h 40. The
    // clip is set afterwards because it is given in these coordinates.
    platform::SetPortOrigin(static_cast<std::int16_t>(screenRect.left - originOffset.h),
                            static_cast<std::int16_t>(screenRect.top - originOffset.v));
    if (clip != nullptr) {
        platform::ClipToRect(*clip);
    }
    originLeft_ = platform::WorldPort(world_)->bounds.left;
    originTop_ = platform::WorldPort(world_)->bounds.top;
    platform::SetCurrentPort(previous);
}

void TOffscreenImage::NewGWorld(const platform::ToolboxRect& screenRect, PixelFormat requested)
{
    PixelFormat format = ChooseGWorldFormat(requested);
    // No palettes here: the screen's format and indexed requests are 32-bit.
    if (format == 0 || format == kPixelFormatIndexed8) {
        format = kPixelFormatBGRA;
    }
    const std::int32_t width = screenRect.right - screenRect.left;
    const std::int32_t height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0) {
        platform::ThrowCode(kCodeNoPixelMap);
    }
    // The shift turns pixels into bytes, 4 or 2 for each. Rows are rounded up to a multiple of 4:
    // a 16-bit image 100 pixels wide needs 101 * 2 = 202 bytes with the spare pixel and gets 204.
    const std::int32_t shift = format == kPixelFormatBGRA ? 2 : 1;
    // One spare pixel past the right edge, for padding and the blitter's
    // reads just beyond a picture.
    const std::int64_t rowBytes = ((static_cast<std::int64_t>(width + 1) << shift) + 3) & ~std::int64_t {3};
    const std::int64_t bytes = rowBytes * height;
    if (bytes > kMaxPixelBytes || gAllocationFailuresForTesting > 0) {
        // A request over the size limit uses up one test failure too, and the count stops at zero.
        gAllocationFailuresForTesting = std::max(0, gAllocationFailuresForTesting - 1);
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    // The buffer kept from the last set-up serves again when it has the same
    // size and format: faulting in fresh pages for a whole window costs far
    // more than filling pages already there.
    if (pixels_ == nullptr || bufferWidth_ != width || bufferHeight_ != height || bufferFormat_ != format) {
        // The old buffer goes first, so that two never live at once.
        pixels_.reset();
        // The bytes are left uninitialised because the white fill below writes the whole buffer.
        // If the allocation fails, the recorded size stays old, but the null pointer makes the
        // next set-up allocate again.
        pixels_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]);
        if (pixels_ == nullptr) {
            platform::ThrowCode(platform::kErrOutOfMemory);
        }
        bufferWidth_ = width;
        bufferHeight_ = height;
        bufferFormat_ = format;
    }
    // A set-up image is white, whether its buffer is new or kept.
    if (format == kPixelFormatL555) {
        // White in this format has its top bit clear, so it cannot be filled bytewise with 0xFF as
        // the others are.
        FillElements(reinterpret_cast<std::uint16_t*>(pixels_.get()), bytes / 2, std::uint16_t {0x7FFF});
    } else {
        FillElements(pixels_.get(), bytes, std::uint8_t {0xFF});
    }
    // The bounds leave out the spare pixel and the row padding.
    const platform::ToolboxRect bounds {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
    world_ = platform::NewGraphicsWorld(bounds, pixels_.get(), static_cast<std::int32_t>(rowBytes), LayoutOf(format));
    if (world_ == nullptr) {
        platform::ThrowCode(kCodeNoPixelMap);
    }
    // These are recorded once the world exists, so a throw above leaves the format at 0, as
    // ReleaseWorld set it.
    format_ = format;
    depthShift_ = shift;
    rowBytes_ = static_cast<std::int32_t>(rowBytes);
    width_ = width;
    height_ = height;
    size_ = bytes;
}

void TOffscreenImage::Free()
{
    // The world goes first because it draws into the buffer freed next.
    ReleaseWorld();
    pixels_.reset();
}

// Drops the world and what refers to it but keeps the buffer and its recorded size for the next
// set-up. Calling it again without a world does no harm.
void TOffscreenImage::ReleaseWorld()
{
    FreeRowTable();
    if (world_ != nullptr) {
        platform::GraphicsWorld* world = world_;
        world_ = nullptr;
        // If the draw context still uses this device, it must let go before the device is
        // destroyed with its world.
        if (gDrawContext.GetDC() == platform::WorldDevice(world)) {
            gDrawContext.DetachDC(platform::WorldDevice(world));
        }
        platform::DisposeGraphicsWorld(world);
    }
    baseAddress_ = nullptr;
    pixelCursor_ = nullptr;
    format_ = 0;
    state_ = kStateOff;
    drawing_ = false;
}

void TOffscreenImage::RestoreSavedTarget()
{
    gDrawContext.SetGWorld(savedPort_, savedDevice_);
    gDrawContext.SetDC(savedWindow_, savedDevice_);
}

platform::Port* TOffscreenImage::GetPort() const
{
    return platform::WorldPort(world_);
}

platform::DrawDevice* TOffscreenImage::GetDevice() const
{
    return platform::WorldDevice(world_);
}

// When the image is off, drawing goes to the saved target instead, so callers can use the same
// pair of calls with or without an image.
void TOffscreenImage::BeginDrawing()
{
    if (IsOn()) {
        LockForBlitting();
        // BeginPixelAccess throws unless this is set.
        drawing_ = true;
        gDrawContext.SetGWorld(GetPort(), GetDevice());
        gDrawContext.SetDC(nullptr, GetDevice());
    } else {
        RestoreSavedTarget();
    }
}

void TOffscreenImage::EndDrawing()
{
    drawing_ = false;
    if (IsOn()) {
        UnlockPixels();
    }
    RestoreSavedTarget();
}

void TOffscreenImage::SetViewportOrigin(std::int16_t h, std::int16_t v)
{
    if (IsOn()) {
        platform::WorldDevice(world_)->SetViewportOrigin(h, v);
    }
}

void TOffscreenImage::CopyToWindow(const platform::ToolboxPoint* offset)
{
    if (!IsOn() || savedDevice_ == nullptr) {
        return;
    }
    platform::ToolboxRect target = frame_;
    if (offset != nullptr) {
        // The offset is taken from both opposite edges, which moves the target and keeps its size.
        target.left = static_cast<std::int16_t>(target.left - offset->h);
        target.right = static_cast<std::int16_t>(target.right - offset->h);
        target.top = static_cast<std::int16_t>(target.top - offset->v);
        target.bottom = static_cast<std::int16_t>(target.bottom - offset->v);
    }
    // Subtracting the port's corner turns local coordinates into device ones. With the frame's
    // left at 40, an offset of 5 and a port starting at -10, the copy lands at 35 + 10 = 45.
    const platform::ToolboxRect portRect = savedPort_ != nullptr ? savedPort_->bounds : platform::ToolboxRect {};
    TransferBlock(*savedDevice_, *platform::WorldDevice(world_), {0, 0, target.right - target.left, target.bottom - target.top},
                  target.left - portRect.left, target.top - portRect.top);
}

platform::Bitmap TOffscreenImage::CopyToDeviceBitmap() const
{
    if (!IsOn()) {
        return {};
    }
    return platform::WorldDevice(world_)->ReadPixels({0, 0, width_, height_});
}

void TOffscreenImage::LockForBlitting()
{
    if (!IsOn()) {
        return;
    }
    baseAddress_ = pixels_.get();
    // The origin is read again because drawing code may have moved it since the set-up.
    originLeft_ = GetPort()->bounds.left;
    originTop_ = GetPort()->bounds.top;
}

std::uint8_t* TOffscreenImage::GetBaseAddress()
{
    // Locks on first use; the result is still null when the image is off.
    if (baseAddress_ == nullptr) {
        LockForBlitting();
    }
    return baseAddress_;
}

void TOffscreenImage::UnlockPixels()
{
    baseAddress_ = nullptr;
}

void TOffscreenImage::BuildRowTable()
{
    LockForBlitting();
    FreeRowTable();
    if (baseAddress_ == nullptr || rowBytes_ == 0) {
        return;
    }
    rowCount_ = static_cast<std::uint32_t>(size_ / rowBytes_);
    // The extra entry is the address just past the last row. The table holds raw addresses, so it
    // must be built anew after each set-up.
    rowTable_.resize(rowCount_ + 1);
    for (std::uint32_t row = 0; row <= rowCount_; ++row) {
        rowTable_[row] = baseAddress_ + static_cast<std::ptrdiff_t>(row) * rowBytes_;
    }
    rowTablePresent_ = true;
}

void TOffscreenImage::FreeRowTable()
{
    // Just the flag is dropped; the vector keeps its memory for the next build.
    rowTablePresent_ = false;
}

void TOffscreenImage::BeginPixelAccess()
{
    if (!IsOn() || !drawing_) {
        platform::ThrowCode(kCodeWrongPixelState);
    }
    if (world_ == nullptr) {
        platform::ThrowCode(kCodeNoPixelMap);
    }
    // The device finishes its painting before the base address is set, so that direct writes come
    // after it.
    platform::WorldDevice(world_)->FinishPainting();
    baseAddress_ = pixels_.get();
    originLeft_ = GetPort()->bounds.left;
    originTop_ = GetPort()->bounds.top;
}

void TOffscreenImage::EndPixelAccess()
{
    // The base address stays set until EndDrawing clears it.
    FreeRowTable();
}

std::int64_t TOffscreenImage::OffsetOf(std::int32_t h, std::int32_t v) const
{
    // The differences are taken in 64 bits, so extreme coordinates cannot overflow. With origin h
    // 40, v 30 and rows of 400 bytes, the 32-bit pixel at h 43, v 32 is at 2 * 400 + 3 * 4 = 812.
    // An image that is off, or a point outside it, gives -1.
    const std::int64_t column = static_cast<std::int64_t>(h) - originLeft_;
    const std::int64_t row = static_cast<std::int64_t>(v) - originTop_;
    if (!IsOn() || column < 0 || column >= width_ || row < 0 || row >= height_) {
        return -1;
    }
    return row * rowBytes_ + (column << depthShift_);
}

void TOffscreenImage::PutPixel(std::int32_t h, std::int32_t v, std::uint32_t value)
{
    const std::int64_t offset = OffsetOf(h, v);
    if (offset < 0) {
        return;
    }
    std::uint8_t* pixel = pixels_.get() + offset;
    if (depthShift_ == 2) {
        *reinterpret_cast<std::uint32_t*>(pixel) = value;
    } else {
        *reinterpret_cast<std::uint16_t*>(pixel) = static_cast<std::uint16_t>(value);
    }
    // The cursor follows the last pixel written; a point outside leaves it where it was.
    pixelCursor_ = pixel;
}

void TOffscreenImage::AddPixel(std::int32_t h, std::int32_t v, std::uint32_t value)
{
    const std::int64_t offset = OffsetOf(h, v);
    if (offset < 0) {
        return;
    }
    std::uint8_t* pixel = pixels_.get() + offset;
    if (depthShift_ == 2) {
        auto& target = *reinterpret_cast<std::uint32_t*>(pixel);
        // The top byte is no colour channel, so it is masked off both operands before the
        // addition. PutPixel, in contrast, stores the value whole.
        target = AddPixels32(target & kChannelBits32, value & kChannelBits32);
    } else {
        auto& target = *reinterpret_cast<std::uint16_t*>(pixel);
        target = AddPixels16(target, static_cast<std::uint16_t>(value), format_);
    }
    pixelCursor_ = pixel;
}

std::uint32_t TOffscreenImage::GetPixel(std::int32_t h, std::int32_t v, std::uint8_t*& address)
{
    const std::int64_t offset = OffsetOf(h, v);
    if (offset < 0) {
        // Outside points get the address of a scratch pixel, so a caller may write a pixel through
        // it without touching the image. It is zeroed each time so that an earlier write does not
        // show.
        scratchPixel_ = 0;
        address = reinterpret_cast<std::uint8_t*>(&scratchPixel_);
        return 0;
    }
    address = pixels_.get() + offset;
    if (depthShift_ == 2) {
        return *reinterpret_cast<const std::uint32_t*>(address) & kChannelBits32;
    }
    return *reinterpret_cast<const std::uint16_t*>(address);
}

void TOffscreenImage::SetPixelCursor(std::int32_t h, std::int32_t v)
{
    const std::int64_t offset = OffsetOf(h, v);
    // A point outside puts the cursor on the first pixel of the buffer.
    pixelCursor_ = IsOn() ? pixels_.get() + std::max<std::int64_t>(offset, 0) : nullptr;
}

std::uint32_t TOffscreenImage::PixelValueFromRGB(const TRGBColour& colour) const
{
    const std::uint32_t r = colour.red;
    const std::uint32_t g = colour.green;
    const std::uint32_t b = colour.blue;
    // Each channel keeps its highest bits. Red 0xFFFF, green 0x8000, blue 0 gives 0xFF8000 in 32
    // bits, 0x7E00 in 555 and 0xFC00 in 565. A released image has format 0 and gives 0.
    switch (format_) {
    case kPixelFormatBGRA: return ((r >> 8) << 16) | ((g >> 8) << 8) | (b >> 8);
    case kPixelFormatL555: return ((r >> 11) << 10) | ((g >> 11) << 5) | (b >> 11);
    case kPixelFormatL565: return ((r >> 11) << 11) | ((g >> 10) << 5) | (b >> 11);
    default: return 0;
    }
}

PixelFormat TOffscreenImage::GetPixelFormat() const
{
    return IsOn() ? format_ : 0;
}
