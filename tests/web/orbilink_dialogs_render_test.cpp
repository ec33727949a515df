#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/colour_control.h"
#include "framework/windows/window.h"
#include "platform/qt/host_window_qt.h"
#include "tests/web/orbilink_dialogs_fixture.h"
#include "web/bookmark_editor_dialog.h"
#include "web/bookmark_list_pane.h"
#include "web/bookmark_lists.h"
#include "web/bookmark_settings.h"
#include "web/bookmarks_dialog.h"
#include "web/orbilink_dialogs.h"
#include "web/orbilink_settings_dialog.h"

namespace {

constexpr std::uint32_t kDialogRenderWhite = 0xFFFFFF;

std::string DialogRenderPath(const char* name)
{
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "web" / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

// The pixel at a point of the window's content.
std::uint32_t DialogRenderPixel(LWindow& window, const LPane& pane, int h, int v)
{
    window.UpdatePort();
    platform::ToolboxRect frame {};
    pane.CalcPortFrameRect(frame);
    return platform::BackingImageOf(*window.GetHostWindow()).pixel(frame.left + h, frame.top + v) & 0xFFFFFFu;
}

using OrbilinkDialogsRender = OrbilinkDialogsFixture;

// Three bookmarks, two of the user's own and one of a library: each row has
// its title, a long one cut to the row's width, the first row selected and
// the list white below the rows. The bookmark icon may be missing from the
// resources; its rows draw all the same.
TEST_F(OrbilinkDialogsRender, TheBookmarkListDialog)
{
    constexpr std::uint32_t key = 0x00004000;
    WriteKeyListFile(folders_.PersonalFile(),
                     {{key,
                       {UrlRecord("Sirius", "Sirius, the Dog Star", "http://sirius.test/"),
                        UrlRecord("Sirius", "A very long title that goes on and on about the brightest star of the night sky",
                                  "http://long.test/")}}});
    WriteKeyListFile(folders_.Libraries() / "Library",
                     {{key, {UrlRecord("Sirius", "Sirius B, the white dwarf", "http://library.test/")}}});
    TBookmarkLists lists;
    std::vector<std::unique_ptr<TBookmarkItem>> items = lists.FindBookmarks(key);
    ASSERT_EQ(items.size(), 3U);

    bool grabbed = false;
    std::uint32_t firstRow = 0;
    std::uint32_t secondRowEnd = 0;
    std::uint32_t belowRows = 0;
    Then([&] {
        auto& dialog = Front<TBookmarksDialog>();
        const TBookmarkListPane& list = dialog.List();
        const int rowHeight = TBookmarkListPane::kRowHeight;
        firstRow = DialogRenderPixel(dialog, list, 300, rowHeight / 2);
        SDimension16 size {};
        list.GetFrameSize(size);
        secondRowEnd = DialogRenderPixel(dialog, list, size.width - 2, rowHeight + rowHeight / 2);
        belowRows = DialogRenderPixel(dialog, list, 100, 3 * rowHeight + 20);
        grabbed = GrabWindowToPng(dialog, DialogRenderPath("bookmarks-dialog.png"));
        Click(dialog, TBookmarksDialog::kOkButton);
    });
    RunBookmarksDialog(items, lists);
    EXPECT_TRUE(grabbed);
    EXPECT_NE(firstRow, kDialogRenderWhite) << "the selected row";
    EXPECT_EQ(secondRowEnd, kDialogRenderWhite) << "the long title stops short of the row's end";
    EXPECT_EQ(belowRows, kDialogRenderWhite);
}

// The settings dialog as it opens with markers shown in a red marker
// colour, changes allowed.
TEST_F(OrbilinkDialogsRender, TheSettingsDialog)
{
    BookmarkSettingsRecord settings;
    settings.showMarkers = true;
    bool grabbed = false;
    std::uint32_t swatch = 0;
    Then([&] {
        auto& dialog = Front<TOrbilinkSettingsDialog>();
        swatch = DialogRenderPixel(dialog, dialog.ColourSwatch(), 20, 9);
        grabbed = GrabWindowToPng(dialog, DialogRenderPath("orbilink-settings.png"));
        Click(dialog, TOrbilinkSettingsDialog::kCancelButton);
    });
    RunOrbilinkSettingsDialog(settings, true, {});
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(swatch, 0xFF0000u);
}

// The editor on a link whose address is too long to be edited: the address
// shown disabled under the warning.
TEST_F(OrbilinkDialogsRender, TheEditorOfALongAddress)
{
    const std::string address = "http://long.test/" + std::string(240, 'x');
    std::unique_ptr<TBookmarkItem> item = Link("Sirius in the survey", address);
    bool grabbed = false;
    Then([&grabbed] {
        auto& editor = Front<TBookmarkEditorDialog>();
        grabbed = GrabWindowToPng(editor, DialogRenderPath("bookmark-editor.png"));
        Click(editor, TBookmarkEditorDialog::kCancelButton);
    });
    RunBookmarkEditor(*item);
    EXPECT_TRUE(grabbed);
}

} // namespace
