#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/rgb_colour.h"

class TItemFileInterface;

// The web-bookmark feature's settings: 'gPRF' 135 of its own preferences
// file, big-endian, 8 bytes: allow changes (byte), show markers (byte), the
// marker colour's red, green and blue (16 bits each).
struct BookmarkSettingsRecord {
    bool allowChanges = true;
    bool showMarkers = false;
    TRGBColour markerColour {0xFFFF, 0, 0};
};

inline constexpr platform::FourCC kBookmarkSettingsType = platform::MakeFourCC("gPRF");
inline constexpr std::int32_t kBookmarkSettingsId = 135;

// An item shorter than the record gives the defaults; a non-zero flag byte
// is on.
BookmarkSettingsRecord ReadBookmarkSettings(TItemFileInterface& file);
void WriteBookmarkSettings(TItemFileInterface& file, const BookmarkSettingsRecord& settings);
