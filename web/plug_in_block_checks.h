#pragma once

#include "skydata/ports/plug_in_interface.h"

class LMenu;

// What the program takes from the blocks a plug-in fills. The blocks lie in
// the plug-in's memory and may hold anything; these read only their own
// fields.

// Null when the new location can be taken: latitude within the poles,
// longitude within two turns, elevation from 12 km below the surface to the
// engine's largest, zone offset within 14 hours, every number finite; else
// what is wrong.
const char* PlugInLocationFault(const PlugInLocationRequest& request);
// Null when the aim can be taken: finite angles, latitude within the poles,
// and a field of view, when it is given, finite, above 0 and at most a turn.
const char* PlugInAimFault(const PlugInAimRequest& request);

// Appends the items one plug-in put in the context menu block: at most the
// block's sixteen, separators as separators, texts exactly as given, items
// without a command left out.
void AppendPlugInContextItems(LMenu& menu, const PlugInContextMenuBlock& block);
