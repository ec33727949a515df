#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/dialog_handler.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "framework/windows/window_layering.h"
#include "platform/installed.h"
#include "platform/ticks.h"
#include "platform/wait_cursor.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/action_makers_installation.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/undo_item_text.h"
#include "tests/support/layer_fakes.h"

// A found object of the test layers: a point of the sky with a name.
class FinderTestObject : public TSkyPointSelection {
public:
    FinderTestObject(const FixedVector3& position, std::string objectName)
        : TSkyPointSelection(position), name(std::move(objectName))
    {
    }

    std::unique_ptr<TSkyObjectSelection> Clone() const override { return std::make_unique<FinderTestObject>(*this); }
    void GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/) override
    {
        out.Assign(name.data(), static_cast<std::int32_t>(name.size()));
    }

    std::string name;
};

// A layer whose walk gives, in turn, its names that hold the search text,
// all at one direction; it can be made to throw when asked.
class FinderWalkLayer : public TSkyLayer {
public:
    FinderWalkLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, std::vector<std::string> names,
                    const FixedVector3& direction)
        : TSkyLayer(state, type), names_(std::move(names)), direction_(direction)
    {
    }

    void Draw(TSkyViewLayersInterface& /*view*/, TOffscreenImage& /*image*/, const Rect16& /*update*/,
              bool /*quick*/) override
    {
    }
    void ResetObjectIterator() override { next_ = 0; }
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override
    {
        ++asked;
        lastKind = finder.GetKindItem();
        if (throws) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        while (next_ < names_.size()) {
            const std::string& name = names_[next_++];
            LPascalString255 candidate(name.c_str());
            candidate.ToUpper();
            if (finder.NameMatches(candidate)) {
                return std::make_unique<FinderTestObject>(direction_, name);
            }
        }
        return nullptr;
    }

    bool throws = false;
    int asked = 0;
    std::int16_t lastKind = 0;

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    FixedVector3 direction_;
};

// A real sky whose walked layers are the test's while it gives any.
class FinderSkyState : public TSkyState {
public:
    FinderSkyState() : TSkyState(nullptr) {}

    const std::vector<TSkyLayer*>& GetLayersByOrder() const override
    {
        return walkLayers.empty() ? TSkyState::GetLayersByOrder() : walkLayers;
    }

    std::vector<TSkyLayer*> walkLayers;
};

// The plug-ins' find service as a test sets it: the answer it gives (none
// when empty) and the position it leaves with the finder.
class FinderPlugIns : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    bool FindByName(const LPascalString& text, LPascalString255& out) override
    {
        asked.emplace_back(text.Text());
        if (answer.empty()) {
            return false;
        }
        out = LPascalString255(answer.c_str());
        if (position) {
            TFinder::Instance().SetPlugInPosition(*position);
        }
        return true;
    }
    void ResetFind() override { ++resets; }

    std::string answer;
    std::optional<FixedVector3> position;
    std::vector<std::string> asked;
    int resets = 0;

private:
    platform::ScopedInstall<TPlugInManagerInterface> installed_ {this};
};

// Counts the wait cursor's shows and restores.
class FinderWaitCursorCount : public platform::WaitCursorSink {
public:
    void WaitCursorPushed() override { ++pushed; }
    void WaitCursorPopped() override { ++popped; }
    int pushed = 0;
    int popped = 0;
};

// The finder over a real sky of its own at 45° N 10° E, seen by an active
// view, with the program's classes and texts; test layers can take the
// place of the sky's own in the walk. The pan and magnify preferences are off unless a
// test sets them, so that a find jumps. Alerts and questions are answered
// through the scripted event source; an alert nobody expected is answered
// too, and kept. The finder and its dialog go at the end of each test.
class FinderFixture : public ToolsPaletteFixture {
protected:

    FinderFixture() : skyOwned_(std::make_unique<FinderSkyState>()), sky_(skyOwned_.get())
    {
        sky_->GetTimeFlow()->SetJulianDay(kJulianDayJ2000, false);
        records_.preferences.panToFoundObjects = 0;
        records_.preferences.magnifyFoundObjects = 0;
        events_.SetWhenExhausted([this] {
            if (GetActiveModalWindow() == nullptr) {
                return;
            }
            std::string text;
            alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, text);
            unexpectedAlerts_.push_back(text);
        });
        // Every reading of the ticks moves them on, so that waits end at
        // once and the search icon turns.
        platform::SetTickSourceForTesting([this] { return ticks_++; });
    }
    ~FinderFixture() override { CloseFinderTest(); }

    // The finder and its dialog, the views and the sky go, in that order;
    // a derived fixture whose members the windows depend on calls it first.
    void CloseFinderTest()
    {
        TFinder::DeleteInstance();
        SetActiveSkyView(nullptr);
        for (LWindow* window : windowsMade_) {
            delete window;
        }
        windowsMade_.clear();
        view_ = nullptr;
        if (skyOwned_ != nullptr) {
            sky_->walkLayers.clear();
            layers_.clear();
            skyOwned_.reset();
        }
        platform::SetTickSourceForTesting({});
    }

    // A view of the test's sky in a window of its own.
    TSkyView& MakeSkyView()
    {
        LWindow& window = MakeWindow();
        // Not under the view in front, which would take it along.
        window.SetSuperCommander(app_.get());
        windowsMade_.push_back(&window);
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *sky_, 0.5, 3.0, -1.0,
                                  true);
        view->FinishCreate();
        return *view;
    }
    // Closes the window of a view made by MakeSkyView.
    void CloseSkyView(TSkyView& view)
    {
        LWindow* window = view.GetContainingWindow();
        std::erase(windowsMade_, window);
        if (view_ == &view) {
            view_ = nullptr;
        }
        delete window;
    }

    // The active view, on the Earth's surface at 45° N 10° E, drawn once.
    TSkyView& View()
    {
        if (view_ == nullptr) {
            auto surface = std::make_unique<TPlanetSurfaceLocation>(sky_, TPlanetSurfaceLocation::kEarthId);
            surface->SetLatitude(kPi / 4.0);
            surface->SetLongitude(kPi / 18.0, false);
            sky_->SetViewingLocation(std::move(surface));
            view_ = &MakeSkyView();
            SetActiveSkyView(view_);
            Paint(*view_);
        }
        return *view_;
    }

    // The gaze of the view, and the direction opposite, below the horizon.
    FixedVector3 Above()
    {
        FixedVector3 gaze;
        View().GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }
    FixedVector3 Below()
    {
        const FixedVector3 gaze = Above();
        return {-gaze.x, -gaze.y, -gaze.z};
    }

    // A test layer at the end of the walked list.
    FinderWalkLayer& AddWalkLayer(std::vector<std::string> names, const std::optional<FixedVector3>& direction = {})
    {
        const FixedVector3 at = direction ? *direction : Above();
        walkTypes_.push_back(
                std::make_unique<TestLayerType>(90000 + static_cast<std::int32_t>(walkTypes_.size()), 90000));
        layers_.push_back(std::make_unique<FinderWalkLayer>(*sky_, *walkTypes_.back(), std::move(names), at));
        sky_->walkLayers.push_back(layers_.back().get());
        return *layers_.back();
    }

    // The name of the object the view is locked on; empty for none.
    std::string LockedName()
    {
        TSkyObjectSelection* locked = View().GetViewSelection();
        if (locked == nullptr) {
            return {};
        }
        LPascalString255 name;
        locked->GetName(name, *sky_);
        return std::string(name.Text());
    }

    // The next alert or question is answered with the button; its text goes
    // to asked_.
    void Answer(std::int32_t button)
    {
        events_.Add(true, [this, button] { alert_fixtures::ClickFrontQuestionButton(button, asked_); });
    }

    TFinder& Finder() { return TFinder::Instance(); }
    void Undo() { sky_->ProcessCommand(LCommander::kCmdUndo, nullptr); }
    std::string UndoText() const { return HistoryItemText(*sky_, true); }

    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    SkyViewActionMakersInstallation actionMakers_;
    std::unique_ptr<FinderSkyState> skyOwned_;
    FinderSkyState* sky_;
    TSkyView* view_ = nullptr;
    ScriptedEventSource events_;
    std::string asked_;
    std::vector<std::string> unexpectedAlerts_;
    std::uint32_t ticks_ = 1000;

private:
    std::vector<LWindow*> windowsMade_;
    std::vector<std::unique_ptr<TestLayerType>> walkTypes_;
    std::vector<std::unique_ptr<FinderWalkLayer>> layers_;
};
