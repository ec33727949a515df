#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Menu;
using MenuRef = std::shared_ptr<Menu>;

// State bits of a menu item.
constexpr std::uint8_t kMenuItemGrayed = 0x01;
constexpr std::uint8_t kMenuItemChecked = 0x02;
constexpr std::uint8_t kMenuItemHighlighted = 0x04;

// Command ids of items: none (the item stands for a synthetic command) and
// inert (never enabled).
constexpr std::int32_t kMenuNoCommand = -1;
constexpr std::int32_t kMenuInertCommand = 0;

// One item: Windows-1252 text of at most 255 bytes ('&' marks the mnemonic,
// the text after a tab is the shortcut column), its command id, its state
// bits, and a submenu it opens (shared: a submenu lives as long as anyone
// holds it).
struct MenuItem {
    std::string text;
    std::int32_t command = kMenuNoCommand;
    std::uint8_t state = 0;
    bool separator = false;
    MenuRef submenu;
};

// Something that shows a menu and must follow its changes (the Qt menus
// that mirror it).
class MenuView {
public:
    virtual void MenuChanged() = 0;
    virtual void MenuGone() = 0;

protected:
    ~MenuView() = default;
};

// Our own menu: a list of items addressed by 0-based index. Positions that
// do not exist are ignored by every operation. Each change is shown at
// once by every view of the menu.
class Menu {
public:
    static MenuRef Create();
    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu();

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Null for a position that does not exist.
    const MenuItem* Item(std::int32_t index) const;
    // Inserts before index; at or past the count, appends. Texts longer than
    // 255 bytes are cut.
    void Insert(std::int32_t index, MenuItem item);
    void Remove(std::int32_t index);
    void SetText(std::int32_t index, std::string_view text);
    void SetCommand(std::int32_t index, std::int32_t command);
    void SetState(std::int32_t index, std::uint8_t state);
    // The index of the item opening that submenu; -1 when none does.
    std::int32_t IndexOfSubmenu(const Menu* submenu) const;

    void AddView(MenuView* view);
    void RemoveView(MenuView* view);

private:
    void Changed();

    std::vector<MenuItem> items_;
    std::vector<MenuView*> views_;
};

// What the program does when the user works a menu, installed by the
// framework through Installed: a menu is about to open, an item was chosen.
// Called from Qt under the host guard. While none is installed menus do
// nothing.
class MenuHandler {
public:
    static constexpr const char* kServiceName = "menu handler";

    virtual void MenuOpening(Menu& menu) = 0;
    virtual void ItemChosen(Menu& menu, std::int32_t index) = 0;

protected:
    ~MenuHandler() = default;
};

// The bytes of a menu tree resource ('MENB'): item count (16-bit), then per
// item its command (32-bit), a flags byte (0x01 a submenu follows, 0x02
// separator, 0x04 grayed, 0x08 checked) and its length-prefixed text; a
// submenu follows its item in the same form. Throws the stream-data error
// for bytes that do not hold such a tree.
MenuRef ReadMenuTree(const std::uint8_t* bytes, std::size_t size);
// The 'MENB' resource of that name through the resource chain; null when
// there is none.
MenuRef LoadMenuTree(std::string_view name);

// The program's menu bar, shown by every window that has a menu bar. Made
// empty at the first request when none was set.
MenuRef ProgramMenuBar();
void SetProgramMenuBar(MenuRef bar);

} // namespace platform
