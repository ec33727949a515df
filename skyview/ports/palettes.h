#pragma once

#include "platform/installed.h"

#include <cstdint>

class LWindow;
class TSkyStateInterface;
class TSkyView;
class TSolarBody;
struct WindowPlacement;

// The Tools palette's buttons that show and hide the other palettes.
enum class EPaletteButton : std::uint8_t {
    kTime,
    kPlanets,
    kDisplay,
    kMouseInfo,
};

// Tool numbers: the eight cursor tools of the Tools palette.
inline constexpr std::uint8_t kObjectSelectionTool = 0;
inline constexpr std::uint8_t kConstellationSelectionTool = 1;
inline constexpr std::uint8_t kGrabberTool = 2;
inline constexpr std::uint8_t kLocationScrollerTool = 3;
inline constexpr std::uint8_t kMagnificationTool = 4;
inline constexpr std::uint8_t kAngularSeparationTool = 5;
inline constexpr std::uint8_t kPictureAreaTool = 6;
inline constexpr std::uint8_t kMovieTool = 7;

// The Tools palette as the sky views, sky states and their actions use it.
class TToolsPaletteInterface {
public:
    static constexpr const char* kServiceName = "Tools palette";

    virtual ~TToolsPaletteInterface() = default;
    // Shows the elevation of the front sky's location in its controls.
    virtual void UpdateElevationControls() = 0;
    // Has the location read-out load the front sky's location again and
    // redraws it.
    virtual void RefreshLocation() = 0;
    // Clicks the 'Home' button as the user would.
    virtual void ClickHome() = 0;
    // Shows the active sky view's scale in the zoom controls.
    virtual void UpdateZoomControls() {}
    // Redraws the field-of-view indicator at once, during animated zooms.
    virtual void RedrawFieldOfViewIndicator() {}
    // Redraws the elevation indicator at once, during elevation presses.
    virtual void RedrawElevationIndicator() {}
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // The palette's window, whose width and place the sky windows' standard
    // size leaves uncovered; null while it has none.
    virtual LWindow* PaletteWindow() { return nullptr; }
    // Makes the tool of that number (0 to 7) the current one, as a click on
    // its button does.
    virtual void SetTool(std::int16_t /*tool*/) {}
    // The selected tool, 0 to 7.
    virtual std::uint8_t GetTool() const { return kGrabberTool; }
    // Selects the tool that the preferences keep as the saved one.
    virtual void RestoreTool() {}
    // The tool in force now: the selected tool changed by the Shift, Control
    // and Space keys held at the moment of the call.
    virtual std::uint8_t EffectiveTool() const { return GetTool(); }
    // Sets the cursor of the tool in force over that sky view.
    virtual void AdjustCursor(TSkyView& /*view*/) {}
    // Sets the button on or off; the button shows or hides its palette.
    virtual void SetPaletteButton(EPaletteButton /*button*/, bool /*on*/) {}
    // Stores the window's frame and shown flag into its placement, which the
    // application writes back at quit.
    virtual void StorePlacement(WindowPlacement& /*placement*/) {}
};

// The Planets palette as a sky state uses it.
class TPlanetsPaletteInterface {
public:
    static constexpr const char* kServiceName = "Planets palette";

    virtual ~TPlanetsPaletteInterface() = default;
    virtual bool IsShown() const = 0;
    // Selects the row of the body in the list.
    virtual void SelectBodyRow(TSolarBody* body) = 0;
    // Makes the list again from the front sky's bodies.
    virtual void RebuildList() = 0;
    // Redraws the rows as they are.
    virtual void RefreshList() = 0;
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // Stores the window's frame and shown flag into its placement.
    virtual void StorePlacement(WindowPlacement& /*placement*/) {}
};

// The installed palettes; null while the application has none.
inline TToolsPaletteInterface* ToolsPalette()
{
    return platform::Installed<TToolsPaletteInterface>::Find();
}
inline TPlanetsPaletteInterface* PlanetsPalette()
{
    return platform::Installed<TPlanetsPaletteInterface>::Find();
}
