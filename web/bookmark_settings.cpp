/*
 * Loads and stores the eight-byte settings record in one item of the preferences file; both
 * directions go field by field in the same order, so neither can change without the other.
 */
#include "web/bookmark_settings.h"

#include "astro/ports/preferences_file.h"
#include "framework/io/stream.h"

namespace {

constexpr std::int32_t kBookmarkSettingsSize = 8;

} // namespace

BookmarkSettingsRecord ReadBookmarkSettings(TItemFileInterface& file)
{
    BookmarkSettingsRecord settings;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = file.FindItem(kBookmarkSettingsType, kBookmarkSettingsId, offset, length);
    // Tested before any read: the fields take 1 + 1 + 2 + 2 + 2 = 8 bytes, so a 7-byte item gives
    // all the defaults rather than a partly filled record.
    if (stream == nullptr || length < kBookmarkSettingsSize) {
        return settings;
    }
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    settings.allowChanges = stream->ReadUInt8() != 0;
    settings.showMarkers = stream->ReadUInt8() != 0;
    settings.markerColour.red = stream->ReadInt16();
    settings.markerColour.green = stream->ReadInt16();
    settings.markerColour.blue = stream->ReadInt16();
    return settings;
}

void WriteBookmarkSettings(TItemFileInterface& file, const BookmarkSettingsRecord& settings)
{
    LStream* stream = file.GetItemStream(kBookmarkSettingsType, kBookmarkSettingsId);
    // Without a stream the settings are dropped silently.
    if (stream == nullptr) {
        return;
    }
    stream->WriteBoolean(settings.allowChanges);
    stream->WriteBoolean(settings.showMarkers);
    stream->WriteInt16(settings.markerColour.red);
    stream->WriteInt16(settings.markerColour.green);
    stream->WriteInt16(settings.markerColour.blue);
}
