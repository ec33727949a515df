#pragma once

#include "platform/toolbox_geometry.h"

class TSolarBodyRecord;

// Draws the record's symbol icon, when it has one, in its symbol rectangle
// left of the point at the label scale.
void DrawBodySymbol(const TSolarBodyRecord& record, const platform::ToolboxPoint& point, double scale);
