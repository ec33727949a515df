#pragma once

#include <cstdint>

#include "framework/core/attachment.h"
#include "platform/toolbox_geometry.h"

// Bevelled panels drawn through the drawing layer, and four pane attachments
// that frame or fill a pane before it draws itself (message 811, the pane's
// frame rectangle). On screens shallower than 4 bits the panels are erased.

// A sunken dark panel.
void DrawBevelRect(const platform::ToolboxRect& rect);
// A khaki panel in a black frame with cut corners; the top-right corner is
// cut only when asked.
void DrawBevelFrame(const platform::ToolboxRect& rect, bool cutCorner);

// DrawBevelFrame over the pane's frame less its right and bottom pixel.
class TBevelFrameAttachment : public LAttachment {
public:
    explicit TBevelFrameAttachment(bool executeHost = true) : LAttachment(kMsgAttachDraw, executeHost) {}

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;
};

// Draws nothing: only its execute-host flag counts.
class TInsetFrameAttachment : public LAttachment {
public:
    explicit TInsetFrameAttachment(bool executeHost = true) : LAttachment(kMsgAttachDraw, executeHost) {}

protected:
    void ExecuteSelf(std::int32_t, void*) override {}
};

// A light raised panel: white top and left edges, dark grey right and
// bottom ones, and with the right-edge flag a black line at the right.
class TRaisedFrameAttachment : public LAttachment {
public:
    explicit TRaisedFrameAttachment(bool rightEdge, bool executeHost = true)
        : LAttachment(kMsgAttachDraw, executeHost), rightEdge_(rightEdge)
    {
    }

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;

private:
    bool rightEdge_;
};

// Fills the pane's frame with light grey (on screens of at least 5 bits).
class TLineFrameAttachment : public LAttachment {
public:
    explicit TLineFrameAttachment(bool executeHost = true) : LAttachment(kMsgAttachDraw, executeHost) {}

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;
};
