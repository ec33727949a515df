/*
 * Answers popup menus from a script instead of showing them. Living answer objects form a stack:
 * one static pointer names the newest, and each object keeps the one it displaced, so they must be
 * destroyed in reverse order of construction. A request is recorded before the menu is searched,
 * so a dismissed popup is listed too.
 */
#include "platform/popup_menu.h"

namespace platform {

namespace {

ScriptedPopupAnswer*& CurrentScript()
{
    static ScriptedPopupAnswer* current = nullptr;
    return current;
}

bool OffersCommand(const Menu& menu, std::int32_t command, int depth)
{
    for (std::int32_t i = 0; i < menu.Count(); ++i) {
        const MenuItem* item = menu.Item(i);
        if (item->separator || (item->state & kMenuItemGrayed) != 0) {
            continue;
        }
        // A submenu item counts only through its contents; its own command is not compared. The
        // root is depth 0, so submenus down to depth 16 are searched.
        if (item->submenu != nullptr) {
            if (depth < kPopupSubmenuDepthLimit && OffersCommand(*item->submenu, command, depth + 1)) {
                return true;
            }
        } else if (item->command == command) {
            return true;
        }
    }
    return false;
}

} // namespace

bool MenuOffersCommand(const Menu& menu, std::int32_t command)
{
    return command > 0 && OffersCommand(menu, command, 0);
}

ScriptedPopupAnswer::ScriptedPopupAnswer(std::int32_t command) : command_(command), outer_(CurrentScript())
{
    CurrentScript() = this;
}

ScriptedPopupAnswer::~ScriptedPopupAnswer()
{
    CurrentScript() = outer_;
}

ScriptedPopupAnswer* ScriptedPopupAnswer::Current()
{
    return CurrentScript();
}

std::int32_t ScriptedPopupAnswer::Answer(const MenuRef& menu, ToolboxPoint screenPoint, PopupAlignment alignment)
{
    shown_.push_back({menu, screenPoint, alignment});
    return menu != nullptr && MenuOffersCommand(*menu, command_) ? command_ : 0;
}

} // namespace platform
