#pragma once

#include <string>

#include "platform/bitmap.h"

namespace platform {

class HostWindow;

// Which part of a host window a grab takes.
enum class GrabArea {
    WholeWindow,   // the top-level: menu bar slot and client area
    ClientArea,    // the client area alone (port (0, 0) at the top-left)
};

// Renders a host window as it stands, with the native children inside it
// (toolbar, scroll bars, edit fields), into an image of the area's size:
// the window's drawing comes from its backing image, so the window need not
// be shown. Empty for a zero-sized area.
Bitmap GrabWindow(HostWindow& window, GrabArea area = GrabArea::WholeWindow);
// The same, written as a PNG file (folders are not made); false when the
// grab is empty or the file cannot be written.
bool GrabWindowToPng(HostWindow& window, const std::string& path, GrabArea area = GrabArea::WholeWindow);

} // namespace platform
