/*
 * Drives the bookmark list, bookmark editor, settings, About and no-browser dialogs with scripted
 * steps instead of a user. A test queues its steps with Then before the call that runs the dialog,
 * because that call returns only after a step has closed the dialog. A step finds the open window,
 * works its controls and copies what it sees into the test's locals, which are compared once the
 * call is back. Bookmarks come from key list files written to the fixture's folders before
 * TBookmarkLists is made, and sounds_.heard records how a dialog was left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/native_buttons.h"
#include "framework/io/keyed_list.h"
#include "framework/widgets/colour_control.h"
#include "framework/windows/dialog_handler.h"
#include "tests/framework/question_clicks.h"
#include "tests/web/orbilink_dialogs_fixture.h"
#include "web/bookmark_editor_dialog.h"
#include "web/bookmark_list_pane.h"
#include "web/bookmark_lists.h"
#include "web/bookmark_settings.h"
#include "web/bookmarks_dialog.h"
#include "web/orbilink_dialogs.h"
#include "web/orbilink_settings_dialog.h"

namespace {

// The key files in these tests put their records under this one key, so a single FindBookmarks
// call gathers them.
constexpr std::uint32_t kDialogTestKey = 0x00004000;

// Keeps the order of the items, so a comparison with the result checks the sequence as well as the
// titles.
std::vector<std::string> DialogTestTitles(const std::vector<std::unique_ptr<TBookmarkItem>>& items)
{
    std::vector<std::string> titles;
    for (const std::unique_ptr<TBookmarkItem>& item : items) {
        titles.emplace_back(item->Title().Text());
    }
    return titles;
}

using OrbilinkDialogs = OrbilinkDialogsFixture;

// The first row is selected at opening; Edit and Delete follow the selected
// row: enabled for the user's own bookmark, disabled for a library's and
// with no row selected.
TEST_F(OrbilinkDialogs, TheListSelectsRowOneAndOffersEditAndDeleteOnlyForOwnRows)
{
    // One record goes to the personal file and one to a library, under the same key, so the lookup
    // merges an own and a foreign bookmark into one list.
    WriteKeyListFile(folders_.PersonalFile(), {{kDialogTestKey, {UrlRecord("Sirius", "Own", "http://own.test/")}}});
    WriteKeyListFile(folders_.Libraries() / "Library",
                     {{kDialogTestKey, {UrlRecord("Sirius", "Library", "http://library.test/")}}});
    TBookmarkLists lists;
    ASSERT_TRUE(lists.Available());
    std::vector<std::unique_ptr<TBookmarkItem>> items = lists.FindBookmarks(kDialogTestKey);
    ASSERT_EQ(items.size(), 2U);

    // A snapshot of the selection and the two buttons, taken while the dialog is open and compared
    // after it has closed.
    struct Seen {
        TableIndexT row;
        bool own;
        bool edit;
        bool remove;
    };
    std::vector<Seen> seen;
    Then([&seen] {
        auto& dialog = Front<TBookmarksDialog>();
        TBookmarkListPane& list = dialog.List();
        const auto look = [&] {
            // With no row selected there is no item; the null test below then records the row as
            // not own.
            const TBookmarkItem* item = list.SelectedItem();
            seen.push_back({list.SelectedRow(), item != nullptr && item->IsOwn(), dialog.EditButton().IsEnabled(),
                            dialog.DeleteButton().IsEnabled()});
        };
        look();
        list.SelectRow(2);
        look();
        list.UnselectAllCells();
        look();
        Click(dialog, TBookmarksDialog::kOkButton);
    });
    RunBookmarksDialog(items, lists);

    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].row, 1U);
    // Which of the two bookmarks comes first is left open; the test only needs the rows to differ
    // in kind.
    EXPECT_NE(seen[0].own, seen[1].own) << "one row of each kind";
    // Covers the two snapshots with a selected row. The buttons are compared with the recorded own
    // flag, not with fixed values, so the check holds for either order.
    for (std::size_t step = 0; step < 2; ++step) {
        EXPECT_EQ(seen[step].edit, seen[step].own) << "row " << seen[step].row;
        EXPECT_EQ(seen[step].remove, seen[step].own) << "row " << seen[step].row;
    }
    // Rows count from 1, and 0 means that nothing is selected.
    EXPECT_EQ(seen[2].row, 0U);
    EXPECT_FALSE(seen[2].edit);
    EXPECT_FALSE(seen[2].remove);
    EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundConfirm});
    EXPECT_EQ(items.size(), 2U) << "the items come back to the caller";
}

// With a note entry before them under the same key (which builds no item),
// an edit and two deletions change exactly the chosen entries; the note
// stays, and the caller gets the bookmarks that are left.
TEST_F(OrbilinkDialogs, EditAndDeleteChangeExactlyTheChosenEntries)
{
    // The note makes row numbers and file positions differ: C is row 3 of the dialog but the
    // fourth entry under the key. Taking a row for an entry position would change B instead.
    WriteKeyListFile(folders_.PersonalFile(),
                     {{kDialogTestKey,
                       {BookmarkRecord("TXTe", "Sirius", "Note", "some text"), UrlRecord("Sirius", "A", "http://a.test/"),
                        UrlRecord("Sirius", "B", "http://b.test/"), UrlRecord("Sirius", "C", "http://c.test/"),
                        UrlRecord("Sirius", "D", "http://d.test/")}}});
    TBookmarkLists lists;
    ASSERT_TRUE(lists.Available());
    std::vector<std::unique_ptr<TBookmarkItem>> items = lists.FindBookmarks(kDialogTestKey);
    ASSERT_EQ(DialogTestTitles(items), (std::vector<std::string> {"A", "B", "C", "D"}));

    std::vector<std::string> editorTitles;
    // This step spans the whole life of the list dialog. Its click on Edit opens the editor, and
    // the second queued step runs inside that click, so the lines after it see the editor already
    // closed.
    Then([this] {
        auto& dialog = Front<TBookmarksDialog>();
        dialog.List().SelectRow(3);
        Click(dialog, TBookmarksDialog::kEditButton);
        // The editor has closed; C, edited, stays in its row.
        dialog.List().SelectRow(2);
        Click(dialog, TBookmarksDialog::kDeleteButton);
        // Now A, C, D: D moved up to row 3.
        dialog.List().SelectRow(3);
        Click(dialog, TBookmarksDialog::kDeleteButton);
        Click(dialog, TBookmarksDialog::kOkButton);
    });
    Then([&editorTitles] {
        auto& editor = Front<TBookmarkEditorDialog>();
        // Read before the new title is typed, this proves that the editor opened on the bookmark
        // of the selected row.
        editorTitles.push_back(TextOf(editor.TitleField()));
        editor.TitleField().SetDescriptor(LPascalString255("C edited"));
        Click(editor, TBookmarkEditorDialog::kOkButton);
    });
    RunBookmarksDialog(items, lists);

    EXPECT_EQ(editorTitles, std::vector<std::string> {"C"});
    EXPECT_EQ(DialogTestTitles(items), (std::vector<std::string> {"A", "C edited"}));
    // A fresh lookup shows that the lists themselves changed, and not just the vector handed back
    // to the caller.
    EXPECT_EQ(DialogTestTitles(lists.FindBookmarks(kDialogTestKey)), (std::vector<std::string> {"A", "C edited"}));
    ASSERT_NE(lists.KeyedList(), nullptr);
    // Five entries less the deleted B and D leave three: the note, A and the edited C.
    EXPECT_EQ(lists.KeyedList()->CountItems(kDialogTestKey), 3) << "the note entry stays";
    // One confirmation is for the editor's OK and one for the list's; the Edit and Delete clicks
    // add nothing here.
    EXPECT_EQ(sounds_.heard, (std::vector<std::int16_t> {kSoundConfirm, kSoundConfirm}));
}

// The lists' change listener may make the caller's list again while the
// dialog runs (as the feature's menu does): the dialog works on the items
// it was given, and the caller keeps its new list.
TEST_F(OrbilinkDialogs, AListMadeAgainMeanwhileStands)
{
    WriteKeyListFile(folders_.PersonalFile(), {{kDialogTestKey,
                                                {UrlRecord("Sirius", "A", "http://a.test/"),
                                                 UrlRecord("Sirius", "B", "http://b.test/")}}});
    TBookmarkLists lists;
    ASSERT_TRUE(lists.Available());
    std::vector<std::unique_ptr<TBookmarkItem>> items = lists.FindBookmarks(kDialogTestKey);
    int changes = 0;
    // The listener assigns to the very vector that was passed to the dialog, which destroys
    // whatever items that vector still owns. The dialog must therefore hold its items itself while
    // it runs.
    lists.SetChangeListener([&] {
        ++changes;
        items = lists.FindBookmarks(kDialogTestKey);
    });
    std::vector<std::string> rowsLeft;
    Then([&rowsLeft] {
        auto& dialog = Front<TBookmarksDialog>();
        // No row is chosen first: the dialog opens with row 1 selected, so this deletes A.
        Click(dialog, TBookmarksDialog::kDeleteButton);
        // ItemAtRow gives null past the last row, which ends the loop.
        for (TableIndexT row = 1; const TBookmarkItem* item = dialog.List().ItemAtRow(row); ++row) {
            rowsLeft.emplace_back(item->Title().Text());
        }
        dialog.List().SelectRow(1);
        Click(dialog, TBookmarksDialog::kDeleteButton);
        Click(dialog, TBookmarksDialog::kOkButton);
    });
    RunBookmarksDialog(items, lists);
    // The listener refers to locals declared after the lists, which are destroyed before them, so
    // it is taken off while they still exist.
    lists.SetChangeListener(nullptr);

    EXPECT_EQ(changes, 2);
    EXPECT_EQ(rowsLeft, std::vector<std::string> {"B"});
    EXPECT_TRUE(items.empty()) << "the listener's list, made after the last deletion";
    EXPECT_TRUE(lists.FindBookmarks(kDialogTestKey).empty());
}

// The address field takes 240 characters at most; an address of 240 bytes
// or more cannot be edited: shown disabled under the warning, and kept by OK.
TEST_F(OrbilinkDialogs, TheEditorDisablesAnAddressTooLongToEdit)
{
    const std::string base = "http://long.test/";
    // The two lengths sit on either side of the limit. The base has 17 characters, so 222 or 223
    // fillers bring the address to 239 or 240.
    struct Case {
        std::size_t length;
        bool editable;
    };
    for (const Case& test : {Case {239, true}, Case {240, false}}) {
        SCOPED_TRACE(test.length);
        const std::string address = base + std::string(test.length - base.size(), 'x');
        std::unique_ptr<TBookmarkItem> item = Link("Title", address);
        bool addressEnabled = false;
        bool warningShown = false;
        std::string shownAddress;
        Then([&] {
            auto& editor = Front<TBookmarkEditorDialog>();
            addressEnabled = editor.AddressField().IsEnabled();
            warningShown = editor.WarningCaption().IsVisible();
            shownAddress = TextOf(editor.AddressField());
            editor.TitleField().SetDescriptor(LPascalString255("New title"));
            // The text is set even when the field is disabled. In the 240 case this shows that OK
            // ignores the field's content and keeps the stored address.
            editor.AddressField().SetDescriptor(LPascalString255("http://typed.test/"));
            Click(editor, TBookmarkEditorDialog::kOkButton);
        });
        // Both cases share one fixture, so sounds from the previous pass must not count in this
        // one.
        sounds_.heard.clear();
        EXPECT_TRUE(RunBookmarkEditor(*item));
        EXPECT_EQ(addressEnabled, test.editable);
        EXPECT_EQ(warningShown, !test.editable);
        EXPECT_EQ(shownAddress, address.substr(0, TBookmarkEditorDialog::kLongestAddress));
        EXPECT_EQ(item->Title().Text(), "New title");
        LPascalString255 stored;
        item->GetDataString(stored);
        EXPECT_EQ(stored.Text(), test.editable ? "http://typed.test/" : address);
        // The new title alone marks the item as changed, so this holds even when the address was
        // kept.
        EXPECT_TRUE(item->IsChanged());
        EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundConfirm});
    }
}

// A title is typed before Cancel so that there is something to discard; the false result and the
// unset changed flag tell the caller that nothing needs storing.
TEST_F(OrbilinkDialogs, TheEditorsCancelChangesNothing)
{
    std::unique_ptr<TBookmarkItem> item = Link("Title", "http://a.test/");
    Then([] {
        auto& editor = Front<TBookmarkEditorDialog>();
        editor.TitleField().SetDescriptor(LPascalString255("Other"));
        Click(editor, TBookmarkEditorDialog::kCancelButton);
    });
    EXPECT_FALSE(RunBookmarkEditor(*item));
    EXPECT_EQ(item->Title().Text(), "Title");
    EXPECT_FALSE(item->IsChanged());
    EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundCancel});
}

// OK stores the three settings as the panes show them; Cancel and the close
// box leave them as they were.
TEST_F(OrbilinkDialogs, TheSettingsDialogStoresOnOkAndDropsOnCancel)
{
    const BookmarkSettingsRecord start;
    const TRGBColour green {0, 0xFFFF, 0};
    struct Case {
        const char* name;
        std::int32_t button;  // 0: the close box
        bool stored;
        std::int16_t sound;
    };
    for (const Case& test : {Case {"OK", TOrbilinkSettingsDialog::kOkButton, true, kSoundConfirm},
                             Case {"Cancel", TOrbilinkSettingsDialog::kCancelButton, false, kSoundCancel},
                             Case {"close box", 0, false, kSoundCancel}}) {
        SCOPED_TRACE(test.name);
        BookmarkSettingsRecord settings = start;
        BookmarkSettingsRecord shownAtOpening;
        Then([&] {
            auto& dialog = Front<TOrbilinkSettingsDialog>();
            // Taken before the controls are touched, to show that the dialog opens with the values
            // it was given.
            shownAtOpening = dialog.ShownSettings();
            dialog.MarkersBox().SetValue(1);
            dialog.AllowChangesBox().SetValue(0);
            dialog.ColourSwatch().SetColour(green);
            // The close box has no button to click, so 0 selects the close command, which must end
            // like Cancel.
            if (test.button != 0) {
                Click(dialog, test.button);
            } else {
                dialog.ObeyCommand(LCommander::kCmdClose, nullptr);
            }
        });
        sounds_.heard.clear();
        EXPECT_EQ(RunOrbilinkSettingsDialog(settings, true, {}), test.stored);
        EXPECT_EQ(shownAtOpening.showMarkers, start.showMarkers);
        EXPECT_EQ(shownAtOpening.allowChanges, start.allowChanges);
        EXPECT_EQ(shownAtOpening.markerColour, start.markerColour);
        // This and the next line rely on the defaults being markers off and changes allowed. The
        // step reverses both, so OK yields true and false, while leaving without OK keeps false
        // and true.
        EXPECT_EQ(settings.showMarkers, test.stored);
        EXPECT_EQ(settings.allowChanges, !test.stored);
        EXPECT_EQ(settings.markerColour, test.stored ? green : start.markerColour);
        EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {test.sound});
    }
}

// The export button calls the export while the dialog stays open, and is
// disabled while the lists are unavailable.
TEST_F(OrbilinkDialogs, TheSettingsDialogsExportButtonFollowsTheLists)
{
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        BookmarkSettingsRecord settings;
        int exports = 0;
        bool enabled = false;
        Then([&] {
            auto& dialog = Front<TOrbilinkSettingsDialog>();
            LPushButton& button = dialog.ExportButton();
            enabled = button.GetEnabledState() == LPane::kStateOn;
            // The message is sent directly instead of through a click, so it arrives even when the
            // button is disabled. That is why one export is expected in both passes.
            button.BroadcastMessage(TOrbilinkSettingsDialog::kExportButton, nullptr);
            // Cancel can only be clicked if the export left the dialog open.
            Click(dialog, TOrbilinkSettingsDialog::kCancelButton);
        });
        RunOrbilinkSettingsDialog(settings, available, [&exports] { ++exports; });
        EXPECT_EQ(enabled, available);
        EXPECT_EQ(exports, 1) << "the dialog hears its button's message";
    }
}

// The two notices run until OK; the About dialog shows the program's
// version.
TEST_F(OrbilinkDialogs, TheNoticesRunUntilOk)
{
    std::string version;
    Then([&version] {
        LWindow& about = *alert_fixtures::FrontWindow();
        // If the caption is not found, the version stays empty and the prefix check below fails,
        // while the step still closes the dialog.
        if (LPane* caption = about.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("Vers")))) {
            version = TextOf(*caption);
        }
        Click(about, LDialogHandler::kMsgOK);
    });
    RunOrbilinkAboutDialog();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the number itself free.
    EXPECT_EQ(version.rfind("Version ", 0), 0U) << version;

    std::string asked;
    Then([&asked] { alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, asked); });
    ShowNoWindowInBrowser();
    EXPECT_EQ(asked, "Orbilink\x99 could not find an open Internet browser window so did not add a bookmark.");
}

} // namespace
