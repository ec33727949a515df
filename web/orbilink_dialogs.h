#pragma once

#include <functional>
#include <memory>
#include <vector>

class TBookmarkItem;
class TBookmarkLists;
struct BookmarkSettingsRecord;

// The web-bookmark feature's modal dialogs, each built from its layout and
// run until it is closed. OK plays the confirming sound, Cancel and the
// close box the cancelling one.

// The settings dialog (layout 3080): "Show markers", the marker colour and
// "Allow changes". OK stores all three into settings, redraws every sky
// view and answers true; Cancel leaves settings alone and answers false.
// Its "Export Links..." button (hidden in the layout) calls exportBookmarks,
// and is disabled while exportEnabled is false.
bool RunOrbilinkSettingsDialog(BookmarkSettingsRecord& settings, bool exportEnabled,
                               const std::function<void()>& exportBookmarks);

// The bookmark list dialog (layout 3085) on the bookmarks of one object,
// the first row selected. Edit and Delete work only on the user's own
// bookmarks: Edit runs the editor and stores a changed bookmark through
// lists.ReplaceBookmark; Delete removes its entry from lists and its row.
// The dialog holds the items while it runs; afterwards items holds the
// bookmarks left, unless the caller refilled it in the meantime (from the
// lists' change listener), which then stands. The caller turns "Allow
// changes" off around it and rebuilds its menu after.
void RunBookmarksDialog(std::vector<std::unique_ptr<TBookmarkItem>>& items, TBookmarkLists& lists);

// The bookmark editor (layout 3081) on the item's title and address; an
// address too long to be edited is shown disabled with a warning. OK stores
// into the item and answers true.
bool RunBookmarkEditor(TBookmarkItem& item);

// The feature's About dialog (layout 3084), until OK.
void RunOrbilinkAboutDialog();

// Tells that no address was found to add as a bookmark (layout 3089), until
// OK.
void ShowNoWindowInBrowser();
