#pragma once

#include <string_view>

namespace platform {

// Reports a failure that stops the program, with no window of the program
// needed: the caption and text go to standard error ("caption: text"), then
// into a modal critical message box when a person can see one, returning
// when it is closed. The box appears on the running Qt application's
// display, or with none yet on a reachable X display through a Qt
// application made for the box alone; an offscreen or unreachable display
// gets standard error only.
void ShowCriticalMessage(std::string_view caption, std::string_view text);

// Where a critical message goes, decided from the state of the program.
enum class CriticalMessageRoute {
    kBoxInRunningApplication,
    kBoxInOwnApplication,
    kStandardErrorOnly,
};

// hasApplication: a Qt widget application exists; platformName: its
// platform (or, with none, the one that would be used: QT_QPA_PLATFORM or
// "xcb"); displayReachable: with no application, an X display answers.
CriticalMessageRoute ChooseCriticalMessageRoute(bool hasApplication, std::string_view platformName,
                                                bool displayReachable);

} // namespace platform
