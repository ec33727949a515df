#pragma once

// Registers the creators of this library's persistent records with the class
// registry, so that documents, options files and undo actions can make them
// back from their tags: the sky options 'SiOp'.
void RegisterSkyViewClasses();
