#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "platform/input_events.h"
#include "platform/ticks.h"
#include "skyview/sky_view.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/scripted_events.h"
#include "tests/platform/input_test_support.h"
#include "tests/skyview/sky_view_fixture.h"

// A shown sky view whose trackers run on the manual tick source and on
// mouse input that a script posts, one step per pass of the tracking loop.
// The press and the moves go to a receiver no window watches: they only set
// the held state (button, pointer), as the window's own press would.
class TrackerFixture : public SkyViewFixture {
protected:
    TrackerFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_++; });
    }
    ~TrackerFixture() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        platform::SetTickSourceForTesting({});
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
    }

    // The global point of a local point of the view.
    static QPointF GlobalOf(TSkyView& view, platform::ToolboxPoint local)
    {
        view.LocalToPortPoint(local);
        view.PortToGlobalPoint(local);
        return {static_cast<double>(local.h), static_cast<double>(local.v)};
    }

    void SendMouse(TSkyView& view, QEvent::Type type, platform::ToolboxPoint local, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
    {
        const QPointF global = GlobalOf(view, local);
        QMouseEvent event(type, global, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pointer_, &event);
    }
    void Press(TSkyView& view, platform::ToolboxPoint local)
    {
        SendMouse(view, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    }
    void MoveTo(TSkyView& view, platform::ToolboxPoint local)
    {
        SendMouse(view, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
    }
    void Release(TSkyView& view, platform::ToolboxPoint local)
    {
        SendMouse(view, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    }
    void SetAltHeld(bool held)
    {
        QKeyEvent event(held ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt,
                        held ? Qt::AltModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(&pointer_, &event);
    }

    // A script that moves through the points in turn and then releases at
    // the last one.
    std::deque<std::function<void()>> DragThrough(TSkyView& view, std::initializer_list<platform::ToolboxPoint> points)
    {
        std::deque<std::function<void()>> script;
        platform::ToolboxPoint last {};
        for (const platform::ToolboxPoint point : points) {
            script.emplace_back([this, &view, point] { MoveTo(view, point); });
            last = point;
        }
        script.emplace_back([this, &view, last] { Release(view, last); });
        return script;
    }

    QObject pointer_;
    std::uint32_t ticks_ = 1000;
};

// A tracker kind that runs the next step of a script at every pass of the
// loop and keeps what the loop asked of it.
template <typename Tracker>
class ScriptedTracker : public Tracker {
public:
    template <typename... Arguments>
    explicit ScriptedTracker(std::deque<std::function<void()>> script, Arguments&&... arguments)
        : Tracker(std::forward<Arguments>(arguments)...), script_(std::move(script))
    {
    }

    struct Pass {
        bool moved;
        std::uint32_t ticks;
    };
    std::vector<Pass> passes;
    // Feedback drawn per point, counted exclusive-or drawings.
    std::vector<platform::ToolboxPoint> feedback;

protected:
    void Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved) override
    {
        passes.push_back({moved, platform::Ticks()});
        Tracker::Continue(anchor, point, moved);
        RunNextScriptStep(script_);
    }
    void DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point) override
    {
        feedback.push_back(point);
        Tracker::DrawFeedback(anchor, point);
    }

private:
    std::deque<std::function<void()>> script_;
};
