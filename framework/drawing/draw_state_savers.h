#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "platform/draw_port.h"
#include "platform/regions.h"
#include "platform/rgb_colour.h"

// Local objects that save one part of the drawing state when they are made
// and put it back when they go, also when an exception passes. Nested savers
// restore in reverse order.

// The drawing layer's current port.
platform::Port* GetCurrentPort();

// Foreground black, background white.
void SetBlackOnWhite();
// Black on white and the default pen.
void ResetDrawState();

// The foreground and background colours.
class ColourStateSaver {
public:
    ColourStateSaver();
    ~ColourStateSaver();
    ColourStateSaver(const ColourStateSaver&) = delete;
    ColourStateSaver& operator=(const ColourStateSaver&) = delete;

private:
    TRGBColour foreColour_;
    TRGBColour backColour_;
};

// The colours and the pen (location, size, mode, pattern). The pen goes back
// first, then the colours.
class DrawStateSaver {
public:
    DrawStateSaver();
    ~DrawStateSaver();
    DrawStateSaver(const DrawStateSaver&) = delete;
    DrawStateSaver& operator=(const DrawStateSaver&) = delete;

private:
    ColourStateSaver colours_;
    platform::PenState penState_;
};

// Text size, face, transfer mode and the drawing layer's font name.
class TextStateSaver {
public:
    TextStateSaver();
    ~TextStateSaver();
    TextStateSaver(const TextStateSaver&) = delete;
    TextStateSaver& operator=(const TextStateSaver&) = delete;

private:
    std::int16_t textSize_;
    std::uint8_t textFace_;
    std::int16_t textMode_;
    LPascalString255 fontName_;
};

// The current port's clip region.
class ClipRegionSaver {
public:
    ClipRegionSaver();
    ~ClipRegionSaver();
    ClipRegionSaver(const ClipRegionSaver&) = delete;
    ClipRegionSaver& operator=(const ClipRegionSaver&) = delete;

private:
    platform::RegionHandle clip_;
};

// Makes a port current for a block; afterwards the port then current gets
// back the origin the given port had, and the previous port is current again.
class PortOriginSaver {
public:
    explicit PortOriginSaver(platform::Port* port);
    ~PortOriginSaver();
    PortOriginSaver(const PortOriginSaver&) = delete;
    PortOriginSaver& operator=(const PortOriginSaver&) = delete;

private:
    platform::Port* previousPort_;
    std::int16_t top_;
    std::int16_t left_;
};

// Hides the pen for a block.
class PenHider {
public:
    PenHider();
    ~PenHider();
    PenHider(const PenHider&) = delete;
    PenHider& operator=(const PenHider&) = delete;
};

// Gives a port an empty visible region for a block. Afterwards the saved
// region comes back, moved by the top-left corner of the region the port has
// then (the offscreen view draws with its origin moved that way).
class VisibleRegionSwapper {
public:
    explicit VisibleRegionSwapper(platform::Port* port);
    ~VisibleRegionSwapper();
    VisibleRegionSwapper(const VisibleRegionSwapper&) = delete;
    VisibleRegionSwapper& operator=(const VisibleRegionSwapper&) = delete;

private:
    platform::Port* port_;
    platform::RegionHandle savedRegion_;
};
