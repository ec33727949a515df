#pragma once

#include <cstdint>

#include "graphics/blitter.h"
#include "graphics/offscreen_image.h"
#include "platform/bitmap.h"
#include "platform/file_access.h"
#include "platform/four_cc.h"

// A 'PICT' resource drawn once into an offscreen image of its own, in the
// pixel format of the image it will be blitted into, at full, half or
// quarter size, and kept until a request for another picture, size, resource
// file or depth. Rows are padded past the right edge with the edge colour,
// so the blitter's reads just beyond it see that colour.
class TPicture {
public:
    // Qualities: the size the image is made at.
    static constexpr std::uint8_t kQuarter = 0;
    static constexpr std::uint8_t kHalf = 1;
    static constexpr std::uint8_t kFull = 2;
    static constexpr platform::FileRef kAnyResourceFile = -1;

    TPicture() = default;
    virtual ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // True when the image holds the picture afterwards. Resource file -1
    // searches the open resource files; another one searches that file
    // alone.
    bool Load(platform::FourCC type, std::int16_t id, std::uint8_t quality, TOffscreenImage* destination,
              platform::FileRef resourceFile = kAnyResourceFile);
    // Frees the row table; the pixels stay.
    void Release();
    // Release, and frees the image: the next Load draws again.
    void Purge();
    // The next Load asks for full quality, whatever its caller passes.
    void RequestReload() { fullQualityRequest_ = true; }

    // The image while it holds pixels, else null.
    TOffscreenImage* GetPixMap();
    const platform::ToolboxRect& GetFrame() const { return frame_; }
    const FixedRect& GetFixedFrame() const { return fixedFrame_; }
    // The picture's full size, height first.
    void GetScaledSize(std::int32_t& height, std::int32_t& width) const;
    std::uint8_t* const* GetRowTable() const { return image_.GetRowTable(); }

    std::uint8_t Quality() const { return quality_; }
    std::uint8_t AskedQuality() const { return askedQuality_; }

protected:
    // Sets the image up at the quality, or at the next lower one that can be
    // had; false when not even a quarter can.
    bool AllocateAtQuality(std::uint8_t quality, const TOffscreenImage& destination);
    bool FinishLoad();
    void PadRows();

private:
    TOffscreenImage image_;
    std::int32_t colourSeed_ = 0;
    platform::ToolboxRect frame_ {};
    platform::ToolboxRect fullFrame_ {};
    FixedRect fixedFrame_;
    std::uint8_t quality_ = kFull;
    std::uint8_t askedQuality_ = kFull;
    bool fullQualityRequest_ = false;
    platform::FourCC resourceType_ = 0;
    std::int16_t resourceId_ = 0;
    platform::FileRef resourceFile_ = kAnyResourceFile;
};
