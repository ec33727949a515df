#pragma once

// Registers the stream constructors of every class of the program's own
// widgets (popups, sliders, colour control, validating fields, Z buttons,
// clustered checkbox and index tabs), so that layouts can build them.
void RegisterWidgetClasses();
