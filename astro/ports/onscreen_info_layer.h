#pragma once

class LPascalString;

// The on-screen information of a sky view, as the astronomy engine writes
// into it: one text line at a time, each at the layer's current line
// position (right-aligned in the right-hand corners), after which the
// position moves to the next line.
class TOnscreenInfoLayerInterface {
public:
    virtual ~TOnscreenInfoLayerInterface() = default;

    virtual void DrawLine(const LPascalString& text) = 0;
};
