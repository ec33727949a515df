#pragma once

#include "platform/memory.h"

// The movie compression settings chosen last, as the application keeps them
// between recordings (and in its preferences): a handle holding the settings
// block, null until a compression-settings object has been destroyed once.
inline platform::Handle gSavedCompressionSettings = nullptr;
