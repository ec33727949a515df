#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

class LWindow;

// The animated dotted outline (marching ants) that marks a picture or movie
// area in a sky view. The outline is four one-pixel bands along the
// rectangle's edges, painted in pattern-XOR mode with the outline colour, so
// that drawing it twice with the same pattern takes it off again.
//
// Two 8 x 8 patterns drive the animation: A, diagonal stripes, and B, which
// is A exclusive-or A rotated by one row. Drawing B over an outline drawn
// with A leaves A rotated by one row; rotating both patterns afterwards keeps
// A describing what the window shows. The patterns are aligned to the
// device's pixel (0, 0), so a redraw of the same rectangle always lands on
// the same pixels.
class TAreaOutline {
public:
    // Keeps the window and the rectangle (local coordinates of the focused
    // pane), makes the next animation tick due at once and draws the outline.
    void Start(LWindow& window, const platform::ToolboxRect& rect);
    // Draws the outline with pattern A (after the sky under it was drawn
    // afresh), leaving the pen and colours as they were.
    void Draw();
    // Advances the outline by one row once its next tick has come; with erase
    // at once, and the outline is then taken off the window. The next tick
    // is 4 ticks on.
    void Animate(bool erase);

    // The outlined rectangle, local coordinates.
    const platform::ToolboxRect& GetRect() const { return rect_; }

private:
    // Paints the four bands with the pattern; only while the drawing layer
    // draws into the outline's window.
    void DrawWith(const platform::Pattern& pattern) const;

    LWindow* window_ = nullptr;
    platform::ToolboxRect rect_ {};
    std::uint32_t nextTick_ = 0;
    platform::Pattern patternA_ {0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E};
    platform::Pattern patternB_ {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};
};
