#pragma once

#include <cstdint>

#include "platform/draw_port.h"
#include "platform/host_window.h"
#include "platform/toolbox_geometry.h"

// Small window utilities used throughout the program.

// The port of a document window with that title (Windows-1252, letters
// compared without regard to case), else of a dialog window with it; null
// when none. Only the program's own windows are searched, never another
// program's, and palettes are not.
platform::Port* FindWindowByTitle(const unsigned char* title);

// Appends source's characters to the length-prefixed destination, whose
// storage holds capacity bytes: as many as fit in capacity - 1 characters
// in all.
void AppendPascalText(unsigned char* destination, const unsigned char* source, std::int32_t capacity);

// Bit (bit mod 8) of byte (bit div 8), bit 0 the least significant.
bool TestBitInBytes(std::int32_t bit, const void* bytes);

// The toolbox modifier word of the held keys and buttons: 0x0080 primary
// button, 0x0100 and 0x0800 Alt, 0x0200 Shift, 0x0400 Caps Lock, 0x1000
// Control.
std::uint16_t GetModifierState();
