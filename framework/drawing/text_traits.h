#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "platform/fonts.h"
#include "platform/memory.h"

// Text traits: 'Txtr' resources that layouts name by id. Big-endian record:
// size (2), style (2, low byte used), justification (2: 0 default, 1 centred,
// -1 right, -2 left), transfer mode (2), colour (3 x 2), font number (2: 0
// system font, 1 application font, -1 by name), font name (1 + n). In memory
// a loaded record is grown to its full 272 bytes.
constexpr std::int32_t kTextTraitsRecordSize = 272;
constexpr std::int32_t kTextTraitsNameOffset = 16;

// The 'Txtr' resource of that id, grown and resolved on its first load: an
// empty name becomes the application font's (system font's for font number
// 0) and the font number is looked up from the name. Null when it is missing
// or shorter than 16 bytes. Throws -108 when it cannot be grown.
platform::Handle LoadTextTraits(std::int16_t id);

// The record's font number; -1 is resolved from its name and written back.
std::int16_t ResolveTextTraitsFont(unsigned char* record);

// Applies a record (or, when null, the defaults: system font, size 0, face 0,
// mode 1, black) to gDrawContext's text state. The colour applies only while
// the environment draws in colour. Answers the justification.
std::int16_t SetTextTraitsFromRecord(unsigned char* record);
// The same for an id; 0 or a missing resource gives the defaults.
std::int16_t SetTextTraits(std::int16_t id);

// The font for a native control's text, held in the font cache under the id.
platform::FontHandle GetTextTraitsFont(std::int16_t id);

// A font of that face name (cut to 31 bytes) and pixel size (0 gives 12);
// description, when given, receives what the font was made from.
platform::FontHandle CreateFontByName(const LPascalString& name, std::int16_t size,
                                      platform::FontDescription* description);
