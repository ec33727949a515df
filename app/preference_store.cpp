/*
 * Keeps the preference records in memory and moves them to and from the items of the preferences
 * file. The constructor installs the records for the rest of the program; OpenFile must then come
 * before LoadPreferences, since without a file loading gives the defaults and saving does nothing.
 * A load reads, checks and mends the records, and a damaged file is deleted and replaced by a new
 * one. PreferencesChanged hands the values on to the objects that work with copies of them, so it
 * has to follow a change to the records. Compression settings travel in the global
 * gSavedCompressionSettings, while window placements and planet list rows have calls of their own.
 */
#include "app/preference_store.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/item_file.h"
#include "app/preference_records.h"
#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/ports/selection_style.h"
#include "astro/ports/sky_application.h"
#include "astro/solar_body_record.h"
#include "framework/windows/alerts.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/file_locations.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/host_guard.h"
#include "platform/installed.h"
#include "platform/memory.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "platform/screen_geometry.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/ports/settings_panel_tabs.h"
#include "skyview/options_manager.h"
#include "skyview/ports/zoom_step.h"
#include "skyview/sky_view.h"
#include "skydata/ports/program_alerts.h"

namespace {

// Files already written are searched by these numbers, so changing one makes the stored item count
// as absent.
constexpr std::int32_t kPreferencesItem = 128;
constexpr std::int32_t kSavedStateItem = 131;
constexpr std::int32_t kPlanetListItem = 133;
constexpr std::int32_t kCompressionItem = 134;

// STR# 10030: the note of a preferences file that cannot be opened, and its
// button.
constexpr std::int16_t kPreferencesFileProblemText = 7;
constexpr std::int16_t kQuitButtonText = 26;

// The compression settings follow this code in their item.
constexpr platform::FourCC kCompressionSettingsCode = platform::MakeFourCC("WN32");
// Counted in the item's length: an item of 44 bytes holds 40 bytes of settings.
constexpr std::int32_t kCompressionCodeSize = 4;
// The largest settings block taken from the file; a few dozen bytes are usual.
constexpr std::int32_t kLargestCompressionSettings = 64 * 1024;

// The item's stream with its marker at the item, and its length; null when
// the file has no such item.
LStream* FindStoredItem(TItemFile& file, platform::FourCC type, std::int32_t id, std::int32_t& length)
{
    std::int32_t offset = 0;
    LStream* stream = file.FindItem(type, id, offset, length);
    // The offset counts from the start of the stream. The marker is set here so that callers can
    // read at once, but they must look at the length first.
    if (stream != nullptr) {
        stream->SetMarker(offset, platform::PositionMode::FromStart);
    }
    return stream;
}

// A longer item passes and its extra bytes are ignored: 60 bytes serve for the 55 of the
// preferences. A shorter one throws, which makes LoadPreferences discard the file.
void RequireLength(std::int32_t length, std::int32_t needed)
{
    if (length < needed) {
        platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeAssertion));
    }
}

// The root record of the installed planet database; null without one.
TSolarBodyRecord* PlanetListRoot()
{
    TPlanetDatabase* database = PlanetDatabase();
    return database != nullptr ? database->GetRoot() : nullptr;
}

// The null matters as much as the freeing: SavePreferences takes a non-null handle for settings to
// be written.
void FreeCompressionSettings()
{
    platform::FreeHandle(gSavedCompressionSettings);
    gSavedCompressionSettings = nullptr;
}

// Prints the full path when the user's folder is known, otherwise just the folder's name in
// quotes.
void WriteFolderFailureLine(std::int16_t list)
{
    const std::string name = platform::IndexedString(list, kPreferencesFolderItem);
    std::filesystem::path userFolder;
    if (platform::UserFolder(userFolder) == platform::kNoError) {
        std::fprintf(stderr, "orvanta: the preferences folder %s cannot be made; running on the defaults\n",
                     (userFolder / name).c_str());
    } else {
        std::fprintf(stderr, "orvanta: the preferences folder \"%s\" cannot be made; running on the defaults\n",
                     name.c_str());
    }
}

} // namespace

// The two failures end differently. Without the folder the result is null and the program goes on
// with the defaults; a file that cannot be opened is reported and ends the program.
std::unique_ptr<TItemFile> OpenPreferenceItemFile(std::int16_t list, std::int16_t index)
{
    const std::string name = platform::IndexedString(list, index);
    std::filesystem::path folder;
    if (!FindDataSubfolder(kProgramFilesTextsList, kPreferencesFolderItem, true, folder)) {
        WriteFolderFailureLine(kProgramFilesTextsList);
        return nullptr;
    }
    platform::FileSpec spec;
    platform::MakeFileSpec(folder, name, spec);
    platform::RemoveLeftOverReplacements(spec.path);
    try {
        return std::make_unique<TItemFile>(spec);
    } catch (const platform::CodeException& error) {
        std::fprintf(stderr, "orvanta: the preferences file %s cannot be opened (error %s)\n", spec.path.c_str(),
                     platform::CodeText(error.Code()).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the preferences file %s cannot be opened (%s)\n", spec.path.c_str(),
                     error.what());
    }
    // The alert needs an installed alert service; the line on stderr has been written in either
    // case.
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->ItemFileUnusable(kProgramNotesList, kPreferencesFileProblemText, kKeepLayoutText, kQuitButtonText);
    }
    platform::ExitProgram(kPreferencesFileExitStatus);
    return nullptr;
}

// Looked up anew at each call, so the caller gets the state of the view active at that moment, or
// null without one.
TSkyState* FindActiveSkyViewState()
{
    TSkyView* view = ActiveSkyView();
    return view != nullptr ? &view->GetSkyStateObject() : nullptr;
}

// The program gets the address of the member itself, so the store must stay in place for as long
// as the records are installed.
TPreferenceStore::TPreferenceStore()
{
    platform::Installed<PreferenceRecords>::Install(&records_);
}

// Does not call SavePreferences: changes made to the records since the last save are not written.
TPreferenceStore::~TPreferenceStore()
{
    RemoveFile();
    platform::Installed<PreferenceRecords>::Remove(&records_);
}

// The old file is withdrawn and closed before the new one is opened, so two file objects never
// stand for the preferences at once. The result may be null, which InstallFile and the other
// methods allow for.
void TPreferenceStore::OpenFile()
{
    RemoveFile();
    file_ = OpenPreferenceItemFile(kProgramFilesTextsList, kPreferencesFileNameItem);
    InstallFile();
}

void TPreferenceStore::InstallFile()
{
    if (file_ != nullptr) {
        platform::Installed<TItemFileInterface>::Install(file_.get());
    }
}

void TPreferenceStore::RemoveFile()
{
    if (file_ != nullptr) {
        // Withdrawn before it is destroyed, so that nobody can look up a pointer to a deleted
        // file.
        platform::Installed<TItemFileInterface>::Remove(file_.get());
        file_.reset();
    }
}

void TPreferenceStore::LoadPreferences()
{
    if (file_ == nullptr) {
        SetDefaultPreferences(false);
        return;
    }
    // Reading and checking share one handler, because a short item and an impossible value are
    // both taken as damage. Records filled halfway do no harm, as DiscardDamagedFile sets them
    // back to the defaults.
    try {
        ReadStoredRecords();
        CheckPreferenceRecords(records_.preferences, records_.savedState);
    } catch (const platform::CodeException&) {
        DiscardDamagedFile();
        return;
    }
    ReplaceOutOfRangePreferences(records_.preferences, records_.savedState);
    // Comes last, so that the application receives the mended values.
    PreferencesChanged();
}

void TPreferenceStore::ReadStoredRecords()
{
    std::int32_t length = 0;
    if (LStream* stream = FindStoredItem(*file_, kPreferencesItemType, kPreferencesItem, length)) {
        RequireLength(length, kPreferencesBlockSize);
        // Kept across the read, which overwrites the whole block with the stored bytes.
        const std::uint8_t soundSetLoaded = records_.preferences.soundSetLoaded;
        ReadPreferencesBlock(*stream, records_.preferences);
        // The sound-set scan alone tells whether a set is open.
        records_.preferences.soundSetLoaded = soundSetLoaded;
    } else {
        // An absent item is not damage, so nothing is thrown. The call resets both records, which
        // is why the saved state must be read after it and not before.
        SetDefaultPreferences(false);
    }
    if (LStream* stream = FindStoredItem(*file_, kPreferencesItemType, kSavedStateItem, length)) {
        RequireLength(length, kSavedStateBlockSize);
        ReadSavedStateBlock(*stream, records_.savedState);
    } else {
        SetDefaultPreferences(false);
    }
    ReadCompressionSettings();
}

void TPreferenceStore::ReadCompressionSettings()
{
    // Freed first, so each early return below leaves the handle null, meaning that there are no
    // saved settings.
    FreeCompressionSettings();
    std::int32_t length = 0;
    LStream* stream = FindStoredItem(*file_, kPreferencesItemType, kCompressionItem, length);
    // An item of 4 bytes holds the code alone and counts as empty. The longest one accepted has
    // 65536 + 4 = 65540 bytes.
    if (stream == nullptr || length <= kCompressionCodeSize
        || length - kCompressionCodeSize > kLargestCompressionSettings) {
        return;
    }
    if (stream->ReadInt32() != kCompressionSettingsCode) {
        return;
    }
    const std::int32_t size = length - kCompressionCodeSize;
    platform::Handle block = platform::AllocateHandle(size);
    if (block == nullptr) {
        return;
    }
    // Until the block is complete only this method knows it, so a failed read has to free it here.
    // The exception goes on to LoadPreferences, which treats the file as damaged.
    try {
        stream->ReadBlock(*block, size);
    } catch (const platform::CodeException&) {
        platform::FreeHandle(block);
        throw;
    }
    gSavedCompressionSettings = block;
}

void TPreferenceStore::DiscardDamagedFile()
{
    // A copy, since the file object that supplies it is destroyed two lines below while the
    // deletion still needs it.
    const platform::FileSpec spec = file_->Specifier();
    file_->DiscardChanges();
    RemoveFile();
    platform::DeleteFile(spec);
    // Opened only after the deletion, so that it starts without the damaged items.
    file_ = OpenPreferenceItemFile(kProgramFilesTextsList, kPreferencesFileNameItem);
    InstallFile();
    SetDefaultPreferences(false);
    // The compression settings may already have been loaded, because they are read before the
    // records are checked.
    FreeCompressionSettings();
}

void TPreferenceStore::SavePreferences()
{
    if (file_ == nullptr) {
        return;
    }
    if (LStream* stream = file_->GetItemStream(kPreferencesItemType, kPreferencesItem)) {
        WritePreferencesBlock(*stream, records_.preferences);
    }
    if (LStream* stream = file_->GetItemStream(kPreferencesItemType, kSavedStateItem)) {
        WriteSavedStateBlock(*stream, records_.savedState);
    }
    // Without settings in memory the method stops here and does not touch a compression item
    // already in the file.
    if (gSavedCompressionSettings == nullptr) {
        return;
    }
    if (LStream* stream = file_->GetItemStream(kPreferencesItemType, kCompressionItem)) {
        // The code goes first, as ReadCompressionSettings compares it before it takes the rest of
        // the item for settings.
        stream->WriteInt32(kCompressionSettingsCode);
        stream->WriteBlock(*gSavedCompressionSettings, platform::HandleSize(gSavedCompressionSettings));
    }
}

// Separate from LoadPreferences because the flags live in the planet records: the planet database
// must be installed and have a root first, otherwise the call does nothing. The item's length is
// checked by ReadPlanetListExpansion.
void TPreferenceStore::LoadPlanetListExpansion()
{
    TSolarBodyRecord* root = PlanetListRoot();
    if (file_ == nullptr || root == nullptr) {
        return;
    }
    std::int32_t length = 0;
    if (LStream* stream = FindStoredItem(*file_, kPreferencesItemType, kPlanetListItem, length)) {
        ReadPlanetListExpansion(*stream, length, *root);
    }
}

void TPreferenceStore::SavePlanetListExpansion()
{
    const TSolarBodyRecord* root = PlanetListRoot();
    // Without a root nothing is written, so a list stored earlier is not replaced by an empty one.
    if (file_ == nullptr || root == nullptr) {
        return;
    }
    if (LStream* stream = file_->GetItemStream(kPreferencesItemType, kPlanetListItem)) {
        WritePlanetListExpansion(*stream, *root);
    }
}

// Resets both records in either case; factoryDefaults adds the options manager's settings. The
// loading methods pass false and so leave those alone.
void TPreferenceStore::SetDefaultPreferences(bool factoryDefaults)
{
    // Tells about the running program and is no setting, so it outlives the reset.
    const std::uint8_t soundSetLoaded = records_.preferences.soundSetLoaded;
    records_.preferences = PreferencesBlock {};
    records_.preferences.soundSetLoaded = soundSetLoaded;
    if (factoryDefaults && gOptionsManager != nullptr) {
        gOptionsManager->SetDefaultsOfDefaults();
        gOptionsManager->RestoreDefaults();
        gOptionsManager->SaveDefaults();
        // Without an active view only the options manager's own settings change.
        if (TSkyState* state = activeSkyState_()) {
            gOptionsManager->ApplyToSkyState(*state, true);
        }
    }
    records_.savedState = SavedStateBlock {};
    // Called once both records are reset, so no receiver gets a mixture of old and new values.
    PreferencesChanged();
}

// True means that the placement can be used as it is. When the stored window lies off the screen
// the answer is false, yet placement has already been overwritten, so callers must not rely on its
// old contents.
bool TPreferenceStore::LoadWindowPlacement(std::int32_t id, WindowPlacement& placement)
{
    if (file_ == nullptr) {
        return false;
    }
    std::int32_t length = 0;
    LStream* stream = FindStoredItem(*file_, kPlacementItemType, id, length);
    // A short item counts as absent here and, unlike a short preferences record, does not condemn
    // the file.
    if (stream == nullptr || length < kWindowPlacementSize) {
        return false;
    }
    ReadWindowPlacement(*stream, placement);
    return platform::IsWindowOnScreen({placement.left, placement.top, placement.right, placement.bottom});
}

// Stored without a screen test; that is made at loading, against the screens present then.
void TPreferenceStore::SaveWindowPlacement(std::int32_t id, const WindowPlacement& placement)
{
    if (file_ == nullptr) {
        return;
    }
    if (LStream* stream = file_->GetItemStream(kPlacementItemType, id)) {
        WriteWindowPlacement(*stream, placement);
    }
}

// Each receiver may be absent and is then skipped; one installed later gets nothing until the next
// call or its own copy function.
void TPreferenceStore::PreferencesChanged() const
{
    if (TSkyApplicationInterface* application = SkyApplication()) {
        CopyPreferencesToApplication(records_, *application);
    }
    if (TSettingsPanelTabs* tabs = SettingsPanelTabs()) {
        CopySettingsPanelTabs(records_, *tabs);
    }
    if (TSelectionStyle* style = platform::Installed<TSelectionStyle>::Find()) {
        CopySelectionStyle(records_, *style);
    }
    if (TZoomStepSetting* setting = platform::Installed<TZoomStepSetting>::Find()) {
        CopyZoomStep(records_, *setting);
    }
}

void CopySettingsPanelTabs(const PreferenceRecords& records, TSettingsPanelTabs& tabs)
{
    const SavedStateBlock& state = records.savedState;
    tabs.planetSettingsTab = state.planetSettingsTab;
    tabs.cometSettingsTab = state.cometSettingsTab;
    tabs.messierSettingsTab = state.messierSettingsTab;
    tabs.constellationSettingsTab = state.constellationSettingsTab;
}

void CopySelectionStyle(const PreferenceRecords& records, TSelectionStyle& style)
{
    const SavedStateBlock& state = records.savedState;
    style.selectionColour = state.highlightColour;
    // The values are matched by position: name, boundary, figure, picture. Reordering the struct's
    // members would silently swap them.
    style.selectedConstellationParts = SelectedConstellationParts {
        state.highlightName != 0, state.highlightBoundary != 0, state.highlightFigure != 0,
        state.highlightPicture != 0};
}

void CopyZoomStep(const PreferenceRecords& records, TZoomStepSetting& setting)
{
    setting.zoomStep = records.preferences.zoomStep;
}

// Copies without checks and counts on ReplaceOutOfRangePreferences for loaded values.
void CopyPreferencesToApplication(const PreferenceRecords& records, TSkyApplicationInterface& application)
{
    const PreferencesBlock& preferences = records.preferences;
    const SavedStateBlock& state = records.savedState;
    application.defaultStepUnit = state.timeStepUnit;
    application.defaultStepCount = state.timeStepCount;
    application.defaultFlowMode = state.flowMode;
    // A negative delay would turn into a huge one here: -1 would become 4294967295.
    application.stepInterval = static_cast<std::uint32_t>(preferences.animationDelay);
    application.realTimeInterval = static_cast<std::uint32_t>(preferences.realTimeUpdateInterval);
    application.defaultOrientation = state.defaultOrientation;
    application.defaultFlipMode = state.defaultFlip;
    application.widestFieldOfView = state.standardFieldOfView;
    application.fullSkyZoom = preferences.allowMaximumZoomOut != 0;
    application.altitudeFormat = state.altitudeFormat;
    application.azimuthFormat = state.azimuthFormat;
    application.rightAscensionFormat = state.rightAscensionFormat;
    application.declinationFormat = state.declinationFormat;
    application.enlargeMoonSize = preferences.enlargeMoon != 0;
    application.trailCapacity = preferences.planetPathLength;
    application.labelMark = state.labelArrows;
    application.undoLevels = preferences.undoLevels;
    // Narrowed from 16 bits to 8, so the mode must already lie within its small range.
    application.sunHalo = static_cast<std::uint8_t>(preferences.sunHaloMode);
    application.zenithNadirMarks = preferences.showZenithAndNadir != 0;
    application.panningSpeed = static_cast<std::int32_t>(preferences.panningSpeed);
}
