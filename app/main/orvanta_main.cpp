/*
 * Hands the command line to RunOrvantaProgram and returns its result.
 */
#include "app/program/program_start.h"

int main(int argc, char** argv)
{
    return RunOrvantaProgram(argc, argv);
}
