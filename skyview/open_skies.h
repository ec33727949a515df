#pragma once

#include <vector>

class TOpenSkies;
class TSkyState;

// The list of every existing sky state, oldest first.
const std::vector<TSkyState*>& OpenSkyStateList();
// The open-skies service over that list while it holds a state, null
// otherwise: the program installs it as the finder through which the
// astronomy engine reaches every sky (new bodies, redraws of every view).
TOpenSkies* OpenSkiesOfDocuments();
// A new state joins the list; the first one makes the list.
void JoinOpenSkies(TSkyState& state);
// A state that goes leaves the list; the last one deletes the list.
void LeaveOpenSkies(TSkyState& state);
