#pragma once

// Registers what each sky layer family adds, one registration per family:
// the creators of its persistent records (so that documents, options files
// and undo actions can make them back from their tags) and of its layout
// classes, and the readers and progress texts of its data-file kinds.
void RegisterSkyDataClasses();

// Runs the families' start-up steps, once, before the program reads its
// sky data.
void StartSkyDataFamilies();
