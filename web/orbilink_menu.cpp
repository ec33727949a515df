/*
 * Keeps the Orbilink menu in step with the selected object. A selection call is reduced to a
 * stored description and the object's own web address, and the menu is then rebuilt from them: its
 * fixed items stay, and the address item and the bookmark titles are appended after them. The same
 * rebuild also fills objectBookmarks_, whose order matches the commands given to the titles. The
 * title and address helpers serve the context menu too.
 */
#include <algorithm>
#include <cstdint>

#include "app/plug_in_menus.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/dll_plug_in.h"
#include "web/orbilink_plug_in.h"
#include "web/orbilink_texts.h"
#include "web/plug_in_menu_items.h"

namespace {

LMenu* OrbilinkFeatureMenu()
{
    // Null without a menu bar registry, so callers test the result before using it.
    return gMenuBarRegistry != nullptr ? gMenuBarRegistry->FindMenu(kOrbilinkMenuId) : nullptr;
}

// The selection call describes a catalogue object that is the only one
// selected in its sky.
bool OrbilinkDescribesSingleObject(const PlugInObjectInfo& info)
{
    if (info.catalogueObject == 0 || info.selectionToken == nullptr) {
        return false;
    }
    const auto* layers = static_cast<const TSkyStateLayersInterface*>(info.skyStateToken);
    // The token is first turned back into the interface type, then cast with a check to the full
    // state. A null token or a state of another type gives null, and the object then counts as the
    // only one selected.
    const auto* state = dynamic_cast<const TSkyState*>(layers);
    return state == nullptr || state->GetSelectionCount() == 1;
}

} // namespace

void TOrbilinkPlugIn::AddAboutItem(std::int16_t index, const LPascalString& /*text*/)
{
    InsertPlugInMenuItem(kAboutPlugInMenuId, LPascalString255(kOrbilinkTextsList, orbilink_text::kAboutItem),
                         TDllPlugIn::kAboutCommandBase + index, index);
}

std::int16_t TOrbilinkPlugIn::CountFeatureMenuItems()
{
    // The constructor takes this count as the number of fixed items, so it has to be read before
    // any bookmark item is appended.
    const LMenu* menu = OrbilinkFeatureMenu();
    return menu != nullptr ? menu->CountItems() : 0;
}

LPascalString255 TOrbilinkPlugIn::MenuTitleOf(const TBookmarkItem& item)
{
    LPascalString255 title = item.Title();
    if (title.Length() == 0) {
        item.GetDataString(title);
    }
    // Truncation measures the text in the current font, so the menu style is applied first. The
    // saver keeps that change from outlasting this method.
    const TextStateSaver textState;
    LTextStyle style;
    style.UseApplicationFont();
    style.SetSize(kMenuTitleTextSize);
    style.ApplyScaled(1.0);
    TruncatePStringToWidth(kMenuTitleWidth, title);
    return title;
}

bool TOrbilinkPlugIn::OwnWebAddressOf(const PlugInObjectInfo& object, LPascalString255& address)
{
    address = "";
    const auto* selection = static_cast<const TSkyObjectSelection*>(object.selectionToken);
    return selection != nullptr && selection->GetOwnWebAddress(address) && address.Length() != 0;
}

void TOrbilinkPlugIn::FollowSelection(const PlugInObjectInfo* info)
{
    // A null info means no selection, the same as an object that fails the single-object test.
    selected_ = info != nullptr && OrbilinkDescribesSingleObject(*info);
    hasOwnAddress_ = false;
    ownAddress_ = "";
    if (selected_) {
        selectedInfo_ = *info;
        // Must come before the tokens are dropped, because the address is read through
        // selectionToken.
        hasOwnAddress_ = OwnWebAddressOf(*info, ownAddress_);
        // The tokens are valid only during the call.
        selectedInfo_.selectionToken = nullptr;
        selectedInfo_.skyStateToken = nullptr;
    } else {
        selectedInfo_ = {};
    }
    RebuildFeatureMenu();
}

void TOrbilinkPlugIn::RebuildFeatureMenu()
{
    LMenu* menu = OrbilinkFeatureMenu();
    if (menu != nullptr) {
        // Items are numbered from 1 and removed from the end. With 7 fixed items and 10 in the
        // menu, items 10, 9 and 8 go.
        while (menu->CountItems() > fixedMenuItems_) {
            menu->DeleteItem(menu->CountItems());
        }
    }
    objectBookmarks_.clear();
    if (!selected_) {
        return;
    }
    // Looked up before the menu test, so ObjectBookmarks() is right even when there is no menu to
    // fill.
    objectBookmarks_ = lists_->FindBookmarks(static_cast<std::uint32_t>(selectedInfo_.identityCode));
    if (menu == nullptr) {
        return;
    }
    if (hasOwnAddress_) {
        const LPascalString255 embedded(kOrbilinkTextsList, orbilink_text::kEmbeddedBookmarkItem);
        InsertPlugInMenuItem(kOrbilinkMenuId, embedded, kCmdEmbeddedBookmark, menu->CountItems());
    }
    // Keeps the commands within their range: at most 12999 - 12101 + 1 = 899 titles are listed,
    // and the last, i = 898, gets 12999. Further bookmarks stay in objectBookmarks_ without a menu
    // item.
    const std::int32_t listed = std::min<std::int32_t>(static_cast<std::int32_t>(objectBookmarks_.size()),
                                                       kMaxListedBookmarks);
    for (std::int32_t i = 0; i < listed; ++i) {
        InsertPlugInMenuItem(kOrbilinkMenuId, MenuTitleOf(*objectBookmarks_[i]), kCmdFirstBookmark + i,
                             menu->CountItems());
    }
}
