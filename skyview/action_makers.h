#pragma once

// Installs, for the whole program, the makers through which the layers
// create their show/hide and daylight actions, so that those actions are
// the sky view's own.
void InstallSkyViewActionMakers();
