#pragma once

#include <QEvent>
#include <QMimeData>
#include <QPoint>

#include <memory>

#include "platform/drag_drop.h"

namespace platform {

// The private MIME type of our drags; its data is the token.
inline constexpr char kDragTokenMimeType[] = "application/x-orvanta-drag-token";

// Makes dataObject the live drag and answers the drag's data: the private
// type with a new token. The drag stays live until EndLiveDrag.
std::unique_ptr<QMimeData> BeginLiveDrag(void* dataObject);
void EndLiveDrag();

// What a drag's data offers (see DragOffer).
DragOffer ReadDragOffer(const QMimeData* data);

// Turns a Qt drag-enter, drag-move, drag-leave or drop event for the window
// into its drop handler's call, and the answer into accepting or ignoring
// the event. screenPoint is the event's position on the screen (unused for
// drag-leave). False for other events; a window without a handler ignores
// the drag. The handler's exceptions pass through: the caller guards.
bool DeliverDragEvent(const NativeWindow* window, QEvent* event, QPoint screenPoint);

} // namespace platform
