#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "framework/controls/popup_menu.h"

// A popup menu of the font families, made from the 'MENU' that
// FillFontMenu filled. A change of item broadcasts the value message with a
// pointer to an LPascalString255 holding the new item's family name, valid
// only during the broadcast.
class TFontPopup : public LPopupMenu {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("CFon");

    using LPopupMenu::LPopupMenu;

    void BroadcastValueMessage() override;

    // Selects the last item whose text equals the name byte for byte;
    // failing that, the last item of the application font; failing that,
    // the selection stays.
    virtual void SelectItemByName(const LPascalString& name);
    // The font number of the selected family; 0 when none is installed
    // under that name.
    virtual std::int16_t GetFontNumber();
};

// Appends the font families to the 'MENU' of that id, once at start-up,
// before any font popup is made from it. Nothing when there is no such menu.
void FillFontMenu(std::int16_t menuID);
