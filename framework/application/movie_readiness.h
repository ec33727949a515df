#pragma once

#include "platform/error_codes.h"

// Whether this machine can record movies. Start-up asks once; until then,
// and whenever the movie service is missing, the answer is false and the
// movie functions are not offered.

// The flag becomes false; asks for the movie service and answers its error,
// the flag staying false. When the service is there, the movie support is
// started and the flag becomes true.
platform::ErrorCode InitQuickTimeMovies();
bool IsQuickTimeReady();
