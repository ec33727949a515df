#pragma once

namespace platform {

class HostWindow;

// Whether the window system shows the window minimised (iconified).
bool IsWindowMinimized(HostWindow& window);
// Brings a minimised window back to its normal size; nothing for another.
void RestoreMinimizedWindow(HostWindow& window);

} // namespace platform
