/*
 * Turns numeric window definitions into a description of frame, title bar and background, and
 * background kinds into device colours. The two steps are separate: a description only names its
 * background, and the colour is looked up when BackgroundColourOf is called, so ButtonFace follows
 * the palette of that moment.
 */
#include "platform/window_kinds.h"

#include <QApplication>
#include <QPalette>

#include "platform/widget_application.h"

namespace platform {

std::optional<WindowKindInfo> WindowKindForDefinition(std::int16_t definition)
{
    // Several numbers share one description; 2067, 2069 and 2071 differ from the other Tool
    // numbers only in the first flag. An unlisted number gives nullopt, which the caller has to
    // handle.
    switch (definition) {
    case 0:
        return WindowKindInfo {WindowFrame::Document, WindowTitleBar::Title, true, true, WindowBackground::White};
    case 4:
        return WindowKindInfo {WindowFrame::Document, WindowTitleBar::Title, false, true, WindowBackground::ButtonFace};
    case 8:
    case 12:
        return WindowKindInfo {WindowFrame::Document, WindowTitleBar::TitleMinMax, true, true, WindowBackground::White};
    case 1:
    case 2:
    case 3:
        return WindowKindInfo {WindowFrame::Frameless, WindowTitleBar::None, false, false, WindowBackground::ButtonFace};
    case 5:
        return WindowKindInfo {WindowFrame::Dialog, WindowTitleBar::Title, false, false, WindowBackground::ButtonFace};
    case 2065:
    case 2073:
    case 2075:
    case 2077:
    case 2079:
        return WindowKindInfo {WindowFrame::Tool, WindowTitleBar::SmallTitle, false, false, WindowBackground::Grey};
    case 2067:
    case 2069:
    case 2071:
        return WindowKindInfo {WindowFrame::Tool, WindowTitleBar::SmallTitle, true, false, WindowBackground::Grey};
    default:
        return std::nullopt;
    }
}

DeviceColour BackgroundColourOf(WindowBackground background)
{
    switch (background) {
    case WindowBackground::White:
        return MakeDeviceColour(0xFF, 0xFF, 0xFF);
    case WindowBackground::Grey:
        return MakeDeviceColour(0x44, 0x44, 0x44);
    case WindowBackground::ButtonFace:
        // ButtonFace leaves the switch because its colour is not fixed.
        break;
    }
    // The palette belongs to the application object, so that is ensured first.
    EnsureWidgetApplication();
    const QColor face = QApplication::palette().color(QPalette::Button);
    return MakeDeviceColour(static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
            static_cast<std::uint8_t>(face.blue()));
}

} // namespace platform
