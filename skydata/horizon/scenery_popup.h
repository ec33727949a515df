#pragma once

#include <cstdint>

#include "framework/controls/popup_menu.h"

// The Scenery popup of the location dialogs: the Scenery menu (MENU 709) that
// the installed scenery library filled, "None", a separator, then one item
// per scenery set. Its layout record is the popup's.
class TSceneryPopup : public LPopupMenu {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LoSc");

    using LPopupMenu::LPopupMenu;

    // The id of the set the popup shows; 0 for "None" or without a library.
    std::int32_t GetSceneryId();
    // Shows the first set with the id; "None" when no set has it.
    void SetSceneryId(std::int32_t id);
};
