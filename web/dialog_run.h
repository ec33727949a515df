#pragma once

#include <cstdint>

class LDialogHandler;

// Runs the handler's dialog, already shown, until OK (900) or Cancel (901)
// ends it, and answers which. The close box and a request to end the
// program end it as Cancel; every other message leaves it running.
std::int32_t RunDialogUntilClosed(LDialogHandler& handler);
