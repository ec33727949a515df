/*
 * Fills a context menu block with bookmark entries for the object it describes, and carries out
 * the command later chosen from that menu. Filling the menu leaves the object's bookmarks in
 * contextItems_, and a chosen command is resolved against the same list by position. The list
 * therefore has to stay unchanged between the two calls. A handled command empties it.
 */
#include <cstdint>

#include "framework/core/pascal_string.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/browser_link.h"
#include "web/online_images.h"
#include "web/orbilink_plug_in.h"
#include "web/orbilink_texts.h"
#include "web/plug_in_text.h"

namespace {

// Appends items to a context menu block while it has room.
class TOrbilinkContextItems {
public:
    explicit TOrbilinkContextItems(PlugInContextMenuBlock& block) : block_(block) {}

    bool Full() const { return block_.itemCount >= kPlugInContextMenuItemLimit; }
    void AddSeparator()
    {
        if (PlugInMenuItem* item = Next()) {
            item->separator = 1;
        }
    }
    void AddItem(const LPascalString& text, std::int32_t command)
    {
        if (PlugInMenuItem* item = Next()) {
            item->command = command;
            SetPlugInText(item->text, text);
        }
    }

private:
    // Claims the next slot and counts it at once, or returns null when the block is full, so
    // entries that do not fit are dropped silently. The slot is reset first, so a field the caller
    // does not set keeps no old value.
    PlugInMenuItem* Next()
    {
        if (Full()) {
            return nullptr;
        }
        PlugInMenuItem& item = block_.items[block_.itemCount++];
        item = {};
        return &item;
    }

    PlugInContextMenuBlock& block_;
};

} // namespace

void TOrbilinkPlugIn::AddContextItems(PlugInContextMenuBlock& block)
{
    // Emptied before the early return, so a call without a catalogue object cannot leave an
    // earlier object's bookmarks behind for a command to act on.
    contextItems_.clear();
    if (block.object.catalogueObject == 0 || block.object.selectionToken == nullptr) {
        return;
    }
    contextItems_ = lists_->FindBookmarks(static_cast<std::uint32_t>(block.object.identityCode));
    TOrbilinkContextItems items(block);
    if (settings_.allowChanges && !contextItems_.empty()) {
        items.AddSeparator();
        items.AddItem(LPascalString255(kOrbilinkTextsList, orbilink_text::kEditBookmarksItem),
                      kCmdContextEditBookmarks);
    }
    if (BookmarkServerConfigured()) {
        items.AddSeparator();
        items.AddItem(LPascalString255(kOrbilinkTextsList, orbilink_text::kObjectBookmarkItem),
                      kCmdContextObjectBookmark);
    }
    LPascalString255 address;
    if (OwnWebAddressOf(block.object, address)) {
        items.AddItem(LPascalString255(kOrbilinkTextsList, orbilink_text::kEmbeddedBookmarkItem), kCmdEmbeddedBookmark);
    }
    // The command carries the list position: the third bookmark has i = 2 and gets 12101 + 2 =
    // 12103.
    for (std::size_t i = 0; i < contextItems_.size() && !items.Full(); ++i) {
        items.AddItem(MenuTitleOf(*contextItems_[i]), kCmdFirstBookmark + static_cast<std::int32_t>(i));
    }
}

void TOrbilinkPlugIn::ObeyContextCommand(PlugInContextCommandBlock& block)
{
    switch (block.command) {
    case kCmdContextEditBookmarks:
        EditBookmarks(contextItems_);
        block.handled = 1;
        break;
    case kCmdContextObjectBookmark:
        OpenObjectPage(block.object);
        block.handled = 1;
        break;
    case kCmdEmbeddedBookmark: {
        // The address is read again from the object in this block. Without one the command stays
        // unhandled and contextItems_ is kept.
        LPascalString255 address;
        if (OwnWebAddressOf(block.object, address)) {
            if (auto* link = dynamic_cast<TBrowserLink*>(BrowserLink())) {
                link->OpenURLString(address);
            }
            block.handled = 1;
        }
        break;
    }
    default:
        if (block.command >= kCmdFirstBookmark && block.command <= kCmdLastBookmark) {
            OpenBookmark(contextItems_, block.command);
            block.handled = 1;
        }
        break;
    }
    // The list is emptied only after the switch, because EditBookmarks and OpenBookmark still work
    // on it there.
    if (block.handled != 0) {
        contextItems_.clear();
    }
}
