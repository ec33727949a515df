#pragma once

#include "framework/core/attachment.h"
#include "platform/draw_port.h"
#include "platform/rgb_colour.h"

// Decorations drawn before a pane draws itself. Each answers kMsgAttachDraw,
// whose parameter is the pane's frame rectangle (a platform::ToolboxRect),
// and draws through gDrawContext.

// Erases the frame with the background colour.
class LEraseAttachment : public LAttachment {
public:
    explicit LEraseAttachment(bool executeHost = true);

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;
};

// The pen and the two colours a decoration draws with. The pen record is
// copied; a null pen is the normal pen (1 x 1, pattern copy, black pattern),
// a null foreground black and a null background white.
class LDecorationAttachment : public LAttachment {
public:
    LDecorationAttachment(const platform::PenState* penState, const TRGBColour* foreColour,
                          const TRGBColour* backColour, bool executeHost);

protected:
    // Sets the pen and colours into the drawing layer; the caller saves and
    // restores the drawing state around it.
    void ApplyPenAndColours() const;

    const platform::PenState& Pen() const { return penState_; }

private:
    platform::PenState penState_;
    TRGBColour foreColour_;
    TRGBColour backColour_;
};

// Frames the frame rectangle with its pen and colours.
class LBorderAttachment : public LDecorationAttachment {
public:
    LBorderAttachment(const platform::PenState* penState, const TRGBColour* foreColour, const TRGBColour* backColour,
                      bool executeHost = true);

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;
};

// Paints the frame rectangle, inset by the pen width horizontally and the pen
// height vertically, with its pen pattern and colours.
class LPaintAttachment : public LDecorationAttachment {
public:
    LPaintAttachment(const platform::PenState* penState, const TRGBColour* foreColour, const TRGBColour* backColour,
                     bool executeHost = true);

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;
};
