/*
 * Checks which texts the browser link takes for addresses, which of them it opens, and how it
 * takes an address from the clipboard. The platform layer records opened addresses, and a test
 * compares the list it takes out with what it expected, often together with the number of beeps.
 * Taking the list empties it, so each look covers only what happened since the one before. The
 * clipboard, the beep hook and the switches that simulate missing services are shared by the whole
 * process, so the fixture puts the hook and switches back after each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/address_opener.h"
#include "platform/beep.h"
#include "platform/clipboard_image.h"
#include "platform/clipboard_text.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/support/scratch_folder.h"
#include "web/browser_link.h"

namespace {

namespace fs = std::filesystem;

// A link with or without its client, the beeps counted and the recorded
// addresses taken afresh.
class BrowserLinkTest : public ::testing::Test {
protected:
    BrowserLinkTest()
    {
        // Must come first, because the clipboard belongs to the Qt application object.
        platform::EnsureWidgetApplication();
        platform::SetBeepHookForTesting([this] { ++beeps_; });
        // Drops whatever an earlier test recorded without taking it.
        platform::TakeRecordedAddressesForTesting();
        link_.CreateClient();
    }
    ~BrowserLinkTest() override
    {
        // The hook captures this fixture and must not outlive it.
        platform::SetBeepHookForTesting({});
        platform::SetClipboardMissingForTesting(false);
        platform::SetAddressOpenerMissingForTesting(false);
        platform::TakeRecordedAddressesForTesting();
    }

    // A file of the scratch folder with the given permissions.
    fs::path MakePage(const std::string& name, mode_t mode = 0644)
    {
        const fs::path page = scratch_ / name;
        // The stream is a temporary that is closed at the end of the statement, so the content is
        // written before the mode is set. Setting the mode explicitly makes it independent of the
        // process's umask.
        std::ofstream(page) << "<html></html>\n";
        ::chmod(page.c_str(), mode);
        return page;
    }

    // Call it once per step: a second call returns an empty list.
    static std::vector<std::string> Opened() { return platform::TakeRecordedAddressesForTesting(); }

    // Resolving symbolic links gives the right expectation even when the scratch folder is reached
    // through one. The page has to exist, as canonical throws otherwise.
    static std::string FileURL(const fs::path& page) { return "file://" + fs::canonical(page).string(); }

    TBrowserLink link_;
    ScratchFolder scratch_;
    int beeps_ = 0;
};

TEST_F(BrowserLinkTest, IsURLLooksForAMarkerInTheFirstTenCharacters)
{
    const struct {
        const char* text;
        bool isURL;
    } rows[] = {
        {"www.example.org", true},
        {"see: www.x", true},              // "www" inside the first ten
        {"abcdefgwww", true},              // ending on the tenth character
        {"abcdefghiwww.example.org", false}, // beginning on the tenth
        {"0123456789www.example.org", false},
        {"0123456789 http://x.org", false},
        {"Www.Example.Org", true},
        {"mailto:a@b", true},
        {"news:comp", true},
        {"telnet:h", true},
        {"HTTP:", true},
        {"ftp.example.org", true},
        {"file:x", true},
        {"gopher://x", true},              // "://" with no marker
        {"abcdefg://", true},
        {"abcdefgh://", false},            // "://" cut by the tenth character
        {"hello world", false},
        {"", false},
    };
    for (const auto& row : rows) {
        // Being an address is a wider notion than being opened: mailto and news pass here, though
        // OpenURL refuses them.
        EXPECT_EQ(link_.IsURL(row.text), row.isURL) << '"' << row.text << '"';
    }
}

TEST_F(BrowserLinkTest, AnAddressOf234CharactersOpensAndOneOf235IsRefusedWithABeep)
{
    const std::string base = "http://example.org/";
    // The filling is computed from the base, 234 - 19 = 215 characters, so the total is exactly
    // the longest length accepted.
    const std::string longest = base + std::string(234 - base.size(), 'a');
    EXPECT_TRUE(link_.OpenURL(longest));
    EXPECT_EQ(Opened(), std::vector<std::string> {longest});
    EXPECT_EQ(beeps_, 0);

    EXPECT_FALSE(link_.OpenURL(longest + "a"));
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(beeps_, 1);

    // The manual's path knows no such limit.
    const fs::path deep = scratch_ / std::string(200, 'd') / std::string(60, 'p');
    // The path is split over two folders because common file systems limit a single name to 255
    // bytes; together the names already exceed 234.
    fs::create_directories(deep);
    const fs::path page = deep / "Manual.htm";
    std::ofstream(page) << "<html></html>\n";
    EXPECT_TRUE(link_.OpenPath(page));
    EXPECT_EQ(Opened(), std::vector<std::string> {FileURL(page)});
}

TEST_F(BrowserLinkTest, WithoutAClientEveryOperationDoesNothingAndAnswersFalse)
{
    // CreateClient is deliberately not called on this one, unlike the fixture's own link.
    TBrowserLink bare;
    const fs::path page = MakePage("page.html");
    // A usable address is on the clipboard, so the false answer further down can only come from
    // the missing client.
    ASSERT_TRUE(platform::PutTextOnClipboard("http://example.org"));
    LPascalString255 url("kept");
    LPascalString255 title("kept");

    EXPECT_FALSE(bare.HasClient());
    EXPECT_FALSE(bare.OpenURL("http://example.org"));
    EXPECT_FALSE(bare.OpenURLString(LPascalString255("http://example.org")));
    EXPECT_FALSE(bare.OpenPath(page));
    EXPECT_FALSE(bare.IsURL("http://example.org"));
    EXPECT_FALSE(bare.GetWindowInfo(url, title));
    EXPECT_FALSE(bare.HasBrowserWindow());
    bare.Activate();
    EXPECT_FALSE(bare.URLFromClipboard(url, title));
    EXPECT_TRUE(Opened().empty());
    // Without a client a request is dropped silently; the beep is kept for addresses that a
    // working link refuses.
    EXPECT_EQ(beeps_, 0);
}

TEST_F(BrowserLinkTest, AClientMadeWithoutAnOpenerOpensNothing)
{
    // The switch is set before a new link makes its client. The fixture's link cannot serve here,
    // as its client was made in the constructor.
    platform::SetAddressOpenerMissingForTesting(true);
    TBrowserLink link;
    link.CreateClient();
    EXPECT_FALSE(link.HasClient());
    EXPECT_FALSE(link.OpenURL("http://example.org"));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(BrowserLinkTest, OnlyWebAddressesAndHarmlessLocalPagesAreOpened)
{
    const fs::path page = MakePage("page.html");
    const fs::path upperPage = MakePage("PAGE.HTM");
    // The name looks like a page, but the execute permission is enough to refuse it.
    const fs::path program = MakePage("run.html", 0755);
    const fs::path launcher = MakePage("start.desktop");
    const fs::path linkToLauncher = scratch_ / "start.html";
    // The name ends in .html while the target is a launcher, so the decision must rest on the
    // target and not on the link's name.
    fs::create_symlink(launcher, linkToLauncher);
    const fs::path pageLink = scratch_ / "linked.html";
    // The counterpart: a link to an ordinary page is accepted and opens under the address of its
    // target.
    fs::create_symlink(page, pageLink);

    const struct {
        std::string text;
        std::string opened; // empty: refused
    } rows[] = {
        {"http://example.org/a?b=c", "http://example.org/a?b=c"},
        {"https://example.org", "https://example.org"},
        {"HTTPS://example.org/x", "https://example.org/x"},
        {"www.example.org", "http://www.example.org"},
        {"www.example.org:8080/x", "http://www.example.org:8080/x"},
        {page.string(), FileURL(page)},
        {"file://" + page.string(), FileURL(page)},
        {upperPage.string(), FileURL(upperPage)},
        {pageLink.string(), FileURL(page)},
        {"mailto:someone@example.org", ""},
        {"ftp://example.org/file.html", ""},
        {"news:comp.lang", ""},
        {"telnet://example.org", ""},
        {"javascript:alert(1)", ""},
        {"data:text/html,<b>x</b>", ""},
        {"http:///no-host", ""},
        {"http://exa mple.org", ""},
        {"docs/page.html", ""},
        {"page.html", ""},
        {program.string(), ""},
        {launcher.string(), ""},
        {linkToLauncher.string(), ""},
        {"file://" + launcher.string(), ""},
        {"file://elsewhere" + page.string(), ""},
        {(scratch_ / "missing.html").string(), ""},
        {scratch_.Path().string(), ""},
        {"", ""},
    };
    for (const auto& row : rows) {
        // The count runs on through the fixture, so it is reset to judge each row by itself.
        beeps_ = 0;
        // The predicate and OpenURL must agree on each row, since bookmarks use the address
        // without a beep where OpenURL gives one.
        EXPECT_EQ(platform::IsOpenableAddress(row.text), !row.opened.empty()) << row.text;
        const bool opened = link_.OpenURL(row.text);
        EXPECT_EQ(opened, !row.opened.empty()) << row.text;
        EXPECT_EQ(Opened(), row.opened.empty() ? std::vector<std::string> {} : std::vector {row.opened}) << row.text;
        EXPECT_EQ(beeps_, row.opened.empty() ? 1 : 0) << row.text;
    }
}

TEST_F(BrowserLinkTest, TextsLeaveWindows1252WhenTheyAreOpened)
{
    // e-acute and the euro sign of Windows-1252, in a path and in an address.
    MakePage("caf\xC3\xA9.html");
    // The file's name on disk is UTF-8, so the byte 0xE9 has to become C3 A9 before the file can
    // be found; the same two bytes then appear percent-encoded in the address.
    EXPECT_TRUE(link_.OpenURL(scratch_.Path().string() + "/caf\xE9.html"));
    EXPECT_EQ(Opened(), std::vector<std::string> {"file://" + fs::canonical(scratch_.Path()).string() + "/caf%C3%A9.html"});
    // The byte 0x80 is the euro sign, U+20AC, whose UTF-8 form is E2 82 AC.
    EXPECT_TRUE(link_.OpenURL("http://example.org/\x80"));
    EXPECT_EQ(Opened(), std::vector<std::string> {"http://example.org/%E2%82%AC"});
}

TEST_F(BrowserLinkTest, AnAddressIsTakenFromAShortClipboardText)
{
    const std::string head = "http://example.org/";
    // A text of 254 characters is still taken and one of 255 is refused outright rather than cut
    // short, since a cut address would lead elsewhere.
    const struct {
        std::string clipboard;
        bool missing;
        bool taken;
    } rows[] = {
        {"http://example.org/page", false, true},
        {head + std::string(254 - head.size(), 'a'), false, true},
        {head + std::string(255 - head.size(), 'a'), false, false},
        {"plain", false, false},
        {"", false, false},
        {"http://example.org/page", true, false},
    };
    for (const auto& row : rows) {
        // The text goes in before the clipboard is made to seem missing, so that row fails for the
        // missing clipboard and not for lack of an address.
        ASSERT_TRUE(platform::PutTextOnClipboard(row.clipboard));
        platform::SetClipboardMissingForTesting(row.missing);
        // Old contents are put in so that the checks can tell cleared strings from untouched ones:
        // on failure both come back empty.
        LPascalString255 url("old");
        LPascalString255 title("old");
        EXPECT_EQ(link_.URLFromClipboard(url, title), row.taken) << row.clipboard.size();
        EXPECT_EQ(std::string(url.Text()), row.taken ? row.clipboard : "") << row.clipboard.size();
        EXPECT_EQ(std::string(title.Text()), "");
        platform::SetClipboardMissingForTesting(false);
    }
}

TEST_F(BrowserLinkTest, TheClipboardTextArrivesInWindows1252)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("http://example.org/caf\u00E9\u20AC\u4E2D"));
    LPascalString255 url;
    LPascalString255 title;
    ASSERT_TRUE(link_.URLFromClipboard(url, title));
    // The accented letter and the euro sign have Windows-1252 bytes, E9 and 80; the Chinese
    // character has none and becomes a question mark.
    EXPECT_EQ(std::string(url.Text()), "http://example.org/caf\xE9\x80?");
}

TEST_F(BrowserLinkTest, NoBrowserCanBeAskedWhichPageItShows)
{
    LPascalString255 url("kept url");
    LPascalString255 title("kept title");
    EXPECT_FALSE(link_.GetWindowInfo(url, title));
    // Unlike URLFromClipboard, this call leaves the caller's strings as they were when it fails.
    EXPECT_EQ(std::string(url.Text()), "kept url");
    EXPECT_EQ(std::string(title.Text()), "kept title");
    EXPECT_FALSE(link_.HasBrowserWindow());
}

// The web-bookmark feature's texts (STR# 10062) with the home page as item
// 46, current for the life of the object.
class HomePageTexts {
public:
    HomePageTexts(const fs::path& folder, const std::string& homePage)
    {
        // A string list begins with its count in two bytes, high byte first, followed by each text
        // with a length byte in front. Items 1 to 45 are needed only to bring the home page to
        // position 46.
        std::vector<std::uint8_t> texts {0, 46};
        for (int item = 1; item <= 46; ++item) {
            const std::string text = item == 46 ? homePage : "";
            texts.push_back(static_cast<std::uint8_t>(text.size()));
            texts.insert(texts.end(), text.begin(), text.end());
        }
        const fs::path path = folder / "Bookmark texts.qtr";
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // failures are only noted here.
        EXPECT_EQ(platform::WriteResourceFile(path, {{platform::MakeFourCC("STR#"), 10062, std::nullopt, 0, texts}}),
                  platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    // A copy would close the same file reference a second time.
    HomePageTexts(const HomePageTexts&) = delete;
    HomePageTexts& operator=(const HomePageTexts&) = delete;
    ~HomePageTexts() { platform::CloseResourceFile(file_); }

private:
    platform::FileRef file_ = 0;
};

TEST_F(BrowserLinkTest, ActivatingOpensTheHomePageOnlyWhenOneIsSet)
{
    link_.Activate();
    EXPECT_TRUE(Opened().empty());
    {
        // The block closes this resource file before the next object writes its own to the same
        // path.
        const HomePageTexts texts(scratch_.Path(), "");
        link_.Activate();
        EXPECT_TRUE(Opened().empty());
    }
    const HomePageTexts texts(scratch_.Path(), "https://example.org/sky/");
    link_.Activate();
    EXPECT_EQ(Opened(), std::vector<std::string> {"https://example.org/sky/"});
    EXPECT_EQ(beeps_, 0);
}

} // namespace
