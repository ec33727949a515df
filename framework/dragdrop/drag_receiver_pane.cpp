/*
 * Answers the receiver's hit test and focus through a pane it does not own, which must be non-null
 * and stay alive while the receiver is registered.
 */
#include "framework/dragdrop/drag_receiver_pane.h"

#include "framework/panes/pane.h"

LDragReceiverPane::LDragReceiverPane(DragReceiverKind kind, LPane* pane)
    : LDragReceiver(kind)
    , pane_(pane)
{
    pane_->EnableDropTarget();
}

bool LDragReceiverPane::PointInReceiver(platform::ToolboxPoint point)
{
    // Converts a by-value copy; the caller's point stays global.
    pane_->GlobalToPortPoint(point);
    return pane_->IsHitBy(point.h, point.v);
}

void LDragReceiverPane::FocusReceiver()
{
    pane_->FocusDraw();
}
