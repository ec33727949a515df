#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "astro/core/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/core/intl_settings.h"
#include "framework/windows/window.h"
#include "palettes/date_time_display.h"
#include "palettes/date_time_fields.h"
#include "palettes/stepper_view.h"
#include "platform/date_time_settings.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "tests/palettes/stepper_display_fixture.h"

// A date as the tests write it: "2000-06-15 03:04:05", the year signed.
inline std::string DateText(const CalendarDate& date)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    return text;
}

// Settings from a short date format, with a 24-hour clock or a 12-hour one,
// the other values left to their defaults ("/", ":", "AM", "PM").
inline TIntlSettings DateTimeSettings(const char* shortDate, bool twentyFourHours = false)
{
    platform::DateTimeSettings values;
    values.shortDateFormat = std::string(shortDate);
    values.clockStyle = std::uint32_t {twentyFourHours ? 1u : 0u};
    return TIntlSettings(values);
}

// A sky of the built data on the Earth's surface at zone 0 without daylight
// saving, under an application commander, on manual ticks, and the display
// aimed at it in a window.
class DateTimeFixture : public StepperDisplayFixture {
protected:
    static constexpr std::int16_t kDisplayWidth = 108;
    static constexpr std::int16_t kDisplayHeight = 32;
    static constexpr std::int16_t kDisplayLeft = 10;
    static constexpr std::int16_t kDisplayTop = 10;
    static constexpr std::uint8_t kUpKey = 30;
    static constexpr std::uint8_t kDownKey = 31;
    static constexpr std::uint8_t kTabKey = 9;
    static constexpr std::uint8_t kReturnKey = 13;

    DateTimeFixture()
    {
        state_ = OnEarth();
        display_ = MakeDisplay(state_.get(), DateTimeSettings("M/d/yyyy"));
    }

    static std::unique_ptr<TSkyState> OnEarth()
    {
        std::unique_ptr<TSkyState> state = MakeState();
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetZoneOffset(0);
        surface->SetDaylightSaving(false);
        state->SetViewingLocation(std::move(surface));
        return state;
    }
    TDateTimeDisplay* MakeDisplay(TSkyState* state, const TIntlSettings& settings)
    {
        auto* display = new TDateTimeDisplay(
            window_test::PaneFrame(*window_, kDisplayLeft, kDisplayTop, kDisplayWidth, kDisplayHeight), SViewInfo {},
            state, settings);
        display->FinishCreate();
        return display;
    }
    // A display with other settings in place of the fixture's.
    void UseSettings(const TIntlSettings& settings)
    {
        delete display_;
        display_ = MakeDisplay(state_.get(), settings);
    }
    TPlanetSurfaceLocation& Surface() const
    {
        return dynamic_cast<TPlanetSurfaceLocation&>(*state_->GetViewingLocation());
    }
    TTimeFlow& Clock() const { return *state_->GetTimeFlow(); }

    // Lets a deferred clock change land.
    void Settle()
    {
        ticks_ += TSkyClock::kDeferTicks + 1;
        Clock().Idle();
    }
    // Sets the clock at once to that local date and has the display load it.
    void ShowDate(const CalendarDate& date)
    {
        Settle();
        Surface().SetLocalDate(date, false);
        display_->Load();
    }
    std::string Shown() const { return DateText(display_->EditedDate()); }

    // A press of the display's up or down arrow button.
    void PressArrow(bool up)
    {
        ticks_ += 10;
        display_->ListenToMessage(up ? TStepperView::kMsgStepUp : TStepperView::kMsgStepDown, nullptr);
    }

    TDateTimeDisplay* display_ = nullptr;
};
