/*
 * Turns 'MENU' resources into menus in memory and gives access to their items by number. GetMenu
 * answers from a map keyed by id and, on a miss, looks up the resource, parses it and stores the
 * result. The item functions work on whatever menu they are handed, subtracting 1 from the item
 * number to get the model's index.
 */
#include "platform/toolbox_menus.h"

#include <map>

#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace platform {

namespace {

constexpr std::uint8_t kStoredDisabled = 0x01;
constexpr std::uint8_t kStoredChecked = 0x02;
constexpr std::string_view kSeparatorText = "-";

std::map<std::int16_t, MenuRef>& LoadedMenus()
{
    static std::map<std::int16_t, MenuRef> menus;
    return menus;
}

// Reads a stored menu, every length checked against the bytes.
MenuRef ReadStoredMenu(const std::uint8_t* bytes, std::size_t size)
{
    BigEndianReader reader(bytes, size, kCodeAssertion);
    // The stored id is not compared with the one asked for; the map uses the latter.
    reader.Skip(2);   // the menu id
    // The inner read takes the length byte and moves past it, then that many title bytes are
    // skipped.
    reader.Skip(reader.Read8());   // the title
    const std::uint16_t count = reader.Read16();
    MenuRef menu = Menu::Create();
    for (std::uint16_t i = 0; i < count; ++i) {
        MenuItem item;
        item.text = reader.ReadText(reader.Read8());
        const std::uint8_t flags = reader.Read8();
        reader.Skip(1);   // the key equivalent
        // Only the exact text "-" makes a separator; "-x" is an ordinary item.
        item.separator = item.text == kSeparatorText;
        // Stored bits are translated one by one, so flags 3 gives a grayed and checked item, and
        // bits other than these two are dropped.
        item.state = static_cast<std::uint8_t>(((flags & kStoredDisabled) != 0 ? kMenuItemGrayed : 0)
                                               | ((flags & kStoredChecked) != 0 ? kMenuItemChecked : 0));
        menu->Insert(menu->Count(), std::move(item));
    }
    // Bytes left over mean the item count and the data disagree, which is refused just like data
    // that ends early.
    if (!reader.AtEnd()) {
        ThrowCode(kCodeAssertion);
    }
    return menu;
}

} // namespace

MenuRef GetMenu(std::int16_t id)
{
    auto& menus = LoadedMenus();
    if (const auto found = menus.find(id); found != menus.end()) {
        return found->second;
    }
    const Handle handle = LookUpResource(MakeFourCC("MENU"), id);
    if (handle == nullptr) {
        return nullptr;
    }
    MenuRef menu = ReadStoredMenu(reinterpret_cast<const std::uint8_t*>(*handle),
                                  static_cast<std::size_t>(HandleSize(handle)));
    // The menu is stored only after the whole resource has parsed. If parsing throws, the map is
    // unchanged and the next call reads the resource again.
    menus.emplace(id, menu);
    return menu;
}

void ForgetToolboxMenus()
{
    LoadedMenus().clear();
}

std::int16_t CountMItems(const Menu* menu)
{
    return menu != nullptr ? static_cast<std::int16_t>(menu->Count()) : 0;
}

std::string GetMenuItemText(const Menu* menu, std::int16_t item)
{
    const MenuItem* found = menu != nullptr ? menu->Item(item - 1) : nullptr;
    return found != nullptr ? found->text : std::string();
}

void AppendMenu(Menu* menu, std::string_view text)
{
    if (menu != nullptr) {
        // Unlike the resource reader, this does not set the separator flag for the text "-".
        MenuItem item;
        item.text = std::string(text);
        menu->Insert(menu->Count(), std::move(item));
    }
}

void SetMenuItemText(Menu* menu, std::int16_t item, std::string_view text)
{
    if (menu != nullptr) {
        menu->SetText(item - 1, text);
    }
}

} // namespace platform
