#pragma once

namespace platform {

// Turns the signals that ask the program to end (SIGTERM, SIGINT, SIGHUP)
// into a request that the run loop takes between its passes, so that the
// program quits the usual way and its clean-up runs (the single-instance
// socket goes with it). While at least one watch lives the signals no
// longer end the process; when the last goes, their earlier handling comes
// back. With a Qt application, a signal wakes a loop waiting for events.
class TerminationSignalWatch {
public:
    TerminationSignalWatch();
    TerminationSignalWatch(const TerminationSignalWatch&) = delete;
    TerminationSignalWatch& operator=(const TerminationSignalWatch&) = delete;
    ~TerminationSignalWatch();

    // True when such a signal arrived since the last call (any number of
    // them counts once); the request is then taken.
    bool TakeRequest();
    // Whether such a signal arrived that no watch has taken yet; the request
    // stays for the run loop. False while no watch lives. Modal loops ask,
    // so that a signal ends them as Cancel would.
    static bool IsRequestPending();
};

} // namespace platform
