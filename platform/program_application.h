#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The Qt platform to choose when the environment names none: "xcb" when
// QT_QPA_PLATFORM is unset (or empty) and DISPLAY is set, so that a start
// from the desktop behaves like a start from a terminal under X11; nothing
// otherwise (the environment's choice, or Qt's own default). Takes the two
// variables' values, null when unset.
std::optional<std::string> DefaultDisplayPlatform(const char* chosenPlatform, const char* display);

// Makes the program's Qt widget application from its command line, after
// setting the default display platform above. Answers the arguments after
// the program name that Qt did not take as its own options, at most
// kProgramArgumentLimit of them. When a Qt application exists already (a
// test made one), it is used and the arguments come back unfiltered. A
// display that cannot be reached ends the process in Qt, as for any Qt
// program.
std::vector<std::string> MakeProgramApplication(int argc, char** argv);

// Destroys the application that MakeProgramApplication made, after Qt's
// deferred deletes; does nothing for an application made elsewhere.
void ShutDownProgramApplication();

// The most arguments the program takes from its command line; more are
// dropped before Qt sees them.
inline constexpr int kProgramArgumentLimit = 64;

} // namespace platform
