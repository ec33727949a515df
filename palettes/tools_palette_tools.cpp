/*
 * Keeps the chosen tool in selectedTool_ and works out from it, each time it is asked, the tool in
 * force under the keys held down. SetTool stores the choice and RestoreTool passes it the one
 * saved in the preferences. AdjustCursor turns the tool in force into a cursor. Held keys do not
 * write selectedTool_, so letting go of them brings the chosen tool back.
 */
#include "palettes/tools_palette.h"

#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "framework/controls/control.h"
#include "palettes/tools_palette_panes.h"
#include "platform/cursor_readjust.h"
#include "platform/cursors.h"
#include "platform/input_events.h"
#include "platform/key_names.h"
#include "skyview/sky_view.h"

void TToolsPalette::SetTool(std::int16_t tool)
{
    if (tool < 0 || tool >= static_cast<std::int16_t>(kToolPanes.size())) {
        return;
    }
    LControl* button = panes_.tools[static_cast<std::size_t>(tool)];
    // A tool whose button cannot be pressed is never put in force.
    if (button == nullptr || button->GetEnabledState() == LPane::kStateOff) {
        return;
    }
    selectedTool_ = static_cast<std::uint8_t>(tool);
    button->SetValue(1);
    platform::ToolboxPoint local;
    // With the pointer outside the sky views the cursor is left as it is.
    if (TSkyView::ViewAtScreenPoint(platform::GlobalMousePosition(), local) != nullptr) {
        platform::ReadjustCursorUnderPointer();
    }
}

void TToolsPalette::RestoreTool()
{
    SetTool(LoadedPreferenceRecords().savedState.savedTool);
}

// Shift is tested before Control. With the grabber chosen and both held, the result is the
// magnification tool, and AdjustCursor then reads Control again to pick the zoom-out cursor.
// Either selection tool skips the Shift branch.
std::uint8_t TToolsPalette::EffectiveTool() const
{
    const bool space = platform::IsKeyDown(platform::KeyName::kSpace);
    const std::uint8_t tool = selectedTool_;
    if (platform::IsShiftKeyDown() && tool != kObjectSelectionTool && tool != kConstellationSelectionTool) {
        return space ? kLocationScrollerTool : kMagnificationTool;
    }
    if (platform::IsControlKeyDown() && tool != kMagnificationTool) {
        return space ? kConstellationSelectionTool : kObjectSelectionTool;
    }
    return space ? kGrabberTool : tool;
}

void TToolsPalette::AdjustCursor(TSkyView& view)
{
    const std::uint8_t tool = EffectiveTool();
    std::int16_t cursor = kToolPanes[tool].cursor;
    if (tool == kMagnificationTool) {
        const TSkyProjection* projection = view.GetProjection();
        const double scale = projection != nullptr ? projection->GetScale() : 0.0;
        if (platform::IsControlKeyDown()) {
            const bool widest = projection == nullptr || projection->GetMinimumScale() >= scale;
            cursor = widest ? kCannotZoomCursor : kZoomOutCursor;
        } else {
            cursor = scale >= kMaximumSkyScale ? kCannotZoomCursor : kZoomInCursor;
        }
    }
    platform::SetCursor(platform::GetCursorResource(cursor));
}
