#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/native_window.h"
#include "platform/toolbox_geometry.h"

// Drag and drop between windows, over Qt's.
//
// A drag started here carries, in a MIME type of our own, only a token
// (process id and a counter). The data stays in this process: the drag
// source registers its data object as the live drag, and a drop target gets
// that object back only when the drop's data is the very data of the live
// drag and its token is the live one. Data from another process, or an old
// token, is treated like data without the private type. Files dropped from
// the desktop arrive as a URL list; the first local file of it is offered.
// A drop is offered what its window's drag-enter read: another program may
// be gone by the time its drop is handled, and its data with it.
//
// What the host wires: a window's client widget accepts drops, and its
// drag-enter, drag-move, drag-leave and drop events go to
// DeliverDragEvent (drag_drop_qt.h) with the window and the event's screen
// point. The window's drop handler (registered here by the framework's
// drop target) decides; the answer becomes Qt's accepted action.
namespace platform {

enum class DropEffect : std::uint8_t { kNone, kCopy };

// What a drag offers a drop target.
struct DragOffer {
    // The data object of this process's live drag, when the drag is that
    // one; null for data from anywhere else.
    void* liveDragObject = nullptr;
    // The first local file of the drag's URL list.
    std::optional<std::filesystem::path> firstLocalFile;
};

// A window's drop target. keyState holds the Shift, Alt and Control
// modifier bits; points are global. effect comes in as what the drag allows
// (copy or none) and goes out as the target's answer.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void HandleDragEnter(const DragOffer& offer, std::uint16_t keyState, ToolboxPoint point, DropEffect& effect) = 0;
    virtual void HandleDragOver(std::uint16_t keyState, ToolboxPoint point, DropEffect& effect) = 0;
    virtual void HandleDragLeave() = 0;
    virtual void HandleDrop(const DragOffer& offer, std::uint16_t keyState, ToolboxPoint point, DropEffect& effect) = 0;
};

// One handler per window; a later registration replaces the earlier one.
void RegisterDropHandler(const NativeWindow* window, DropHandler* handler);
// Nothing unless handler is the window's handler.
void RevokeDropHandler(const NativeWindow* window, DropHandler* handler);
DropHandler* FindDropHandler(const NativeWindow* window);

// How far (in pixels, along both axes together) the mouse must move with the
// button held before the window system counts it as a drag; a press and
// release within it is a click.
std::int16_t StartDragDistance();

// Runs a drag of dataObject with the copy action until it is dropped or
// cancelled (Escape, or release over nothing). The object is the live drag
// meanwhile. False only when no drag could start (no application).
bool RunCopyDrag(void* dataObject);

} // namespace platform
