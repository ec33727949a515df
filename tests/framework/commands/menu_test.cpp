#include <gtest/gtest.h>

#include <QKeyCombination>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "platform/accelerators.h"
#include "platform/error_codes.h"
#include "platform/menu_model.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_event_codes.h"
#include "tests/support/code_of.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/menu_items.h"

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::MenuRef;
using menu_items::Plain;
using menu_items::Opening;
using menu_items::MenuOf;

std::string TextOf(const LMenu& menu, std::int16_t item)
{
    LPascalString255 text;
    menu.GetItemText(item, text);
    return std::string(text.Text());
}

// The program's nesting: File; Edit; Settings holding Use Options,
// Orientation, Flip and Plug-in; Display; Guides; Orbilink; Telescope;
// Window; Help holding About Plug-in. `menus` gets each model menu by name.
MenuRef ProgramNesting(std::map<std::string, MenuRef>& menus)
{
    const auto make = [&](const std::string& name, const std::vector<std::string>& inner) {
        MenuRef menu = MenuOf({Plain(name + " item", 1000 + static_cast<std::int32_t>(menus.size()))});
        for (const std::string& sub : inner) {
            menu->Insert(menu->Count(), Opening(sub, menus.at(sub)));
        }
        menus[name] = menu;
        return menu;
    };
    for (const char* name : {"Use Options", "Orientation", "Flip", "Plug-in", "About Plug-in"}) {
        make(name, {});
    }
    MenuRef bar = Menu::Create();
    const std::vector<std::pair<std::string, std::vector<std::string>>> top = {
        {"File", {}}, {"Edit", {}}, {"Settings", {"Use Options", "Orientation", "Flip", "Plug-in"}},
        {"Display", {}}, {"Guides", {}}, {"Orbilink", {}}, {"Telescope", {}}, {"Window", {}},
        {"Help", {"About Plug-in"}}};
    for (const auto& [name, inner] : top) {
        bar->Insert(bar->Count(), Opening(name, make(name, inner)));
    }
    return bar;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { LMenu::ResetMenuIDCounter(); }
    void TearDown() override { platform::SetProgramMenuBar(nullptr); }
};

TEST_F(MenuTest, RegistryNumbersTheProgramsMenusDepthFirst)
{
    std::map<std::string, MenuRef> menus;
    LMenuBarRegistry registry(ProgramNesting(menus));
    EXPECT_EQ(gMenuBarRegistry, &registry);
    const std::vector<std::string> order = {"File", "Edit", "Settings", "Use Options", "Orientation", "Flip",
            "Plug-in", "Display", "Guides", "Orbilink", "Telescope", "Window", "Help", "About Plug-in"};
    for (std::size_t id = 0; id < order.size(); ++id) {
        SCOPED_TRACE(order[id]);
        const LMenu* menu = registry.FindMenu(static_cast<std::int16_t>(id));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetMenuHandle(), menus.at(order[id]));
    }
    EXPECT_EQ(registry.FindMenu(14), nullptr);
    // Newest first: the list starts with the last menu wrapped.
    EXPECT_EQ(registry.GetFirstMenu()->GetMenuID(), 13);

    std::int16_t menuID = -1;
    platform::Menu* found = nullptr;
    std::int16_t item = -1;
    EXPECT_TRUE(registry.FindCommand(1008, menuID, found, item));   // "Display item", made ninth
    EXPECT_EQ(menuID, 7);
    EXPECT_EQ(found, menus.at("Display").get());
    EXPECT_EQ(item, 1);
    EXPECT_FALSE(registry.FindCommand(4242, menuID, found, item));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(item, 0);
}

TEST_F(MenuTest, RegistryWalksEveryPlainItemAndEnablesSubmenuItems)
{
    MenuRef inner = MenuOf({Plain("i1", 21)});
    MenuRef outer = MenuOf({Plain("o1", 11), Opening("Inner", inner), Plain("o2", -1)});
    outer->SetState(1, platform::kMenuItemGrayed);
    LMenuBarRegistry registry(MenuOf({Opening("Outer", outer)}));
    std::vector<std::pair<std::int16_t, std::int32_t>> seen;
    std::int16_t item = 0;
    platform::Menu* cursor = nullptr;
    LMenu* menu = nullptr;
    std::int32_t command = 0;
    while (registry.NextMenuItem(item, cursor, menu, command)) {
        seen.emplace_back(menu->GetMenuID(), command);
    }
    // Inner (id 1) is newer, so it comes first.
    const std::vector<std::pair<std::int16_t, std::int32_t>> expected = {{1, 21}, {0, 11}, {0, -1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(outer->Item(1)->state, 0);
}

TEST_F(MenuTest, InsertItemPlacesAndInterpretsTexts)
{
    struct Case {
        const char* text;
        std::int16_t after;
        std::int16_t position;    // where the item lands
        bool separator;
        bool grayed;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"First", 0, 1, false, false, "First"},
        {"Last", 2, 3, false, false, "Last"},
        {"Far", 40, 3, false, false, "Far"},
        {"Before", -5, 1, false, false, "Before"},
        {"-(", 1, 2, true, false, "-("},
        {"-", 1, 2, true, false, "-"},
        {"<no data>(", 1, 2, false, true, "<no data>"},
        {"Tab\tCtrl+T", 1, 2, false, false, "Tab\tCtrl+T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LMenu menu(MenuOf({Plain("a", 1), Plain("b", 2)}), nullptr, 0);
        menu.InsertItem(LPascalString255(c.text), 77, c.after);
        ASSERT_EQ(menu.CountItems(), 3);
        const platform::MenuItem* item = menu.GetMenuHandle()->Item(c.position - 1);
        EXPECT_EQ(item->separator, c.separator);
        EXPECT_EQ((item->state & platform::kMenuItemGrayed) != 0, c.grayed);
        EXPECT_EQ(TextOf(menu, c.position), c.shown);
        EXPECT_EQ(menu.CommandFromIndex(c.position), 77);
    }
}

TEST_F(MenuTest, ItemStatesAndCommands)
{
    LMenu menu(MenuOf({Plain("a", 5), Plain("b", -1), Plain("c", 7)}), nullptr, 0);
    ASSERT_EQ(menu.GetMenuID(), 0);
    LMenu second(MenuOf({Plain("x", -1)}), nullptr, 0);
    EXPECT_EQ(second.GetMenuID(), 1);

    menu.EnableItem(0);
    for (std::int16_t item = 1; item <= 3; ++item) {
        EXPECT_TRUE(menu.IsItemPlainEnabled(item));
    }
    menu.DisableItem(0);
    for (std::int16_t item = 1; item <= 3; ++item) {
        EXPECT_FALSE(menu.IsItemPlainEnabled(item));
    }
    menu.SetItemMark(2, 18);
    EXPECT_EQ(menu.GetMenuHandle()->Item(1)->state, platform::kMenuItemGrayed | platform::kMenuItemChecked);
    menu.EnableItem(2);
    EXPECT_FALSE(menu.IsItemPlainEnabled(2));   // checked
    menu.SetItemMark(2, 0);
    EXPECT_TRUE(menu.IsItemPlainEnabled(2));

    EXPECT_EQ(second.CommandFromIndex(1), -((1 << 16) + 1));
    EXPECT_EQ(second.SyntheticCommand(4), -((1 << 16) + 4));
    EXPECT_EQ(menu.CommandFromIndex(3), 7);
    EXPECT_EQ(menu.IndexFromCommand(7), 3);
    EXPECT_EQ(menu.IndexFromCommand(9999), 0);
    EXPECT_EQ(menu.IndexFromCommand(second.SyntheticCommand(1)), 1);
    EXPECT_EQ(menu.IndexFromCommand(-3), 0);   // menu id 0 in the high half

    // Positions that do not exist change nothing and read as empty.
    menu.DeleteItem(9);
    menu.SetItemText(0, LPascalString255("zz"));
    menu.EnableItem(8);
    EXPECT_EQ(menu.CountItems(), 3);
    EXPECT_EQ(TextOf(menu, 4), "");
    menu.SetItemText(1, LPascalString255("renamed"));
    EXPECT_EQ(TextOf(menu, 1), "renamed");
    // A new name keeps the item's shortcut unless it brings its own.
    menu.SetItemText(1, LPascalString255("&Undo\tCtrl+Z"));
    menu.SetItemText(1, LPascalString255("Undo Typing"));
    EXPECT_EQ(TextOf(menu, 1), "Undo Typing\tCtrl+Z");
    menu.SetItemText(1, LPascalString255("Can\x92t Undo"));
    EXPECT_EQ(TextOf(menu, 1), "Can\x92t Undo\tCtrl+Z");
    menu.SetItemText(1, LPascalString255("Redo\tCtrl+Y"));
    EXPECT_EQ(TextOf(menu, 1), "Redo\tCtrl+Y");
    menu.DeleteItem(1);
    EXPECT_EQ(TextOf(menu, 1), "b");
}

TEST_F(MenuTest, MenusWithoutAModelMenu)
{
    EXPECT_EQ(CodeOf([] { LMenu menu(709); }), platform::kCodeNilObject);
    EXPECT_EQ(CodeOf([] { LMenu menu(nullptr, nullptr, 0); }), platform::kCodeNilObject);
    LMenu context(LMenu::kSkyContextMenuID);
    EXPECT_EQ(context.GetMenuID(), 708);
    EXPECT_EQ(context.CountItems(), 0);
}

TEST_F(MenuTest, RemoveMenuFindsItsItemAfterInsertionsAbove)
{
    MenuRef sub = MenuOf({Plain("s", 3)});
    MenuRef file = MenuOf({Plain("a", 1), Opening("Recent", sub), Plain("z", 2)});
    LMenuBarRegistry registry(MenuOf({Opening("File", file)}));
    LMenu* fileMenu = registry.FindMenu(0);
    LMenu* subMenu = registry.FindMenu(1);
    ASSERT_NE(subMenu, nullptr);
    fileMenu->InsertItem(LPascalString255("new"), 9, 0);
    registry.RemoveMenu(subMenu);
    delete subMenu;
    EXPECT_EQ(registry.FindMenu(1), nullptr);
    ASSERT_EQ(file->Count(), 3);
    EXPECT_EQ(TextOf(*fileMenu, 1), "new");
    EXPECT_EQ(TextOf(*fileMenu, 2), "a");
    EXPECT_EQ(TextOf(*fileMenu, 3), "z");
}

TEST_F(MenuTest, CommandKeyIsTheAltCommandBit)
{
    LMenuBarRegistry registry(Menu::Create());
    platform::ToolboxEvent event;
    EXPECT_FALSE(registry.IsCommandKey(event));
    event.modifiers = platform::kModifierAltCommand;
    EXPECT_TRUE(registry.IsCommandKey(event));
}

TEST_F(MenuTest, TheRegistryTakesTheProgramsBarAndAcceleratorsByName)
{
    ScratchFolder folder;
    platform::ResourceEntry bar;
    bar.type = platform::MakeFourCC("MENB");
    bar.id = 128;
    bar.name = "OVMenus";
    bar.data = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 4, 'F', 'i', 'l', 'e', 0, 1, 0, 0, 0, 102, 0x00, 3, 'N', 'e', 'w'};
    platform::ResourceEntry keys;
    keys.type = platform::MakeFourCC("ACCL");
    keys.id = 128;
    keys.name = "OVAccelerators";
    keys.data = {0, 1, 0, 0, 0, 102, 6, 'C', 't', 'r', 'l', '+', 'N'};
    const std::filesystem::path path = folder / "Menus.qtr";
    ASSERT_EQ(platform::WriteResourceFile(path, {bar, keys}), platform::kNoError);
    platform::FileSpec spec;
    spec.path = path;
    spec.name = "Menus.qtr";
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(file, 0);
    EXPECT_EQ(platform::LoadMenuTree("Other"), nullptr);
    {
        LMenuBarRegistry registry;
        ASSERT_NE(registry.FindMenu(0), nullptr);
        EXPECT_EQ(registry.FindMenu(0)->CommandFromIndex(1), 102);
        EXPECT_EQ(platform::ProgramMenuBar(), registry.GetMenuBar());
        EXPECT_EQ(platform::AcceleratorCommandForKey(QKeyCombination(Qt::ControlModifier, Qt::Key_N).toCombined()),
                  102);
    }
    platform::CloseResourceFile(file);
    platform::SetAcceleratorTable({});
}

} // namespace
