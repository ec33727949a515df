#pragma once

// Registers the creators of this library's persistent records with the class
// registry, so that documents, options files and undo actions can make them
// back from their tags: the point selection 'SpSe' and the background and
// on-screen information options 'BaOp' and 'InOp'; and of the layout
// class of the on-screen information panel 'OpIn'.
void RegisterSkyDataClasses();
