#pragma once

#include <cstdint>
#include <memory>

#include "palettes/sky_press_button.h"
#include "skyview/scroll_actions.h"

class TSkyObjectSelection;

// The elevation the Alt-held 'Down' button drops to, in metres ('UpUp'
// climbs to the highest, TSpaceLocation::kMaximumElevation).
inline constexpr double kLowestAltElevation = 1.0;
// The smallest elevation step, in metres.
inline constexpr double kSmallestElevationStep = 1.0;

// 'ZoIn' and 'ZoOu': zoom the active sky view one step per pass (Shift
// doubles the step), recorded as one "Magnification Change".
class TZoomButton : public TSkyPressButton {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ZooI");

    TZoomButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                std::int16_t normalID, std::int16_t pushedID);
    explicit TZoomButton(LStream& stream);
    ~TZoomButton() override;

protected:
    void BeginPress(TSkyView& view) override;
    void Step(TSkyView& view) override;
    void RedrawIndicator() override;
    void EndPress(TSkyView& view) override;

private:
    double fieldOfView_ = 0.0;
    SavedGaze gaze_;
    std::unique_ptr<TSkyObjectSelection> selection_;
};

// The elevation a press step gives: with Alt the highest elevation going up
// and 1 m going down; otherwise the elevation times the step preference going
// up, or times the step ratio going down (so that a climb and a descent undo
// each other), doubled with Shift, at least 1 m.
double SteppedElevation(double elevation, bool upward, bool alt, bool shift, double step, double stepRatio);

// 'UpUp' and 'Down': raise or lower the viewing location one step per pass,
// recorded as one "Elevation Change". Alt jumps to the highest elevation or
// to 1 m.
class TElevationButton : public TSkyPressButton {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("EleI");

    TElevationButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                     std::int16_t normalID, std::int16_t pushedID);
    explicit TElevationButton(LStream& stream);

    // Redraw the button in its new state.
    void EnableSelf() override;
    void DisableSelf() override;

protected:
    void BeginPress(TSkyView& view) override;
    void Step(TSkyView& view) override;
    void RedrawIndicator() override;
    void EndPress(TSkyView& view) override;

private:
    double elevation_ = 0.0;
};
