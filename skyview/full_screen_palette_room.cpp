/*
 * Shifts the Tools palette down when its frame meets a full-screen window's bars, and undoes that
 * shift later. ClearBars compares frame and bars as screen rectangles, then works with the corner
 * of the palette's content, which is what it stores and sets. ReturnPalette compares the content's
 * present corner with the stored one to tell whether the palette still stands where ClearBars put
 * it.
 */
#include "skyview/full_screen_palette_room.h"

#include "framework/windows/window.h"
#include "platform/host_window.h"
#include "skyview/ports/palettes.h"

namespace {

// The room between the bars and the palette's frame.
constexpr std::int32_t kPaletteGapBelowBars = 2;

LWindow* ToolsPaletteWindow()
{
    TToolsPaletteInterface* tools = ToolsPalette();
    return tools != nullptr ? tools->PaletteWindow() : nullptr;
}

platform::ToolboxPoint ContentTopLeft(const LWindow& window)
{
    const platform::ToolboxRect content = window.GetContentRectOnScreen();
    return {content.top, content.left};
}

bool Intersect(const platform::DeviceRect& a, const platform::DeviceRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void TFullScreenPaletteRoom::ClearBars(const platform::DeviceRect& bars)
{
    LWindow* palette = ToolsPaletteWindow();
    const platform::HostWindow* host = palette != nullptr ? palette->GetHostWindow() : nullptr;
    if (host == nullptr) {
        return;
    }
    const platform::DeviceRect frame = host->FrameRectOnScreen();
    if (!Intersect(frame, bars)) {
        return;
    }
    const platform::ToolboxPoint content = ContentTopLeft(*palette);
    // Only the first move records a home. Another ClearBars before ReturnPalette would otherwise
    // save an already shifted place as the one to go back to.
    if (!home_) {
        home_ = content;
    }
    // The gap is kept to the frame but the position set is the content's, so the height between
    // them is added: with bars.bottom 40, frame.top 10 and content.v 30, the content goes to 40 +
    // 2 + 20 = 62 and the frame's top to 42.
    movedTo_ = {static_cast<std::int16_t>(bars.bottom + kPaletteGapBelowBars + (content.v - frame.top)), content.h};
    palette->DoSetPosition(movedTo_);
}

void TFullScreenPaletteRoom::ReturnPalette()
{
    // Home is taken and cleared before any early return, so a second call finds nothing to undo,
    // even when the palette was missing at the first.
    const std::optional<platform::ToolboxPoint> home = home_;
    home_.reset();
    LWindow* palette = ToolsPaletteWindow();
    if (!home || palette == nullptr) {
        return;
    }
    const platform::ToolboxPoint now = ContentTopLeft(*palette);
    if (now == movedTo_) {
        palette->DoSetPosition(*home);
    }
}
