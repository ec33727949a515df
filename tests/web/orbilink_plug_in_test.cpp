#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/item_file.h"
#include "app/program/program_registrar.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/clipboard_text.h"
#include "platform/file_spec.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skyview/ports/online_images.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"
#include "tools/datawriter/custom_fixture.h"
#include "tests/web/orbilink_fixture.h"
#include "web/bookmark_settings.h"
#include "web/dll_plug_in.h"

namespace {

constexpr std::int16_t kFixedFeatureItems = 11;

using OrbilinkFeature = OrbilinkFixture;

// The marker library alone makes no feature: the program must also know how
// to make one. With both, the feature, its About item, the online images and
// the browser link's client exist, and they go with the host.
TEST_F(OrbilinkFeature, ExistsOnlyWithTheMarkerAndTheProgramsFactory)
{
    gWebBookmarkPlugInFactory = nullptr;
    EXPECT_EQ(Load(), nullptr);
    EXPECT_EQ(OnlineImages(), nullptr);
    for (const std::int32_t command : {8000, 8001, 8005, 8006, 8007, 8008, 12101}) {
        EXPECT_FALSE(Enabled(command)) << command;
    }
    folder_.Unload();

    gWebBookmarkPlugInFactory = MakeOrbilinkPlugIn;
    registry_.reset();
    registry_ = std::make_unique<LMenuBarRegistry>();
    TOrbilinkPlugIn* feature = Load();
    ASSERT_NE(feature, nullptr);
    EXPECT_NE(OnlineImages(), nullptr);
    EXPECT_TRUE(link_.HasClient());
    EXPECT_TRUE(Enabled(8005));
    LMenu* about = registry_->FindMenu(kAboutPlugInMenuId);
    ASSERT_NE(about, nullptr);
    const std::int16_t item = about->IndexFromCommand(TDllPlugIn::kAboutCommandBase + feature->GetIndex());
    ASSERT_GT(item, 0);
    LPascalString255 text;
    about->GetItemText(item, text);
    EXPECT_EQ(std::string(text.Text()), "Orbilink...");
    EXPECT_EQ(FeatureMenu().CountItems(), kFixedFeatureItems);
    EXPECT_EQ(FeatureMenu().CommandFromIndex(1), TOrbilinkPlugIn::kCmdAddBookmark);

    folder_.Unload();
    EXPECT_EQ(TOrbilinkPlugIn::Instance(), nullptr);
    EXPECT_EQ(OnlineImages(), nullptr);
}

// The marker library that the build puts into the data folder's
// "Plug-ins" switches the feature and the browser link on; without it
// neither starts.
TEST_F(OrbilinkFeature, TheShippedMarkerLibrarySwitchesTheFeatureOn)
{
    const std::filesystem::path marker = folder_.PlugInsFolder() / "Orbilink.plug";
    std::filesystem::remove(marker);
    EXPECT_EQ(Load(), nullptr);
    EXPECT_FALSE(link_.HasClient());
    folder_.Unload();

    std::filesystem::copy_file(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Plug-ins" / "Orbilink.plug", marker);
    registry_.reset();
    registry_ = std::make_unique<LMenuBarRegistry>();
    TOrbilinkPlugIn* feature = Load();
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(Manager().WebBookmarkMarkerAnswered());
    EXPECT_TRUE(link_.HasClient());
    EXPECT_NE(OnlineImages(), nullptr);
    LMenu* about = registry_->FindMenu(kAboutPlugInMenuId);
    ASSERT_NE(about, nullptr);
    EXPECT_GT(about->IndexFromCommand(TDllPlugIn::kAboutCommandBase + feature->GetIndex()), 0);
}

// The object's bookmarks follow the fixed items, titles as written and cut
// to the menu's width; a new selection replaces them and none leaves only
// the fixed items.
TEST_F(OrbilinkFeature, TheMenuListsTheSelectedObjectsBookmarks)
{
    TOrbilinkPlugIn& feature = *Load();
    const PlugInObjectInfo star = StarInfo();
    AddLink(feature, star, "A&B", "http://example.org/1");
    AddLink(feature, star, "Second", "http://example.org/2");
    AddLink(feature, star, std::string(200, 'W'), "http://example.org/3");
    const OrbilinkTestObject other;
    const PlugInObjectInfo elsewhere = ObjectInfo("Vega", 0x12345678, kStarGroup, 0.6, &other);
    AddLink(feature, elsewhere, "Vega's page", "http://example.org/vega");

    Select(feature, &star);
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12101, 12102, 12103}));
    EXPECT_EQ(ItemText(kFixedFeatureItems + 1), "A&&B");
    const std::string cut = ItemText(kFixedFeatureItems + 3);
    EXPECT_LT(cut.size(), 200U);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");

    EXPECT_TRUE(Enabled(12102));
    EXPECT_FALSE(Enabled(12104));
    EXPECT_TRUE(Manager().ObeyCommand(12102));
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(), std::vector<std::string> {"http://example.org/2"});

    Select(feature, &elsewhere);
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12101}));
    Select(feature, nullptr);
    EXPECT_TRUE(AddedCommands(kFixedFeatureItems).empty());
    EXPECT_EQ(feature.SelectedObject(), nullptr);
    // A bare sky point is no object to keep bookmarks for.
    PlugInObjectInfo point = star;
    point.catalogueObject = 0;
    Select(feature, &point);
    EXPECT_TRUE(AddedCommands(kFixedFeatureItems).empty());
}

TEST_F(OrbilinkFeature, AtMostEightHundredNinetyNineBookmarksAreListed)
{
    TOrbilinkPlugIn& feature = *Load();
    const PlugInObjectInfo star = StarInfo();
    for (int i = 1; i <= 900; ++i) {
        AddLink(feature, star, "Page " + std::to_string(i), "http://example.org/" + std::to_string(i));
    }
    Select(feature, &star);
    const std::vector<std::int32_t> commands = AddedCommands(kFixedFeatureItems);
    ASSERT_EQ(commands.size(), 899U);
    EXPECT_EQ(commands.back(), 12999);
    EXPECT_EQ(feature.ObjectBookmarks().size(), 900U);
}

// An object carrying its own address gets "Embedded Bookmark" before its
// bookmarks, and the item opens that address.
TEST_F(OrbilinkFeature, AnObjectsOwnAddressIsOfferedAndOpened)
{
    TOrbilinkPlugIn& feature = *Load();
    star_.ownAddress = "https://example.org/custom";
    const PlugInObjectInfo star = StarInfo();
    AddLink(feature, star, "Mine", "http://example.org/mine");
    Select(feature, &star);
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12030, 12101}));
    EXPECT_EQ(ItemText(kFixedFeatureItems + 1), "Embedded Bookmark");
    EXPECT_TRUE(Enabled(12030));
    EXPECT_TRUE(Manager().ObeyCommand(12030));
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(), std::vector<std::string> {"https://example.org/custom"});

    star_.ownAddress.clear();
    Select(feature, &star);
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12101}));
    EXPECT_FALSE(Enabled(12030));
}

// "Add Bookmark" keeps the clipboard's address for the selected object, with
// the address as its title; a text that is no address, or one too short,
// adds nothing.
TEST_F(OrbilinkFeature, AddBookmarkTakesTheClipboardsAddress)
{
    TOrbilinkPlugIn& feature = *Load();
    const OrbilinkTestObject northern;
    const PlugInObjectInfo star = ObjectInfo("Vega", kStarKey, kStarGroup, 0.68, &northern);
    Select(feature, &star);
    ASSERT_TRUE(platform::PutTextOnClipboard("http://example.org/vega"));
    ASSERT_TRUE(Enabled(8000));
    EXPECT_TRUE(Manager().ObeyCommand(8000));

    const std::vector<std::unique_ptr<TBookmarkItem>> found = feature.Lists().FindBookmarks(kStarKey);
    ASSERT_EQ(found.size(), 1U);
    const TBookmarkItem& item = *found[0];
    EXPECT_EQ(item.GetKind(), kUrlBookmarkKind);
    EXPECT_EQ(std::string(item.Title().Text()), "http://example.org/vega");
    LPascalString255 address;
    item.GetDataString(address);
    EXPECT_EQ(std::string(address.Text()), "http://example.org/vega");
    EXPECT_EQ(std::string(item.ObjectName().Text()), "Vega");
    EXPECT_EQ(item.Key(), kStarKey);
    EXPECT_EQ(item.Group(), kStarGroup);
    EXPECT_EQ(item.Flags() & kBookmarkDeclinationPositiveFlag, kBookmarkDeclinationPositiveFlag);
    EXPECT_TRUE(item.IsOwn());
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12101}));

    // "www" passes as an address but is shorter than four characters.
    ASSERT_TRUE(platform::PutTextOnClipboard("www"));
    EXPECT_TRUE(Enabled(8000));
    EXPECT_TRUE(Manager().ObeyCommand(8000));
    EXPECT_EQ(feature.Lists().FindBookmarks(kStarKey).size(), 1U);
    ASSERT_TRUE(platform::PutTextOnClipboard("plain words"));
    EXPECT_FALSE(Enabled(8000));
    // With changes not allowed the command adds nothing, even when sent.
    feature.Settings().allowChanges = false;
    ASSERT_TRUE(platform::PutTextOnClipboard("http://example.org/other"));
    EXPECT_FALSE(Enabled(8000));
    EXPECT_TRUE(Manager().ObeyCommand(8000));
    EXPECT_EQ(feature.Lists().FindBookmarks(kStarKey).size(), 1U);
}

// The settings and the marker colour are written once, by the explicit save
// or else by the feature's end, and read back at the next start.
TEST_F(OrbilinkFeature, SettingsAreSavedOnceAndReadBack)
{
    const TRGBColour green {0, 0xFFFF, 0};
    const TRGBColour blue {0, 0, 0xFFFF};
    {
        TOrbilinkPlugIn& feature = *Load();
        EXPECT_TRUE(feature.Settings().allowChanges);
        EXPECT_FALSE(feature.Settings().showMarkers);
        EXPECT_EQ(Manager().MarkerColour(), (TRGBColour {0xFFFF, 0, 0}));
        feature.Settings().showMarkers = true;
        feature.Settings().allowChanges = false;
        Manager().SetMarkerColour(green);
        Manager().SaveBuiltInPlugIns();
        // Later changes are not written: the save has run.
        feature.Settings().showMarkers = false;
        feature.SaveSettingsAndBookmarks();
        folder_.Unload();
    }
    {
        TOrbilinkPlugIn& feature = *Load();
        EXPECT_TRUE(feature.Settings().showMarkers);
        EXPECT_FALSE(feature.Settings().allowChanges);
        EXPECT_EQ(Manager().MarkerColour(), green);
        // Without the explicit save, the feature's end writes them.
        feature.Settings().showMarkers = false;
        Manager().SetMarkerColour(blue);
        folder_.Unload();
    }
    TOrbilinkPlugIn& feature = *Load();
    EXPECT_FALSE(feature.Settings().showMarkers);
    EXPECT_EQ(Manager().MarkerColour(), blue);

    platform::FileSpec spec;
    spec.path = folders_.PrefsFolder() / "Orbilink Prefs";
    TItemFile prefs(spec);
    prefs.DiscardChanges();
    EXPECT_EQ(ReadBookmarkSettings(prefs).markerColour, blue);
}

// The commands' dialogs: the About item shows the feature's About dialog,
// "Add Bookmark" without an address on the clipboard the notice, and "Edit
// Bookmarks..." the list dialog, with "Allow changes" off while it runs.
TEST_F(OrbilinkFeature, CommandsRunTheirDialogs)
{
    RegisterProgramClasses();
    TOrbilinkPlugIn& feature = *Load();
    ScriptedEventSource events;
    std::vector<std::string> shown;
    bool changesAllowedMeanwhile = true;
    const auto closeFront = [&](const char* name, std::int32_t pane) {
        events.Add(true, [&, name, pane] {
            LWindow* front = alert_fixtures::FrontWindow();
            ASSERT_NE(front, nullptr);
            if (front->FindPaneByID(pane) != nullptr) {
                shown.emplace_back(name);
            }
            changesAllowedMeanwhile = feature.Settings().allowChanges;
            std::string text;
            alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, text);
        });
    };
    events.SetWhenExhausted([] { FAIL() << "a dialog was left open"; });

    closeFront("About", platform::MakeFourCC("Vers"));
    EXPECT_TRUE(Manager().ObeyCommand(TDllPlugIn::kAboutCommandBase + feature.GetIndex()));

    const PlugInObjectInfo star = StarInfo();
    Select(feature, &star);
    platform::PutTextOnClipboard("no address");
    closeFront("NoWindowInBrowser", alert_fixtures::kMessagePane);
    EXPECT_TRUE(Manager().ObeyCommand(TOrbilinkPlugIn::kCmdAddBookmark));
    EXPECT_TRUE(feature.Lists().FindBookmarks(kStarKey).empty());

    AddLink(feature, star, "Page", "http://example.org/page");
    closeFront("Open Bookmarks", platform::MakeFourCC("tabl"));
    EXPECT_TRUE(Manager().ObeyCommand(TOrbilinkPlugIn::kCmdEditBookmarks));
    EXPECT_FALSE(changesAllowedMeanwhile);
    EXPECT_TRUE(feature.Settings().allowChanges);
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12101}));

    EXPECT_EQ(shown, (std::vector<std::string> {"About", "NoWindowInBrowser", "Open Bookmarks"}));
}

// A custom object whose catalogue gives it a web address, selected in a
// sky: the host's selection call brings "Embedded Bookmark", which opens
// the catalogue's address.
TEST_F(OrbilinkFeature, ACustomObjectsAddressIsItsEmbeddedBookmark)
{
    RegisterSkyDataClasses();
    TSkyLayerTypeList types;
    const platform::ScopedInstall<TSkyLayerTypeList> installedTypes(&types);
    const ScratchFolder catalogues;
    const std::filesystem::path file = catalogues / "Test Objects.ssd";
    datawriter::CustomFixtureWriter(datawriter::CustomFixtureHeader(), true).WriteTo(file);
    types.ReadDataFile(file, nullptr, ECatalogueAccess::kLoaded);
    TCustomCatalogue* catalogue = FindCustomCatalogue(datawriter::kCustomFixtureLayerId);
    ASSERT_NE(catalogue, nullptr);
    catalogue->ResetFind();
    FakeFinder finder(TFinderInterface::kAllKindsItem, "andromeda");
    const std::unique_ptr<TSkyObjectSelection> andromeda = catalogue->FindNextByName(finder);
    ASSERT_NE(andromeda, nullptr);

    Load();
    FakeSkyState sky;
    Manager().NotifySelection(sky, andromeda.get());
    EXPECT_EQ(AddedCommands(kFixedFeatureItems), (std::vector<std::int32_t> {12030}));
    EXPECT_TRUE(Manager().ObeyCommand(12030));
    EXPECT_EQ(platform::TakeRecordedAddressesForTesting(),
              std::vector<std::string> {"https://example.org/andromeda"});
}

} // namespace
