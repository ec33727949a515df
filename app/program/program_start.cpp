#include "app/program/program_start.h"

#include <cstdio>

int RunOrvantaProgram(int, char**, const ProgramStartHooks&)
{
    std::fputs("orvanta: the start-up routine is being built\n", stderr);
    return 1;
}
