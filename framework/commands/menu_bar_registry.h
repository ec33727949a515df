#pragma once

#include <cstdint>

#include "platform/menu_model.h"
#include "platform/toolbox_event.h"

class LMenu;

// The program's menu bar and an LMenu for every menu in it at any depth,
// in a list newest first. One instance exists (gMenuBarRegistry), made by
// the application. While it exists it also answers the platform menus and
// keys: opening a menu refreshes the menus when the update-command-status
// flag is raised; a chosen item, or an accelerator whose command is enabled,
// raises the flag and sends its command to the target with a zero
// parameter, unless the active window claims the chord as its own key;
// Return, Enter and Escape go to the active modal window.
class LMenuBarRegistry {
public:
    // Wraps the menu bar "OVMenus" of the resource chain (else the program's
    // current bar) and takes the accelerators "OVAccelerators".
    LMenuBarRegistry();
    // Wraps the given bar, which becomes the program's. The registry is the
    // first to number menus: the menu id counter starts again at 0.
    explicit LMenuBarRegistry(platform::MenuRef bar);
    LMenuBarRegistry(const LMenuBarRegistry&) = delete;
    LMenuBarRegistry& operator=(const LMenuBarRegistry&) = delete;
    // Removes and deletes every menu, first to last.
    virtual ~LMenuBarRegistry();

    // True for an event with the command-key modifier.
    virtual bool IsCommandKey(const platform::ToolboxEvent& event) const;

    // Links the menu at the head of the list (unless linked already), then
    // wraps and adds each of its submenus the same way, depth first.
    void AddMenu(LMenu* menu);
    // Unlinks the menu and deletes the item of its parent that opens it.
    void RemoveMenu(LMenu* menu);
    // The first menu in list order with that id; null when none.
    LMenu* FindMenu(std::int16_t menuID) const;
    // The first menu in list order whose IndexFromCommand is not 0: its id,
    // model menu and the item. False (all zero) when none.
    bool FindCommand(std::int32_t command, std::int16_t& menuID, platform::Menu*& menu, std::int16_t& item) const;
    // The first menu for null, else the one after it; false at the end.
    bool NextMenu(LMenu*& menu) const;
    // Walks every item that opens no submenu, of every menu in list order.
    // A null cursor starts at the first menu; the cursor holds the current
    // model menu between calls.
    bool NextMenuItem(std::int16_t& item, platform::Menu*& cursor, LMenu*& menu, std::int32_t& command) const;

    const platform::MenuRef& GetMenuBar() const { return bar_; }
    LMenu* GetFirstMenu() const { return first_; }

private:
    class PlatformHandler;

    void WrapBar();

    LMenu* first_ = nullptr;
    platform::MenuRef bar_;
    PlatformHandler* handler_ = nullptr;
};

// The one registry; null while none exists.
extern LMenuBarRegistry* gMenuBarRegistry;
