#pragma once

#include <functional>

class TEngineDialogs;
class TProgramAlerts;
class TSkyApplication;

// What an in-process caller (tests, the start-up benchmark) hooks into a
// start; every hook is called on the program's thread, and an empty one is
// skipped.
struct ProgramStartHooks {
    // Once, from the run loop, after the start's first sky window has drawn
    // its first complete sky frame (its sky view's full drawing done, the
    // window shown). Commands may be obeyed from here, Quit among them.
    std::function<void(TSkyApplication& application)> firstSkyFrameDrawn;
    // The alerts in place of the program's notes, when set.
    TProgramAlerts* alerts = nullptr;
    // The engine's dialogs in place of the program's (the Home Location
    // question of a first start among them), when set.
    TEngineDialogs* engineDialogs = nullptr;
};

// The whole program, from the Qt application made from argv to the teardown
// after Quit. Answers the exit status: 0 after Quit, after a request handed
// to a running program and when one runs already; 1 after a start-up
// failure (or the status a start-up step ended the program with); 2 for a
// command line it does not understand. It never ends the process itself,
// so it can run in the process of a test.
int RunOrvantaProgram(int argc, char** argv, const ProgramStartHooks& hooks = {});
