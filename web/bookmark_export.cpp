/*
 * Exports the bookmarks of the active sky view as one web page. ExportBookmarks asks for the file,
 * collects the page in a memory stream and replaces the file at the end, so an exception on the
 * way leaves the old file alone. ExportLayer runs once for each layer with sky objects and goes
 * through the whole keyed list each time, picking out the entries of that layer. The fixed pieces
 * of HTML come from a string list, with escaped names between them.
 */
#include "web/bookmark_export.h"

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"
#include "framework/documents/file_dialog.h"
#include "framework/io/file_types.h"
#include "framework/io/handle_stream.h"
#include "framework/io/keyed_list.h"
#include "framework/ports/busy_cursor.h"
#include "platform/code_exception.h"
#include "platform/file_replacement.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/html_text.h"
#include "web/orbilink_texts.h"

namespace {

void WriteExportPiece(LStream& stream, std::int16_t item)
{
    WriteStringItem(stream, kOrbilinkTextsList, item);
}

// Called once per entry. A program without a busy cursor is allowed for, here as in the class
// below.
void CheckExportBusyCursor()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
}

// Starts the busy cursor for the export and stops it however the export
// ends.
class ExportBusyCursor {
public:
    ExportBusyCursor()
    {
        if (TBusyCursorInterface* cursor = BusyCursor()) {
            cursor->Start();
        }
    }
    ~ExportBusyCursor()
    {
        if (TBusyCursorInterface* cursor = BusyCursor()) {
            cursor->Stop();
        }
    }
    // A copy would stop the cursor a second time when it is destroyed.
    ExportBusyCursor(const ExportBusyCursor&) = delete;
    ExportBusyCursor& operator=(const ExportBusyCursor&) = delete;
};

} // namespace

bool AskExportFile(platform::FileSpec& file)
{
    LFileDialog dialog;
    dialog.SetTitle(LPascalString255(kOrbilinkTextsList, orbilink_text::kExportPrompt));
    dialog.SetFilterForType(kFileTypeText);
    LPascalString255 name;
    return dialog.AskSaveFile(file, name, LPascalString255(kOrbilinkTextsList, orbilink_text::kExportFileName));
}

void ExportLayer(LStream& stream, TBookmarkLists& lists, TSkyLayer& layer)
{
    TKeyedList* keyedList = lists.KeyedList();
    if (keyedList == nullptr) {
        return;
    }
    bool layerOpened = false;
    bool found = true;
    // Keys are counted from 0 and the list's end shows only through found; the entries of a key
    // are counted from 1.
    for (std::int32_t index = 0;; ++index) {
        const std::uint32_t key = keyedList->GetKeyAt(index, found);
        if (!found) {
            break;
        }
        bool objectOpened = false;
        const std::int32_t entries = keyedList->CountItems(key);
        for (std::int32_t entry = 1; entry <= entries; ++entry) {
            CheckExportBusyCursor();
            const std::unique_ptr<TBookmarkItem> item = lists.BuildEntry(key, entry);
            if (item == nullptr || item->Group() != layer.id) {
                continue;
            }
            // The headings wait for the first entry that belongs to the layer, so a layer or key
            // without a match leaves no empty group. Both flags then tell which groups need their
            // closing piece.
            if (!layerOpened) {
                layerOpened = true;
                WriteExportPiece(stream, orbilink_text::kLayerHeadingStart);
                LPascalString255 layerName;
                layer.layerType->GetName(layerName);
                WriteHtmlEscaped(stream, layerName);
                WriteExportPiece(stream, orbilink_text::kLayerHeadingEnd);
            }
            if (!objectOpened) {
                objectOpened = true;
                WriteExportPiece(stream, orbilink_text::kObjectHeadingStart);
                // The name comes from the key's first matching entry and stands for the entries
                // that follow.
                WriteHtmlEscaped(stream, item->ObjectName());
                WriteExportPiece(stream, orbilink_text::kObjectHeadingEnd);
            }
            item->WriteHTML(stream);
        }
        if (objectOpened) {
            WriteExportPiece(stream, orbilink_text::kObjectEnd);
        }
    }
    if (layerOpened) {
        WriteExportPiece(stream, orbilink_text::kLayerEnd);
    }
}

void ExportBookmarks(TBookmarkLists& lists)
{
    if (!lists.Available()) {
        return;
    }
    platform::FileSpec file;
    if (!AskExportFile(file)) {
        return;
    }
    // Started after the save dialog has closed, and stopped by its destructor even when a write
    // throws.
    const ExportBusyCursor busy;
    LHandleStream page;
    WriteExportPiece(page, orbilink_text::kPageHead);
    WriteExportPiece(page, orbilink_text::kBodyStart);
    // Without an active view the page still gets its head and foot and is written with no
    // bookmarks in it.
    if (TSkyView* view = ActiveSkyView()) {
        for (TSkyLayer* layer : view->GetSkyStateObject().GetLayers()) {
            if (layer->HasSkyObjects()) {
                ExportLayer(page, lists, *layer);
            }
        }
    }
    WriteExportPiece(page, orbilink_text::kPageFoot);
    WriteExportPiece(page, orbilink_text::kClosingCell);
    platform::ThrowIfError(platform::ReplaceFileWith(file.path, *page.GetDataHandle(), page.GetLength()));
}
