#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/preference_records.h"
#include "framework/windows/alerts.h"

class TItemFile;
class TSelectionStyle;
class TSettingsPanelTabs;
class TSkyApplicationInterface;
class TSkyState;
class TZoomStepSetting;

// STR# 2200: the names of the application's item files.
inline constexpr std::int16_t kPreferencesFileNameItem = 3;
inline constexpr std::int16_t kLocationDatabaseNameItem = 8;
// The exit status after the note of a preferences file that cannot be
// opened.
inline constexpr int kPreferencesFileExitStatus = 1;

// The item file named by item index of STR# list, in the user's "Prefs"
// folder (made, private, when missing; the file is made when missing). None
// when that folder cannot be had: one line on standard error names it. A file
// that cannot be opened, made or read shows the note above and ends the
// program with kPreferencesFileExitStatus (none comes back when a test's exit
// hook returns); standard error first names the file.
std::unique_ptr<TItemFile> OpenPreferenceItemFile(std::int16_t list, std::int16_t index);

// The sky state the factory defaults are applied to; null for none.
using ActiveSkyStateFinder = TSkyState* (*)();
// The active sky view's state, when a sky view is active.
TSkyState* FindActiveSkyViewState();

// What the application remembers between runs in its preferences file: the
// preferences and saved-state records, the movie compression settings and
// the window placements, with the planet list's expanded rows. While it lives
// it is the program's source of the loaded records and of the preferences
// file; every load and change is copied into the installed application
// object's fields. Nothing reaches the disk before the file is saved or
// closed.
class TPreferenceStore {
public:
    TPreferenceStore();
    TPreferenceStore(const TPreferenceStore&) = delete;
    TPreferenceStore& operator=(const TPreferenceStore&) = delete;
    // Closes the preferences file, which saves it when it has not been saved.
    ~TPreferenceStore();

    // Opens the preferences file; without one every later operation works
    // on the defaults and writes nothing.
    void OpenFile();
    // The open preferences file; null without one.
    TItemFile* File() const { return file_.get(); }

    // Reads and checks the two records and the compression settings. A
    // missing record gives the defaults; records that fail the checks have the
    // whole file thrown away silently and replaced by an empty one, with the
    // defaults; fields out of their own ranges take their defaults.
    void LoadPreferences();
    // Writes the two records and, while one exists, the compression settings.
    void SavePreferences();
    // The planet list's expanded rows, against the installed planet database.
    void LoadPlanetListExpansion();
    void SavePlanetListExpansion();
    // Every preference to its default but the sound-set-loaded flag. The
    // factory defaults (the Preferences dialog's) also reset the display
    // options: their defaults, the default options file and the active sky
    // view's state.
    void SetDefaultPreferences(bool factoryDefaults);
    // True when the placement is stored and on screen; the values stored are
    // read in both cases. A missing placement is left as it was.
    bool LoadWindowPlacement(std::int32_t id, WindowPlacement& placement);
    void SaveWindowPlacement(std::int32_t id, const WindowPlacement& placement);

    // The records; after changing them, call PreferencesChanged.
    PreferencesBlock& Preferences() { return records_.preferences; }
    SavedStateBlock& SavedState() { return records_.savedState; }
    const PreferenceRecords& Records() const { return records_; }
    // Copies the records into the installed application object's fields.
    void PreferencesChanged() const;

    // The sky state the factory defaults are applied to; null for none.
    TSkyState* ActiveSkyState() const { return activeSkyState_(); }
    // Test hook: where the factory defaults find the active sky state.
    void SetActiveSkyStateFinder(ActiveSkyStateFinder finder) { activeSkyState_ = finder; }

private:
    void ReadStoredRecords();
    void ReadCompressionSettings();
    void DiscardDamagedFile();
    void InstallFile();
    void RemoveFile();

    PreferenceRecords records_;
    std::unique_ptr<TItemFile> file_;
    ActiveSkyStateFinder activeSkyState_ = FindActiveSkyViewState;
};

// Copies the preferences the lower layers read from the records into the
// application object's fields.
void CopyPreferencesToApplication(const PreferenceRecords& records, TSkyApplicationInterface& application);
// Gives the settings panels the tabs the records keep.
void CopySettingsPanelTabs(const PreferenceRecords& records, TSettingsPanelTabs& tabs);
// Gives the layers and views that draw a selection the colour and the
// constellation parts the records keep.
void CopySelectionStyle(const PreferenceRecords& records, TSelectionStyle& style);
// Gives the sky view's zoom commands the step the records keep.
void CopyZoomStep(const PreferenceRecords& records, TZoomStepSetting& setting);
