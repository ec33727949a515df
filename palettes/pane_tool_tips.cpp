/*
 * Walks a table of pane ids and hands each pane found its help items, skipping ids without a pane.
 */
#include "palettes/pane_tool_tips.h"

#include "framework/panes/view.h"

void SetPaneToolTips(LView& view, std::int16_t helpList, std::span<const PaneToolTip> tips)
{
    for (const PaneToolTip& tip : tips) {
        if (LPane* pane = view.FindPaneByID(static_cast<std::int32_t>(tip.paneID))) {
            pane->SetHelpTextFromResource(helpList, tip.item, tip.disabledItem);
        }
    }
}
