#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/controls/control.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/windows/window.h"
#include "palettes/planet_list_layout.h"
#include "palettes/planet_list_pane.h"
#include "platform/installed.h"
#include "platform/ticks.h"
#include "skydata/ports/sky_state.h"
#include "skyview/action_makers_installation.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/undo_item_text.h"

// A plain button of the list's window that counts the presses it gets.
class PlanetListButton : public LControl {
public:
    PlanetListButton(LView& window, platform::FourCC id, std::int16_t left)
        : LControl(Info(window, id, left), static_cast<std::int32_t>(id), 0, 0, 1)
    {
    }
    void HotSpotResult(std::int16_t /*hotSpot*/) override { ++presses; }
    int presses = 0;

private:
    static SPaneInfo Info(LView& window, platform::FourCC id, std::int16_t left)
    {
        SPaneInfo info = window_test::PaneFrame(window, left, 170, 40, 20);
        info.paneID = static_cast<std::int32_t>(id);
        info.visible = true;
        info.enabled = true;
        return info;
    }
};

// Counts the change messages a sky state broadcasts.
class PlanetListChangeCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        if (message == kMsgSkyStateChanged) {
            ++changes;
        }
    }
    int changes = 0;
};

// The Planets palette as the sky views reach it: it passes the body
// selected in the sky on to the list.
class PlanetListForwardingPalette : public TPlanetsPaletteInterface {
public:
    explicit PlanetListForwardingPalette(TPlanetListPane& list) : list_(list) {}
    bool IsShown() const override { return true; }
    void SelectBodyRow(TSolarBody* body) override { list_.SelectBody(body); }
    void RebuildList() override { list_.Rebuild(); }
    void RefreshList() override { list_.RefreshShading(); }

private:
    TPlanetListPane& list_;
    platform::ScopedInstall<TPlanetsPaletteInterface> installed_ {this};
};

// The planet list in a palette window of its own beside plain 'GoTh' and
// 'Cntr' buttons, over the built planet database (with a user comet "Test
// Comet" around the Sun) and real sky states; ticks move only when the test
// says so, or one by one as they are read while autoTicks_ is set. The
// records' flags are put back afterwards, as the database is shared.
class PlanetListFixture : public ToolsPaletteFixture {
protected:
    static constexpr std::int16_t kListWidth = 140;
    static constexpr std::int16_t kListHeight = 156;
    static constexpr double kJ2000 = 2451545.0;

    PlanetListFixture()
    {
        platform::SetTickSourceForTesting([this] { return autoTicks_ ? ticks_++ : ticks_; });
        SaveFlags(*database_->GetRoot());
        // Every row collapsed but the Sun's, so that the planets fit.
        for (const auto& saved : savedFlags_) {
            saved.first->SetChildrenListed(false);
        }
        database_->GetRoot()->SetChildrenListed(true);
        TSolarBodyRecord* roots[] = {database_->GetRoot()};
        comet_ = TSolarBodyRecord::MakeUserCopy(*database_->GetRoot(), roots).release();
        comet_->SetName("Test Comet");
        comet_->SetHidden(false);
        comet_->SetParent(database_->GetRoot());
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        state_->GetTimeFlow()->SetJulianDay(kJ2000, false);
    }
    ~PlanetListFixture() override
    {
        SetActiveSkyView(nullptr);
        delete listWindow_;
        comet_->SetParent(nullptr);
        delete comet_;
        for (const auto& [record, flags] : savedFlags_) {
            record->SetChildrenListed(flags.first);
            record->SetHidden(flags.second);
        }
        platform::SetTickSourceForTesting({});
    }

    // The list, made as its palette makes it from its layout (olive strip),
    // shown in its window and following the active sky view.
    TPlanetListPane& MakeList()
    {
        listWindow_ = new LWindow(SkyViewWindows::Info(window_test::kPalette, 1));
        listWindow_->SetSuperCommander(app_.get());
        SPaneInfo info = window_test::PaneFrame(*listWindow_, 0, 0, kListWidth, kListHeight);
        info.paneID = static_cast<std::int32_t>(TPlanetListPane::kClassID);
        info.userCon = LItemTableView::kOliveStrip;
        info.visible = true;
        info.enabled = true;
        list_ = new TPlanetListPane(info, SViewInfo {kListWidth, kListHeight, 0, 0, 1, 13, 0});
        list_->FinishCreate();
        goThere_ = new PlanetListButton(*listWindow_, planet_list::kGoThereButton, 0);
        centre_ = new PlanetListButton(*listWindow_, planet_list::kCentreButton, 50);
        listWindow_->Show();
        // Built before the window was enabled, they wait latent.
        for (PlanetListButton* button : {goThere_, centre_}) {
            button->Disable();
            button->Enable();
        }
        list_->FollowActiveSkyView();
        return *list_;
    }

    TSolarBody& Body(const char* name) const
    {
        TSolarBody* body = state_->FindBodyByName(name);
        if (body == nullptr || body->GetRecord() == nullptr || body->GetRecord()->GetName() != name) {
            throw std::runtime_error(std::string("no body ") + name);
        }
        return *body;
    }
    TSolarBodyRecord& Record(const char* name) const { return *Body(name).GetRecord(); }

    // The outline item of the body's record; 0 when no row holds it.
    TableIndexT ItemOf(std::int32_t bodyId) const
    {
        for (TableIndexT item = 1; item <= list_->CountStoredRows(); ++item) {
            const TSolarBodyRecord* record = list_->RecordOfItem(item);
            if (record != nullptr && record->GetId() == bodyId) {
                return item;
            }
        }
        return 0;
    }
    TableIndexT RowOf(const char* name) const
    {
        return list_->GetItemList().VisibleIndexOf(ItemOf(Body(name).GetId()));
    }

    // A click at that distance from the right edge of the body's row, as the
    // window system delivers it.
    void ClickRow(TableIndexT row, int fromRight, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(row, 0U);
        platform::ToolboxRect frame {};
        list_->CalcPortFrameRect(frame);
        const int v = frame.top + static_cast<int>(row - 1) * planet_list::kRowHeight + 6;
        ClickListAt(frame.right - fromRight, v, modifiers);
    }
    void ClickListAt(int h, int v, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ClickWindowAt(*listWindow_, h, v, modifiers);
    }

    // The sky on the Earth's surface at 45° N 10° E at J2000, drawn once
    // offscreen, in the active view.
    TSkyView& DrawnActiveView()
    {
        TSkyView& view = ActiveView();
        Paint(view);
        return view;
    }

    // The preference that centred bodies become the sky's selection.
    void SetSelectCentred(bool on)
    {
        PreferenceRecords* records = platform::Installed<PreferenceRecords>::Find();
        if (records == nullptr) {
            installedRecords_ = std::make_unique<platform::ScopedInstall<PreferenceRecords>>(&records_);
            records = &records_;
        }
        records->savedState.selectCentredObjects = on ? 1 : 0;
    }

    void Undo() { state_->ProcessCommand(LCommander::kCmdUndo, nullptr); }
    std::string UndoText() const { return HistoryItemText(*state_, true); }

    std::uint32_t ticks_ = 10000;
    bool autoTicks_ = false;
    LWindow* listWindow_ = nullptr;
    TPlanetListPane* list_ = nullptr;
    PlanetListButton* goThere_ = nullptr;
    PlanetListButton* centre_ = nullptr;
    TSolarBodyRecord* comet_ = nullptr;

private:
    void SaveFlags(TSolarBodyRecord& record)
    {
        savedFlags_.emplace_back(&record, std::make_pair(record.ChildrenListed(), record.IsHidden()));
        for (std::int32_t index = 1; index <= record.GetChildCount(); ++index) {
            SaveFlags(*static_cast<TSolarBodyRecord*>(record.GetChild(index)));
        }
    }

    std::vector<std::pair<TSolarBodyRecord*, std::pair<bool, bool>>> savedFlags_;
    SkyViewActionMakersInstallation actionMakers_;
    PreferenceRecords records_;
    std::unique_ptr<platform::ScopedInstall<PreferenceRecords>> installedRecords_;
};
