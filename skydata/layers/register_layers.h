#pragma once

// The classes of the layer machinery that no one family owns: the bare sky
// point selection 'SpSe'.
void RegisterSkyLayerClasses();
