/*
 * Decides which of the web-bookmark commands are enabled and carries them out. FindCommandStatus
 * answers for the menus from the selected object, the settings, the clipboard and the browser
 * link; ObeyCommand runs the command and says whether it belonged here. The selected object's
 * bookmarks have a range of commands of their own, one for each place in objectBookmarks_. Adding
 * and editing go through lists_, and editing ends with a rebuilt menu.
 */
#include <cstdint>
#include <string>

#include "framework/core/pascal_string.h"
#include "framework/windows/window_layering.h"
#include "platform/resource_manager.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/browser_link.h"
#include "web/online_images.h"
#include "web/orbilink_dialogs.h"
#include "web/orbilink_plug_in.h"
#include "web/orbilink_texts.h"
#include "web/plug_in_manager.h"

namespace {

// Bookmark addresses shorter than this are not kept.
constexpr std::uint8_t kOrbilinkShortestAddress = 4;

TBrowserLink* OrbilinkBrowserLink()
{
    // Gives null both when no link is installed and when the installed one is of another class, so
    // callers test the result before using it.
    return dynamic_cast<TBrowserLink*>(BrowserLink());
}

bool OrbilinkClipboardHoldsAddress()
{
    LPascalString255 address;
    LPascalString255 title;
    const TBrowserLink* link = OrbilinkBrowserLink();
    // The address and title are read only to learn whether there is one; AddBookmarkFromClipboard
    // reads them again when the command is run.
    return link != nullptr && link->URLFromClipboard(address, title);
}

bool IsOrbilinkBookmarkCommand(std::int32_t command)
{
    return command >= TOrbilinkPlugIn::kCmdFirstBookmark && command <= TOrbilinkPlugIn::kCmdLastBookmark;
}

// Turns "Allow changes" off for the life of the object, so that nothing
// adds to the lists while a bookmark list dialog edits them.
class TOrbilinkChangesHeldOff {
public:
    // The old value is saved in the initialiser list, which runs before the body turns the flag
    // off.
    explicit TOrbilinkChangesHeldOff(bool& allowChanges) : allowChanges_(allowChanges), saved_(allowChanges)
    {
        allowChanges_ = false;
    }
    // Being a destructor, this puts the setting back even when the dialog throws. Copies are
    // deleted because each would restore the flag at its own end.
    ~TOrbilinkChangesHeldOff() { allowChanges_ = saved_; }
    TOrbilinkChangesHeldOff(const TOrbilinkChangesHeldOff&) = delete;
    TOrbilinkChangesHeldOff& operator=(const TOrbilinkChangesHeldOff&) = delete;

private:
    bool& allowChanges_;
    bool saved_;
};

} // namespace

bool TOrbilinkPlugIn::ServerCommandsEnabled() const
{
    return BookmarkServerConfigured();
}

bool TOrbilinkPlugIn::BrowserCommandEnabled() const
{
    const TBrowserLink* link = OrbilinkBrowserLink();
    // The link is tested before its client. The home page's text is needed as well as the server,
    // so an empty one disables the command.
    return link != nullptr && link->HasClient() && ServerCommandsEnabled() &&
           !platform::IndexedString(kOrbilinkTextsList, orbilink_text::kHomePage).empty();
}

void TOrbilinkPlugIn::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& /*mark*/,
                                        LPascalString255& /*name*/)
{
    // Both start off, so an early return or an unknown command leaves the item disabled. An active
    // modal window disables every command here, Settings included.
    enabled = false;
    usesMark = false;
    if (GetActiveModalWindow() != nullptr) {
        return;
    }
    switch (command) {
    case kCmdAddBookmark:
        // The clipboard is read last, only when changes are allowed and an object is selected.
        enabled = settings_.allowChanges && selected_ && OrbilinkClipboardHoldsAddress();
        return;
    case kCmdEditBookmarks:
        enabled = settings_.allowChanges && selected_ && !objectBookmarks_.empty();
        return;
    case kCmdSettings:
        enabled = true;
        return;
    case kCmdObjectBookmark:
        enabled = selected_ && ServerCommandsEnabled();
        return;
    case kCmdExportBookmarks:
        enabled = ListsAvailable();
        return;
    case kCmdOpenBrowser:
        enabled = BrowserCommandEnabled();
        return;
    case kCmdEmbeddedBookmark:
        enabled = selected_ && hasOwnAddress_;
        return;
    default:
        break;
    }
    if (IsOrbilinkBookmarkCommand(command)) {
        // With three bookmarks, the first command plus 0, 1 and 2 are enabled and plus 3 is not.
        enabled = command - kCmdFirstBookmark < static_cast<std::int32_t>(objectBookmarks_.size());
    }
}

bool TOrbilinkPlugIn::ObeyCommand(std::int32_t command)
{
    // True means that the command is one of this plug-in's, even if nothing could be done, for
    // example with no object selected. Only an unknown command gives false, so that the caller can
    // tell it was not taken.
    switch (command) {
    case kCmdAddBookmark:
        AddBookmarkFromClipboard();
        return true;
    case kCmdEditBookmarks:
        if (selected_) {
            // The dialog works on its own list: the menu's is rebuilt on
            // every change.
            std::vector<std::unique_ptr<TBookmarkItem>> items =
                lists_->FindBookmarks(static_cast<std::uint32_t>(selectedInfo_.identityCode));
            EditBookmarks(items);
        }
        return true;
    case kCmdSettings:
        RunSettings();
        return true;
    case kCmdObjectBookmark:
        if (selected_) {
            OpenObjectPage(selectedInfo_);
        }
        return true;
    case kCmdExportBookmarks:
        ExportBookmarks();
        return true;
    case kCmdOpenBrowser:
        if (TBrowserLink* link = OrbilinkBrowserLink()) {
            link->Activate();
        }
        return true;
    case kCmdEmbeddedBookmark:
        // The selection is tested as well as the address, matching the condition under which the
        // item is enabled.
        if (selected_ && hasOwnAddress_) {
            if (TBrowserLink* link = OrbilinkBrowserLink()) {
                link->OpenURLString(ownAddress_);
            }
        }
        return true;
    default:
        break;
    }
    if (IsOrbilinkBookmarkCommand(command)) {
        OpenBookmark(objectBookmarks_, command);
        return true;
    }
    return false;
}

void TOrbilinkPlugIn::AddBookmarkFromClipboard()
{
    // ListsAvailable is tested before lists_ is used at the end; the enabled state of the menu
    // item does not cover it.
    if (!settings_.allowChanges || !selected_ || !ListsAvailable()) {
        return;
    }
    LPascalString255 address;
    LPascalString255 title;
    const TBrowserLink* link = OrbilinkBrowserLink();
    // A missing link and a clipboard without an address end in the same message, and nothing is
    // added.
    if (link == nullptr || !link->URLFromClipboard(address, title)) {
        ShowNoWindowInBrowser();
        return;
    }
    // An address of three characters is dropped without a message; one of four is kept.
    if (address.Length() < kOrbilinkShortestAddress) {
        return;
    }
    // The clipboard carries no title: the address stands in, so that the
    // menu item can be read.
    const TUrlBookmark bookmark(address, address, selectedInfo_);
    lists_->AddBookmark(bookmark);
}

void TOrbilinkPlugIn::EditBookmarks(std::vector<std::unique_ptr<TBookmarkItem>>& items)
{
    {
        // The inner block ends the hold before RebuildFeatureMenu, so the menu is rebuilt with the
        // user's own setting back in place.
        const TOrbilinkChangesHeldOff heldOff(settings_.allowChanges);
        RunBookmarksDialog(items, *lists_);
    }
    RebuildFeatureMenu();
}

void TOrbilinkPlugIn::RunSettings()
{
    // The manager holds the colour in use, so it is copied in first and the dialog opens with the
    // present one.
    if (manager_ != nullptr) {
        settings_.markerColour = manager_->MarkerColour();
    }
    // The export is passed in as a callback, so the dialog can start it while open. A false result
    // leaves the manager's colour as it was.
    if (!RunOrbilinkSettingsDialog(settings_, ListsAvailable(), [this] { ExportBookmarks(); })) {
        return;
    }
    // The dialog has the sky views redrawn; they draw the markers in the
    // manager's colour.
    if (manager_ != nullptr) {
        manager_->SetMarkerColour(settings_.markerColour);
    }
}

void TOrbilinkPlugIn::OpenObjectPage(const PlugInObjectInfo& object)
{
    // Two templates must be set for a page to open: the image address tested here and the look-up
    // address tested in OpenObjectLookup.
    if (ServerCommandsEnabled()) {
        OpenObjectLookup(object);
    }
}

void TOrbilinkPlugIn::OpenBookmark(const std::vector<std::unique_ptr<TBookmarkItem>>& items, std::int32_t command)
{
    // Counts from one: the first bookmark command gives 1 and opens items[0]. With three items,
    // the fourth command gives 4 and does nothing, so a command beyond the list cannot index past
    // its end.
    const std::int32_t n = command - kCmdFirstBookmark + 1;
    if (n >= 1 && n <= static_cast<std::int32_t>(items.size())) {
        items[static_cast<std::size_t>(n - 1)]->Open();
    }
}
