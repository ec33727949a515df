/*
 * Ties the bookmark lists, the settings and the online images to the plug-in interface. The
 * manager's calls arrive at DoOperation as a selector with an untyped block and are passed on to
 * the method for that selector. Start opens the settings file, which stays open until the settings
 * are written once, at shutdown or at the final save. A change in the lists comes back through a
 * listener that rebuilds the menu and redraws the sky views.
 */
#include "web/orbilink_plug_in.h"

#include <cstdio>
#include <exception>

#include "app/item_file.h"
#include "app/preference_store.h"
#include "astro/ports/open_skies.h"
#include "platform/code_exception.h"
#include "platform/host_guard.h"
#include "web/bookmark_export.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/online_images.h"
#include "web/orbilink_dialogs.h"
#include "web/orbilink_texts.h"
#include "web/plug_in_manager.h"

namespace {

// Set by the first object constructed and cleared only by that same object, so a second one
// neither replaces nor removes it.
TOrbilinkPlugIn* gOrbilinkPlugIn = nullptr;

// The first marker test: objects whose identity code has a bookmark.
void OrbilinkObjectTest(PlugInObjectRecord* record)
{
    // The marker tests are plain functions with no object passed to them, so they reach the
    // feature through Instance().
    TOrbilinkPlugIn* feature = TOrbilinkPlugIn::Instance();
    if (feature != nullptr && feature->Lists().HasBookmarks(record->identityCode)) {
        record->accepted = 1;
    }
}

// The second: markers are drawn while they are shown, or while the I key is
// held during the drawing.
std::uint8_t OrbilinkPassTest()
{
    const TOrbilinkPlugIn* feature = TOrbilinkPlugIn::Instance();
    // Without a manager the key state cannot be asked for, so no markers are drawn, whatever the
    // settings say.
    if (feature == nullptr || feature->Manager() == nullptr) {
        return 0;
    }
    return feature->Settings().showMarkers || feature->Manager()->IKeyHeld() ? 1 : 0;
}

} // namespace

TOrbilinkPlugIn::TOrbilinkPlugIn()
    : TPlugIn("Orbilink"),
      lists_(std::make_unique<TBookmarkLists>()),
      onlineImages_(std::make_unique<TOrbilinkOnlineImages>())
{
    if (gOrbilinkPlugIn == nullptr) {
        gOrbilinkPlugIn = this;
    }
    installedImages_.emplace(onlineImages_.get());
    // Counted before anything is appended. RebuildFeatureMenu later deletes every item beyond this
    // number.
    fixedMenuItems_ = CountFeatureMenuItems();
    lists_->SetChangeListener([this] { ListsChanged(); });
}

TOrbilinkPlugIn::~TOrbilinkPlugIn()
{
    // An exception leaving a destructor would end the program, so a failed save is only reported
    // and the teardown goes on.
    if (!saved_) {
        try {
            SaveSettingsAndBookmarks();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "orvanta: the bookmarks were not saved: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "orvanta: the bookmarks were not saved\n");
        }
    }
    // The listener holds this object's pointer, so it is removed before the teardown. With
    // selected_ false, the rebuild then only strips the appended items and empties
    // objectBookmarks_, without searching the lists.
    lists_->SetChangeListener(nullptr);
    selected_ = false;
    RebuildFeatureMenu();
    installedImages_.reset();
    if (gOrbilinkPlugIn == this) {
        gOrbilinkPlugIn = nullptr;
    }
}

TOrbilinkPlugIn* TOrbilinkPlugIn::Instance()
{
    return gOrbilinkPlugIn;
}

void TOrbilinkPlugIn::Initialise(std::int16_t index, TPlugInManager& manager)
{
    // Stored before the base call, so manager_ is already set should that call lead to Start,
    // which passes the marker colour on to it.
    manager_ = &manager;
    TPlugIn::Initialise(index, manager);
}

bool TOrbilinkPlugIn::ListsAvailable() const
{
    return lists_->Available();
}

std::int32_t TOrbilinkPlugIn::DoOperation(std::int32_t selector, void* block)
{
    // Shutdown and the About dialog are answered before the lists are checked, so both work
    // without them. Every other selector then returns 0 and leaves its block untouched.
    if (selector == kPlugInShutDown) {
        return ShutDown();
    }
    if (selector == kPlugInAboutItem) {
        RunOrbilinkAboutDialog();
        return 0;
    }
    if (!ListsAvailable()) {
        return 0;
    }
    // The selector alone decides which type the block is cast to, so caller and case have to agree
    // on it.
    switch (selector) {
    case kPlugInInitialise:
        Start(*static_cast<PlugInInitBlock*>(block));
        break;
    case kPlugInSelectionChanged:
        FollowSelection(static_cast<const PlugInObjectInfo*>(block));
        break;
    case kPlugInContextMenu:
        AddContextItems(*static_cast<PlugInContextMenuBlock*>(block));
        break;
    case kPlugInContextCommand:
        ObeyContextCommand(*static_cast<PlugInContextCommandBlock*>(block));
        break;
    case kPlugInObjectTests: {
        auto& tests = *static_cast<PlugInObjectTestBlock*>(block);
        tests.objectTest = OrbilinkObjectTest;
        tests.passTest = OrbilinkPassTest;
        break;
    }
    case kPlugInFindName:
        FindNext(*static_cast<PlugInFindBlock*>(block));
        break;
    case kPlugInFindReset:
        ResetSearch();
        break;
    default:
        // Drops are never taken: no object is offered a bookmark by
        // dragging.
        break;
    }
    return 0;
}

void TOrbilinkPlugIn::Start(PlugInInitBlock& block)
{
    settingsFile_ = OpenPreferenceItemFile(kOrbilinkTextsList, orbilink_text::kSettingsFile);
    // Without a settings file settings_ keeps its present values, and a later ShutDown answers
    // kNoFileError.
    if (settingsFile_ != nullptr) {
        settings_ = ReadBookmarkSettings(*settingsFile_);
    }
    if (manager_ != nullptr) {
        manager_->SetMarkerColour(settings_.markerColour);
    }
    // The wish for a Settings item is made, but the feature's settings have
    // their own command in the Orbilink menu, so no item comes of it.
    block.wantsSettingsItem = 1;
    block.wantsIdle = 0;
    block.wantsWindow = 0;
    block.layerOrder = 0;
}

void TOrbilinkPlugIn::WriteSettings()
{
    if (settingsFile_ == nullptr) {
        return;
    }
    // The colour is taken from the manager into a copy, since the manager's may have changed since
    // Start; settings_ itself is not altered.
    BookmarkSettingsRecord record = settings_;
    if (manager_ != nullptr) {
        record.markerColour = manager_->MarkerColour();
    }
    // The file saves once; it is closed afterwards, whatever the outcome.
    try {
        WriteBookmarkSettings(*settingsFile_, record);
        settingsFile_->Save();
    } catch (const platform::CodeException& error) {
        std::fprintf(stderr, "orvanta: the Orbilink settings were not saved (error %s)\n",
                     platform::CodeText(error.Code()).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the Orbilink settings were not saved (%s)\n", error.what());
    }
    // A null file marks the settings as dealt with: a later WriteSettings returns at once, even if
    // this attempt failed.
    settingsFile_.reset();
}

std::int32_t TOrbilinkPlugIn::ShutDown()
{
    // Also the case once the settings have been written, so a second shutdown, or one after
    // SaveSettingsAndBookmarks, answers -43.
    if (settingsFile_ == nullptr) {
        return kNoFileError;
    }
    WriteSettings();
    return 0;
}

void TOrbilinkPlugIn::SaveSettingsAndBookmarks()
{
    if (saved_) {
        return;
    }
    // Set before the work starts, so if saving the lists throws, the destructor does not try
    // again. After an earlier ShutDown only the lists are still written here.
    saved_ = true;
    WriteSettings();
    lists_->Save();
}

void TOrbilinkPlugIn::ExportBookmarks()
{
    if (ListsAvailable()) {
        ::ExportBookmarks(*lists_);
    }
}

void TOrbilinkPlugIn::ListsChanged()
{
    // The menu comes first, so objectBookmarks_ already matches the changed lists when the views
    // are redrawn.
    RebuildFeatureMenu();
    RefreshAllSkyViews();
}

std::unique_ptr<TPlugIn> MakeOrbilinkPlugIn(platform::FileRef /*markerResourceFile*/)
{
    return std::make_unique<TOrbilinkPlugIn>();
}
