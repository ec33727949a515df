#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/core/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "palettes/date_time_display.h"
#include "palettes/time_palette.h"
#include "palettes/time_step_display.h"
#include "platform/input_events.h"
#include "platform/qt/host_window_qt.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/skyview/undo_item_text.h"

// The Time palette as the application makes it at start from the program's
// resource file, with the Tools palette beside it, over the built sky; the
// locale chosen for its date and time settings and ticks that move one
// by one as they are read.
class TimePaletteFixture : public ToolsPaletteFixture {
protected:
    static constexpr double kJ2000 = 2451545.0;

    explicit TimePaletteFixture(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedKingdom))
    {
        QLocale::setDefault(locale);
        // Every read moves the clock on, so that the zooming rectangles run
        // their course; keys typed one after another stay far within the
        // two seconds that start a new entry.
        platform::SetTickSourceForTesting([this] { return ticks_++; });
    }
    ~TimePaletteFixture() override
    {
        SetActiveSkyView(nullptr);
        platform::SetTickSourceForTesting({});
        QLocale::setDefault(QLocale::system());
    }

    // Both palettes, made and shown as at start.
    TTimePalette& MakeTimePalette()
    {
        MakePalette();
        timePalette_ = dynamic_cast<TTimePalette*>(app_->TimePaletteWindow());
        if (timePalette_ == nullptr) {
            throw std::runtime_error("layout 1502 builds no Time palette");
        }
        timePalette_->Show();
        return *timePalette_;
    }

    // The sky on the Earth's surface at 45° N on the zone's meridian, with
    // that zone and no daylight saving, time stopped at the Julian day; a
    // view of it in a window of its own is the active one.
    TSkyView& ActiveSkyAt(double julianDay, std::int32_t zoneSeconds = 0)
    {
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetLatitude(kPi / 4.0);
        surface->SetLongitude(static_cast<double>(zoneSeconds) / 86400.0 * 2.0 * kPi, false);
        surface->SetZoneOffset(zoneSeconds);
        surface->SetDaylightSaving(false);
        state_->SetViewingLocation(std::move(surface));
        Flow().SetFlowMode(kFlowStopped, false);
        Flow().SetJulianDay(julianDay, false);
        TSkyView& view = MakeShownView();
        SetActiveSkyView(&view);
        return view;
    }

    TTimeFlow& Flow() const { return *state_->GetTimeFlow(); }
    TDateTimeDisplay& DateTime() const { return *timePalette_->GetDateTimeDisplay(); }
    TTimeStepDisplay& TimeStep() const { return *timePalette_->GetTimeStepDisplay(); }
    LControl& TimeControl(platform::FourCC id) const
    {
        auto* control = dynamic_cast<LControl*>(timePalette_->FindPaneByID(static_cast<std::int32_t>(id)));
        if (control == nullptr) {
            throw std::runtime_error("the Time palette lacks a control");
        }
        return *control;
    }

    // A click at the middle of a pane of the palette, as the window system
    // delivers it: the release waits in the queue for the press's tracking.
    void ClickAt(const LPane& pane)
    {
        platform::ToolboxRect frame {};
        pane.CalcPortFrameRect(frame);
        ClickAtPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }
    void ClickAtPoint(int h, int v)
    {
        ClickWindowAt(*timePalette_, h, v);
        ++ticks_;
    }

    // An idle pass once the clock's deferred setting is due.
    void IdlePass()
    {
        ticks_ += TSkyClock::kDeferTicks;
        Flow().Idle();
    }

    // Keys typed quickly to the keyboard target, one tick apart.
    void Type(const std::string& keys)
    {
        for (const char key : keys) {
            platform::ToolboxEvent event;
            event.kind = platform::kKeyDownEvent;
            event.message = platform::MakeKeyMessage(0, static_cast<std::uint8_t>(key));
            LCommander::GetTarget()->ProcessKeyPress(event);
            ++ticks_;
        }
    }

    std::string UndoText() const { return HistoryItemText(*state_, true); }
    std::string RedoText() const { return HistoryItemText(*state_, false); }
    std::int32_t UndoCount() const { return state_->GetUndoHistory().GetCount(); }
    void Undo() { state_->ProcessCommand(LCommander::kCmdUndo, nullptr); }
    void Redo() { state_->ProcessCommand(kCmdRedo, nullptr); }

    std::uint32_t ticks_ = 1000;
    TTimePalette* timePalette_ = nullptr;
};
