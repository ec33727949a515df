#pragma once

#include <cstdint>
#include <memory>

#include "palettes/sky_press_button.h"
#include "skyview/elevation_steps.h"
#include "skyview/scroll_actions.h"

class TSkyObjectSelection;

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
