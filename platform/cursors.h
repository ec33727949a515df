#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// Cursors. A 'CURS' resource is a hot spot (v, h as big-endian 16-bit
// values) followed by PNG data.
constexpr FourCC kCursorResourceType = MakeFourCC("CURS");

struct CursorShape;
// Null stands for the arrow.
using CursorHandle = const CursorShape*;

// The cursor of that id, read through the resource chain once and kept for
// the rest of the run; null (the arrow) when missing or undecodable.
CursorHandle GetCursorResource(std::int16_t id);
// The hot spot of a cursor (h, v); (0, 0) for the arrow.
DevicePoint CursorHotSpot(CursorHandle cursor);

// Sets the cursor of the client area under the mouse and of the window that
// took the mouse-down still held; null sets the arrow.
void SetCursor(CursorHandle cursor);
// The arrow.
void InitCursor();
// The cursor set last.
CursorHandle CurrentCursor();

} // namespace platform
