#pragma once

#include <cstdint>
#include <optional>

#include "platform/toolbox_geometry.h"

namespace platform {

// What kind of top-level window a window definition number makes.
enum class WindowFrame : std::uint8_t {
    Document,    // an ordinary top-level window
    Frameless,   // no frame and no title bar
    Dialog,      // a dialog window
    Tool,        // a tool window with a small title bar
};

enum class WindowTitleBar : std::uint8_t {
    None,
    Title,
    TitleMinMax,   // title with minimise and maximise buttons
    SmallTitle,
};

enum class WindowBackground : std::uint8_t {
    White,
    ButtonFace,   // the application style's button colour
    Grey,         // (0x44, 0x44, 0x44)
};

struct WindowKindInfo {
    WindowFrame frame = WindowFrame::Document;
    WindowTitleBar titleBar = WindowTitleBar::Title;
    bool userResizable = false;
    bool menuBar = false;          // a menu bar unless the window's user constant is 1
    WindowBackground background = WindowBackground::White;

    friend bool operator==(const WindowKindInfo&, const WindowKindInfo&) = default;
};

// The kind of window for a definition number; none for numbers outside the
// table (the caller decides how to fail).
std::optional<WindowKindInfo> WindowKindForDefinition(std::int16_t definition);

// The colour a background paints; the button face is read from the
// application's style.
DeviceColour BackgroundColourOf(WindowBackground background);

} // namespace platform
