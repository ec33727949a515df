/*
 * Carries out undoable changes of a sky's clock by exchanging the values an action holds with
 * those of the clock. Swap reads the current values, sets the held ones and then keeps what it
 * read, so a second Swap brings the first state back. Time changes go through SetSkyTime so that
 * the palette follows, while the step and the flow mode go straight to the clock.
 */
#include "skyview/time_actions.h"

#include "astro/ports/time_palette.h"
#include "astro/time_flow.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/sky_state.h"

namespace {

// A state without a clock raises the nil-object error here, before a caller has changed anything.
TTimeFlow& ClockOf(const TSkyState& state)
{
    TTimeFlow* clock = state.GetTimeFlow();
    platform::ThrowIfNull(clock, platform::kCodeNilObject);
    return *clock;
}

} // namespace

void SetSkyTime(TSkyState& state, double julianDay)
{
    ClockOf(state).SetJulianDay(julianDay, false);
    // The palette is told only after the clock has its new time; having no palette is no error.
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->TimeChanged(state.GetSkyWindow());
    }
}

TTimeStepAction::TTimeStepAction(TSkyState& state, std::uint8_t stepUnit, std::int32_t stepCount,
                                 std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done), state_(state), stepUnit_(stepUnit), stepCount_(stepCount)
{
}

void TTimeStepAction::Swap()
{
    // If the action holds count 5 and the clock steps by 1, the clock gets 5 and the action keeps
    // 1, each count together with its unit.
    TTimeFlow& clock = ClockOf(state_);
    const TTimeFlow::CountedStep taken = clock.GetCountedStep();
    clock.SetStep(stepCount_, stepUnit_);
    stepUnit_ = taken.unit;
    stepCount_ = taken.count;
}

TTimeAction::TTimeAction(TSkyState& state, double julianDay, std::int16_t stringIndex, bool done)
    : TTimeAction(kTag, state, julianDay, stringIndex, done)
{
}

TTimeAction::TTimeAction(platform::FourCC tag, TSkyState& state, double julianDay, std::int16_t stringIndex,
                         bool done)
    : TViewAction(tag, stringIndex, done), state_(state), julianDay_(julianDay)
{
}

void TTimeAction::Swap()
{
    const double taken = ClockOf(state_).GetJulianDay();
    SetSkyTime(state_, julianDay_);
    julianDay_ = taken;
}

TTimeFlowAction::TTimeFlowAction(TSkyState& state, double julianDay, std::int32_t flowMode, std::uint8_t stepUnit,
                                 std::int32_t stepCount, std::int16_t stringIndex, bool done)
    : TTimeAction(kTag, state, julianDay, stringIndex, done), flowMode_(flowMode), stepUnit_(stepUnit),
      stepCount_(stepCount)
{
}

void TTimeFlowAction::Swap()
{
    TTimeFlow& clock = ClockOf(GetState());
    // Step and mode are read before the base class sets the time, so that what is kept is the flow
    // as it was before any part of the change.
    const TTimeFlow::CountedStep taken = clock.GetCountedStep();
    const std::int32_t takenMode = clock.GetFlowMode();
    TTimeAction::Swap();
    clock.SetStep(stepCount_, stepUnit_);
    clock.SetFlowMode(flowMode_, false);
    stepUnit_ = taken.unit;
    stepCount_ = taken.count;
    flowMode_ = takenMode;
}
