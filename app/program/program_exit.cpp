/*
 * Installs a hook that captures this object, so the destructor must clear it before the object
 * goes.
 */
#include "app/program/program_exit.h"

#include "app/sky_application.h"
#include "platform/program_exit.h"

ProgramExitTrap::ProgramExitTrap()
{
    platform::SetExitHook([this](int status) { EndProgram(status); });
}

ProgramExitTrap::~ProgramExitTrap()
{
    platform::SetExitHook({});
}

void ProgramExitTrap::EndProgram(int status)
{
    if (!IsApplicationRunning()) {
        throw ProgramExit {status};
    }
    // The first nonzero status wins: requests for 1 and then 3 leave 1.
    if (statusAfterRun_ == 0) {
        statusAfterRun_ = status;
    }
    TheSkyApplication()->DoQuit(platform::MakeFourCC("no  "));
}
