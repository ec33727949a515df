#pragma once

#include <QClipboard>

namespace platform {

// The system clipboard; null when the program has none (no widget
// application, or a test took it away).
QClipboard* SystemClipboard();

} // namespace platform
