/*
 * Carries the movie settings from one object to the next and compresses frames with them. The
 * constructor decodes the settings from a saved handle and the destructor encodes them back into
 * it, so choices made in the dialog outlast the object. CompressFrame starts the encoder when no
 * sequence is running and then encodes one frame per call. Close ends the sequence, after which
 * the next frame starts a new one.
 */
#include "graphics/compression_settings.h"

#include <cstring>

#include "framework/windows/window_layering.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace {

constexpr std::int16_t kCompressionTestPictureId = 1030;
constexpr std::size_t kTestPictureHeadBytes = 10;   // unused word and frame before the PNG data

// CompressFrame clears this as it reads it, so one request fails one compression.
bool gFailNextCompression = false;

platform::MovieSettings SavedOrDefaultSettings()
{
    const platform::Handle saved = gSavedCompressionSettings;
    if (saved == nullptr || *saved == nullptr) {
        return platform::MovieSettings {};
    }
    // The handle is locked so that its block cannot move while the decoder reads it, and then gets
    // back the state it had before. A block that does not decode gives default settings.
    const platform::HandleState state = platform::GetHandleState(saved);
    platform::LockHandle(saved);
    const auto settings = platform::DecodeMovieSettings(reinterpret_cast<const std::uint8_t*>(*saved),
                                                        static_cast<std::size_t>(platform::HandleSize(saved)));
    platform::SetHandleState(saved, state);
    return settings.value_or(platform::MovieSettings {});
}

std::vector<std::uint8_t> TestPicturePng()
{
    const platform::Handle picture = platform::LookUpResource(platform::MakeFourCC("PICT"), kCompressionTestPictureId);
    if (picture == nullptr || *picture == nullptr) {
        return {};
    }
    const auto size = static_cast<std::size_t>(platform::HandleSize(picture));
    if (size <= kTestPictureHeadBytes) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*picture);
    return {bytes + kTestPictureHeadBytes, bytes + size};
}

bool Encloses(const platform::ToolboxRect& outer, const platform::ToolboxRect& inner)
{
    // An empty inner rectangle is refused too, so the encoder is begun with a width and height of
    // at least 1.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

} // namespace

TCompressionSettings::TCompressionSettings()
{
    if (!platform::MovieWritingAvailable()) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
    settings_ = SavedOrDefaultSettings();
    gCurrentCompressionSettings = this;
}

TCompressionSettings::~TCompressionSettings()
{
    // The old block goes before the new one is made. If the allocation fails, the saved handle is
    // null and the next object starts from default settings.
    platform::FreeHandle(gSavedCompressionSettings);
    const platform::MovieSettingsBlock block = platform::EncodeMovieSettings(settings_);
    gSavedCompressionSettings = platform::AllocateHandle(static_cast<std::int32_t>(block.size()));
    if (gSavedCompressionSettings != nullptr) {
        std::memcpy(*gSavedCompressionSettings, block.data(), block.size());
    }
    // A newer object may have taken the pointer over, and its entry must survive this destructor.
    if (gCurrentCompressionSettings == this) {
        gCurrentCompressionSettings = nullptr;
    }
}

bool TCompressionSettings::ShowDialog()
{
    const std::vector<std::uint8_t> picture = TestPicturePng();
    const LModalBracket bracket;
    return platform::RunMovieSettingsDialog(settings_, picture);
}

bool TCompressionSettings::CompressFrame(const TPixelMapView& pixelMap, const platform::ToolboxRect& rect,
                                         platform::MovieSample& sample)
{
    if (pixelMap.baseAddress == nullptr || pixelMap.pixelBytes != 4 || !Encloses(pixelMap.bounds, rect)) {
        return false;
    }
    if (!sequenceStarted_) {
        // The first rectangle fixes the frame size for the whole sequence; later ones just move
        // the place where reading starts.
        if (encoder_.Begin(settings_, rect.right - rect.left, rect.bottom - rect.top) != platform::kNoError) {
            platform::ThrowCode(platform::kCodeTransferFailed);
        }
        sequenceStarted_ = true;
    }
    // With bounds from top 10, left 20, rows of 400 bytes and a rectangle at top 12, left 25, the
    // first pixel lies 2 * 400 + 5 * 4 = 820 bytes in.
    const std::uint8_t* first = pixelMap.baseAddress
        + static_cast<std::ptrdiff_t>(rect.top - pixelMap.bounds.top) * pixelMap.rowBytes
        + static_cast<std::ptrdiff_t>(rect.left - pixelMap.bounds.left) * 4;
    if (std::exchange(gFailNextCompression, false)
        || encoder_.Encode(first, pixelMap.rowBytes, sample) != platform::kNoError) {
        platform::ThrowCode(platform::kCodeTransferFailed);
    }
    return true;
}

void TCompressionSettings::Close()
{
    encoder_.End();
    sequenceStarted_ = false;
}

double TCompressionSettings::GetFrameRate() const
{
    return settings_.FramesPerSecond();
}

void TCompressionSettings::FailNextCompressionForTesting()
{
    gFailNextCompression = true;
}
