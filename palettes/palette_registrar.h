#pragma once

// Registers the stream constructors of the floating palettes and their
// controls, so that their layouts can be built.
void RegisterPaletteClasses();
