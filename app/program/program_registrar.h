#pragma once

// Registers the stream constructor of every class the program builds from
// layouts and object streams: the framework's, the widgets', those of every
// library below the program, then the program's own. Called once at start,
// before any layout is read; registering again replaces each creator.
void RegisterProgramClasses();
