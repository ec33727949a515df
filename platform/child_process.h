#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A second copy of this program, started with other arguments, whose
// standard output comes back through a pipe, read line by line; its
// standard error is the parent's. It inherits the parent's processor
// affinity. A child still running when its object goes is killed and
// reaped.
class ChildProcess {
public:
    // The longest line ReadLine gives; the rest of a longer line is dropped.
    static constexpr std::size_t kMaxLineLength = 4096;

    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Forks, then executes this program's own executable with the arguments
    // (argv[1] on) in the parent's environment with the given variables set
    // (replacing those of the same name). None when the system refuses.
    static std::unique_ptr<ChildProcess> StartSelf(const std::vector<std::string>& arguments,
                                                   const Environment& environment);

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The next whole line the child wrote, without its line end; none once
    // its output has ended or when the deadline passes first.
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);
    // True once ReadLine gave up because the deadline passed.
    bool TimedOut() const { return timedOut_; }

    // Waits for the child to end until the deadline and gives its exit
    // status (128 plus the signal's number when a signal ended it); none
    // when it was still running at the deadline, and it is then killed.
    std::optional<int> WaitForExit(std::chrono::steady_clock::time_point deadline);

private:
    ChildProcess(int processId, int outputFd) : processId_(processId), outputFd_(outputFd) {}

    // Kills the child when it still runs and collects it.
    void KillAndReap();

    int processId_;
    int outputFd_;
    std::string pending_;
    bool ended_ = false;
    bool reaped_ = false;
    bool timedOut_ = false;
    int exitStatus_ = 0;
};

} // namespace platform
