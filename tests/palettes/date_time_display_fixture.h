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
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"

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

// The window fixture's windows and templates, opened and closed by the
// display's fixture.
class DateTimeWindows : public window_test::WindowFixture {
public:
    using WindowFixture::Info;
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

// A sky of the built data on the Earth's surface at zone 0 without daylight
// saving, under an application commander, on manual ticks, and the display
// aimed at it in a window.
class DateTimeFixture : public SkyFixture {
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
        platform::SetTickSourceForTesting([this] { return ticks_; });
        windows_.Open();
        gApplication = &application_;
        window_ = new LWindow(DateTimeWindows::Info(window_test::kDocument, 2));
        window_->Show();
        state_ = OnEarth();
        display_ = MakeDisplay(state_.get(), DateTimeSettings("M/d/yyyy"));
    }
    ~DateTimeFixture() override
    {
        LCommander::SwitchTarget(&application_);
        delete window_;
        state_.reset();
        windows_.Close();
        gApplication = nullptr;
        platform::SetTickSourceForTesting({});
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

    // Typed a little after the key before, so that the entry goes on, or
    // after a pause, so that a new one starts.
    bool Press(std::uint8_t character, bool afterPause = false)
    {
        ticks_ += afterPause ? TStepperField::kNewEntryTicks : 10;
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        event.message = platform::MakeKeyMessage(0, character);
        return LCommander::GetTarget()->ProcessKeyPress(event);
    }
    // A press of the display's up or down arrow button.
    void PressArrow(bool up)
    {
        ticks_ += 10;
        display_->ListenToMessage(up ? TStepperView::kMsgStepUp : TStepperView::kMsgStepDown, nullptr);
    }
    static void Click(TStepperField& field) { field.ClickSelf(MouseDownRecord {}); }
    void Leave() { ASSERT_TRUE(LCommander::SwitchTarget(&application_)); }

    std::uint32_t ticks_ = 9000;
    DateTimeWindows windows_;
    LCommander application_ {nullptr};
    LWindow* window_ = nullptr;
    std::unique_ptr<TSkyState> state_;
    TDateTimeDisplay* display_ = nullptr;
};
