#include "framework/widgets/font_popup.h"

#include <string>

#include "framework/drawing/text_style.h"
#include "platform/font_families.h"
#include "platform/toolbox_menus.h"

void TFontPopup::BroadcastValueMessage()
{
    if (GetValueMessage() == 0) {
        return;
    }
    // The box may still show the old item: the name comes from the items.
    LPascalString255 name;
    GetItemText(static_cast<std::int16_t>(GetValue()), name);
    BroadcastMessage(GetValueMessage(), &name);
}

void TFontPopup::SelectItemByName(const LPascalString& name)
{
    std::int16_t named = 0;
    std::int16_t applicationFont = 0;
    const std::int16_t count = CountItems();
    for (std::int16_t item = 1; item <= count; ++item) {
        LPascalString255 text;
        GetItemText(item, text);
        if (text.Text() == name.Text()) {
            named = item;
        }
        if (text.Text() == gApplicationFontName.Text()) {
            applicationFont = item;
        }
    }
    if (named != 0) {
        SetValue(named);
    } else if (applicationFont != 0) {
        SetValue(applicationFont);
    }
}

std::int16_t TFontPopup::GetFontNumber()
{
    LPascalString255 name;
    GetItemText(static_cast<std::int16_t>(GetValue()), name);
    std::int16_t number = 0;
    ::GetFontNumber(name, number);
    return number;
}

void FillFontMenu(std::int16_t menuID)
{
    platform::MenuRef menu = platform::GetMenu(menuID);
    if (menu == nullptr) {
        return;
    }
    for (const std::string& family : platform::FontFamiliesForMenus()) {
        // A placeholder item first, then its real text: an item's text is
        // never read for meta-characters that way.
        platform::AppendMenu(menu.get(), "Vegan");
        platform::SetMenuItemText(menu.get(), platform::CountMItems(menu.get()), family);
    }
}
