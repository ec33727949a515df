/*
 * Builds a one-menu program bar, opens two documents and a dialog, and checks through the Qt
 * widgets that both documents show the bar and the dialog has none. Both bars must follow the one
 * shared menu model.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <vector>

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "platform/qt/host_window_qt.h"
#include "platform/menu_model.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// The result is null when the frame holds no menu bar, which is what the dialog is expected to
// give.
QMenuBar* BarOf(LWindow* window)
{
    return platform::FrameWidgetOf(*window->GetHostWindow())->findChild<QMenuBar*>();
}

using WindowMenuBar = WindowFixture;

TEST_F(WindowMenuBar, EveryWindowWithABarShowsTheProgramsBar)
{
    platform::MenuRef file = platform::Menu::Create();
    platform::MenuItem save;
    // Texts stay empty here: laying out text would load fonts, whose
    // caches Qt keeps to the end of the process.
    save.command = 106;
    file->Insert(0, save);
    platform::MenuRef bar = platform::Menu::Create();
    platform::MenuItem opening;
    opening.submenu = file;
    bar->Insert(0, opening);
    LMenuBarRegistry registry(bar);

    auto* first = new LWindow(Info(kDocument, 2));
    auto* second = new LWindow(Info(kDocument, 2));
    auto* dialog = new LWindow(Info(kDialog, 0));
    EXPECT_EQ(BarOf(dialog), nullptr);

    // Menus count from 0 here but items from 1. The item is disabled after the windows exist, so
    // their bars must pick up a later change.
    registry.FindMenu(0)->DisableItem(1);
    for (LWindow* window : {first, second}) {
        QMenuBar* shown = BarOf(window);
        ASSERT_NE(shown, nullptr);
        const QList<QAction*> menus = shown->actions();
        ASSERT_EQ(menus.size(), 1);
        ASSERT_NE(menus[0]->menu(), nullptr);
        const QList<QAction*> items = menus[0]->menu()->actions();
        ASSERT_EQ(items.size(), 1);
        EXPECT_FALSE(items[0]->isEnabled());
    }
    // Takes the bar away from the program before the test ends.
    platform::SetProgramMenuBar(nullptr);
}

} // namespace
