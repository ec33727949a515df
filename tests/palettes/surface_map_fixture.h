#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "framework/core/listener.h"
#include "palettes/location_messages.h"
#include "palettes/surface_map_pane.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/palettes/stepper_display_fixture.h"
#include "tests/platform/input_test_support.h"
#include "tests/skyview/tracker_fixture.h"

// A map pane whose drags run a script, one step per pass of the tracking
// loop, as the sky trackers' tests run theirs.
class ScriptedSurfaceMapPane : public TSurfaceMapPane {
public:
    using TSurfaceMapPane::TSurfaceMapPane;
    std::deque<std::function<void()>> script;

protected:
    std::unique_ptr<TSkyTracker> MakeTracker(platform::ToolboxPoint anchor) override
    {
        return std::make_unique<ScriptedTracker<TSurfaceMapTracker>>(std::move(script), *GetLocation(), *this,
                                                                     anchor);
    }
};

// The parameters of the 8000 messages the map sends.
class SurfaceMapMessages : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgPanelLocationChanged) {
            parameters.push_back(param != nullptr ? *static_cast<const std::int32_t*>(param) : -1);
        }
    }
    std::vector<std::int32_t> parameters;
};

// A 360 x 180 map at (10, 10) of a shown window, on a location on the Earth
// of a sky of the built data; mouse input posted by the test, ticks counted
// by hand.
class SurfaceMapFixture : public StepperDisplayFixture {
protected:
    static constexpr std::int32_t kMapLeft = 10;
    static constexpr std::int32_t kMapTop = 10;
    static constexpr std::int16_t kMapWindow = 140;

    SurfaceMapFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_++; });
        // A window with room for the whole map.
        windows_.AddTemplate({kMapWindow, {100, 100, 300, 480}, 0, 0, "Map", 0});
        delete window_;
        window_ = new LWindow(StepperDisplayWindows::Info(kMapWindow, 2));
        window_->Show();
        state_ = MakeState();
        location_ = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        map_ = new ScriptedSurfaceMapPane(window_test::PaneFrame(*window_, kMapLeft, kMapTop,
                                                                 TSurfaceMapPane::kMapWidth,
                                                                 TSurfaceMapPane::kMapHeight),
                                          SViewInfo {});
        map_->FinishCreate();
        map_->SetLocation(location_.get());
        map_->AddListener(&messages_);
    }
    ~SurfaceMapFixture() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
    }

    void PlaceAt(double latitude, double longitude)
    {
        location_->SetLatitude(latitude * kRadiansPerDegree);
        location_->SetLongitude(longitude * kRadiansPerDegree, false);
    }
    SphericalPosition Surface() const
    {
        SphericalPosition position;
        location_->GetSurfacePosition(position);
        return position;
    }

    void SendMouse(QEvent::Type type, platform::ToolboxPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        map_->LocalToPortPoint(local);
        map_->PortToGlobalPoint(local);
        const QPointF global(local.h, local.v);
        QMouseEvent event(type, global, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pointer_, &event);
    }
    void MoveTo(platform::ToolboxPoint local) { SendMouse(QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton); }
    void Release(platform::ToolboxPoint local)
    {
        SendMouse(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    }
    // A press at the point, then the script's steps while the map tracks.
    void ClickMap(platform::ToolboxPoint local, std::deque<std::function<void()>> script)
    {
        SendMouse(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        map_->script = std::move(script);
        MouseDownRecord record;
        record.localPoint = local;
        static_cast<LPane*>(map_)->ClickSelf(record);
    }

    QObject pointer_;
    std::unique_ptr<TPlanetSurfaceLocation> location_;
    ScriptedSurfaceMapPane* map_ = nullptr;
    SurfaceMapMessages messages_;
};
