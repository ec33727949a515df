#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ports/offscreen_image.h"
#include "graphics/pixel_format.h"
#include "platform/bitmap.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/graphics_world.h"
#include "platform/movie_writer.h"
#include "platform/native_window.h"
#include "platform/rgb_colour.h"

// The program's offscreen pixel image: a graphics world over a pixel buffer
// the image owns, drawn on through the drawing layer and written directly
// through its pixel operations. The buffer never moves while the image is
// on, so base address and row table stay valid.
//
// Pixel memory: rows of `RowBytes()` bytes, the width plus one spare pixel
// rounded up to 4 bytes. 32-bit pixels that the program writes have a zero
// top byte; pixels the drawing layer paints may carry 0xFF there, so every
// read here takes the pixel with its top byte cleared.
class TOffscreenImage : public TOffscreenImageInterface {
public:
    // States.
    static constexpr std::uint8_t kStateOff = 0;
    static constexpr std::uint8_t kStateOn = 2;
    // Star shade table: 7 fixed shades, 24 coverage shades, 3 whites.
    static constexpr std::size_t kFixedStarShades = 7;
    static constexpr std::size_t kCoverageStarShades = 24;
    static constexpr std::size_t kStarShadeCount = kFixedStarShades + kCoverageStarShades + 3;

    TOffscreenImage() = default;
    ~TOffscreenImage() override;
    TOffscreenImage(const TOffscreenImage&) = delete;
    TOffscreenImage& operator=(const TOffscreenImage&) = delete;

    // Mode 2 allocates a world for the screen rectangle (releasing one that
    // is still on) in the like-image's format or the screen's, its pixels
    // white; mode 0 releases without copying. False, with the image off and
    // the previous port and device current again, when the world cannot be
    // had. A released image keeps its pixel buffer for the next mode 2 of
    // the same size and format; Free and the destructor give it back.
    bool SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect, platform::ToolboxPoint localOriginOnScreen,
               const platform::ToolboxRect* clip) override;
    bool SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect, platform::ToolboxPoint localOriginOnScreen,
               const platform::ToolboxRect* clip, const TOffscreenImage* likeImage);
    // SetUp with an explicit format request instead of a like-image (0: the
    // screen's; 8 gives a 32-bit image, as there are no palettes).
    bool SetUpInFormat(std::int16_t mode, const platform::ToolboxRect& screenRect,
                       platform::ToolboxPoint localOriginOnScreen, const platform::ToolboxRect* clip,
                       PixelFormat requested);
    void BeginDrawing() override;
    void EndDrawing() override;
    void SetViewportOrigin(std::int16_t h, std::int16_t v) override;
    void CopyToWindow(const platform::ToolboxPoint* offset) override;

    bool IsOn() const { return state_ == kStateOn; }
    bool IsDrawing() const { return drawing_; }
    // Turns the image off and gives its pixel buffer back.
    void Free();

    // Pixel memory.
    void LockForBlitting();
    std::uint8_t* GetBaseAddress();
    void UnlockPixels();
    void BuildRowTable();
    void FreeRowTable();
    // Row addresses, one more than there are rows; null unless built.
    std::uint8_t* const* GetRowTable() const { return rowTablePresent_ ? rowTable_.data() : nullptr; }
    std::uint32_t GetRowCount() const { return rowCount_; }
    std::int32_t RowBytes() const { return rowBytes_; }
    std::int32_t DepthShift() const { return depthShift_; }
    std::int32_t PixelBytes() const { return 1 << depthShift_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // The local coordinates of the first pixel.
    std::int32_t OriginLeft() const { return originLeft_; }
    std::int32_t OriginTop() const { return originTop_; }

    // Direct pixel access, only while drawing: throws 'trsa' when the image
    // is off or not being drawn into. Drawing-layer calls and pixel access
    // may interleave: a read sees every drawing made before it.
    void BeginPixelAccess();
    void EndPixelAccess();

    // Pixels at local coordinates; positions outside the image, on either
    // axis, are ignored (GetPixel answers 0 and a scratch address).
    void PutPixel(std::int32_t h, std::int32_t v, std::uint32_t value);
    void AddPixel(std::int32_t h, std::int32_t v, std::uint32_t value);
    std::uint32_t GetPixel(std::int32_t h, std::int32_t v, std::uint8_t*& address);
    void SetPixelCursor(std::int32_t h, std::int32_t v);
    std::uint8_t* PixelCursor() const { return pixelCursor_; }
    std::uint32_t PixelValueFromRGB(const TRGBColour& colour) const;
    // 0 while off.
    PixelFormat GetPixelFormat() const;
    const platform::ToolboxRect& GetFrame() const { return frame_; }
    platform::Port* GetPort() const;
    platform::DrawDevice* GetDevice() const;

    // A copy of the pixels with opaque top bytes (the clipboard's copy);
    // empty while off.
    platform::Bitmap CopyToDeviceBitmap() const;

    // Adds the pixels within `frame` (local coordinates) as one sample of
    // `duration` to the movie, compressed through the current compression
    // settings. 0 when the frame was added, or when nothing was to be added
    // (image off, no settings, a frame outside the image); -36 when the
    // compression failed; otherwise the movie's error for the sample.
    platform::ErrorCode AddMovieFrame(platform::MovieFile& media, const platform::ToolboxRect& frame,
                                      std::int32_t duration);

    // Star shades, built for the image's format on first use after set-up.
    void BuildStarShades();
    bool StarShadesBuilt() const { return starShadesBuilt_; }
    std::uint32_t StarShade(std::size_t index) const { return starShades_[index]; }

    // Test hook: the next `count` allocations of pixel buffers fail.
    static void FailAllocationsForTesting(int count);

private:
    void Allocate(const platform::ToolboxRect& screenRect, platform::ToolboxPoint originOffset, const platform::ToolboxRect* clip,
                  PixelFormat requested);
    void NewGWorld(const platform::ToolboxRect& screenRect, PixelFormat requested);
    void RestoreSavedTarget();
    // Turns the image off, keeping its pixel buffer.
    void ReleaseWorld();
    // Byte offset of a pixel inside the image, or -1 outside it.
    std::int64_t OffsetOf(std::int32_t h, std::int32_t v) const;

    std::vector<std::uint8_t*> rowTable_;
    bool rowTablePresent_ = false;
    std::uint32_t rowCount_ = 0;
    platform::GraphicsWorld* world_ = nullptr;
    std::unique_ptr<std::uint8_t[]> pixels_;
    // What the pixel buffer was made for; it stays while the image is off.
    std::int32_t bufferWidth_ = 0;
    std::int32_t bufferHeight_ = 0;
    PixelFormat bufferFormat_ = 0;
    platform::ToolboxRect frame_ {};
    platform::Port* savedPort_ = nullptr;
    platform::DrawDevice* savedDevice_ = nullptr;
    platform::NativeWindow* savedWindow_ = nullptr;
    PixelFormat format_ = 0;
    std::int32_t rowBytes_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t originLeft_ = 0;
    std::int32_t originTop_ = 0;
    std::int64_t size_ = 0;
    std::uint8_t* baseAddress_ = nullptr;
    std::int32_t depthShift_ = 2;
    std::uint8_t* pixelCursor_ = nullptr;
    std::uint8_t state_ = kStateOff;
    bool drawing_ = false;
    bool starShadesBuilt_ = false;
    std::array<std::uint32_t, kStarShadeCount> starShades_ {};
    std::uint32_t scratchPixel_ = 0;
};
