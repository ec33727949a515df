#pragma once

// Sets the texts the Undo and Redo commands show while nothing can be
// undone or redone ("Can't Undo", "Can't Redo"); once at start.
void ResetUndoMenuTexts();
