#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program/program_registrar.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/time_palette.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/editable_slider.h"
#include "objectui/object_ui_services.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_list.h"
#include "objectui/orbit_editor_pictures.h"
#include "platform/beep.h"
#include "platform/deferred_destruction.h"
#include "platform/installed.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/sky_fakes.h"

// The program's planet database as the tests find it, with a user comet of
// their own circling the Sun: "Editor Comet", 'KSSS' elements, shown. Every
// record the test adds (the comet, new bodies, saved clones) leaves the
// shared tree again when the test ends, after every sky is gone.
class OrbitEditorTestBodies {
protected:
    OrbitEditorTestBodies()
    {
        TSolarBodyRecord* root = Root();
        std::vector<TSolarBodyNode*> nodes;
        root->CollectSubtree(nodes);
        for (TSolarBodyNode* node : nodes) {
            knownIds_.insert(node->GetId());
        }
        TSolarBodyRecord* roots[] = {root};
        comet_ = TSolarBodyRecord::MakeUserCopy(*root, roots).release();
        comet_->SetName("Editor Comet");
        comet_->SetHidden(false);
        comet_->SetParent(root);
        comet_->UpdateFromElements();
    }
    ~OrbitEditorTestBodies()
    {
        std::vector<TSolarBodyNode*> nodes;
        Root()->CollectSubtree(nodes);
        // Pre-order: an added record's own added children go with it.
        std::set<TSolarBodyNode*> deleted;
        for (TSolarBodyNode* node : nodes) {
            if (deleted.count(node) == 0 && knownIds_.count(node->GetId()) == 0) {
                std::vector<TSolarBodyNode*> subtree;
                node->CollectSubtree(subtree);
                deleted.insert(subtree.begin(), subtree.end());
                delete node;
            }
        }
    }

    static TSolarBodyRecord* Root() { return BuiltSkyData::Get().Types().planetDatabase->GetRoot(); }
    static TSolarBodyRecord& RecordOf(std::int32_t id)
    {
        auto* record = dynamic_cast<TSolarBodyRecord*>(Root()->FindById(id));
        if (record == nullptr) {
            throw std::runtime_error("the database has no record " + std::to_string(id));
        }
        return *record;
    }
    static std::int32_t IdNamed(const std::string& name)
    {
        std::vector<TSolarBodyNode*> nodes;
        Root()->CollectSubtree(nodes);
        for (TSolarBodyNode* node : nodes) {
            if (auto* record = dynamic_cast<TSolarBodyRecord*>(node); record != nullptr && record->GetName() == name) {
                return record->GetId();
            }
        }
        throw std::runtime_error("the database has no " + name);
    }

    TSolarBodyRecord* comet_ = nullptr;

private:
    std::set<std::int32_t> knownIds_;
};

// Palettes that record what the editor asks of them.
class OrbitEditorToolsPalette : public TToolsPaletteInterface {
public:
    void UpdateElevationControls() override {}
    void RefreshLocation() override {}
    void ClickHome() override {}
    void SetTool(std::int16_t tool) override { tools.push_back(tool); }
    void RestoreTool() override { ++restores; }

    std::vector<std::int16_t> tools;
    int restores = 0;
};

class OrbitEditorPlanetsPalette : public TPlanetsPaletteInterface {
public:
    bool IsShown() const override { return true; }
    void SelectBodyRow(TSolarBody* /*body*/) override {}
    void RebuildList() override { ++rebuilds; }
    void RefreshList() override {}

    int rebuilds = 0;
};

// Records the event sounds played.
class OrbitEditorSounds : public TEventSoundPlayer {
public:
    void PlayEventSound(std::int16_t eventId) override
    {
        if (LoadedPreferenceRecords().preferences.soundSetLoaded != 0) {
            heard.push_back(eventId);
        }
    }
    std::vector<std::int16_t> heard;
};

// Counts the sky state's change broadcasts.
class OrbitEditorChangeCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        if (message == kMsgSkyStateChanged) {
            ++changes;
        }
    }
    int changes = 0;
};

// Orbit editors made from the program's layout over the built sky, with the
// object-information services installed as the program installs them, a
// manual tick source, recorded palettes, beeps and sounds, and the
// preferences of a new user.
class OrbitEditorFixture : public OrbitEditorTestBodies, public SkyViewFixture {
protected:
    OrbitEditorFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        records_.preferences.soundSetLoaded = 1;
        // Time runs only while a click is held, for the click's own wait.
        platform::SetTickSourceForTesting([this] { return clicking_ ? ++ticks_ : ticks_; });
        platform::SetBeepHookForTesting([this] { ++beeps_; });
    }
    ~OrbitEditorFixture() override
    {
        SetActiveSkyView(nullptr);
        orbit_editor_list::CloseAll();
        platform::DestroyDeferredObjects();
        services_.reset();
        SetPasteWarningForTesting({});
        platform::SetBeepHookForTesting({});
        platform::SetTickSourceForTesting({});
    }

    // Opens an editor as the Planets palette does, and answers it.
    TOrbitEditor& Open(std::int32_t bodyId, bool makeNew, bool readOnly)
    {
        const std::vector<TOrbitEditor*> before = orbit_editor_list::OpenEditors();
        OrbitEditors()->OpenEditor(bodyId, makeNew, readOnly);
        const std::vector<TOrbitEditor*> after = orbit_editor_list::OpenEditors();
        if (after.size() != before.size() + 1) {
            throw std::runtime_error("no editor opened");
        }
        return *after.back();
    }
    TOrbitEditor& OpenComet() { return Open(comet_->GetId(), false, false); }

    template <typename T = LPane>
    static T& PaneOf(TOrbitEditor& editor, std::int32_t id)
    {
        auto* pane = dynamic_cast<T*>(editor.FindPaneByID(id));
        if (pane == nullptr) {
            throw std::runtime_error("the editor lacks a pane");
        }
        return *pane;
    }
    static std::string TextOf(const LPane& pane)
    {
        LPascalString255 text;
        pane.GetDescriptor(text);
        return std::string(text.Text());
    }
    void Click(TOrbitEditor& editor, std::int32_t id)
    {
        clicking_ = true;
        PaneOf<LControl>(editor, id).SimulateHotSpotClick(1);
        clicking_ = false;
    }
    // A slider changed as the user changes it: typed ('Edit'), moved or
    // dragged (kMsgSliderTracking).
    static void ChangeSlider(TOrbitEditor& editor, std::int32_t id, double value, std::int32_t cause)
    {
        auto& slider = PaneOf<TEditableSlider>(editor, id);
        slider.SetValue(value);
        editor.ListenToMessage(id, reinterpret_cast<void*>(static_cast<std::intptr_t>(cause)));
    }
    // Chooses a popup's item as the user does.
    static void Choose(TOrbitEditor& editor, std::int32_t id, std::int32_t item)
    {
        PaneOf<LControl>(editor, id).SetValue(item);
    }
    // Runs the idle task as the loop does after the ticks.
    void Idle(TOrbitEditor& editor, std::uint32_t ticks)
    {
        ticks_ += ticks;
        editor.SpendTime(platform::ToolboxEvent {});
    }

    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    OrbitEditorSounds sounds_;
    platform::ScopedInstall<TEventSoundPlayer> installedSounds_ {&sounds_};
    OrbitEditorToolsPalette tools_;
    platform::ScopedInstall<TToolsPaletteInterface> installedTools_ {&tools_};
    OrbitEditorPlanetsPalette planets_;
    platform::ScopedInstall<TPlanetsPaletteInterface> installedPlanets_ {&planets_};
    FakeTimePalette time_;
    platform::ScopedInstall<TTimePaletteInterface> installedTime_ {&time_};
    WindowMenuRecordingShell shell_;
    std::unique_ptr<TObjectUIServices> services_ = std::make_unique<TObjectUIServices>();
    std::uint32_t ticks_ = 1000;
    bool clicking_ = false;
    int beeps_ = 0;
};
