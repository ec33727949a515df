#pragma once

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/preference_records.h"
#include "app/preference_store.h"
#include "app/preferences_dialog.h"
#include "app/program/program_registrar.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "app/sound_sets.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/open_skies.h"
#include "framework/controls/control.h"
#include "framework/io/handle_stream.h"
#include "platform/deferred_destruction.h"
#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"
#include "platform/toolbox_menus.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "tests/skyview/sky_document_fixture.h"
#include "tests/skyview/skyview_fakes.h"
#include "tests/support/application_fakes.h"
#include "tests/app/application_fixture_support.h"
#include "tests/support/recorded_alerts.h"


// The Preferences dialog over the application object: the program's classes
// registered, the sky views' redraws counted, the held keys and the sound
// sets the dialog switches between.
using PrefDialog = TPreferencesDialog;

inline std::int32_t PaneOf(platform::FourCC id)
{
    return static_cast<std::int32_t>(id);
}

inline std::string PreferencesDialogBytesOf(const PreferenceRecords& records)
{
    LHandleStream stream;
    WritePreferencesBlock(stream, records.preferences);
    WriteSavedStateBlock(stream, records.savedState);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

inline std::string PreferencesDialogFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sky views' redraws, counted instead of made.
class PreferencesDialogSkies : public TOpenSkies {
public:
    std::vector<TSkyStateInterface*> GetSkyStates() const override { return {}; }
    void RefreshAllSkyViews() override { ++refreshes; }
    int refreshes = 0;
};

// A Tools palette that counts the updates of its zoom controls.
class PreferencesDialogTools : public RecordingToolsPalette {
public:
    void UpdateZoomControls() override { ++zoomUpdates; }
    int zoomUpdates = 0;
};

// A key held down, as the platform's held-key state sees it, for the life
// of the object.
class PreferencesDialogHeldKey {
public:
    PreferencesDialogHeldKey(Qt::Key key, Qt::KeyboardModifier modifier)
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        QKeyEvent press(QEvent::KeyPress, key, modifier);
        QCoreApplication::sendEvent(&receiver_, &press);
    }
    PreferencesDialogHeldKey(const PreferencesDialogHeldKey&) = delete;
    PreferencesDialogHeldKey& operator=(const PreferencesDialogHeldKey&) = delete;
    ~PreferencesDialogHeldKey()
    {
        platform::ReleaseAllInput();
        // Synthetic events make Qt's primary devices, which must not outlive
        // the test.
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

private:
    QObject receiver_;
};

// The data folder the sound-set scan reads: a copy of the built sets.
inline std::filesystem::path& PreferencesDialogDataFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// The application object over the built sky under injected screens, its
// preferences file in a scratch folder, the program's classes registered,
// questions answered by scripted passes and the sky views' redraws counted.
class PreferencesDialogTest : public SkyFixture {
protected:
    PreferencesDialogTest()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        OpenApplicationTestDesk(windows_, alerts_, source_);
        application_ = std::make_unique<TestSkyApplication>();
        LCommander::SwitchTarget(application_.get());
    }
    ~PreferencesDialogTest() override
    {
        const std::vector<TSkyDocument*> open = TSkyDocument::SkyDocuments();
        for (TSkyDocument* document : open) {
            delete document;
        }
        delete PrefDialog::OpenDialog();
        platform::DestroyDeferredObjects();
        application_.reset();
        gProgramDataFolder = savedDataFolder_;
        CloseApplicationTestDesk(windows_);
    }

    static platform::FileSpec SpecOf(const std::filesystem::path& path) { return FileSpecOf(path); }
    // The next pass clicks a button of the front question.
    void Answer(std::int32_t button) { AnswerNextQuestion(source_, asked_, button); }

    TestSkyApplication& App() { return *application_; }
    TPreferenceStore& Store() { return App().ShellServices().Preferences(); }
    PreferencesBlock& Preferences() { return Store().Preferences(); }
    SavedStateBlock& Saved() { return Store().SavedState(); }

    PrefDialog& Open()
    {
        PrefDialog* dialog = OpenPreferencesDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static LPane& Pane(PrefDialog& dialog, platform::FourCC id)
    {
        LPane* pane = dialog.FindPaneByID(PaneOf(id));
        EXPECT_NE(pane, nullptr) << PaneOf(id);
        return *pane;
    }
    // Sets a control as the user would: its value message reaches the
    // dialog.
    static void Set(PrefDialog& dialog, platform::FourCC id, std::int32_t value) { Pane(dialog, id).SetValue(value); }
    static void Press(PrefDialog& dialog, std::int32_t button)
    {
        auto* control = dynamic_cast<LControl*>(dialog.FindPaneByID(button));
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick(1);
        platform::DestroyDeferredObjects();
    }

    // Scans a copy of the built sound sets, "Classic" (item 2) and
    // "Standard" (item 3), with the item chosen.
    void ScanSoundSets(std::int16_t chosen)
    {
        const std::filesystem::path data = scratch_ / "Data";
        std::filesystem::create_directories(data);
        std::filesystem::copy(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Sounds", data / "Sounds",
                              std::filesystem::copy_options::recursive);
        PreferencesDialogDataFolder() = data;
        gProgramDataFolder = [] { return PreferencesDialogDataFolder(); };
        Saved().soundSetItem = chosen;
        App().ScanSoundSets();
    }

    SkyViewWindows windows_;
    ScriptedEventSource source_;
    ScratchFolder scratch_;
    std::vector<std::string> asked_;
    std::unique_ptr<TestSkyApplication> application_;
    PreferencesDialogSkies skies_;
    PreferencesDialogTools tools_;
    platform::ScopedInstall<TOpenSkies> installedSkies_ {&skies_};
    decltype(gProgramDataFolder) savedDataFolder_ = gProgramDataFolder;

private:
    RecordedAlerts alerts_;
};
