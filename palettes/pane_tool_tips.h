#pragma once

#include <cstdint>
#include <span>

#include "platform/four_cc.h"

class LView;

// A pane's tool tip: an item of a help list, and the item shown while the
// pane is disabled (-1: the same text).
struct PaneToolTip {
    platform::FourCC paneID;
    std::int16_t item;
    std::int16_t disabledItem = -1;
};

// Gives each pane of the view that the table names its tip from the list;
// panes the view does not hold are passed over.
void SetPaneToolTips(LView& view, std::int16_t helpList, std::span<const PaneToolTip> tips);
