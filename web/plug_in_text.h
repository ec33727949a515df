#pragma once

#include "framework/core/pascal_string.h"
#include "skydata/ports/plug_in_interface.h"

// The 256-byte strings of the plug-in blocks: a length byte and up to 255
// characters, so a library's string can never be read past its field.
LPascalString255 PlugInText(const PlugInStr256& field);
// Copies the text into the field, the rest of the field left as it was.
void SetPlugInText(PlugInStr256& field, const LPascalString& text);
