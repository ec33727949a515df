#pragma once

#include <array>
#include <cstdint>

#include "graphics/picture.h"
#include "platform/rgb_colour.h"
#include "skyview/flight_hud.h"
#include "skyview/sky_view.h"

class TSpaceFlightLocation;

// The sky view of a flight through the solar system. It animates on every
// turn of the event loop, is steered from the keyboard through the flight
// location, shows a cockpit while the Feet flag is on and paints a red
// head-up display: speed, distance from the Sun, heliocentric longitude and
// latitude, a pitch ladder and a heading tape.
class TSpaceFlightView : public TSkyView {
public:
    // The cockpit pictures: top left, top right and bottom centre.
    static constexpr std::int16_t kCockpitTopLeft = 4579;
    static constexpr std::int16_t kCockpitTopRight = 4578;
    static constexpr std::int16_t kCockpitBottom = 4577;

    // Looks ahead along the flight, slightly up, at the standard scale, and
    // runs as a repeater from the start.
    TSpaceFlightView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state);
    ~TSpaceFlightView() override;

    // Keys steer the flight through the keyboard poll; none is a view
    // command.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // Paints the head-up display into the offscreen image before it is
    // copied to the window.
    void FinishSkyDrawing() override;
    // The cockpit instead of the feet and the printed frame.
    void DrawFeetAndFrame(const platform::ToolboxRect& rect) override;
    // The base idle task with the clock's real-time interval at one tick,
    // then the keyboard poll.
    void SpendTime(const platform::ToolboxEvent& event) override;
    // The event loop waits at most one sleep unit between passes.
    void BecomeActiveSkyView() override;

    // Runs as a repeater while active, as an idler otherwise.
    void ActivateSelf() override;
    void DeactivateSelf() override;
    // Keeps its size and moves by half the change, staying centred.
    void AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh) override;

    const TRGBColour& GetHudColour() const { return hudColour_; }
    // Where the craft's nose points, as the display's ladder and tape show
    // it; zero without a flight location.
    HudHeading GetNoseHeading() const;

private:
    void PollKeyboard();
    void DrawHud();
    void DrawHudTexts(std::int16_t cx, std::int16_t cy, TSpaceFlightLocation& location);
    void DrawHudScales(std::int16_t cx, std::int16_t cy);
    TSpaceFlightLocation* FlightLocation() const;

    std::array<TPicture, 3> cockpit_;
    bool cockpitLoaded_ = false;
    TRGBColour hudColour_;
};
