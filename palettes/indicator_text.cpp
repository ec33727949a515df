/*
 * Places an indicator's text within its frame and supplies the menu that pops up above an
 * indicator's pane.
 */
#include "palettes/indicator_text.h"

#include "framework/commands/menu.h"
#include "framework/panes/pane.h"
#include "platform/menu_model.h"
#include "platform/popup_menu.h"

namespace {

// The text's shift right of the frame's centre.
constexpr std::int16_t kIndicatorTextShift = 4;
constexpr std::int16_t kIndicatorBaselineInset = 4;

} // namespace

platform::ToolboxPoint IndicatorTextOrigin(const platform::ToolboxRect& frame, std::int16_t textWidth)
{
    // For a frame from 10 to 110 and a text 30 wide this gives 10 + 50 - 15 + 4 = 49.
    const auto h = static_cast<std::int16_t>(frame.left + (frame.right - frame.left) / 2 - textWidth / 2
                                             + kIndicatorTextShift);
    // Points are built with the vertical coordinate first.
    return {static_cast<std::int16_t>(frame.bottom - kIndicatorBaselineInset), h};
}

std::unique_ptr<LMenu> LoadFirstSubmenu(std::string_view treeName)
{
    const platform::MenuRef tree = platform::LoadMenuTree(treeName);
    if (tree == nullptr) {
        return nullptr;
    }
    const platform::MenuItem* first = tree->Item(0);
    if (first == nullptr || first->submenu == nullptr) {
        return nullptr;
    }
    return std::make_unique<LMenu>(first->submenu, tree, 0);
}

std::int32_t PopUpAbovePane(LMenu& menu, const LPane& pane)
{
    platform::ToolboxRect frame;
    // A pane without a port frame answers 0, which callers cannot tell from a dismissed menu.
    if (!pane.CalcPortFrameRect(frame)) {
        return 0;
    }
    platform::ToolboxPoint corner {frame.top, frame.left};
    // The frame is in port coordinates, but the menu is placed by a global point.
    pane.PortToGlobalPoint(corner);
    return platform::TrackPopupMenuAt(menu.GetMenuHandle(), corner, platform::PopupAlignment::kBottomAligned);
}
