#pragma once

#include <cstdint>

#include "platform/draw_port.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "platform/toolbox_geometry.h"

class LOleDataObject;

// Which receivers compete for a drag: the port of the receiver's window. A
// drop target passes its own window's port, so only the receivers of the
// window under the mouse take part.
using DragReceiverKind = const platform::Port*;

// Something that accepts drops. Every receiver is entered in one registry,
// in order of construction, under its kind; among the receivers of a kind
// under the mouse, the most recently registered acceptable one wins.
//
// The drag handed to the operations is the drag's data object; receivers
// read it with LOleDataObject::GetFlavorData.
class LDragReceiver {
public:
    // Not acceptable, not highlighted; entered in the registry.
    explicit LDragReceiver(DragReceiverKind kind);
    // Leaves the registry; stops being the current receiver.
    virtual ~LDragReceiver();
    LDragReceiver(const LDragReceiver&) = delete;
    LDragReceiver& operator=(const LDragReceiver&) = delete;

    // The point is global. False in the base.
    virtual bool PointInReceiver(platform::ToolboxPoint point);
    // Prepares drawing in the receiver; nothing in the base.
    virtual void FocusReceiver();
    virtual void ShowHighlight(LOleDataObject* drag);
    virtual void HideHighlight(LOleDataObject* drag);
    // FocusReceiver, then ItemIsAcceptable(drag, 0).
    virtual bool IsDragAcceptable(LOleDataObject* drag);
    // False in the base.
    virtual bool ItemIsAcceptable(LOleDataObject* drag, std::uint32_t item);
    // With highlight: FocusReceiver, highlighted, ShowHighlight.
    virtual void DragEntered(LOleDataObject* drag, bool highlight);
    // When highlighted: FocusReceiver, not highlighted, HideHighlight. Then
    // not acceptable.
    virtual void DragLeft(LOleDataObject* drag);
    virtual void DragWithin(LOleDataObject* drag);
    // FocusReceiver, then ReceiveDragItem(drag, 0, 0, (0, 0)).
    virtual void ReceiveDrag(LOleDataObject* drag);
    virtual void ReceiveDragItem(LOleDataObject* drag, platform::FourCC flavour, std::uint32_t item,
                                 platform::ToolboxPoint& point);

    DragReceiverKind GetKind() const { return kind_; }
    bool IsAcceptable() const { return acceptable_; }
    bool IsHighlighted() const { return highlighted_; }

private:
    friend void TrackDrag(DragReceiverKind kind, LOleDataObject* drag, platform::ToolboxPoint point);

    DragReceiverKind kind_;
    bool acceptable_ = false;
    bool highlighted_ = false;
};

// The receivers of the kind, from the last registered to the first: each
// entry's FocusReceiver first; the first of the kind whose PointInReceiver
// and IsDragAcceptable answer true; null when none.
LDragReceiver* FindDragReceiver(DragReceiverKind kind, platform::ToolboxPoint point, LOleDataObject* drag);
// Follows the mouse (global point): the receiver found becomes acceptable
// and current (the one left gets DragLeft first, the new one DragEntered)
// and gets DragWithin; with none found, the current one is left.
void TrackDrag(DragReceiverKind kind, LOleDataObject* drag, platform::ToolboxPoint point);
// Leaves the current receiver, if any.
void ExitDrag(LOleDataObject* drag);
// Hands the drag to the current receiver with no view focused and the
// drawing port kept: 0, or kErrDragNotAccepted without an acceptable current
// receiver.
platform::ErrorCode DropOnReceiver(LOleDataObject* drag);
// The receiver the mouse is over during a drag, or null.
LDragReceiver* GetCurrentDragReceiver();
// No current receiver (done when a drag starts and ends).
void ClearCurrentDragReceiver();
