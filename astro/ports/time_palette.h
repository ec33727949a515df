#pragma once

#include <cstdint>

#include "platform/installed.h"

class LWindow;
struct WindowPlacement;

// The Time palette as the time flow, the locations, the sky states and the
// application tell it about changes.
class TTimePaletteInterface {
public:
    static constexpr const char* kServiceName = "Time palette";

    virtual ~TTimePaletteInterface() = default;

    // Redraws the date and time display when the sky window is the active
    // sky view's window.
    virtual void TimeChanged(LWindow* skyWindow) = 0;
    // Redraws the time-step display.
    virtual void StepChanged() = 0;
    // Shows the flow mode of the active sky view in the four flow buttons.
    virtual void ShowFlowMode() = 0;
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // Carries out a time-flow mode (10110 reverse, 10111 stop, 10112
    // forward) on the active sky, as its flow button does.
    virtual void SetFlowMode(std::int32_t /*mode*/) {}
    // Stores the window's frame and shown flag into its placement.
    virtual void StorePlacement(WindowPlacement& /*placement*/) {}
};

// The installed Time palette; null while the application has none.
inline TTimePaletteInterface* TimePalette()
{
    return platform::Installed<TTimePaletteInterface>::Find();
}
