#pragma once

#include "platform/file_spec.h"

class LStream;
class TBookmarkLists;
class TSkyLayer;

// Writes the bookmarks of the active sky view's object layers into one web
// page that the user names: the page's head, then one group per layer with
// bookmarks, within it one group per object, then the page's foot. The page
// is made in memory and replaces the chosen file in one step. Nothing while
// the lists are unavailable or when the user cancels.
void ExportBookmarks(TBookmarkLists& lists);

// The save dialog for the page, with the web-page filter and the proposed
// name; false when the user cancels. No file is made here.
bool AskExportFile(platform::FileSpec& file);

// One layer's group: every bookmark whose group is the layer's id, under a
// heading with the layer type's name and, per key, the object's name. An
// entry that builds no bookmark is passed over; every group opened is
// closed. Nothing for a layer without bookmarks.
void ExportLayer(LStream& stream, TBookmarkLists& lists, TSkyLayer& layer);
