#pragma once

// What the start-up routine's exit hook throws when a start-up step ends the
// program: the routine catches it, tears down what exists and answers the
// status. It derives from no exception class, so the handlers of the steps
// (the construction's guard among them) let it pass untouched.
struct ProgramExit {
    int status = 1;
};

// Routes every "end the program" of the run to the routine while it lives:
// before the run loop the hook throws ProgramExit; while the loop runs it
// keeps the status and quits without asking (the loop's own failure handler
// would swallow anything thrown), and the routine answers the status after
// the teardown. The real exit comes back when the trap goes.
class ProgramExitTrap {
public:
    ProgramExitTrap();
    ProgramExitTrap(const ProgramExitTrap&) = delete;
    ProgramExitTrap& operator=(const ProgramExitTrap&) = delete;
    ~ProgramExitTrap();

    // The status a step asked for while the loop ran; 0 when none did.
    int StatusAfterRun() const { return statusAfterRun_; }

private:
    void EndProgram(int status);

    int statusAfterRun_ = 0;
};
