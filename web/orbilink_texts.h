#pragma once

#include <cstdint>

#include "skydata/datafolder/data_subfolder.h"

// Items of STR# 10062 (kOrbilinkTextsList, with the two folders' items): the
// web-bookmark feature's names, texts, address templates and export page
// pieces. The four address items are made from the web server set at build
// time and are empty without one.

namespace orbilink_text {

inline constexpr std::int16_t kPersonalFile = 3;          // "Personal Bookmarks"
inline constexpr std::int16_t kSettingsFile = 5;          // "Orbilink Prefs"
inline constexpr std::int16_t kPageHead = 7;
inline constexpr std::int16_t kBodyStart = 8;
inline constexpr std::int16_t kPageFoot = 9;
inline constexpr std::int16_t kClosingCell = 10;
inline constexpr std::int16_t kLayerHeadingStart = 11;
inline constexpr std::int16_t kLayerHeadingEnd = 12;
inline constexpr std::int16_t kLayerEnd = 13;
inline constexpr std::int16_t kObjectHeadingStart = 14;
inline constexpr std::int16_t kObjectHeadingEnd = 15;
inline constexpr std::int16_t kObjectEnd = 16;
inline constexpr std::int16_t kLinkStart = 17;
inline constexpr std::int16_t kLinkMiddle = 18;
inline constexpr std::int16_t kLinkEnd = 19;
inline constexpr std::int16_t kExportFileName = 30;       // "Orbilink Bookmarks.html"
inline constexpr std::int16_t kExportPrompt = 31;         // "Enter export file name:"
inline constexpr std::int16_t kEditBookmarksItem = 32;    // "Edit Bookmarks..."
inline constexpr std::int16_t kAboutItem = 35;            // "Orbilink..."
inline constexpr std::int16_t kOnlineImageTemplate = 36;
inline constexpr std::int16_t kObjectBookmarkItem = 38;   // "Orbilink Bookmark"
inline constexpr std::int16_t kObjectLookupTemplate = 39;
inline constexpr std::int16_t kBackupFile = 40;           // "Personal Bookmarks.bak"
inline constexpr std::int16_t kUpgradeAddress = 43;
inline constexpr std::int16_t kEmbeddedBookmarkItem = 44; // "Embedded Bookmark"
inline constexpr std::int16_t kHomePage = 46;

} // namespace orbilink_text
