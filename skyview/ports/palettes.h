#pragma once

#include "platform/installed.h"

#include <cstdint>

class LWindow;
class TSkyStateInterface;
class TSolarBody;
struct WindowPlacement;

// The Tools palette's buttons that show and hide the other palettes.
enum class EPaletteButton : std::uint8_t {
    kTime,
    kPlanets,
    kDisplay,
};

// The Tools palette as a sky state and its actions use it.
class TToolsPaletteInterface {
public:
    static constexpr const char* kServiceName = "Tools palette";

    virtual ~TToolsPaletteInterface() = default;
    // Shows the elevation of the front sky's location in its controls.
    virtual void UpdateElevationControls() = 0;
    // Redraws the caption naming the front sky's location.
    virtual void UpdateLocationCaption() = 0;
    // Clicks the 'Home' button as the user would.
    virtual void ClickHome() = 0;
    // Shows the active sky view's scale in the zoom controls.
    virtual void UpdateZoomControls() {}
    // Redraws the field-of-view indicator at once, during animated zooms.
    virtual void RedrawFieldOfViewIndicator() {}
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // The palette's window, whose width and place the sky windows' standard
    // size leaves uncovered; null while it has none.
    virtual LWindow* PaletteWindow() { return nullptr; }
    // Makes the tool of that number (0 to 7) the current one, as a click on
    // its button does.
    virtual void SetTool(std::int16_t /*tool*/) {}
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
