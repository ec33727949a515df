#pragma once

#include <vector>

class TSkyState;

// The list of every existing sky state, oldest first. While it holds a
// state it is installed as the open-skies service, so that the astronomy
// engine reaches every sky (new bodies, redraws of every view).
const std::vector<TSkyState*>& OpenSkyStateList();
// A new state joins the list; the first one installs the service.
void JoinOpenSkies(TSkyState& state);
// A state that goes leaves the list; the last one removes the service and
// the list.
void LeaveOpenSkies(TSkyState& state);
