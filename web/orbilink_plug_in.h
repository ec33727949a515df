#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/pascal_string.h"
#include "platform/file_access.h"
#include "platform/installed.h"
#include "skydata/ports/plug_in_interface.h"
#include "skyview/ports/online_images.h"
#include "web/bookmark_settings.h"
#include "web/built_in_plug_ins.h"
#include "web/plug_in.h"

class TBookmarkItem;
class TBookmarkLists;
class TItemFile;
class TSkyObjectSelection;

// The web-bookmark feature: the built-in plug-in that keeps the bookmark
// lists and the feature's settings, follows the selected object, fills the
// Orbilink menu and the sky view's context menu with the object's
// bookmarks, answers the finder's plug-in search and the marker tests, and
// carries out the feature's commands. It exists only when a library of the
// "Plug-ins" folder answered the web-bookmark marker. While it lives it is
// the program's online images.
class TOrbilinkPlugIn final : public TPlugIn, public TWebBookmarkCommands {
public:
    // The Orbilink menu's commands.
    static constexpr std::int32_t kCmdAddBookmark = 8000;
    static constexpr std::int32_t kCmdEditBookmarks = 8001;
    static constexpr std::int32_t kCmdOnlineImage = 8002;
    static constexpr std::int32_t kCmdSettings = 8005;
    static constexpr std::int32_t kCmdObjectBookmark = 8006;
    static constexpr std::int32_t kCmdExportBookmarks = 8007;
    static constexpr std::int32_t kCmdOpenBrowser = 8008;
    // The context menu's commands and the object's bookmark items: bookmark
    // n of a list has kCmdFirstBookmark - 1 + n, at most kMaxListedBookmarks.
    static constexpr std::int32_t kCmdContextEditBookmarks = 12020;
    static constexpr std::int32_t kCmdEmbeddedBookmark = 12030;
    static constexpr std::int32_t kCmdContextObjectBookmark = 12040;
    static constexpr std::int32_t kCmdFirstBookmark = 12101;
    static constexpr std::int32_t kCmdLastBookmark = 12999;
    static constexpr std::int32_t kMaxListedBookmarks = kCmdLastBookmark - kCmdFirstBookmark + 1;
    // Bookmark titles in menus are cut to this width in the application
    // font at this size.
    static constexpr std::int16_t kMenuTitleWidth = 180;
    static constexpr std::int32_t kMenuTitleTextSize = 9;
    // The answer of a call that needed a settings file it does not have.
    static constexpr std::int32_t kNoFileError = -43;

    // Loads the bookmark lists (a personal file that is no bookmark list
    // ends the program) and installs the online images. The marker
    // library's resource file is not used: the feature's resources are the
    // program's.
    TOrbilinkPlugIn();
    // Saves the settings and the bookmarks when SaveSettingsAndBookmarks has
    // not run; failures go to standard error.
    ~TOrbilinkPlugIn() override;
    TOrbilinkPlugIn(const TOrbilinkPlugIn&) = delete;
    TOrbilinkPlugIn& operator=(const TOrbilinkPlugIn&) = delete;

    // The first feature object made, while it lives; null otherwise.
    static TOrbilinkPlugIn* Instance();

    // TPlugIn
    void Initialise(std::int16_t index, TPlugInManager& manager) override;
    // "Orbilink..." in the About Plug-in submenu, whatever the text.
    void AddAboutItem(std::int16_t index, const LPascalString& text) override;
    std::int32_t DoOperation(std::int32_t selector, void* block) override;
    void SaveAtQuit() override { SaveSettingsAndBookmarks(); }

    // TWebBookmarkCommands
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool ObeyCommand(std::int32_t command) override;

    // Writes the bookmarks of the active sky view's objects as a web page;
    // nothing while the lists are unavailable.
    void ExportBookmarks();
    // Writes the settings into "Orbilink Prefs" and saves that file, then
    // saves the bookmark lists. Runs once; later calls do nothing.
    void SaveSettingsAndBookmarks();

    TBookmarkLists& Lists() { return *lists_; }
    // Show markers and allow changes; the marker colour is the manager's
    // while there is one.
    BookmarkSettingsRecord& Settings() { return settings_; }
    const BookmarkSettingsRecord& Settings() const { return settings_; }
    // The selected object as the last selection call described it; null
    // when no single catalogue object is selected.
    const PlugInObjectInfo* SelectedObject() const { return selected_ ? &selectedInfo_ : nullptr; }
    // The selected object's bookmarks, as the Orbilink menu lists them.
    const std::vector<std::unique_ptr<TBookmarkItem>>& ObjectBookmarks() const { return objectBookmarks_; }
    // The manager that initialised the feature; null before.
    TPlugInManager* Manager() const { return manager_; }

private:
    bool ListsAvailable() const;
    void Start(PlugInInitBlock& block);
    std::int32_t ShutDown();
    void WriteSettings();

    // Selection and the Orbilink menu.
    static std::int16_t CountFeatureMenuItems();
    // A bookmark's title as menus show it: cut to the menu width (its
    // address when it has no title).
    static LPascalString255 MenuTitleOf(const TBookmarkItem& item);
    // The web address the described object carries itself; false when it
    // has none.
    static bool OwnWebAddressOf(const PlugInObjectInfo& object, LPascalString255& address);
    void FollowSelection(const PlugInObjectInfo* info);
    void RebuildFeatureMenu();
    void ListsChanged();

    // Commands.
    bool ServerCommandsEnabled() const;
    bool BrowserCommandEnabled() const;
    void AddBookmarkFromClipboard();
    void EditBookmarks(std::vector<std::unique_ptr<TBookmarkItem>>& items);
    void RunSettings();
    void OpenObjectPage(const PlugInObjectInfo& object);
    static void OpenBookmark(const std::vector<std::unique_ptr<TBookmarkItem>>& items, std::int32_t command);

    // The context menu.
    void AddContextItems(PlugInContextMenuBlock& block);
    void ObeyContextCommand(PlugInContextCommandBlock& block);

    // The finder's plug-in search.
    void FindNext(PlugInFindBlock& block);
    void ResetSearch();

    TPlugInManager* manager_ = nullptr;
    BookmarkSettingsRecord settings_;
    std::unique_ptr<TItemFile> settingsFile_;
    std::unique_ptr<TBookmarkLists> lists_;
    std::unique_ptr<TOnlineImages> onlineImages_;
    std::optional<platform::ScopedInstall<TOnlineImages>> installedImages_;
    std::int16_t fixedMenuItems_ = 0;

    bool selected_ = false;
    PlugInObjectInfo selectedInfo_ {};
    bool hasOwnAddress_ = false;
    LPascalString255 ownAddress_;
    std::vector<std::unique_ptr<TBookmarkItem>> objectBookmarks_;
    std::vector<std::unique_ptr<TBookmarkItem>> contextItems_;

    std::int32_t searchKeyIndex_ = 0;
    std::int32_t searchEntry_ = 1;
    bool saved_ = false;
};

// The factory the plug-in manager calls when a library answered the marker.
std::unique_ptr<TPlugIn> MakeOrbilinkPlugIn(platform::FileRef markerResourceFile);
