#pragma once

class TSkyState;

// Opens the Magnitude dialog for the sky state, or for the default options
// when state is null, or brings the one already open for it to the front.
// The caller has just captured the state's options into the current sets,
// or restored the defaults into them.
void OpenMagnitudeDialogFor(TSkyState* state);
