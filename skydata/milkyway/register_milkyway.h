#pragma once

// What the Milky Way layers add: the options and their panel, and the
// readers of the Milky Way (kind 4, with its progress text) and of the
// further polygon sets (kind 5).
void RegisterMilkyWayFamily();
// Hands the readers of kinds 4 and 5, and the Milky Way's progress text, to
// the loader's kind table.
void InstallMilkyWayDataLoading();
