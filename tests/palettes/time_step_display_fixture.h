#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "palettes/time_step_display.h"
#include "palettes/time_step_fields.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"

// A key typed after a pause that starts a new entry.
inline constexpr std::uint8_t kStepPause = 0;
// The display's size inside the Time palette.
inline constexpr std::int16_t kStepDisplayWidth = 107;
inline constexpr std::int16_t kStepDisplayHeight = 20;

// The window fixture's windows and templates, opened and closed by the
// display's fixture.
class StepWindows : public window_test::WindowFixture {
public:
    using WindowFixture::Info;
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

struct StepValue {
    std::int32_t count = 0;
    std::uint8_t unit = 0;
    bool operator==(const StepValue&) const = default;
};

inline void PrintTo(const StepValue& step, std::ostream* os)
{
    *os << step.count << " x unit " << static_cast<int>(step.unit);
}

// A sky of the built data under an application commander, on manual ticks,
// and the time-step display aimed at it in a window.
class StepDisplayFixture : public SkyFixture {
protected:
    StepDisplayFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_; });
        windows_.Open();
        gApplication = &application_;
        window_ = new LWindow(StepWindows::Info(window_test::kDocument, 2));
        window_->Show();
        state_ = MakeState();
        display_ = new TTimeStepDisplay(window_test::PaneFrame(*window_, 10, 10, kStepDisplayWidth, kStepDisplayHeight),
                                        SViewInfo {}, state_.get());
        display_->FinishCreate();
    }
    ~StepDisplayFixture() override
    {
        LCommander::SwitchTarget(&application_);
        delete window_;
        state_.reset();
        windows_.Close();
        gApplication = nullptr;
        platform::SetTickSourceForTesting({});
    }

    static StepValue StepOf(const TSkyState& state)
    {
        double length = 0.0;
        StepValue step;
        state.GetTimeFlow()->GetStep(length, step.count, step.unit);
        return step;
    }
    StepValue FlowStep() const { return StepOf(*state_); }
    void SetFlowStep(StepValue step)
    {
        state_->GetTimeFlow()->SetStep(step.count, step.unit);
        display_->Load();
    }
    // Typed a little after the key before, so that the entry goes on; a
    // pause lets two seconds pass instead.
    void Press(std::uint8_t character)
    {
        if (character == kStepPause) {
            ticks_ += TStepperField::kNewEntryTicks;
            return;
        }
        ticks_ += 10;
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        event.message = platform::MakeKeyMessage(0, character);
        EXPECT_TRUE(LCommander::GetTarget()->ProcessKeyPress(event));
    }
    void Click(TStepperField& field) { field.ClickSelf(MouseDownRecord {}); }
    void Leave() { ASSERT_TRUE(LCommander::SwitchTarget(&application_)); }
    std::string UndoText() const
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 text;
        state_->ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, text);
        return enabled ? std::string(text.Text()) : std::string();
    }

    std::uint32_t ticks_ = 7000;
    StepWindows windows_;
    LCommander application_ {nullptr};
    LWindow* window_ = nullptr;
    std::unique_ptr<TSkyState> state_;
    TTimeStepDisplay* display_ = nullptr;
};
