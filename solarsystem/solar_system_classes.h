#pragma once

// Registers the solar-system option sets, their settings panels and the
// body selection with the class registry, for reading documents and
// building layouts. The program's registrar calls it once at start-up;
// tests call it before they read records or build panels.
void RegisterSolarSystemClasses();
