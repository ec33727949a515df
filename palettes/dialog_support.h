#pragma once

#include <cstdint>

#include "framework/panes/pane.h"
#include "platform/toolbox_geometry.h"

class LView;
struct WindowPlacement;

// The place and size of a pane that a dialog built in code makes: left,
// top, width, height.
struct DialogPaneFrame {
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
};

// The panes' texts of the dialogs built in code are in the system font.
inline constexpr std::int16_t kDialogSystemTextTraits = 0;

// The creation record of such a pane inside the dialog.
SPaneInfo DialogPaneInfo(std::int32_t paneId, const DialogPaneFrame& frame, LView* dialog);

// The program's record of where the dialog of that placement id stands;
// null without an application object.
WindowPlacement* DialogPlacement(std::int16_t placementId);

// Keeps a closing dialog's content rectangle on the screen in its placement,
// marked not shown; nothing without an application object.
void StoreClosedDialogFrame(std::int16_t placementId, const platform::ToolboxRect& content);
