#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/panes/pane.h"
#include "platform/pointer_position.h"
#include "platform/popup_menu.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/skyview/click_fakes.h"
#include "tests/skyview/sky_view_fixture.h"

// Where a right click's popup was shown and where the pointer was.
struct ClickPopupShown {
    platform::ToolboxPoint at {};
    platform::ToolboxPoint pointer {};
};

// The items of a menu, each as its text, "-" for a separator, with "[x]"
// after a checked one and "[grayed]" after a grayed one.
inline std::vector<std::string> ClickMenuItems(const platform::Menu& menu)
{
    std::vector<std::string> items;
    for (std::int32_t index = 0; index < menu.Count(); ++index) {
        const platform::MenuItem& item = *menu.Item(index);
        if (item.separator) {
            items.emplace_back("-");
        } else {
            const bool checked = (item.state & platform::kMenuItemChecked) != 0;
            const bool grayed = (item.state & platform::kMenuItemGrayed) != 0;
            items.push_back(item.text + (checked ? "[x]" : "") + (grayed ? "[grayed]" : ""));
        }
    }
    return items;
}

// A right click at the local point of the view, as the window hands it on,
// with the pointer resting where it was pressed (moved by pointerOffset);
// the popup answers the command (0: dismissed). Answers the items shown,
// empty when no menu was shown.
inline std::vector<std::string> RightClickView(TSkyView& view, platform::ToolboxPoint local, std::int32_t answer,
                                               std::uint16_t modifiers = 0, ClickPopupShown* shown = nullptr,
                                               platform::ToolboxPoint pointerOffset = {})
{
    platform::ToolboxPoint port = local;
    view.LocalToPortPoint(port);
    platform::ToolboxPoint global = port;
    view.PortToGlobalPoint(global);
    global.v = static_cast<std::int16_t>(global.v + pointerOffset.v);
    global.h = static_cast<std::int16_t>(global.h + pointerOffset.h);
    const platform::ScopedPointerPosition pointer(global);
    const platform::ScriptedPopupAnswer popup(answer);
    MouseDownRecord record;
    record.portPoint = port;
    record.localPoint = port;
    record.event.kind = platform::kMouseDownEvent;
    record.event.modifiers = modifiers;
    view.RightClick(record);
    if (popup.Shown().empty()) {
        return {};
    }
    if (shown != nullptr) {
        shown->at = popup.Shown().back().screenPoint;
        shown->pointer = global;
    }
    return ClickMenuItems(*popup.Shown().back().menu);
}

// A sky of test layers, seen from the Earth's surface, shown by one sky
// view: the stars S1 and S2 stand at fixed points of the view, further
// objects of a test are found at every point, and a constellation layer may
// answer one constellation anywhere.
// Clicks go through the view's click routing as the window hands them on.
class SkyViewClickFixture : public SkyViewFixture {
protected:
    static constexpr platform::ToolboxPoint kS1 {60, 100};
    static constexpr platform::ToolboxPoint kS2 {100, 170};
    static constexpr platform::ToolboxPoint kEmptySky {130, 30};
    // The layer ids of the test layers.
    static constexpr std::int32_t kStarLayerId = 1000;
    static constexpr std::int32_t kObjectLayerId = 2000;

    SkyViewClickFixture()
        : s1_(std::make_shared<ClickObjectSelection>(FixedVector3 {}, 2.0, "S1")),
          s2_(std::make_shared<ClickObjectSelection>(FixedVector3 {}, 3.0, "S2"))
    {
        LPane::ForgetLastClick();
    }
    ~SkyViewClickFixture() override
    {
        DropSky();
        LPane::ForgetLastClick();
    }

    // The view, its window, the sky and its layer types go.
    void DropSky()
    {
        SetActiveSkyView(nullptr);
        delete window_;
        window_ = nullptr;
        view_ = nullptr;
        sky_.reset();
        installedTypes_.reset();
        types_.reset();
    }

    // Makes the sky: S1 and S2, the objects (found at every point at the
    // given distance) and the constellation, when given, answered anywhere.
    void MakeSky(std::vector<ClickCandidate> objects = {},
                 std::shared_ptr<TSkyObjectSelection> constellation = nullptr)
    {
        types_ = std::make_unique<TSkyLayerTypeList>();
        types_->AppendLayerType(std::make_unique<ClickHitLayerType>(
            kStarLayerId, std::vector<ClickCandidate> {{s1_, -1.0}, {s2_, -1.0}}));
        types_->AppendLayerType(std::make_unique<ClickHitLayerType>(kObjectLayerId, std::move(objects)));
        std::vector<ClickCandidate> constellations;
        if (constellation != nullptr) {
            constellations.push_back({std::move(constellation), 0.0});
        }
        types_->AppendLayerType(
            std::make_unique<ClickHitLayerType>(kConstellationLayerId, std::move(constellations)));
        installedTypes_ = std::make_unique<ScopedSkyLayerTypeList>(types_.get());
        sky_ = std::make_unique<TSkyState>(nullptr);
        sky_->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(sky_.get(), TPlanetSurfaceLocation::kEarthId));
        window_ = &MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(*window_, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        view_ = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *sky_, 0.5, 3.0, -1.0, true);
        view_->FinishCreate();
        PlaceAt(*s1_, kS1);
        PlaceAt(*s2_, kS2);
    }

    // The object stands at the view's local point.
    void PlaceAt(TSkyPointSelection& object, platform::ToolboxPoint local) const
    {
        ASSERT_TRUE(view_->GetProjection()->ScreenToSky(local, kFrameEquatorJ2000, object.direction));
    }

    // A press at the local point as the window hands it to the view, with
    // the modifiers, at the tick given (two presses of the same tick make a
    // double click).
    MouseDownRecord PressAt(platform::ToolboxPoint local, std::uint16_t modifiers, std::uint32_t tick) const
    {
        platform::ToolboxPoint port = local;
        view_->LocalToPortPoint(port);
        MouseDownRecord record;
        record.portPoint = port;
        record.localPoint = port;
        record.event.kind = platform::kMouseDownEvent;
        record.event.time = tick;
        record.event.where = port;
        record.event.modifiers = modifiers;
        return record;
    }

    void Click(platform::ToolboxPoint local, std::uint16_t modifiers = 0)
    {
        tick_ += 1000;
        MouseDownRecord record = PressAt(local, modifiers, tick_);
        view_->Click(record);
    }
    void DoubleClick(platform::ToolboxPoint local)
    {
        tick_ += 1000;
        MouseDownRecord first = PressAt(local, 0, tick_);
        view_->Click(first);
        MouseDownRecord second = PressAt(local, 0, tick_);
        view_->Click(second);
    }
    std::vector<std::string> RightClick(platform::ToolboxPoint local, std::int32_t answer,
                                        std::uint16_t modifiers = 0)
    {
        return RightClickView(*view_, local, answer, modifiers, &lastPopup_);
    }

    // The names of the sky state's selection, sorted.
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> names;
        for (const auto& object : sky_->GetSelection()) {
            LPascalString255 name;
            object->GetName(name, *sky_);
            names.emplace_back(name.Text());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<ClickObjectSelection> s1_;
    std::shared_ptr<ClickObjectSelection> s2_;
    std::unique_ptr<TSkyLayerTypeList> types_;
    std::unique_ptr<ScopedSkyLayerTypeList> installedTypes_;
    std::unique_ptr<TSkyState> sky_;
    LWindow* window_ = nullptr;
    TSkyView* view_ = nullptr;
    std::uint32_t tick_ = 0;
    ClickPopupShown lastPopup_;
};
