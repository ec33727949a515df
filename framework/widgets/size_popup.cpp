/*
 * Finds and reads sizes by parsing the menu's item texts, so no separate table has to match the
 * menu.
 */
#include "framework/widgets/size_popup.h"

#include "framework/core/pascal_string.h"

void TSizePopup::SetFontNumber(std::int32_t) {}

std::int32_t TSizePopup::SelectSize(std::int16_t size)
{
    const std::int16_t count = CountItems();
    std::int32_t itemSize = 0;
    for (std::int16_t item = 1; item <= count; ++item) {
        LPascalString255 text;
        GetItemText(item, text);
        itemSize = text.ToLong();
        // The first fit is the nearest larger size only when items ascend: among 9, 12 and 18,
        // asking for 10 selects 12.
        if (static_cast<std::int16_t>(itemSize) >= size) {
            SetValue(item);
            return itemSize;
        }
    }
    SetValue(count);
    return itemSize;
}

std::int32_t TSizePopup::GetSize()
{
    LPascalString255 text;
    GetItemText(static_cast<std::int16_t>(GetValue()), text);
    return text.ToLong();
}
