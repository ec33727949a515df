#pragma once

#include <cstdint>

#include "platform/installed.h"

// The shell as host of the Home Location dialog: it takes the start-up
// splash window out of the dialog's way and says where the dialog opens.
class THomeDialogHost {
public:
    static constexpr const char* kServiceName = "home dialog host";

    virtual ~THomeDialogHost() = default;

    // Brings the start-up splash window to the front and hides it, when it
    // still exists.
    virtual void HideSplashWindow() {}

    // Where the Home Location dialog is placed (top left, screen
    // coordinates).
    std::int32_t homeDialogTop = 0;
    std::int32_t homeDialogLeft = 0;
};
