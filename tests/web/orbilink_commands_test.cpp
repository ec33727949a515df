/*
 * Drives the plug-in through the calls its host makes: a test loads the feature, sets up settings,
 * selection, clipboard or bookmark files, then sends a block and reads the answer from it. Other
 * results are seen from outside, as recorded web addresses, the finder's position or a pixel of a
 * small image. The feature keeps state between calls, such as the bookmarks of the last context
 * menu and the progress of a search pass, so the order of calls within a test matters. The
 * fixtures that need special files on disk write them before Load().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/program/program_registrar.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "objectui/finder.h"
#include "platform/clipboard_text.h"
#include "platform/input_events.h"
#include "tests/graphics/image_test_support.h"
#include "tests/web/orbilink_fixture.h"

namespace {

// A modal dialog of the program's, shown for the life of the object.
class OrbilinkModalWindow {
public:
    OrbilinkModalWindow() : handler_(RegisteredLayout(), nullptr) { handler_.GetDialog()->Show(); }

private:
    // Called from the member initialiser, so that the program's classes are registered before the
    // handler builds a dialog from the layout.
    static std::int16_t RegisteredLayout()
    {
        RegisterProgramClasses();
        return kLayout;
    }

    static constexpr std::int16_t kLayout = 3052;
    LDialogHandler handler_;
};

using OrbilinkCommands = OrbilinkFixture;

class OrbilinkWithoutServer : public OrbilinkFixture {
protected:
    OrbilinkWithoutServer() : OrbilinkFixture("") {}
};

// The menu commands' states over the settings, the selection, the
// clipboard and the object's bookmarks; every one is off under a modal
// window.
TEST_F(OrbilinkCommands, CommandStatusFollowsTheTable)
{
    TOrbilinkPlugIn& feature = *Load();
    const PlugInObjectInfo star = StarInfo();
    // Commands missing from enabled must be off in that row. 8002 and 12030 stand in no row, so
    // they are expected off throughout.
    struct Row {
        const char* name;
        bool allowChanges;
        bool selected;
        bool clipboardAddress;
        bool bookmarks;
        std::vector<std::int32_t> enabled;
    };
    const std::vector<Row> rows {
            {"nothing selected", true, false, true, false, {8005, 8007, 8008}},
            {"selected, nothing on the clipboard", true, true, false, false, {8005, 8006, 8007, 8008}},
            {"selected with an address", true, true, true, false, {8000, 8005, 8006, 8007, 8008}},
            {"selected with bookmarks", true, true, false, true, {8001, 8005, 8006, 8007, 8008, 12101}},
            {"changes not allowed", false, true, true, true, {8005, 8006, 8007, 8008, 12101}},
    };
    const std::vector<std::int32_t> commands {8000, 8001, 8002, 8005, 8006, 8007, 8008, 12030, 12101};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Links stay in the lists from one row to the next, so rows without bookmarks have to come
        // before those with them. The fourth row adds the link; the fifth finds it there and adds
        // no second one.
        if (row.bookmarks && feature.Lists().FindBookmarks(kStarKey).empty()) {
            AddLink(feature, star, "Page", "http://example.org/page");
        }
        feature.Settings().allowChanges = row.allowChanges;
        Select(feature, row.selected ? &star : nullptr);
        // The clipboard is written for each row, since an address left by an earlier row would
        // otherwise still count.
        platform::PutTextOnClipboard(row.clipboardAddress ? "http://example.org/new" : "no address");
        for (const std::int32_t command : commands) {
            const bool expected = std::find(row.enabled.begin(), row.enabled.end(), command) != row.enabled.end();
            EXPECT_EQ(Enabled(command), expected) << command;
        }
        // Lives until the end of the loop's body, so the next row's first checks run without a
        // modal window again.
        const OrbilinkModalWindow modal;
        // Without this check the loop below could pass for another reason than the modal window.
        ASSERT_NE(GetActiveModalWindow(), nullptr);
        for (const std::int32_t command : commands) {
            EXPECT_FALSE(Enabled(command)) << command << " under a modal window";
        }
    }
}

// Without a server nothing is offered that would send a request nowhere.
TEST_F(OrbilinkWithoutServer, ServerCommandsAreDisabledAndLeftOutOfTheContextMenu)
{
    TOrbilinkPlugIn& feature = *Load();
    const PlugInObjectInfo star = StarInfo();
    Select(feature, &star);
    EXPECT_FALSE(Enabled(8006));
    EXPECT_FALSE(Enabled(8008));
    EXPECT_TRUE(Enabled(8005));
    // A disabled command is still taken as obeyed when it is sent directly, but no address is
    // opened.
    EXPECT_TRUE(Manager().ObeyCommand(8006));
    EXPECT_TRUE(platform::TakeRecordedAddressesForTesting().empty());

    PlugInContextMenuBlock block {};
    block.object = star;
    feature.Call(kPlugInContextMenu, &block);
    EXPECT_EQ(block.itemCount, 0);
}

// The context menu: "Edit Bookmarks..." only with changes allowed and
// bookmarks present, the server's page, the object's own address, then its
// bookmarks; a bookmark's command opens it and ends the menu's list.
TEST_F(OrbilinkCommands, TheContextMenuOffersTheObjectsItems)
{
    TOrbilinkPlugIn& feature = *Load();
    // Sends a new zeroed block each time and returns the item commands in order, with 0 for a
    // separator. A separator followed by the server's page gives {0, 12040}.
    const auto itemsOf = [&feature](const PlugInObjectInfo& object) {
        PlugInContextMenuBlock block {};
        block.object = object;
        feature.Call(kPlugInContextMenu, &block);
        std::vector<std::int32_t> commands;
        for (std::int32_t i = 0; i < block.itemCount; ++i) {
            commands.push_back(block.items[i].separator != 0 ? 0 : block.items[i].command);
        }
        return commands;
    };
    const PlugInObjectInfo star = StarInfo();
    EXPECT_EQ(itemsOf(star), (std::vector<std::int32_t> {0, 12040}));

    AddLink(feature, star, "First", "http://example.org/first");
    AddLink(feature, star, "Second", "http://example.org/second");
    // Set after star was filled in; the next menu already offers 12030 for it.
    star_.ownAddress = "https://example.org/own";
    // Bookmarks are numbered from 12101 in list order, so "First" is 12101 and "Second" 12102. The
    // editing command 12020 comes with a separator of its own, and both go when changes are not
    // allowed.
    EXPECT_EQ(itemsOf(star), (std::vector<std::int32_t> {0, 12020, 0, 12040, 12030, 12101, 12102}));
    feature.Settings().allowChanges = false;
    EXPECT_EQ(itemsOf(star), (std::vector<std::int32_t> {0, 12040, 12030, 12101, 12102}));

    PlugInContextCommandBlock command {};
    command.object = star;
    // Refers to the menu built by the last itemsOf() call, where 12102 stood for the second link.
    // That call has to come first.
    command.command = 12102;
    feature.Call(kPlugInContextCommand, &command);
    EXPECT_EQ(command.handled, 1);
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(), std::vector<std::string> {"http://example.org/second"});
    // The list went with the handled command.
    command.handled = 0;
    // With the list gone, a bookmark command is still claimed as handled but opens nothing. The
    // flag was put back to 0, so the 1 comes from this call.
    feature.Call(kPlugInContextCommand, &command);
    EXPECT_EQ(command.handled, 1);
    EXPECT_TRUE(platform::TakeRecordedAddressesForTesting().empty());

    // The object's own address does not depend on the menu's list, so this command works after the
    // list has gone.
    command.command = 12030;
    command.handled = 0;
    feature.Call(kPlugInContextCommand, &command);
    EXPECT_EQ(command.handled, 1);
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(), std::vector<std::string> {"https://example.org/own"});
    // A command that is not the feature's own is left unclaimed for others.
    command.command = 4008;
    command.handled = 0;
    feature.Call(kPlugInContextCommand, &command);
    EXPECT_EQ(command.handled, 0);
    // Dragging onto an object never offers a bookmark.
    PlugInDropQueryBlock drop {};
    feature.Call(kPlugInDropQuery, &drop);
    EXPECT_EQ(drop.accepts, 0);
    EXPECT_EQ(drop.takesOver, 0);
}

// The finder's plug-in search: a title's text finds the bookmark's object
// once per pass, skipping entries that build no item, and gives the finder
// the object's direction only when its key encodes one.
class OrbilinkFind : public OrbilinkFixture {
protected:
    // A key that encodes no direction: finding Mars must leave the finder's position at zero.
    static constexpr std::uint32_t kBodyKey = 0x00050000;

    OrbilinkFind()
    {
        // The titles of all four records contain "red". The first record builds no item and the
        // next two belong to one object, so a pass for "RED" gives Betelgeuse, Mars and then
        // nothing.
        WriteKeyListFile(folders_.PersonalFile(),
                         {{kStarKey,
                           {BookmarkRecord("TXTe", "Note", "Red giant note", "text"),
                            UrlRecord("Betelgeuse", "Red giant", "http://example.org/1", kStarGroup, 1),
                            UrlRecord("Betelgeuse", "Red giant again", "http://example.org/2", kStarGroup, 1)}},
                          {kBodyKey, {UrlRecord("Mars", "The red planet", "http://example.org/mars", 10000, 0)}}});
    }
    // Drops the shared finder, so that no position is carried over into the next test.
    ~OrbilinkFind() override { TFinder::DeleteInstance(); }

    // Returns the object's name, not the title that matched. Each call uses a new block, so the
    // progress of the pass is held by the feature. "(none)" tells an unanswered call from an empty
    // name.
    std::string FindNext(TOrbilinkPlugIn& feature, const std::string& text)
    {
        PlugInFindBlock block {};
        SetPlugInFieldText(block.text, text);
        feature.Call(kPlugInFindName, &block);
        return block.answered != 0 ? PlugInFieldText(block.answer) : std::string("(none)");
    }
};

TEST_F(OrbilinkFind, FindsEachObjectOncePerPass)
{
    TOrbilinkPlugIn& feature = *Load();
    TFinder& finder = TFinder::Instance();

    EXPECT_EQ(FindNext(feature, "RED"), "Betelgeuse");
    const FixedVector3 expected = KeyToDirection(kStarKey);
    EXPECT_EQ(finder.PlugInPosition().x, expected.x);
    EXPECT_EQ(finder.PlugInPosition().y, expected.y);
    EXPECT_EQ(finder.PlugInPosition().z, expected.z);
    EXPECT_GT(finder.PlugInPosition().z, 0);

    EXPECT_EQ(FindNext(feature, "RED"), "Mars");
    // Zeros here also show that the direction left by Betelgeuse was cleared.
    EXPECT_EQ(finder.PlugInPosition().x, 0);
    EXPECT_EQ(finder.PlugInPosition().y, 0);
    EXPECT_EQ(finder.PlugInPosition().z, 0);
    EXPECT_EQ(FindNext(feature, "RED"), "(none)");

    feature.Call(kPlugInFindReset, nullptr);
    // Only the second link's title has this word, so an object is found through any of its
    // bookmarks and not just its first.
    EXPECT_EQ(FindNext(feature, "AGAIN"), "Betelgeuse");
    EXPECT_EQ(FindNext(feature, "NOTE"), "(none)");
}

// A bookmark without flag bit 0 lies south: the direction's z is negated.
TEST_F(OrbilinkFind, ASouthernObjectsDirectionPointsSouth)
{
    WriteKeyListFile(folders_.PersonalFile(),
                     {{kStarKey, {UrlRecord("Sirius", "Dog star", "http://example.org/sirius", kStarGroup, 0)}}});
    TOrbilinkPlugIn& feature = *Load();
    TFinder& finder = TFinder::Instance();
    EXPECT_EQ(FindNext(feature, "DOG"), "Sirius");
    // The key is the same as for the northern star, whose z is positive, so the sign comes from
    // the bookmark's flag alone.
    EXPECT_EQ(finder.PlugInPosition().z, -KeyToDirection(kStarKey).z);
}

// Markers: a bookmarked object gets the chevron in the settings' colour
// while markers are shown, or while the I key is held during the drawing.
class OrbilinkMarkers : public OrbilinkFixture {
protected:
    static constexpr std::int16_t kSide = 20;

    OrbilinkMarkers() : image_(kSide, kSide) { image_.Begin(); }

    // Draws one object at the centre; whether the chevron's tip was drawn,
    // in the colour.
    bool Marked(std::uint32_t key, const TRGBColour& colour)
    {
        // Puts the tested pixel back to white, or a chevron from an earlier call would count as
        // drawn. With a side of 20 the object is at (10, 10) and the tip at (10, 14).
        image_.image.PutPixel(kSide / 2, kSide / 2 + 4, image_.image.PixelValueFromRGB({0xFFFF, 0xFFFF, 0xFFFF}));
        // Runs anew on each call and before the object is tested, so a setting or colour changed
        // between two calls shows in the next one.
        Manager().PrepareObjectTests(image_.image);
        PlugInObjectRecord record;
        InitPlugInObjectRecord(record);
        record.identityCode = key;
        record.screenH = kSide / 2;
        record.screenV = kSide / 2;
        Manager().TestDrawnObject(record);
        // The colour is converted to the image's own pixel value first, because the image may not
        // hold the full 16 bits of a channel.
        return image_.Pixel(kSide / 2, kSide / 2 + 4) == image_.image.PixelValueFromRGB(colour);
    }
    static void SendIKey(QEvent::Type type)
    {
        // The widget is only a target: an event sent this way passes the application's event
        // filters first, even if the receiver is never shown. Delivery ends before sendEvent
        // returns, so both objects may live on the stack.
        QWidget receiver;
        QKeyEvent event(type, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
        QCoreApplication::sendEvent(&receiver, &event);
    }

    image_test::SmallImage image_;
};

TEST_F(OrbilinkMarkers, BookmarkedObjectsAreMarkedWhileMarkersAreShown)
{
    TOrbilinkPlugIn& feature = *Load();
    AddLink(feature, StarInfo(), "Page", "http://example.org/page");
    const TRGBColour red {0xFFFF, 0, 0};
    EXPECT_FALSE(Marked(kStarKey, red));

    feature.Settings().showMarkers = true;
    EXPECT_TRUE(Marked(kStarKey, red));
    // The neighbouring key has no bookmark, so it stays unmarked even with markers on.
    EXPECT_FALSE(Marked(kStarKey + 1, red));
    const TRGBColour green {0, 0xFFFF, 0};
    Manager().SetMarkerColour(green);
    EXPECT_TRUE(Marked(kStarKey, green));

    feature.Settings().showMarkers = false;
    SendIKey(QEvent::KeyPress);
    // Read while the key is down and checked on its own at the end, so a press the platform missed
    // is reported as that and not as a marker error.
    const bool held = platform::IsKeyDown(platform::KeyName::kI);
    EXPECT_EQ(Marked(kStarKey, green), held);
    SendIKey(QEvent::KeyRelease);
    platform::ReleaseAllInput();
    EXPECT_FALSE(Marked(kStarKey, green));
    EXPECT_TRUE(held) << "the platform saw no key press";
}

} // namespace

namespace {

// A personal file that cannot be opened leaves the lists unavailable: the
// feature stays, with its settings, but follows nothing, offers nothing and
// marks nothing, and its export is disabled.
class OrbilinkWithoutLists : public OrbilinkFixture {
protected:
    // A directory in the place of the file makes opening it as a file fail.
    OrbilinkWithoutLists() { std::filesystem::create_directories(folders_.PersonalFile()); }
};

TEST_F(OrbilinkWithoutLists, TheFeatureStaysButDoesNothingWithTheLists)
{
    // Capturing has to surround Load(), which reports the failure on stderr, and it ends before
    // the assertion that may leave the test.
    testing::internal::CaptureStderr();
    TOrbilinkPlugIn* feature = Load();
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_NE(feature, nullptr);
    EXPECT_NE(errors.find("Personal Bookmarks"), std::string::npos) << errors;
    EXPECT_FALSE(feature->Lists().Available());

    const PlugInObjectInfo star = StarInfo();
    Select(*feature, &star);
    EXPECT_EQ(feature->SelectedObject(), nullptr);
    platform::PutTextOnClipboard("http://example.org/new");
    // A selected object and an address on the clipboard would turn this command on if the lists
    // were available.
    EXPECT_FALSE(Enabled(8000));
    EXPECT_FALSE(Enabled(8007));
    EXPECT_TRUE(Enabled(8005));

    PlugInContextMenuBlock menu {};
    menu.object = star;
    feature->Call(kPlugInContextMenu, &menu);
    EXPECT_EQ(menu.itemCount, 0);
    PlugInObjectTestBlock tests {};
    feature->Call(kPlugInObjectTests, &tests);
    // With no object test handed over, the host has nothing to call for drawn objects, so none is
    // marked.
    EXPECT_EQ(tests.objectTest, nullptr);
    PlugInFindBlock find {};
    SetPlugInFieldText(find.text, "A");
    feature->Call(kPlugInFindName, &find);
    EXPECT_EQ(find.answered, 0);
}

} // namespace
