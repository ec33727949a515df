#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_codes.h"
#include "platform/installed.h"
#include "platform/menu_model.h"
#include "platform/qt/menu_model_qt.h"
#include "platform/widget_application.h"
#include "tests/support/code_of.h"
#include "tests/support/menu_items.h"

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::MenuRef;
using menu_items::Plain;
using menu_items::Separator;
using menu_items::Opening;

struct RecordingHandler : platform::MenuHandler {
    std::vector<const Menu*> opened;
    std::vector<std::pair<const Menu*, std::int32_t>> chosen;
    void MenuOpening(Menu& menu) override { opened.push_back(&menu); }
    void ItemChosen(Menu& menu, std::int32_t index) override { chosen.emplace_back(&menu, index); }
};

class MenuMirrorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::EnsureWidgetApplication(); }
    RecordingHandler handler_;
    platform::ScopedInstall<platform::MenuHandler> installed_{&handler_};
};

// The visible actions of a mirror (removed ones may wait for deletion).
std::vector<QAction*> ActionsOf(QWidget& widget)
{
    const QList<QAction*> actions = widget.actions();
    return {actions.begin(), actions.end()};
}

std::vector<std::uint8_t> TreeBytes()
{
    // Two items: "File" opening one item "New" (102), then a grayed,
    // checked "Wrap" with no command.
    return {0, 2,
            0xFF, 0xFF, 0xFF, 0xFF, 0x01, 4, 'F', 'i', 'l', 'e',
            0, 1,
            0, 0, 0, 102, 0x00, 3, 'N', 'e', 'w',
            0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 4, 'W', 'r', 'a', 'p'};
}

TEST(MenuModel, ReadsANestedTree)
{
    const std::vector<std::uint8_t> bytes = TreeBytes();
    const MenuRef tree = platform::ReadMenuTree(bytes.data(), bytes.size());
    ASSERT_EQ(tree->Count(), 2);
    ASSERT_NE(tree->Item(0)->submenu, nullptr);
    EXPECT_EQ(tree->Item(0)->text, "File");
    EXPECT_EQ(tree->Item(0)->submenu->Item(0)->text, "New");
    EXPECT_EQ(tree->Item(0)->submenu->Item(0)->command, 102);
    EXPECT_EQ(tree->Item(1)->command, platform::kMenuNoCommand);
    EXPECT_EQ(tree->Item(1)->state, platform::kMenuItemGrayed | platform::kMenuItemChecked);
}

TEST(MenuModel, RefusesDamagedTrees)
{
    const std::vector<std::uint8_t> good = TreeBytes();
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> bigCount = good;
    bigCount[13] = 9;   // the submenu claims nine items
    for (const auto& bytes : {std::vector<std::uint8_t>(good.begin(), good.end() - 1), longer, bigCount,
                              std::vector<std::uint8_t> {0}}) {
        EXPECT_EQ(CodeOf([&] { platform::ReadMenuTree(bytes.data(), bytes.size()); }), platform::kCodeAssertion);
    }
}

TEST(MenuModel, PositionsThatDoNotExistAreIgnored)
{
    const MenuRef menu = Menu::Create();
    menu->Insert(5, Plain("a", 1));
    menu->Insert(-3, Plain("b", 2));
    menu->Remove(2);
    menu->SetText(7, "x");
    menu->SetState(-1, platform::kMenuItemGrayed);
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->Item(0)->text, "b");
    EXPECT_EQ(menu->Item(1)->text, "a");
    EXPECT_EQ(menu->Item(2), nullptr);
    menu->SetText(0, std::string(300, 'z'));
    EXPECT_EQ(menu->Item(0)->text.size(), 255u);
}

TEST_F(MenuMirrorTest, EveryMirrorFollowsEveryChange)
{
    const MenuRef menu = Menu::Create();
    menu->Insert(0, Plain("&Open\tCtrl+O", 103));
    menu->Insert(1, Separator());
    menu->Insert(2, Plain("Caf\xE9", 5, platform::kMenuItemGrayed));
    std::unique_ptr<QMenu> first(platform::MakeMenuMirror(menu));
    std::unique_ptr<QMenu> second(platform::MakeMenuMirror(menu));
    for (QMenu* mirror : {first.get(), second.get()}) {
        const std::vector<QAction*> actions = ActionsOf(*mirror);
        ASSERT_EQ(actions.size(), 3u);
        EXPECT_EQ(actions[0]->text(), QString("&Open\tCtrl+O"));
        EXPECT_TRUE(actions[0]->shortcut().isEmpty());
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Café"));
        EXPECT_FALSE(actions[2]->isEnabled());
    }
    menu->SetState(2, platform::kMenuItemChecked);
    menu->SetText(0, "Open Again");
    for (QMenu* mirror : {first.get(), second.get()}) {
        const std::vector<QAction*> actions = ActionsOf(*mirror);
        EXPECT_TRUE(actions[2]->isEnabled());
        EXPECT_TRUE(actions[2]->isChecked());
        EXPECT_EQ(actions[0]->text(), QString("Open Again"));
    }
    menu->Insert(0, Plain("Top", 7));
    menu->Remove(2);
    for (QMenu* mirror : {first.get(), second.get()}) {
        const std::vector<QAction*> actions = ActionsOf(*mirror);
        ASSERT_EQ(actions.size(), 3u);
        EXPECT_EQ(actions[0]->text(), QString("Top"));
        EXPECT_EQ(actions[2]->text(), QString::fromUtf8("Café"));
        EXPECT_EQ(platform::MirroredIndexOf(actions[2]), 2);
        EXPECT_EQ(platform::MirroredMenuOf(actions[2]), menu.get());
    }
    platform::FlushDeferredReleases();
}

TEST_F(MenuMirrorTest, ChoosingAndOpeningReachTheHandler)
{
    const MenuRef sub = Menu::Create();
    sub->Insert(0, Plain("Inner", 9));
    const MenuRef bar = Menu::Create();
    bar->Insert(0, Opening("&Edit", sub));
    bar->Insert(1, Plain("Direct", 4));
    std::unique_ptr<QMenuBar> mirror(platform::MakeMenuBarMirror(bar));
    const std::vector<QAction*> top = ActionsOf(*mirror);
    ASSERT_EQ(top.size(), 2u);
    QMenu* submenu = top[0]->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(top[0]->text(), QString("&Edit"));

    emit submenu->aboutToShow();
    ActionsOf(*submenu)[0]->trigger();
    top[1]->trigger();
    ASSERT_EQ(handler_.opened.size(), 1u);
    EXPECT_EQ(handler_.opened[0], sub.get());
    ASSERT_EQ(handler_.chosen.size(), 2u);
    EXPECT_EQ(handler_.chosen[0], std::make_pair(static_cast<const Menu*>(sub.get()), 0));
    EXPECT_EQ(handler_.chosen[1], std::make_pair(static_cast<const Menu*>(bar.get()), 1));

    // The submenu's item goes: the bar's mirror drops its menu.
    bar->Remove(0);
    EXPECT_EQ(ActionsOf(*mirror).size(), 1u);
    sub->Insert(0, Plain("Later", 1));
    platform::FlushDeferredReleases();
}

} // namespace
