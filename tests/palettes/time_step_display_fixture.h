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
#include "tests/palettes/stepper_display_fixture.h"
#include "tests/skyview/undo_item_text.h"

// A key typed after a pause that starts a new entry.
inline constexpr std::uint8_t kStepPause = 0;
// The display's size inside the Time palette.
inline constexpr std::int16_t kStepDisplayWidth = 107;
inline constexpr std::int16_t kStepDisplayHeight = 20;

using StepValue = TTimeFlow::CountedStep;

inline void PrintTo(const StepValue& step, std::ostream* os)
{
    *os << step.count << " x unit " << static_cast<int>(step.unit);
}

// A sky of the built data under an application commander, on manual ticks,
// and the time-step display aimed at it in a window.
class StepDisplayFixture : public StepperDisplayFixture {
protected:
    StepDisplayFixture()
    {
        state_ = MakeState();
        display_ = new TTimeStepDisplay(window_test::PaneFrame(*window_, 10, 10, kStepDisplayWidth, kStepDisplayHeight),
                                        SViewInfo {}, state_.get());
        display_->FinishCreate();
    }
    static StepValue StepOf(const TSkyState& state) { return state.GetTimeFlow()->GetCountedStep(); }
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
        EXPECT_TRUE(StepperDisplayFixture::Press(character));
    }
    std::string UndoText() const { return UndoHistoryItemText(*state_); }

    TTimeStepDisplay* display_ = nullptr;
};
