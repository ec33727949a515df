#include "framework/commands/menu.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

std::int16_t gNextMenuID = 0;

std::vector<LMenu*>& LiveMenus()
{
    static std::vector<LMenu*> menus;
    return menus;
}

std::int32_t IndexOf(std::int16_t item)
{
    return static_cast<std::int32_t>(item) - 1;
}

} // namespace

LMenu::LMenu(platform::MenuRef menu, const platform::MenuRef& parent, std::int16_t position)
    : parent_(parent), positionInParent_(position), menu_(std::move(menu))
{
    platform::ThrowIfNull(menu_.get(), platform::kCodeNilObject);
    menuID_ = gNextMenuID++;
    LiveMenus().push_back(this);
}

LMenu::LMenu(std::int16_t menuID) : menuID_(menuID)
{
    if (menuID != kSkyContextMenuID) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    menu_ = platform::Menu::Create();
    LiveMenus().push_back(this);
}

LMenu::~LMenu()
{
    std::vector<LMenu*>& menus = LiveMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

LMenu* LMenu::FindWrapper(const platform::Menu* menu)
{
    for (LMenu* wrapper : LiveMenus()) {
        if (wrapper->menu_.get() == menu) {
            return wrapper;
        }
    }
    return nullptr;
}

void LMenu::ResetMenuIDCounter()
{
    gNextMenuID = 0;
}

std::int16_t LMenu::CountItems() const
{
    return static_cast<std::int16_t>(menu_->Count());
}

std::int32_t LMenu::CommandFromIndex(std::int16_t item) const
{
    const platform::MenuItem* found = menu_->Item(IndexOf(item));
    const std::int32_t command = found != nullptr ? found->command : platform::kMenuNoCommand;
    return command == platform::kMenuNoCommand ? SyntheticCommand(item) : command;
}

std::int32_t LMenu::SyntheticCommand(std::int16_t item) const
{
    return -((static_cast<std::int32_t>(menuID_) << 16) + item);
}

std::int16_t LMenu::IndexFromCommand(std::int32_t command) const
{
    for (std::int32_t i = 0; i < menu_->Count(); ++i) {
        if (menu_->Item(i)->command == command) {
            return static_cast<std::int16_t>(i + 1);
        }
    }
    if (command < 0 && command != std::numeric_limits<std::int32_t>::min() && ((-command) >> 16) > 0) {
        return static_cast<std::int16_t>(-command);
    }
    return 0;
}

bool LMenu::NextCommandItem(std::int16_t& item, std::int32_t& command) const
{
    for (std::int32_t position = std::max<std::int32_t>(item, 0) + 1; position <= menu_->Count(); ++position) {
        const platform::MenuItem* found = menu_->Item(position - 1);
        if (found->submenu != nullptr) {
            menu_->SetState(position - 1, static_cast<std::uint8_t>(found->state & ~platform::kMenuItemGrayed));
            continue;
        }
        item = static_cast<std::int16_t>(position);
        command = found->command;
        return true;
    }
    return false;
}

void LMenu::InsertItem(const LPascalString& text, std::int32_t command, std::int16_t after)
{
    const std::int32_t position = std::clamp<std::int32_t>(after + 1, 1, menu_->Count() + 1);
    platform::MenuItem item;
    item.text.assign(text.Text());
    item.separator = item.text == "-" || item.text.find("-(") != std::string::npos;
    if (!item.separator && !item.text.empty() && item.text.back() == '(') {
        item.text.pop_back();
        item.state = platform::kMenuItemGrayed;
    }
    item.command = command;
    menu_->Insert(position - 1, std::move(item));
}

void LMenu::DeleteItem(std::int16_t item)
{
    menu_->Remove(IndexOf(item));
}

void LMenu::GetItemText(std::int16_t item, LPascalString& text) const
{
    const platform::MenuItem* found = menu_->Item(IndexOf(item));
    if (found == nullptr) {
        text = "";
        return;
    }
    text.Assign(found->text.data(), static_cast<std::int32_t>(found->text.size()));
}

void LMenu::SetItemText(std::int16_t item, const LPascalString& text)
{
    const platform::MenuItem* found = menu_->Item(IndexOf(item));
    if (found == nullptr) {
        return;
    }
    std::string newText(text.Text());
    const std::size_t shortcut = found->text.find('\t');
    if (newText.find('\t') == std::string::npos && shortcut != std::string::npos) {
        newText.append(found->text, shortcut);
    }
    menu_->SetText(IndexOf(item), newText);
}

bool LMenu::IsItemPlainEnabled(std::int16_t item) const
{
    const platform::MenuItem* found = menu_->Item(IndexOf(item));
    return found != nullptr && found->state == 0;
}

void LMenu::EnableItem(std::int16_t item)
{
    if (item != 0) {
        SetStateOf(item, static_cast<std::uint8_t>(StateOf(item) & ~platform::kMenuItemGrayed));
    }
}

void LMenu::DisableItem(std::int16_t item)
{
    if (item != 0) {
        SetStateOf(item, static_cast<std::uint8_t>(StateOf(item) | platform::kMenuItemGrayed));
        return;
    }
    for (std::int16_t each = 1; each <= CountItems(); ++each) {
        DisableItem(each);
    }
}

void LMenu::SetItemMark(std::int16_t item, std::uint16_t mark)
{
    const std::uint8_t state = StateOf(item);
    SetStateOf(item, static_cast<std::uint8_t>(mark != 0 ? state | platform::kMenuItemChecked
                                                         : state & ~platform::kMenuItemChecked));
}

std::uint8_t LMenu::StateOf(std::int16_t item) const
{
    const platform::MenuItem* found = menu_->Item(IndexOf(item));
    return found != nullptr ? found->state : 0;
}

void LMenu::SetStateOf(std::int16_t item, std::uint8_t state)
{
    menu_->SetState(IndexOf(item), state);
}
