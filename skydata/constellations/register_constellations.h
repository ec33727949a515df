#pragma once

// What the constellation layer adds: its options and their panel, the
// constellation tool window, its selection, and the reader and progress
// text of constellation picture files (kind 9).
void RegisterConstellationFamily();
