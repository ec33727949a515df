#pragma once

namespace platform {

class HostWindow;

// Whether the window system shows the window minimised (iconified).
bool IsWindowMinimized(HostWindow& window);

} // namespace platform
