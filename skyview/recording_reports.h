#pragma once

#include <cstdint>

// How a recording that stops by itself tells the user.

// Hands the failure code to the run loop's error report: it is thrown from
// the idle time of the next pass of the loop, where the loop reports what
// escapes. For failures met where nothing may be thrown (drawing,
// destruction).
void ReportFailureThroughLoop(std::int32_t code);

// Shows the note that the movie stopped because the disk ran out of room
// (STR# 10030 item 4) as the program does.
void ShowMovieStoppedNote();
