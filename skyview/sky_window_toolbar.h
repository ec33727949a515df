#pragma once

#include <cstdint>

class LWindow;
class LWindowToolbar;
class TSkyState;

// The toolbar of a sky window.
namespace sky_toolbar {

// The image strip of the buttons, and the first of their tool-tip texts
// (button image n has tool tip kFirstToolTipID + n).
inline constexpr std::int16_t kImageStripID = 200;
inline constexpr std::int16_t kFirstToolTipID = 1000;
// The initial buttons, separators included, and the buttons the
// customisation menu offers.
inline constexpr std::int32_t kInitialButtonCount = 36;
inline constexpr std::int32_t kOfferedButtonCount = 42;

// Makes the window's toolbar with its initial buttons, images and tool tips
// (Undo and Redo tell the state's next undo and redo steps), the buttons it
// offers for customisation, shown when the saved state's toolbar flag is
// on; the window owns it.
LWindowToolbar& MakeSkyWindowToolbar(LWindow& window, TSkyState& state);

} // namespace sky_toolbar
