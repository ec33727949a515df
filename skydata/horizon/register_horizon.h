#pragma once

// What the horizon layer adds: its options and their panel, and the Scenery
// popup of the location dialogs.
void RegisterHorizonFamily();
