/*
 * Turns a picture resource into pixels at full, half or quarter size and keeps them for later
 * requests. Load answers from the kept image when it fits; otherwise it purges, fetches and checks
 * the picture, sets the image up, draws, and ends in FinishLoad, which builds the row table before
 * padding the rows through it. A failed fetch or check purges the image, so the next Load starts
 * afresh.
 */
#include "graphics/picture.h"

#include <algorithm>
#include <cstring>

#include "framework/drawing/draw_context.h"
#include "framework/ports/busy_cursor.h"
#include "platform/memory.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"

namespace {

constexpr std::size_t kPictureHeadBytes = 10;
// Indexed by quality: quarter (0) divides by 4, half (1) by 2, full (2) by 1.
constexpr std::int32_t kQualityDivisors[] = {4, 2, 1};

void SpinBusyCursor()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
}

// The payload of a resource found in the chain or in one file alone.
platform::Handle FetchResource(platform::FourCC type, std::int16_t id, platform::FileRef file)
{
    if (file == TPicture::kAnyResourceFile) {
        return platform::LookUpResource(type, id);
    }
    // The current resource file is put back after the lookup, so later lookups start where they
    // did before.
    const platform::FileRef previous = platform::CurrentResourceFile();
    platform::UseResourceFile(file);
    platform::Handle handle = platform::LookUpResourceInCurrentFile(type, id);
    platform::UseResourceFile(previous);
    return handle;
}

} // namespace

TPicture::~TPicture()
{
    Purge();
}

TOffscreenImage* TPicture::GetPixMap()
{
    return image_.IsOn() ? &image_ : nullptr;
}

bool TPicture::Load(platform::FourCC type, std::int16_t id, std::uint8_t quality, TOffscreenImage* destination,
                    platform::FileRef resourceFile)
{
    if (fullQualityRequest_) {
        quality = kFull;
        fullQualityRequest_ = false;
    }
    quality = std::min(quality, kFull);
    if (destination == nullptr || !destination->IsOn()) {
        return false;
    }
    const std::int32_t seed = 0;   // no colour tables
    const bool present = image_.IsOn() && image_.GetBaseAddress() != nullptr;
    // Compares the quality asked for, not the one obtained: an image asked for at full that could
    // only be made at half still answers a full request instead of being redrawn each time.
    if (id == resourceId_ && present && askedQuality_ >= quality && seed == colourSeed_
        && destination->DepthShift() == image_.DepthShift()
        && (resourceFile == kAnyResourceFile || resourceFile == resourceFile_)) {
        // Release may have dropped the row table while the pixels stayed.
        image_.BuildRowTable();
        return true;
    }
    SpinBusyCursor();
    if (present) {
        Purge();
    }
    resourceType_ = type;
    resourceId_ = id;
    askedQuality_ = quality;
    resourceFile_ = resourceFile;

    const platform::Handle handle = FetchResource(type, id, resourceFile);
    if (handle == nullptr || platform::LastResourceError() != 0) {
        Purge();
        return false;
    }
    const auto size = static_cast<std::size_t>(std::max(platform::HandleSize(handle), 0));
    const platform::PictureOwner picture(size >= kPictureHeadBytes
                                             ? platform::PictureFromBytes(reinterpret_cast<const std::uint8_t*>(*handle), size)
                                             : nullptr);
    if (picture.Get() == nullptr || !platform::PictureHasImage(picture.Get())) {
        Purge();
        return false;
    }
    const platform::ToolboxRect own = platform::PictureFrame(picture.Get());
    fullFrame_ = {0, 0, static_cast<std::int16_t>(own.bottom - own.top), static_cast<std::int16_t>(own.right - own.left)};
    if (fullFrame_.bottom <= 0 || fullFrame_.right <= 0) {
        Purge();
        return false;
    }
    if (!AllocateAtQuality(quality, *destination)) {
        return false;
    }
    SpinBusyCursor();
    image_.BeginDrawing();
    gDrawContext.SetBackColor(TRGBColour {0xFFFF, 0xFFFF, 0xFFFF});
    // White shows wherever the picture itself paints nothing.
    gDrawContext.EraseRect(frame_);
    platform::DrawPicture(picture.Get(), frame_);
    image_.EndDrawing();
    SpinBusyCursor();
    return FinishLoad();
}

bool TPicture::AllocateAtQuality(std::uint8_t quality, const TOffscreenImage& destination)
{
    // Steps down until a size can be had; a side that divides to nothing is skipped, as 3 rows at
    // quarter give 0. The counter is a signed int because an 8-bit unsigned one would never fall
    // below kQuarter, which is 0.
    for (int q = quality; q >= kQuarter; --q) {
        const std::int32_t divisor = kQualityDivisors[q];
        const platform::ToolboxRect rect {0, 0, static_cast<std::int16_t>(fullFrame_.bottom / divisor),
                                          static_cast<std::int16_t>(fullFrame_.right / divisor)};
        if (rect.bottom > 0 && rect.right > 0
            && image_.SetUpInFormat(TOffscreenImage::kModeAllocate, rect, {0, 0}, nullptr, destination.GetPixelFormat())) {
            frame_ = rect;
            quality_ = static_cast<std::uint8_t>(q);
            return true;
        }
    }
    return false;
}

bool TPicture::FinishLoad()
{
    if (!image_.IsOn()) {
        return false;
    }
    colourSeed_ = 0;
    // 16.16 fixed point: an edge at 50 becomes 3276800.
    fixedFrame_ = {static_cast<Fixed16>(frame_.top) << 16, static_cast<Fixed16>(frame_.left) << 16,
                   static_cast<Fixed16>(frame_.bottom) << 16, static_cast<Fixed16>(frame_.right) << 16};
    image_.BuildRowTable();
    PadRows();
    SpinBusyCursor();
    return true;
}

void TPicture::PadRows()
{
    std::uint8_t* const* rows = image_.GetRowTable();
    const std::int32_t width = frame_.right - frame_.left;
    if (rows == nullptr || width <= 0) {
        return;
    }
    const std::int32_t pixelBytes = image_.PixelBytes();
    // Slots count the whole pixels a row has room for, padding included: at width 50, 16-bit rows
    // take 104 bytes, so 52 slots, and columns 50 and 51 get the colour of column 49.
    const std::int32_t slots = image_.RowBytes() / pixelBytes;
    for (std::uint32_t row = 0; row < image_.GetRowCount(); ++row) {
        std::uint8_t* edge = rows[row] + static_cast<std::ptrdiff_t>(width - 1) * pixelBytes;
        for (std::int32_t column = width; column < slots; ++column) {
            std::memcpy(rows[row] + static_cast<std::ptrdiff_t>(column) * pixelBytes, edge, static_cast<std::size_t>(pixelBytes));
        }
    }
}

void TPicture::Release()
{
    image_.FreeRowTable();
    image_.UnlockPixels();
}

void TPicture::Purge()
{
    Release();
    image_.Free();
}

void TPicture::GetScaledSize(std::int32_t& height, std::int32_t& width) const
{
    // Scales the made size back up, so what the division dropped stays lost: 101 rows at quarter
    // make 25 and are reported as 100.
    const std::int32_t factor = kQualityDivisors[std::min(quality_, kFull)];
    height = (frame_.bottom - frame_.top) * factor;
    width = (frame_.right - frame_.left) * factor;
}
