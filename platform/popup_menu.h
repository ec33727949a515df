#pragma once

#include <cstdint>
#include <vector>

#include "platform/menu_model.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// Submenus deeper than this are neither shown nor searched by a popup: a
// menu that holds itself would otherwise never end.
constexpr int kPopupSubmenuDepthLimit = 16;

// Where a popup menu opens against its point.
enum class PopupAlignment {
    // Its top-left corner at the point: it opens below and to the right.
    kBelowRight,
    // Its bottom-left corner at the point: it opens above it.
    kBottomAligned,
};

// Shows the menu at a point in global screen coordinates and waits, in a
// loop of its own, until the user chooses an item or dismisses the menu.
// Items show their text, grayed state and check mark as the model holds
// them; submenu items open their submenus. Answers the command of the
// chosen item, 0 when the menu is dismissed (or the item carries no
// command). The answer goes to the caller only: the menu handler hears
// nothing of the menu, neither its opening nor the choice. The click that
// dismisses the menu reaches no window. A null or empty menu answers 0
// without showing anything. Where the screen lacks room the menu is moved
// onto it.
std::int32_t TrackPopupMenuAt(const MenuRef& menu, ToolboxPoint screenPoint, PopupAlignment alignment);

// For tests: while one lives, popup menus are not shown. Each call of
// TrackPopupMenuAt is recorded and answers at once, as a user choosing the
// item with the given command would: that command when an enabled item of
// the menu (or of an enabled submenu) carries it, 0 otherwise, so a grayed
// item is never chosen. An answer of 0 stands for a dismissal. The newest
// living object answers.
class ScriptedPopupAnswer {
public:
    struct ShownPopup {
        MenuRef menu;
        ToolboxPoint screenPoint;
        PopupAlignment alignment = PopupAlignment::kBelowRight;
    };

    explicit ScriptedPopupAnswer(std::int32_t command);
    ScriptedPopupAnswer(const ScriptedPopupAnswer&) = delete;
    ScriptedPopupAnswer& operator=(const ScriptedPopupAnswer&) = delete;
    ~ScriptedPopupAnswer();

    // The command the following popups choose.
    void SetCommand(std::int32_t command) { command_ = command; }
    // Every popup asked for while this object lived, oldest first.
    const std::vector<ShownPopup>& Shown() const { return shown_; }

    // The answering object, or null when popups are shown for real.
    static ScriptedPopupAnswer* Current();
    // Records the popup and answers it.
    std::int32_t Answer(const MenuRef& menu, ToolboxPoint screenPoint, PopupAlignment alignment);

private:
    std::int32_t command_;
    std::vector<ShownPopup> shown_;
    ScriptedPopupAnswer* outer_;
};

// Whether an enabled item of the menu, or of one of its enabled submenus,
// carries the command (a positive command id).
bool MenuOffersCommand(const Menu& menu, std::int32_t command);

} // namespace platform
