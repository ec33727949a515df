#pragma once

// Set by the start-up routine once the toolbox services are running and
// cleared after they shut down. Arrays destroyed after shutdown leave their
// memory alone.
inline bool gToolboxActive = false;
