#pragma once

#include "framework/dragdrop/drag_receiver.h"

class LPane;

// A receiver standing for a pane: hit by the pane's hit test, drawn in the
// pane's focus. Making one lets the pane's window accept drops.
class LDragReceiverPane : public LDragReceiver {
public:
    LDragReceiverPane(DragReceiverKind kind, LPane* pane);

    // The global point in the pane's port coordinates, then the pane's
    // IsHitBy.
    bool PointInReceiver(platform::ToolboxPoint point) override;
    // The pane's FocusDraw.
    void FocusReceiver() override;

    LPane* GetPane() const { return pane_; }

private:
    LPane* pane_;
};
