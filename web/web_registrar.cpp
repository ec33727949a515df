/*
 * Pairs the ID of each web dialog and list class with the function that creates it from a stream,
 * which has to happen before a layout naming one of them is read.
 */
#include "web/web_registrar.h"

#include "framework/core/class_registry.h"
#include "web/bookmark_editor_dialog.h"
#include "web/bookmark_list_pane.h"
#include "web/bookmarks_dialog.h"
#include "web/orbilink_settings_dialog.h"

void RegisterWebClasses()
{
    RegisterClassCreator(TOrbilinkSettingsDialog::kClassID, CreateFromStream<TOrbilinkSettingsDialog>);
    RegisterClassCreator(TBookmarksDialog::kClassID, CreateFromStream<TBookmarksDialog>);
    RegisterClassCreator(TBookmarkListPane::kClassID, CreateFromStream<TBookmarkListPane>);
    RegisterClassCreator(TBookmarkEditorDialog::kClassID, CreateFromStream<TBookmarkEditorDialog>);
}
