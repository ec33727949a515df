#pragma once

#include "app/program/command_line.h"
#include "app/program/program_start.h"

// The program from the process-wide objects to their deletion, once the Qt
// application and the resource file exist: the splash while the application
// object is made, the start command, the run loop until Quit, the teardown.
// A start-up step that ends the program leaves it as a ProgramExit, after
// everything made so far is deleted again.
void RunMainRoutine(const StartCommand& command, const ProgramStartHooks& hooks);
