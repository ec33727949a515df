/*
 * Runs the time of a sky: it holds a step, a rate and a real-time flag on top of the clock's
 * Julian day. Tick is meant to be called repeatedly and moves the time once the interval since the
 * last change has passed, either by one step times the rate or to the real time elapsed since an
 * anchor. The anchor is a tick count and Julian day pair taken when real time starts, so the
 * Julian day must be in place before that. Changes are passed on to the time palette, if there is
 * one, and broadcast to listeners.
 */
#include "astro/time_flow.h"

#include <cmath>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/sky_application.h"
#include "astro/sky_messages.h"
#include "astro/core/truncation.h"
#include "framework/io/stream.h"
#include "astro/ports/time_palette.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/ticks.h"
#include "astro/ports/sky_view.h"

namespace {

// Indexed by unit code minus 1. The codes are also written to streams, so reordering the table
// would change the meaning of stored steps. A year is a flat 365 days: four of them make 1460, one
// day short of four calendar years with a leap day.
constexpr double kStepUnitLengths[] = {1.1574074074074073e-05, 0.0006944444444444445, 0.041666666666666664,
                                       0.9972695601851852,     1.0,                   27.3216605324,
                                       29.530588853,           365.0};

} // namespace

double StepUnitLength(std::uint8_t unit)
{
    // The check comes first because code 0 would read the entry at index -1.
    return IsValidStepUnit(unit) ? kStepUnitLengths[unit - 1] : 0.0;
}

TTimeFlow::TTimeFlow()
{
    classId_ = kClassId;
    const TSkyApplicationInterface* application = SkyApplication();
    // The setters are used even here, so an open palette is told of the new step and mode; the
    // mode is set without its sound.
    SetStep(application != nullptr ? application->defaultStepCount : kDefaultStepCount,
            application != nullptr ? application->defaultStepUnit : kDefaultStepUnit);
    SetFlowMode(application != nullptr ? application->defaultFlowMode : kDefaultFlowMode, false);
}

TTimeFlow::TTimeFlow(LStream& stream)
{
    classId_ = kClassId;
    // Both parts are read into locals first, so a bad record throws before any of them is applied.
    const double julianDay = ReadJulianDayField(stream);
    const FlowFields fields = ReadFlowFields(stream);
    julianDay_ = julianDay;
    RecomputeDeltaT();
    ApplyFlowFields(fields);
}

TTimeFlow::FlowFields TTimeFlow::ReadFlowFields(LStream& stream)
{
    // The 22 bytes are the real-time flag, step length, step count, step unit and rate, in that
    // order.
    stream.CheckBytesLeft(1 + 8 + 4 + 1 + 8);
    FlowFields fields;
    fields.realTime = stream.ReadUInt8() != 0;
    fields.stepLength = stream.ReadDouble();
    fields.stepCount = stream.ReadSInt32();
    fields.stepUnit = stream.ReadUInt8();
    fields.rate = stream.ReadDouble();
    // A NaN or infinite length or rate would spread into the Julian day at the next step, and a
    // bad unit has no length.
    if (!std::isfinite(fields.stepLength) || !std::isfinite(fields.rate) || !IsValidStepUnit(fields.stepUnit)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return fields;
}

// The caller must have set julianDay_ already, because StartRealTime takes it as the anchor. The
// step length is stored as read, not worked out again from count and unit.
void TTimeFlow::ApplyFlowFields(const FlowFields& fields)
{
    realTime_ = false;
    if (fields.realTime) {
        StartRealTime();
    }
    stepLength_ = fields.stepLength;
    stepCount_ = fields.stepCount;
    stepUnit_ = fields.stepUnit;
    rate_ = fields.rate;
}

void TTimeFlow::ReadFrom(LStream& stream)
{
    // Checks for the Julian day and the 22 bytes of flow fields together, so a short record fails
    // before anything is read.
    stream.CheckBytesLeft(8 + 22);
    const double julianDay = ReadJulianDayField(stream);
    const FlowFields fields = ReadFlowFields(stream);
    julianDay_ = julianDay;
    RecomputeDeltaT();
    classId_ = kClassId;
    ApplyFlowFields(fields);
    // Sent last, so that listeners find the time, step and mode already in place.
    BroadcastMessage(kMsgTimeChanged, nullptr);
}

void TTimeFlow::WriteTo(LStream& stream) const
{
    TSkyClock::WriteTo(stream);
    // The order and widths must match ReadFlowFields. The unit is written as a signed byte and
    // read as an unsigned one, which is the same for 1 to 8.
    stream.WriteBoolean(realTime_);
    stream.WriteDouble(stepLength_);
    stream.WriteSInt32(stepCount_);
    stream.WriteInt8(static_cast<std::int8_t>(stepUnit_));
    stream.WriteDouble(rate_);
}

void TTimeFlow::SetStep(std::int32_t count, std::uint8_t unit)
{
    // Checked before anything is stored, so a refused unit leaves the old step in force.
    if (!IsValidStepUnit(unit)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // Three units of code 2 give 3 / 1440, about 0.00208 days. A negative count is accepted and
    // turns the direction of the step around.
    stepLength_ = count * StepUnitLength(unit);
    stepCount_ = count;
    stepUnit_ = unit;
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->StepChanged();
    }
    BroadcastMessage(kMsgTimeStepChanged, nullptr);
}

TTimeFlow::CountedStep TTimeFlow::GetCountedStep() const
{
    return {stepCount_, stepUnit_};
}

void TTimeFlow::GetStep(double& length, std::int32_t& count, std::uint8_t& unit) const
{
    length = stepLength_;
    count = stepCount_;
    unit = stepUnit_;
}

std::int32_t TTimeFlow::GetFlowMode() const
{
    // This must come before the rate, since StartRealTime leaves the old rate in place.
    if (realTime_) {
        return kFlowRealTime;
    }
    // The fraction is dropped, so a stored rate of 1.9 shows as forward and one of 0.5 as stopped.
    switch (TruncateToInt16(rate_)) {
    case 1:
        return kFlowForward;
    case -1:
        return kFlowBackward;
    default:
        return kFlowStopped;
    }
}

void TTimeFlow::SetFlowMode(std::int32_t mode, bool withSound)
{
    switch (mode) {
    case kFlowBackward:
        if (withSound) {
            PlayApplicationSound(kSoundTimeFlowsBackward);
        }
        RunBackward();
        break;
    case kFlowStopped:
        if (withSound) {
            PlayApplicationSound(kSoundTimeStops);
        }
        Stop();
        break;
    case kFlowForward:
        if (withSound) {
            PlayApplicationSound(kSoundTimeFlowsForward);
        }
        RunForward();
        break;
    case kFlowRealTime:
        if (withSound) {
            PlayApplicationSound(kSoundTimeFollowsRealTime);
        }
        StartRealTime();
        break;
    default:
        break;
    }
    // The palette is refreshed for an unknown mode too, although nothing has changed then.
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->ShowFlowMode();
    }
}

void TTimeFlow::SetRunning(double rate)
{
    // Any fixed rate, 0 included, ends real-time running.
    realTime_ = false;
    rate_ = rate;
    BroadcastMessage(kMsgFlowModeChanged, nullptr);
}

void TTimeFlow::Stop()
{
    SetRunning(0.0);
}

void TTimeFlow::RunForward()
{
    SetRunning(1.0);
}

void TTimeFlow::RunBackward()
{
    SetRunning(-1.0);
}

void TTimeFlow::StartRealTime()
{
    realTime_ = true;
    // Tick and Julian day are taken together: Tick later adds the ticks elapsed since the one to
    // the other.
    setTick_ = platform::Ticks();
    setJulianDay_ = julianDay_;
    BroadcastMessage(kMsgFlowModeChanged, nullptr);
}

void TTimeFlow::Step(double sign, LWindow* window)
{
    // Moves by the whole step length whatever the rate, so single steps work while time stands
    // still.
    SetJulianDay(GetJulianDay() + sign * stepLength_, false);
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->TimeChanged(window);
    }
}

void TTimeFlow::StepForward(LWindow* window)
{
    Step(1.0, window);
}

void TTimeFlow::StepBackward(LWindow* window)
{
    Step(-1.0, window);
}

void TTimeFlow::SetJulianDayFromTick(double julianDay, LWindow* window)
{
    julianDay = ClampJulianDay(julianDay);
    // Restarts the interval that Tick waits for before the next change.
    changeTick_ = platform::Ticks();
    julianDay_ = julianDay;
    // Must follow the new julianDay_, from which it is worked out.
    RecomputeDeltaT();
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->TimeChanged(window);
    }
    BroadcastMessage(kMsgTimeChanged, nullptr);
}

void TTimeFlow::Tick(TSkyViewInterface& view)
{
    const TSkyApplicationInterface* application = SkyApplication();
    if (realTime_) {
        const std::uint32_t now = platform::Ticks();
        const std::uint32_t interval =
            application != nullptr ? application->realTimeInterval : kDefaultRealTimeInterval;
        // The unsigned difference stays right when the tick counter wraps: from 4294967290 to 5 it
        // gives 11.
        if (static_cast<std::uint32_t>(now - changeTick_) >= interval) {
            // Counting from the anchor, not from the last change, keeps late calls and rounding
            // from adding up. 3600 ticks are 3600 / 5184000 days, or one minute.
            const double elapsed = static_cast<std::uint32_t>(now - setTick_) / kTicksPerDay;
            SetJulianDayFromTick(setJulianDay_ + elapsed, view.GetSkyWindow());
        }
        return;
    }
    // Waiting for the pending redraw lets each step be shown before the next one is made.
    if (view.IsRedrawPending() || rate_ == 0.0) {
        return;
    }
    const std::uint32_t now = platform::Ticks();
    const std::uint32_t interval = application != nullptr ? application->stepInterval : kDefaultStepInterval;
    if (static_cast<std::uint32_t>(now - changeTick_) >= interval) {
        // A late call still makes one step and does not catch up on missed intervals.
        SetJulianDayFromTick(julianDay_ + stepLength_ * rate_, view.GetSkyWindow());
    }
}

TTimeFlow* CreateTimeFlowFromStream(LStream& stream)
{
    return new TTimeFlow(stream);
}
