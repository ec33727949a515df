#pragma once

#include "platform/installed.h"

class LWindow;

// The Mouse Info palette, which shows what lies under the mouse in a sky
// view; its plug-in installs it once the palette can be made. While none is
// installed, the Tools palette's switch for it is disabled.
class TMouseInfoPalette {
public:
    static constexpr const char* kServiceName = "Mouse Info palette";

    virtual ~TMouseInfoPalette() = default;
    // The palette's window; null while it has not been made.
    virtual LWindow* PaletteWindow() = 0;
};

// The installed palette; null while there is none.
inline TMouseInfoPalette* MouseInfoPalette()
{
    return platform::Installed<TMouseInfoPalette>::Find();
}
