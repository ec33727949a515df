#pragma once

#include <cstdint>
#include <memory>

#include "platform/memory.h"
#include "platform/menu_model.h"

class LPascalString;

// One menu of the program: a menu of the platform menu model whose items
// are addressed by 1-based position. Positions that do not exist are
// ignored. An item without a command id (-1) stands for the synthetic
// command -((menu id << 16) + item), which the commander chain may handle.
class LMenu {
public:
    // The sky view's context menu, the one menu made empty by id.
    static constexpr std::int16_t kSkyContextMenuID = 708;

    // Wraps a menu of the model that the item at `position` (0-based) of
    // `parent` opens (null parent: a menu of its own). Takes the next menu
    // id of the global counter. Throws 'nilP' for a null menu.
    LMenu(platform::MenuRef menu, const platform::MenuRef& parent, std::int16_t position);
    // A new empty popup for the sky context menu; any other id throws 'nilP'.
    explicit LMenu(std::int16_t menuID);
    LMenu(const LMenu&) = delete;
    LMenu& operator=(const LMenu&) = delete;
    virtual ~LMenu();

    std::int16_t CountItems() const;
    // The item's command id; its synthetic number when it has none.
    std::int32_t CommandFromIndex(std::int16_t item) const;
    std::int32_t SyntheticCommand(std::int16_t item) const;
    // The position of the first item carrying the command. Failing that, a
    // negative command with a positive menu id in its high half answers its
    // low 16 bits (the item it encodes); otherwise 0.
    std::int16_t IndexFromCommand(std::int32_t command) const;
    // From item + 1 on (a negative item counts as 0), skips the items that
    // open a submenu, enabling each; stops at the next other item, setting
    // item and command. False when the menu is exhausted.
    bool NextCommandItem(std::int16_t& item, std::int32_t& command) const;
    // Inserts at after + 1 (kept within 1 and the count + 1). A text holding
    // "-(" or exactly "-" makes a separator; any other text ending in "("
    // makes a grayed item without that "(".
    void InsertItem(const LPascalString& text, std::int32_t command, std::int16_t after);
    void DeleteItem(std::int16_t item);
    // Empty when the item does not exist.
    void GetItemText(std::int16_t item, LPascalString& text) const;
    // A text without a shortcut column (the part after a tab) keeps the
    // item's shortcut, so that "Undo" renamed "Undo Typing" still shows
    // its key.
    void SetItemText(std::int16_t item, const LPascalString& text);
    // Enabled, without check mark, not highlighted.
    bool IsItemPlainEnabled(std::int16_t item) const;
    // Item 0 does nothing.
    void EnableItem(std::int16_t item);
    // Item 0 grays every item.
    void DisableItem(std::int16_t item);
    // A check mark for a non-zero mark, none for 0; the enabled state stays.
    void SetItemMark(std::int16_t item, std::uint16_t mark);

    std::int16_t GetMenuID() const { return menuID_; }
    const platform::MenuRef& GetMenuHandle() const { return menu_; }
    // The menu holding this one's item; null when it has none or it is gone.
    platform::MenuRef GetParentMenu() const { return parent_.lock(); }
    LMenu* GetNextMenu() const { return next_; }
    void SetNextMenu(LMenu* next) { next_ = next; }
    bool IsLinked() const { return linked_; }
    void SetLinked(bool linked) { linked_ = linked; }
    bool HasEnabledItem() const { return hasEnabledItem_; }
    void SetHasEnabledItem(bool has) { hasEnabledItem_ = has; }

    // The menu wrapping that model menu; null when none does.
    static LMenu* FindWrapper(const platform::Menu* menu);
    // The counter starts at 0 when the program starts, and again when the
    // menu-bar registry is made.
    static void ResetMenuIDCounter();

private:
    std::uint8_t StateOf(std::int16_t item) const;
    void SetStateOf(std::int16_t item, std::uint8_t state);

    std::weak_ptr<platform::Menu> parent_;
    std::int16_t positionInParent_ = 0;
    LMenu* next_ = nullptr;
    platform::MenuRef menu_;
    std::int16_t menuID_ = 0;
    bool linked_ = false;
    bool hasEnabledItem_ = false;
};
