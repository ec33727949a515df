#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"

class LPascalString;
class LTextStyle;

// The marks that lead object labels: 0 none, 1 a triangle pointing at the
// object, 2 a triangle slanting down, 3 a flag below the point, 4 a triangle
// slanting up, 5 a flag above the point, 6 a triangle after the text.
enum ELabelMarkStyle : std::int16_t {
    kLabelNoMark = 0,
    kLabelPointer = 1,
    kLabelSlantDown = 2,
    kLabelFlagBelow = 3,
    kLabelSlantUp = 4,
    kLabelFlagAbove = 5,
    kLabelEndPointer = 6,
};

// Draws the mark of the style and then the name at the point (h, v growing
// downward), in the traits at the scale; nothing for an empty name.
void DrawLabelText(Point16 point, const LPascalString& name, std::int16_t style, const LTextStyle& traits,
                   double scale);
// The same with the first character in the symbol font (a Greek letter in
// star names such as "aOri").
void DrawSymbolLabelText(Point16 point, const LPascalString& name, std::int16_t style, const LTextStyle& traits,
                         double scale);
// Draws the mark of the style at the point and leaves the pen where the text
// starts.
void DrawLabelMark(Point16 point, std::int16_t style, double scale);
// After the text: the closing triangle of style 6; nothing for the others.
void DrawLabelEndMark(std::int16_t style, double scale);
// The room a label's mark and gap take before its text.
std::int16_t LabelMarkWidth(bool hasMark, double scale);
// The application's label-mark preference: labels get marks when not 0.
std::uint8_t LabelMarkPreference();
