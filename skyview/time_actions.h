#pragma once

#include <cstdint>

#include "skyview/view_action.h"

// Sets the sky's time at once (never deferred) and has the Time palette
// show it.
void SetSkyTime(TSkyState& state, double julianDay);

// A change of the time step.
class TTimeStepAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TSTE");

    TTimeStepAction(TSkyState& state, std::uint8_t stepUnit, std::int32_t stepCount, std::int16_t stringIndex,
                    bool done);

protected:
    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }

private:
    TSkyState& state_;
    std::uint8_t stepUnit_;
    std::int32_t stepCount_;
};

// A change of the time.
class TTimeAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TIME");

    TTimeAction(TSkyState& state, double julianDay, std::int16_t stringIndex, bool done);

protected:
    TTimeAction(platform::FourCC tag, TSkyState& state, double julianDay, std::int16_t stringIndex, bool done);

    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }
    TSkyState& GetState() const { return state_; }

private:
    TSkyState& state_;
    double julianDay_;
};

// A change of the time flow: the time, the step and the flow mode. The mode
// is set without its sound.
class TTimeFlowAction : public TTimeAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TFLO");

    TTimeFlowAction(TSkyState& state, double julianDay, std::int32_t flowMode, std::uint8_t stepUnit,
                    std::int32_t stepCount, std::int16_t stringIndex, bool done);

protected:
    void Swap() override;

private:
    std::int32_t flowMode_;
    std::uint8_t stepUnit_;
    std::int32_t stepCount_;
};
