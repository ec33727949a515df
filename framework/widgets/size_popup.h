#pragma once

#include <cstdint>

#include "framework/controls/popup_menu.h"

// A popup menu of point sizes, each item's text a decimal number. Listeners
// receive the item index as the value and ask GetSize for the size.
class TSizePopup : public LPopupMenu {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("CSiz");

    using LPopupMenu::LPopupMenu;

    // The sizes do not depend on the font: does nothing.
    virtual void SetFontNumber(std::int32_t fontNumber);
    // Selects the first item whose size, as a 16-bit number, is at least
    // the size asked for, else the last item; answers the size selected
    // (0 when there are no items).
    virtual std::int32_t SelectSize(std::int16_t size);
    // The selected item's text as a number.
    virtual std::int32_t GetSize();
};
