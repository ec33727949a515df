/*
 * Runs the bookmark lists against real key list files in the fixture's folders and compares the
 * titles, alerts and file bytes that result. Most tests write their files first, because the lists
 * read them while being constructed, and then go through FindBookmarks, AddBookmark and
 * ReplaceBookmark before saving. An item is tied to its record by key and entry number, so the
 * tests follow those numbers across files, past entries that build nothing and after a deletion.
 * Alerts and the program's exit are caught by hooks, which lets a failed start be examined without
 * ending the test process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/keyed_list.h"
#include "platform/file_replacement.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "tests/support/recorded_alerts.h"
#include "tests/web/bookmark_fixture.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kListSirius = 0x11110001;
constexpr std::uint32_t kListVega = 0x22220002;

// An item as the record reader builds it.
std::unique_ptr<TBookmarkItem> ListsTestItem(const std::string& record, std::uint32_t key)
{
    // The final argument makes the item the user's own. Callers dereference the result at once, so
    // the record passed in must be one that builds an item; a note record, for example, does not.
    return MakeBookmarkFromRecord(record.data(), static_cast<std::uint32_t>(record.size()), key, true);
}

// An alert as the lists show it.
struct ShownBookmarkAlert {
    // List and message are the two numbers that IndexedString takes, so a test can look up the
    // wording behind a recorded alert.
    std::int16_t list = 0;
    std::int16_t message = 0;
    // Number of the button's text within the same list, as with 26 for "Quit" in list 10030.
    std::int16_t button = 0;
};

// The lists' user folders, with the alerts and the program's exit taken by
// the test.
class BookmarkListsTest : public BookmarkFixture {
protected:
    BookmarkListsTest()
    {
        // The third argument is dropped, so no test here can check it.
        alerts_.itemFileUnusable = [this](std::int16_t list, std::int16_t message, std::int16_t, std::int16_t button) {
            shown_.push_back({list, message, button});
        };
        // With the hook in place an exit request returns to its caller, so the lists carry on in
        // their unavailable state and the test can look at them.
        platform::SetExitHook([this](int status) { exitStatuses_.push_back(status); });
    }
    ~BookmarkListsTest() override
    {
        // The hooks are set through free functions and this one captures the fixture, so it must
        // go before the fixture does. The commit check is cleared here too, which also covers a
        // test that leaves early through a failed assertion.
        platform::SetExitHook({});
        platform::SetCommitCheckForTesting({});
    }

    static std::vector<std::string> Titles(const std::vector<std::unique_ptr<TBookmarkItem>>& items)
    {
        std::vector<std::string> titles;
        for (const auto& item : items) {
            titles.push_back(std::string(item->Title().Text()));
        }
        return titles;
    }

    static int Mode(const fs::path& path)
    {
        struct stat status {};
        // The mask drops the file type bits. A path that cannot be examined gives -1, which no
        // permission value equals.
        return ::stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
    }

    RecordedAlerts alerts_;
    std::vector<ShownBookmarkAlert> shown_;
    std::vector<int> exitStatuses_;
};

TEST_F(BookmarkListsTest, FirstUseMakesAnEmptyPersonalListInPrivateFolders)
{
    // Construction alone has to make the folders and the file; nothing else is called on the lists
    // before the disk is checked.
    const TBookmarkLists lists;
    EXPECT_TRUE(lists.Available());
    EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()), KeyListBytes({}));
    // Pins the helper itself to literal bytes, since the check above would also pass if the helper
    // and the lists shared a mistake. The length 12 is given because the text contains NULs.
    EXPECT_EQ(KeyListBytes({}), std::string("KeyL\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(Mode(folders_.UserBookmarks()), 0700);
    EXPECT_EQ(Mode(folders_.Libraries()), 0700);
    // There was no earlier file to keep, so no backup appears.
    EXPECT_FALSE(fs::exists(folders_.BackupFile()));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(BookmarkListsTest, GoodLibrariesJoinAndOthersAreLeftOut)
{
    // Sirius stands in both the personal file and a library, to show merging under one key, while
    // Vega stands only in the library.
    WriteKeyListFile(folders_.PersonalFile(), {{kListSirius, {UrlRecord("Sirius", "Mine", "http://a.test/mine")}}});
    WriteKeyListFile(folders_.Libraries() / "good", {{kListSirius, {UrlRecord("Sirius", "Shared", "http://a.test/s")}},
                                                      {kListVega, {UrlRecord("Vega", "Vega", "http://a.test/v")}}});
    WriteWholeFile(folders_.Libraries() / "notes.txt", "Sirius is bright\n");
    std::string damaged = KeyListBytes({{0x33330003, {UrlRecord("Deneb", "Lost", "http://a.test/d")}}});
    // Only the low byte of the count changes, from 1 to 9. It is the last of the twelve bytes an
    // empty list consists of, so the number is stored with its most significant byte first.
    damaged[11] = 9;  // nine keys claimed, one there
    WriteWholeFile(folders_.Libraries() / "damaged", damaged);
    // This file and the hidden one below hold well-formed lists, so only their names can be the
    // reason they are left out.
    WriteKeyListFile(folders_.Libraries() / "good.qtr",
                     {{0x44440004, {UrlRecord("X", "Companion", "http://a.test/c")}}});
    WriteKeyListFile(folders_.Libraries() / ".hidden", {{0x55550005, {UrlRecord("Y", "Hidden", "http://a.test/h")}}});

    // The capture encloses just the construction, which is when a library that cannot be used is
    // reported.
    testing::internal::CaptureStderr();
    TBookmarkLists lists;
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(lists.Available());
    // A damaged list is reported with its full path, while a file that is no list at all is passed
    // over silently.
    EXPECT_NE(errors.find((folders_.Libraries() / "damaged").string()), std::string::npos) << errors;
    EXPECT_EQ(errors.find("notes.txt"), std::string::npos) << errors;

    const std::vector<std::unique_ptr<TBookmarkItem>> sirius = lists.FindBookmarks(kListSirius);
    ASSERT_EQ(Titles(sirius), (std::vector<std::string> {"Mine", "Shared"}));
    EXPECT_TRUE(sirius[0]->IsOwn());
    EXPECT_FALSE(sirius[1]->IsOwn());
    // Shared is the first entry in its own file but number 2 here: numbers run through all files
    // that hold the key, with the personal file first.
    EXPECT_EQ(sirius[1]->EntryNumber(), 2);
    EXPECT_EQ(Titles(lists.FindBookmarks(kListVega)), std::vector<std::string> {"Vega"});
    // These are the keys of the damaged file, the companion file and the hidden file, in that
    // order.
    for (const std::uint32_t key : {0x33330003u, 0x44440004u, 0x55550005u}) {
        EXPECT_FALSE(lists.HasBookmarks(key)) << std::hex << key;
        EXPECT_TRUE(lists.FindBookmarks(key).empty()) << std::hex << key;
    }
    EXPECT_TRUE(lists.HasBookmarks(kListVega));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(BookmarkListsTest, AtMost64LibrariesAreOpened)
{
    // The loop includes the limit itself, so one file more than allowed is written: numbers 0 to
    // 64 make 65 files.
    for (std::uint32_t i = 0; i <= TBookmarkLists::kMaxLibraries; ++i) {
        // The padding makes name order agree with number order, "library 09" before "library 10",
        // so the file left over is the one with the highest number.
        const std::string name = (i < 10 ? "library 0" : "library ") + std::to_string(i);
        // Each file has a key of its own, so HasBookmarks tells which files were opened.
        WriteKeyListFile(folders_.Libraries() / name, {{0x1000 + i, {UrlRecord("Star", name, "http://a.test/")}}});
    }
    testing::internal::CaptureStderr();
    const TBookmarkLists lists;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(lists.HasBookmarks(0x1000));
    EXPECT_TRUE(lists.HasBookmarks(0x1000 + TBookmarkLists::kMaxLibraries - 1));
    // With a limit of 64 the last key found is 0x103F, and 0x1040 belongs to the file that was
    // left out.
    EXPECT_FALSE(lists.HasBookmarks(0x1000 + TBookmarkLists::kMaxLibraries));
    EXPECT_NE(errors.find("library 64"), std::string::npos) << errors;
}

TEST_F(BookmarkListsTest, APersonalFileThatIsNoBookmarkListEndsTheStartAndIsKept)
{
    // The alert hook receives numbers only, so the wording behind them is checked here once.
    EXPECT_EQ(platform::IndexedString(10030, 18),
              "An error occured with Orbilink. Try again after throwing out your \"Personal Bookmarks\" file in the "
              "preferences folder");
    EXPECT_EQ(platform::IndexedString(10030, 26), "Quit");
    std::string damaged = KeyListBytes({{kListSirius, {UrlRecord("Sirius", "Mine", "http://a.test/")}}});
    // The entry count under the key goes from 1 to 7 while the number of keys stays right, so the
    // reader has to check the counts inside the list as well.
    damaged[19] = 7;  // seven entries claimed, one there
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"a text file", "These are my bookmarks\n"},
        {"a damaged count", damaged},
        {"an empty file", ""},
    };
    for (const auto& row : rows) {
        // The rows share one fixture, so what the previous row recorded must be dropped first.
        shown_.clear();
        exitStatuses_.clear();
        // No lists have been constructed yet in the first round, so the folder for the personal
        // file has to be made here.
        fs::create_directories(folders_.UserBookmarks());
        WriteWholeFile(folders_.PersonalFile(), row.bytes);
        testing::internal::CaptureStderr();
        {
            // The inner block destroys the lists before the checks below, so a write during
            // destruction would be noticed as well.
            TBookmarkLists lists;
            EXPECT_FALSE(lists.Available()) << row.what;
            EXPECT_TRUE(lists.FindBookmarks(kListSirius).empty()) << row.what;
            // Saving lists that never became available must not replace the unreadable file with
            // an empty one; the byte comparison below would show it.
            lists.Save();
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(shown_.size(), 1u) << row.what;
        EXPECT_EQ(shown_[0].list, 10030);
        EXPECT_EQ(shown_[0].message, 18);
        EXPECT_EQ(shown_[0].button, 26);
        EXPECT_EQ(exitStatuses_, std::vector<int> {1}) << row.what;
        EXPECT_NE(errors.find(folders_.PersonalFile().string()), std::string::npos) << errors;
        EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()), row.bytes) << row.what;
        EXPECT_FALSE(fs::exists(folders_.BackupFile())) << row.what;
    }
}

TEST_F(BookmarkListsTest, SavingWritesTheUsersEntriesAndKeepsThePreviousFileAsBackup)
{
    const std::string mine = UrlRecord("Sirius", "Mine", "http://a.test/mine");
    WriteKeyListFile(folders_.PersonalFile(), {{kListSirius, {mine}}});
    // Taken before the lists exist, to be compared later with the backup.
    const std::string previous = ReadWholeFile(folders_.PersonalFile());
    WriteKeyListFile(folders_.Libraries() / "shared",
                     {{kListSirius, {UrlRecord("Sirius", "Shared", "http://a.test/shared")}}});
    TBookmarkLists lists;
    int changes = 0;
    lists.SetChangeListener([&changes] { ++changes; });

    const std::string added = UrlRecord("Sirius", "Added", "http://a.test/added");
    const std::string vega = UrlRecord("Vega", "Vega", "http://a.test/vega");
    // The item is a temporary that dies at the end of this statement, so the lists cannot rely on
    // the caller's object for what they add.
    lists.AddBookmark(*ListsTestItem(added, kListSirius));
    lists.AddBookmark(*ListsTestItem(vega, kListVega));
    EXPECT_TRUE(lists.HasBookmarks(kListVega));

    std::vector<std::unique_ptr<TBookmarkItem>> sirius = lists.FindBookmarks(kListSirius);
    // A new entry goes behind those already numbered under the key, even behind the library's.
    ASSERT_EQ(Titles(sirius), (std::vector<std::string> {"Mine", "Shared", "Added"}));
    EXPECT_TRUE(sirius[2]->IsOwn());
    sirius[0]->SetTitle(LPascalString255("Mine, renamed"));
    lists.ReplaceBookmark(*sirius[0]);
    std::vector<std::unique_ptr<TBookmarkItem>> vegaItems = lists.FindBookmarks(kListVega);
    ASSERT_EQ(vegaItems.size(), 1u);
    vegaItems[0]->SetData("", 0);  // an address edited away removes the bookmark
    lists.ReplaceBookmark(*vegaItems[0]);
    EXPECT_FALSE(lists.HasBookmarks(kListVega));
    // Two additions, one new title and one removal each notify the listener once.
    EXPECT_EQ(changes, 4);

    lists.Save();
    // The library's entry is not written to the personal file, and the Vega key vanishes
    // altogether because its only entry was removed.
    const std::string saved = KeyListBytes(
        {{kListSirius, {UrlRecord("Sirius", "Mine, renamed", "http://a.test/mine"), added}}});
    EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()), saved);
    EXPECT_EQ(ReadWholeFile(folders_.BackupFile()), previous);
    EXPECT_TRUE(shown_.empty());

    // One save per run.
    lists.AddBookmark(*ListsTestItem(vega, kListVega));
    // The Vega entry added after the first save does not reach the file, which still equals the
    // earlier bytes.
    lists.Save();
    EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()), saved);

    // On rereading, Added comes before Shared, because it now belongs to the personal file and
    // that file is numbered first.
    TBookmarkLists reread;
    EXPECT_EQ(Titles(reread.FindBookmarks(kListSirius)),
              (std::vector<std::string> {"Mine, renamed", "Added", "Shared"}));
}

TEST_F(BookmarkListsTest, AFailedSaveShowsItsNoteAndKeepsThePreviousFile)
{
    WriteKeyListFile(folders_.PersonalFile(), {{kListSirius, {UrlRecord("Sirius", "Mine", "http://a.test/mine")}}});
    const std::string previous = ReadWholeFile(folders_.PersonalFile());
    TBookmarkLists lists;
    const std::string added = UrlRecord("Sirius", "Added", "http://a.test/added");
    lists.AddBookmark(*ListsTestItem(added, kListSirius));
    const fs::path personal = folders_.PersonalFile();
    // Only the commit of the personal file fails; other targets go through. The path is captured
    // by value because the hook stays set until the fixture's destructor, after this body's locals
    // are gone.
    platform::SetCommitCheckForTesting([personal](const fs::path& target) {
        return target == personal ? platform::kErrDiskFull : platform::kNoError;
    });
    testing::internal::CaptureStderr();
    lists.Save();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()), previous);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].list, 10030);
    EXPECT_EQ(shown_[0].message, 34);
    EXPECT_EQ(platform::IndexedString(10030, 34),
              "The bookmarks could not be saved. The previous bookmark file was kept.");
    EXPECT_NE(errors.find(personal.string()), std::string::npos) << errors;
    // Unlike an unreadable file at the start, a failed save leaves the program running.
    EXPECT_TRUE(exitStatuses_.empty());
}

TEST_F(BookmarkListsTest, EditAndDeleteChangeExactlyTheChosenEntryPastAnEntryThatBuildsNothing)
{
    // The note builds no item but still takes up entry number 1, so positions in the returned
    // vector and entry numbers differ.
    const std::string note = BookmarkRecord("TXTe", "Sirius", "A note", "some text");
    const std::string first = UrlRecord("Sirius", "First", "http://a.test/1");
    const std::string second = UrlRecord("Sirius", "Second", "http://a.test/2");
    WriteKeyListFile(folders_.PersonalFile(), {{kListSirius, {note, first, second}}});
    TBookmarkLists lists;

    std::vector<std::unique_ptr<TBookmarkItem>> shown = lists.FindBookmarks(kListSirius);
    ASSERT_EQ(Titles(shown), (std::vector<std::string> {"First", "Second"}));
    EXPECT_EQ(shown[0]->EntryNumber(), 2);
    EXPECT_EQ(shown[1]->EntryNumber(), 3);

    shown[1]->SetTitle(LPascalString255("Second, edited"));
    lists.ReplaceBookmark(*shown[1]);
    shown[0]->MarkDeleted();
    // MarkDeleted only flags the item; this call removes the entry. Second then moves from number
    // 3 to 2, and the item still held here is renumbered with it.
    lists.ReplaceBookmark(*shown[0]);
    // The later item of the key moved up with its entry.
    EXPECT_EQ(shown[1]->EntryNumber(), 2);
    // With a stale number 3 this edit would point past the two entries left, the note and Second.
    shown[1]->SetTitle(LPascalString255("Second, edited again"));
    lists.ReplaceBookmark(*shown[1]);

    EXPECT_EQ(Titles(lists.FindBookmarks(kListSirius)), std::vector<std::string> {"Second, edited again"});
    lists.Save();
    // The note is written back byte for byte although it never became an item.
    EXPECT_EQ(ReadWholeFile(folders_.PersonalFile()),
              KeyListBytes({{kListSirius, {note, UrlRecord("Sirius", "Second, edited again", "http://a.test/2")}}}));
}

TEST_F(BookmarkListsTest, EntriesAreBuiltOneByOneForWalksOverTheKeys)
{
    const std::string note = BookmarkRecord("TXTe", "Sirius", "A note", "x");
    WriteKeyListFile(folders_.PersonalFile(), {{kListSirius, {note, UrlRecord("Sirius", "L", "http://a.test/")}}});
    TBookmarkLists lists;
    TKeyedList* list = lists.KeyedList();
    ASSERT_NE(list, nullptr);
    bool found = false;
    // Key positions count from 0, whereas entry numbers start at 1.
    EXPECT_EQ(list->GetKeyAt(0, found), kListSirius);
    // The note is counted too, so a walk from 1 to this count must expect null items in between.
    EXPECT_EQ(list->CountItems(kListSirius), 2);
    EXPECT_EQ(lists.BuildEntry(kListSirius, 1), nullptr);
    const std::unique_ptr<TBookmarkItem> link = lists.BuildEntry(kListSirius, 2);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->EntryNumber(), 2);
    // A number past the last entry gives null rather than an error.
    EXPECT_EQ(lists.BuildEntry(kListSirius, 3), nullptr);
}

} // namespace
