#pragma once

#include <cstdint>

#include "astro/sky_clock.h"

class LWindow;
class TSkyViewInterface;

// The length in days of a step unit: 1 seconds, 2 minutes, 3 hours,
// 4 sidereal days, 5 days, 6 sidereal months, 7 lunar months, 8 years.
// Any other code has no length and answers 0.
double StepUnitLength(std::uint8_t unit);
inline bool IsValidStepUnit(std::uint8_t unit)
{
    return unit >= 1 && unit <= 8;
}

// The sky clock of every sky state: it can stand still, run forwards or
// backwards by a time step as fast as the display allows, or follow real
// time from the moment real-time running was started.
class TTimeFlow : public TSkyClock {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("FlTi");
    static constexpr double kTicksPerDay = 5184000.0;

    // A new sky: the application's default step and flow mode.
    TTimeFlow();
    // A stored flow (see ReadFrom), without a time message.
    explicit TTimeFlow(LStream& stream);

    // The clock's record, then the real-time byte, step length, step count,
    // step unit and rate; real time restarts from the stored Julian day.
    // A truncated record, a value that is not finite or a step unit outside
    // 1 to 8 throws the stream-data error and changes nothing. Broadcasts
    // kMsgTimeChanged.
    void ReadFrom(LStream& stream) override;
    void WriteTo(LStream& stream) const override;

    // Step length = count x the unit's length. A unit outside 1 to 8 throws
    // the assertion code.
    void SetStep(std::int32_t count, std::uint8_t unit);
    void GetStep(double& length, std::int32_t& count, std::uint8_t& unit) const;
    // The step as a count of units.
    struct CountedStep {
        std::int32_t count = 0;
        std::uint8_t unit = 0;
        bool operator==(const CountedStep&) const = default;
    };
    CountedStep GetCountedStep() const;

    // 10113 while real time runs; else from the rate: -1 10110, 1 10112,
    // anything else 10111.
    std::int32_t GetFlowMode() const;
    // 10110 backward, 10111 stop, 10112 forward, 10113 real time, each with
    // its event sound when asked; other modes change nothing.
    void SetFlowMode(std::int32_t mode, bool withSound);
    void Stop();
    void RunForward();
    void RunBackward();
    void StartRealTime();

    double GetRate() const { return rate_; }

    // One step from the time the user sees, deferred while a change waits.
    void StepForward(LWindow* window);
    void StepBackward(LWindow* window);
    // Applies a time of running time at once; leaves a pending change, the
    // set tick and the set Julian day alone.
    void SetJulianDayFromTick(double julianDay, LWindow* window);
    // One pass of running time, paced by the application's intervals.
    void Tick(TSkyViewInterface& view);

private:
    struct FlowFields {
        bool realTime = false;
        double stepLength = 0.0;
        std::int32_t stepCount = 0;
        std::uint8_t stepUnit = 0;
        double rate = 0.0;
    };
    static FlowFields ReadFlowFields(LStream& stream);
    void ApplyFlowFields(const FlowFields& fields);
    void Step(double sign, LWindow* window);
    void SetRunning(double rate);

    double rate_ = 0.0;
    bool realTime_ = false;
    double stepLength_ = 0.0;
    std::int32_t stepCount_ = 0;
    std::uint8_t stepUnit_ = 0;
};

// The creator registered for 'FlTi': a time flow read from the stream.
TTimeFlow* CreateTimeFlowFromStream(LStream& stream);
