/*
 * Checks the menu bar, the accelerator table and the version texts in the built resource file by
 * loading them through the platform's resource calls. The menu test flattens the menu tree so that
 * a menu's place in the list is its id, then compares commands and item texts. The accelerator
 * test takes its expected entries from the shortcuts shown in the menu texts, plus a run of
 * function keys, so a change to either the menus or the table alone makes it fail. The helpers
 * walk the tree recursively and keep no state between calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/accelerators.h"
#include "platform/file_spec.h"
#include "platform/menu_model.h"
#include "platform/resource_manager.h"
#include "tests/tools/built_resource_file.h"

namespace {

// The program's resource file as the build wrote it, open for one test.
class BuiltProgramResources : public BuiltResourceFileTest {};

// Every ampersand goes, wherever it stands: "C&hart View" becomes "Chart View".
std::string WithoutMnemonic(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Every submenu of the tree, depth first, as the menu-bar registry numbers
// them: (title, menu).
void CollectSubmenus(const platform::MenuRef& menu, std::vector<std::pair<std::string, platform::MenuRef>>& menus)
{
    for (std::int32_t i = 0; i < menu->Count(); ++i) {
        if (const platform::MenuItem* item = menu->Item(i); item->submenu != nullptr) {
            // A menu is added before its own submenus, so it gets the lower id. Swapping this with
            // the recursion would renumber the menus and break the comparison with the titles.
            menus.emplace_back(WithoutMnemonic(item->text), item->submenu);
            CollectSubmenus(item->submenu, menus);
        }
    }
}

// The commands of a menu's items in order; 0 for a separator.
std::vector<std::int32_t> Commands(const platform::MenuRef& menu)
{
    std::vector<std::int32_t> commands;
    for (std::int32_t i = 0; i < menu->Count(); ++i) {
        const platform::MenuItem* item = menu->Item(i);
        // An item that opens a submenu adds nothing, not even a 0, so the expected lists pass over
        // it.
        if (item->submenu == nullptr) {
            commands.push_back(item->separator ? 0 : item->command);
        }
    }
    return commands;
}

// Looks for each wanted command after the place where the one before was found. Commands {111, 0,
// 3000} hold {111, 3000} but not {3000, 111}; an empty wanted list always holds.
bool HoldsInOrder(const std::vector<std::int32_t>& commands, const std::vector<std::int32_t>& wanted)
{
    auto from = commands.begin();
    for (const std::int32_t command : wanted) {
        from = std::find(from, commands.end(), command);
        if (from == commands.end()) {
            return false;
        }
        // Stepping past the match makes each wanted entry use up an item of its own, so two zeros
        // in the wanted list need two separators.
        ++from;
    }
    return true;
}

// Gathers the command and the text after the tab for each item that shows a shortcut: command 111
// with "&Undo\tCtrl+Z" gives (111, "Ctrl+Z"). The set holds a pair once even if several menus show
// it.
void CollectShownShortcuts(const platform::MenuRef& menu, std::set<std::pair<std::int32_t, std::string>>& shortcuts)
{
    for (std::int32_t i = 0; i < menu->Count(); ++i) {
        const platform::MenuItem* item = menu->Item(i);
        if (item->submenu != nullptr) {
            CollectShownShortcuts(item->submenu, shortcuts);
        } else if (const std::size_t tab = item->text.find('\t'); tab != std::string::npos) {
            shortcuts.emplace(item->command, item->text.substr(tab + 1));
        }
    }
}

// Returns the full text of the first item with the command, depth first, with its mnemonic and
// shortcut still in it, or an empty string when there is none.
std::string ItemText(const platform::MenuRef& menu, std::int32_t command)
{
    for (std::int32_t i = 0; i < menu->Count(); ++i) {
        const platform::MenuItem* item = menu->Item(i);
        if (item->submenu != nullptr) {
            // An empty result means the submenu lacks the command, and the search goes on with the
            // next item.
            if (std::string text = ItemText(item->submenu, command); !text.empty()) {
                return text;
            }
        } else if (!item->separator && item->command == command) {
            return item->text;
        }
    }
    return "";
}

TEST_F(BuiltProgramResources, MenuBarHoldsTheMenusInRegistryOrderWithTheirCommands)
{
    const platform::MenuRef bar = platform::LoadMenuTree("OVMenus");
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<std::string, platform::MenuRef>> menus;
    CollectSubmenus(bar, menus);
    const std::vector<std::string> titles = {"File", "Edit", "Settings", "Use Options", "Orientation", "Flip",
        "Plug-in", "Display", "Guides", "Orbilink", "Telescope", "Window", "Help", "About Plug-in"};
    // This must stop the test on a mismatch, because the loops below index menus by the positions
    // in titles.
    ASSERT_EQ(menus.size(), titles.size());
    for (std::size_t id = 0; id < titles.size(); ++id) {
        EXPECT_EQ(menus[id].first, titles[id]) << "menu id " << id;
    }
    struct Expected {
        std::size_t id;
        std::vector<std::int32_t> commands;
        bool exactly;   // else the commands appear in this order among others
    };
    // Menu 1 is listed twice to check two runs of commands separately; how the runs lie relative
    // to each other is not tested. The exact list {0} asks for a single entry besides any
    // submenus, a separator or an item with command 0.
    const std::vector<Expected> expected = {
        {0, {102, 103, 104, 105, 106, 118, 107, 0, 108, 109, 0, 110}, true},
        {1, {111, 3000, 0, 112, 113, 114, 115}, false},
        {1, {4003, 4008, 4009, 4014, 4004, 4005, 4015}, false},
        {2, {4002, 4017, 4500, 4502, 4503, 4507, 4010, 4006}, false},
        {3, {4501, 0, 4506}, true},
        {4, {4805, 4806, 4807, 4808}, true},
        {5, {5809, 5810, 5811, 5812}, true},
        {6, {0}, true},
        {7, {6100, 6101, 6102, 6103, 6104, 6107, 6108, 6109, 6110, 6111, 6112, 6113, 6114, 6124, 6106, 6119, 0}, false},
        {8, {6001, 6002, 6003, 6004, 6006}, false},
        {9, {8000, 8001, 8008, 0, 8002, 0, 4008, 8005, 8007, 0, 8006}, true},
        {10, {8200, 8203, 8204, 8201, 8202, 8205, 8206, 8207}, false},
        {11, {7010, 4001, 7001, 7002, 0, 7003, 7011, 0}, true},
        {12, {101, 8010, 8011}, true},
        {13, {0}, true},
    };
    for (const Expected& menu : expected) {
        SCOPED_TRACE(titles[menu.id]);
        const std::vector<std::int32_t> commands = Commands(menus[menu.id].second);
        if (menu.exactly) {
            EXPECT_EQ(commands, menu.commands);
        } else {
            EXPECT_TRUE(HoldsInOrder(commands, menu.commands));
        }
    }
    // The texts given for the items, shortcuts included.
    const std::vector<std::pair<std::int32_t, std::string>> texts = {
        {111, "&Undo\tCtrl+Z"}, {3000, "Redo\tCtrl+R"}, {4500, "Options...\tCtrl+E"}, {4502, "Magnitudes...\tCtrl+M"},
        {4501, "Default"}, {4506, "Other..."}, {4010, "C&hart View"}, {6001, "Local Guides\tCtrl+1"},
        {6004, "Galactic Guides\tCtrl+4"}, {6006, "Feet"}, {7010, "Show Floating Palettes\tCtrl+B"}};
    for (const auto& [command, text] : texts) {
        EXPECT_EQ(ItemText(bar, command), text) << "command " << command;
    }
}

TEST_F(BuiltProgramResources, AcceleratorsAreTheShownShortcutsAndTheToolKeys)
{
    const platform::MenuRef bar = platform::LoadMenuTree("OVMenus");
    ASSERT_NE(bar, nullptr);
    std::set<std::pair<std::int32_t, std::string>> expected;
    CollectShownShortcuts(bar, expected);
    for (std::int32_t tool = 0; tool < 8; ++tool) {
        // The tool keys appear in no menu text and are added by hand: tool 0 is command 7500 on
        // F3, tool 7 is command 7507 on F10.
        expected.emplace(7500 + tool, "F" + std::to_string(3 + tool));
    }
    const std::vector<platform::Accelerator> table = platform::LoadAcceleratorTable("OVAccelerators");
    // Sets make the comparison independent of the table's order, but they also hide repeats, which
    // is why the keys are gathered separately.
    std::set<std::pair<std::int32_t, std::string>> actual;
    std::set<std::string> keys;
    for (const platform::Accelerator& entry : table) {
        actual.emplace(entry.command, entry.key);
        keys.insert(entry.key);
        // Plain keys and Ctrl with an arrow belong to the sky view and the
        // application's own key handling.
        EXPECT_TRUE(entry.key.starts_with("Ctrl+") || std::regex_match(entry.key, std::regex("F[0-9]+"))) << entry.key;
        // "Ctrl+Left" would pass the prefix check above, so the arrow names are ruled out one by
        // one, wherever they stand in the key.
        EXPECT_EQ(entry.key.find("Left"), std::string::npos);
        EXPECT_EQ(entry.key.find("Right"), std::string::npos);
        EXPECT_EQ(entry.key.find("Up"), std::string::npos);
        EXPECT_EQ(entry.key.find("Down"), std::string::npos);
    }
    EXPECT_EQ(actual, expected);
    // Two entries on one key leave fewer distinct keys than entries, even if both carry the same
    // command.
    EXPECT_EQ(keys.size(), table.size()) << "a key is in the table twice";
}

TEST_F(BuiltProgramResources, VersionTextsCarryTheProjectVersion)
{
    // Kept in a named string because the match holds iterators into it, and match[1] is read
    // further down.
    const std::string version = platform::IndexedString(2200, 6);
    std::smatch match;
    // The whole text must match, so anything after the third number fails. "Version 1.2.3" would
    // give "1.2.3" as the first group, which the next text must repeat.
    ASSERT_TRUE(std::regex_match(version, match, std::regex("Version ([0-9]+\\.[0-9]+\\.[0-9]+)"))) << version;
    EXPECT_EQ(platform::IndexedString(2200, 7),
              "Orvanta " + match[1].str() + ", free software under the GNU GPL version 3 or later");
    EXPECT_EQ(platform::IndexedString(2200, 3), "OV Meridane Prefs");
    for (std::int16_t step = 1; step <= 17; ++step) {
        EXPECT_FALSE(platform::IndexedString(10041, step).empty()) << "progress text " << step;
    }
}

} // namespace
