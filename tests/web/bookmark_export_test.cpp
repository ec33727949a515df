#include "web/bookmark_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "skydata/stars/star_options.h"
#include "skyview/sky_view.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/web/bookmark_fixture.h"
#include "web/bookmark_lists.h"

namespace {

namespace fs = std::filesystem;

// A layer of the sky that has no objects to bookmark (the guides).
constexpr std::int32_t kExportGuidesGroup = 3000;
// A group of no layer at all.
constexpr std::int32_t kExportNoLayerGroup = 424242;

// The stored page a test's export must give, byte for byte.
std::string ExportGolden(const std::string& name)
{
    return ReadWholeFile(fs::path(ORVANTA_WEB_GOLDEN_DIR) / name);
}

// The program's sky with fresh user folders, the test server's texts, a
// scripted save dialog and a counting busy cursor. The personal bookmarks a
// test writes are read when it asks for the lists.
class BookmarkExportTest : public SkyViewFixture {
protected:
    BookmarkExportTest() { platform::SetFileChooser(&chooser_); }
    ~BookmarkExportTest() override { platform::SetFileChooser(nullptr); }

    TBookmarkLists& Lists(const KeyListEntries& personal)
    {
        WriteKeyListFile(folders_.PersonalFile(), personal);
        lists_ = std::make_unique<TBookmarkLists>();
        EXPECT_TRUE(lists_->Available());
        return *lists_;
    }

    void ShowActiveView() { SetActiveSkyView(&MakeShownView()); }

    // Exports into the answered file of the output folder and answers its
    // bytes; a page that differs from the golden one is kept for a person
    // to compare.
    std::string ExportTo(TBookmarkLists& lists, const std::string& golden)
    {
        const fs::path page = output_.Path() / "Exported.html";
        chooser_.AnswerWith(page);
        ExportBookmarks(lists);
        const std::string bytes = ReadWholeFile(page);
        if (bytes != ExportGolden(golden)) {
            const fs::path kept = fs::path(ORVANTA_TEST_OUTPUT_DIR) / "web" / golden;
            fs::create_directories(kept.parent_path());
            WriteWholeFile(kept, bytes);
            ADD_FAILURE() << "the page differs from " << golden << "; it is kept as " << kept;
        }
        return bytes;
    }

    std::vector<fs::path> OutputFiles() const
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(output_.Path())) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

    const BookmarkUserFolders folders_;
    const BookmarkServerTexts serverTexts_ {folders_.Path()};
    const ScratchFolder output_;
    platform::ScriptedFileChooser chooser_;
    ViewBusyCursor busy_;
    const platform::ScopedInstall<TBusyCursorInterface> installedBusy_ {&busy_};
    std::unique_ptr<TBookmarkLists> lists_;
};

TEST_F(BookmarkExportTest, WithoutAnActiveViewThePageHoldsOnlyItsHeadAndFoot)
{
    TBookmarkLists& lists = Lists({{0x00010001, {UrlRecord("Sirius", "Sirius facts", "http://example.org/sirius")}}});
    ExportTo(lists, "page-frame.html");
    ASSERT_EQ(chooser_.Requests().size(), 1U);
    const platform::FileChooserRequest& request = chooser_.Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Enter export file name:");
    EXPECT_EQ(request.proposedName, "Orbilink Bookmarks.html");
    EXPECT_EQ(request.filterDescription, "HTML Pages (*.HTML)");
    EXPECT_EQ(request.filterPattern, "*.html");
    EXPECT_EQ(request.defaultExtension, ".html");
    EXPECT_FALSE(busy_.running);
}

// Two objects of the star layer with two links each; bookmarks of a layer
// without objects and of no layer at all are left out.
TEST_F(BookmarkExportTest, OneLayerWithTwoObjectsOfTwoLinksEach)
{
    TBookmarkLists& lists = Lists({
            {0x00010001,
             {UrlRecord("Sirius", "Sirius facts", "http://example.org/sirius", kStarLayerId),
              UrlRecord("Sirius", "A guide line", "http://example.org/guide", kExportGuidesGroup),
              UrlRecord("Sirius", "Sirius B", "https://example.org/sirius-b", kStarLayerId)}},
            {0x00020002,
             {UrlRecord("Vega", "Vega", "http://example.org/vega", kStarLayerId),
              UrlRecord("Nowhere", "Lost", "http://example.org/lost", kExportNoLayerGroup),
              UrlRecord("Vega", "Vega's disc", "http://example.org/vega-disc", kStarLayerId)}},
    });
    ShowActiveView();
    const std::string page = ExportTo(lists, "one-layer.html");
    // Kept for a person to open in a browser.
    const fs::path shown = fs::path(ORVANTA_TEST_OUTPUT_DIR) / "web" / "exported-bookmarks.html";
    fs::create_directories(shown.parent_path());
    WriteWholeFile(shown, page);
    EXPECT_GE(busy_.checks, 6) << "the walk checks the busy cursor at each entry";
    EXPECT_FALSE(busy_.running);
}

// Texts from a list are escaped, and an address the program would not open
// stays text: its title alone stands in the item.
TEST_F(BookmarkExportTest, TextsAreEscapedAndAScriptAddressIsNotLinked)
{
    TBookmarkLists& lists = Lists({
            {0x00030003,
             {UrlRecord("Alpha & \"Beta\"", "<b>x</b>", "http://example.org/?a=1&b='2'", kStarLayerId),
              UrlRecord("Alpha & \"Beta\"", "Click <me>", "javascript:alert('x')", kStarLayerId)}},
    });
    ShowActiveView();
    const std::string page = ExportTo(lists, "escaped.html");
    EXPECT_EQ(page.find("javascript:"), std::string::npos);
    EXPECT_EQ(page.find("<b>x"), std::string::npos);
}

// A stored note in the middle of the walk is passed over: the links after
// it, under its key and later ones, are written and every group is closed.
TEST_F(BookmarkExportTest, ANoteAmongTheLinksLeavesTheRestExportedAndTheGroupsClosed)
{
    TBookmarkLists& lists = Lists({
            {0x00010001,
             {UrlRecord("Sirius", "Before the note", "http://example.org/before", kStarLayerId),
              BookmarkRecord("TXTe", "Sirius", "A note", "Some text\r", kStarLayerId),
              UrlRecord("Sirius", "After the note", "http://example.org/after", kStarLayerId)}},
            {0x00020002, {UrlRecord("Vega", "Vega", "http://example.org/vega", kStarLayerId)}},
    });
    ShowActiveView();
    ExportTo(lists, "note-skipped.html");
}

TEST_F(BookmarkExportTest, AnExistingFileIsReplacedWhole)
{
    const fs::path page = output_.Path() / "Exported.html";
    WriteWholeFile(page, std::string(100000, 'x'));
    TBookmarkLists& lists = Lists({});
    ExportTo(lists, "page-frame.html");
    EXPECT_EQ(OutputFiles(), std::vector<fs::path> {"Exported.html"}) << "nothing is left beside the page";
}

// A name typed without an extension gets ".html".
TEST_F(BookmarkExportTest, ATypedNameWithoutExtensionBecomesAWebPage)
{
    TBookmarkLists& lists = Lists({});
    chooser_.AnswerWith(output_.Path() / "Links");
    ExportBookmarks(lists);
    EXPECT_EQ(ReadWholeFile(output_.Path() / "Links.html"), ExportGolden("page-frame.html"));
}

TEST_F(BookmarkExportTest, CancelOrUnavailableListsWriteNothing)
{
    TBookmarkLists& lists = Lists({{0x00010001, {UrlRecord("Sirius", "Sirius", "http://example.org/sirius")}}});
    ShowActiveView();
    chooser_.AnswerCancel();
    ExportBookmarks(lists);
    EXPECT_EQ(chooser_.Requests().size(), 1U);
    EXPECT_TRUE(OutputFiles().empty());
    EXPECT_FALSE(busy_.running);

    // A file where the bookmarks' folder should be.
    const BookmarkUserFolders blocked;
    fs::create_directories(blocked.UserFolder());
    WriteWholeFile(blocked.UserBookmarks(), "in the way");
    TBookmarkLists unavailable;
    ASSERT_FALSE(unavailable.Available());
    chooser_.AnswerWith(output_.Path() / "Never.html");
    ExportBookmarks(unavailable);
    EXPECT_EQ(chooser_.Requests().size(), 1U) << "no dialog while the lists are unavailable";
    EXPECT_TRUE(OutputFiles().empty());
}

} // namespace
