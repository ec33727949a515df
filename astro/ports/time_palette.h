#pragma once

#include <cstdint>

class LWindow;
struct WindowPlacement;

// The Time palette as the time flow and the locations tell it about changes.
class TTimePalette {
public:
    virtual ~TTimePalette() = default;

    // Redraws the date and time display when the sky window is the front one.
    virtual void TimeChanged(LWindow* skyWindow) = 0;
    // Redraws the time-step display.
    virtual void StepChanged() = 0;
    // Shows the flow mode of the front sky window in the four flow buttons.
    virtual void ShowFlowMode() = 0;
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // Carries out a time-flow mode (10110 reverse, 10111 stop, 10112
    // forward) on the front sky, as its flow button does.
    virtual void SetFlowMode(std::int32_t /*mode*/) {}
    // Stores the window's frame and shown flag into its placement.
    virtual void StorePlacement(WindowPlacement& /*placement*/) {}
};
