#pragma once

#include "astro/rect_geometry.h"

class TSkyProjection;
class TSkyViewInterface;

// Paints what lies outside the projection's field circle when the view is
// zoomed out below the default scale: a 3000-pixel band of the 50% grey
// pattern and the circle itself when the view draws directly, otherwise the
// update rectangle outside the circle filled with dark red. Nothing at or
// above the default scale.
void DrawOutsideField(const TSkyProjection& projection, TSkyViewInterface& view, const Rect16& updateRect);
