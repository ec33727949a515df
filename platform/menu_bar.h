#pragma once

namespace platform {

class HostWindow;

// Puts a mirror of the program's menu bar into the window's menu-bar slot.
void AttachProgramMenuBar(HostWindow& window);

} // namespace platform
