#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/installed.h"

class LPascalString;
struct WindowPlacement;

// The Toggler palette: a toggle button and an options button per layer.
class TTogglerPaletteInterface {
public:
    static constexpr const char* kServiceName = "Toggler palette";

    virtual ~TTogglerPaletteInterface() = default;

    // Adds, below the buttons there, a toggle showing the name that sends
    // the command, and an options button unless code is 0; code is the tag
    // of the layer's option set, or with byNumber a custom catalogue's layer
    // id.
    virtual void AddLayerButton(const LPascalString& name, std::int32_t command, std::uint32_t code,
                                bool byNumber) = 0;
    // Sets every toggle from the layers of the front sky window.
    virtual void RefreshToggles() = 0;
    // The active sky view changed (or none is left).
    virtual void ActiveSkyViewChanged() {}
    // Stops following the skies' changes, before the program ends.
    virtual void TurnListeningOff() {}
    // Stores the window's frame and shown flag into its placement.
    virtual void StorePlacement(WindowPlacement& /*placement*/) {}
};

// The installed palette; null when the application has none.
inline TTogglerPaletteInterface* TogglerPalette()
{
    return platform::Installed<TTogglerPaletteInterface>::Find();
}

// Sets the installed palette's toggles from the front sky; nothing without
// one.
inline void RefreshTogglerPalette()
{
    if (TTogglerPaletteInterface* palette = TogglerPalette()) {
        palette->RefreshToggles();
    }
}
