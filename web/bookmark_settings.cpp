#include "web/bookmark_settings.h"

#include "astro/ports/preferences_file.h"

BookmarkSettingsRecord ReadBookmarkSettings(TItemFileInterface&)
{
    return {};
}

void WriteBookmarkSettings(TItemFileInterface&, const BookmarkSettingsRecord&) {}
