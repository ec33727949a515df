/*
 * Runs a second copy of the current executable and reads what it prints through a pipe. StartSelf
 * forks and gives the object the process number and the pipe's read end; ReadLine gathers chunks
 * in pending_ and cuts lines from them; WaitForExit and KillAndReap collect the child, and reaped_
 * keeps that from happening twice. Read the output before waiting: WaitForExit does not drain the
 * pipe, and a child blocked on a full one cannot end by itself.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr char kOwnExecutable[] = "/proc/self/exe";
// How often WaitForExit looks whether the child has ended.
constexpr std::chrono::milliseconds kExitPollInterval {10};
// The status of a child that could not execute the program.
constexpr int kExecFailedStatus = 127;
// A signal's exit status is this plus its number, as shells report it.
constexpr int kSignalStatusBase = 128;

// The parent's environment with the given variables set, as "NAME=VALUE"
// texts.
std::vector<std::string> MergedEnvironment(const ChildProcess::Environment& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Whole names are compared, so a change to PATH drops the inherited PATH entry but leaves
        // one called PATHEXT.
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(changes.begin(), changes.end(),
                                          [&](const auto& change) { return change.first == name; });
        if (!replaced) {
            merged.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// Pointers to the texts, ending with a null, as exec wants them.
std::vector<char*> PointerList(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        // The pointers lead into the strings themselves, so texts must stay alive and unchanged
        // until exec has run.
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Turns a waitpid status into one number: exit(3) gives 3, an end by SIGKILL (9) gives 128 + 9 =
// 137.
int StatusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    if (WIFSIGNALED(waitStatus)) {
        return kSignalStatusBase + WTERMSIG(waitStatus);
    }
    return kSignalStatusBase;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::StartSelf(const std::vector<std::string>& arguments,
                                                      const Environment& environment)
{
    // Everything exec needs is made before the fork: between fork and exec
    // the child only calls what is safe there.
    std::vector<std::string> argumentTexts {kOwnExecutable};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = MergedEnvironment(environment);
    const std::vector<char*> argv = PointerList(argumentTexts);
    const std::vector<char*> envp = PointerList(environmentTexts);

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return nullptr;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(output[0]);
        ::close(output[1]);
        return nullptr;
    }
    // A failed exec still leaves the caller with a ChildProcess; it shows only as output that ends
    // without a line and exit status 127.
    if (child == 0) {
        if (::dup2(output[1], STDOUT_FILENO) < 0) {
            ::_exit(kExecFailedStatus);
        }
        ::execve(kOwnExecutable, argv.data(), envp.data());
        ::_exit(kExecFailedStatus);
    }
    ::close(output[1]);
    // The parent's write end has to be closed by now, since read would never report the end of the
    // output while it stayed open.
    return std::unique_ptr<ChildProcess>(new ChildProcess(child, output[0]));
}

ChildProcess::~ChildProcess()
{
    KillAndReap();
    ::close(outputFd_);
}

// Each turn looks for a line end in pending_ first, so a line already buffered is given even after
// the deadline or the end of the output. Text left without a line end when the output ends is not
// returned.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::steady_clock::time_point deadline)
{
    timedOut_ = false;
    bool discarding = false;
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, std::min(end, kMaxLineLength));
            pending_.erase(0, end + 1);
            return line;
        }
        if (pending_.size() > kMaxLineLength) {
            // Keeps the line's start; the rest up to its end is dropped.
            if (!discarding) {
                discarding = true;
                // With full chunks of 1024 bytes, a 10000-byte line reaches 5120 after the fifth,
                // is cut to 4096 here, and later chunks are dropped until one holds its line end.
                pending_.resize(kMaxLineLength);
            }
        }
        if (ended_) {
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut_ = true;
            return std::nullopt;
        }
        pollfd watched {outputFd_, POLLIN, 0};
        // One wait lasts at most a second, so the time left always fits poll's int; the loop then
        // measures it again.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            ended_ = true;
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        char buffer[1024];
        const ssize_t count = ::read(outputFd_, buffer, sizeof buffer);
        if (count <= 0) {
            if (count == 0 || errno != EINTR) {
                ended_ = true;
            }
            continue;
        }
        const std::string_view chunk(buffer, static_cast<std::size_t>(count));
        if (discarding) {
            const std::size_t lineEnd = chunk.find('\n');
            if (lineEnd == std::string_view::npos) {
                continue;
            }
            // The line end is kept, so the next turn finds the shortened line complete and what
            // follows it begins the next one.
            pending_.append(chunk.substr(lineEnd));
            discarding = false;
            continue;
        }
        pending_.append(chunk);
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::steady_clock::time_point deadline)
{
    while (!reaped_) {
        int status = 0;
        const pid_t done = ::waitpid(processId_, &status, WNOHANG);
        if (done == processId_) {
            reaped_ = true;
            exitStatus_ = StatusOf(status);
            break;
        }
        if (done < 0 && errno != EINTR) {
            return std::nullopt;
        }
        // Checked only after waitpid, so a child that has already ended gives its status even when
        // the deadline is past.
        if (std::chrono::steady_clock::now() >= deadline) {
            KillAndReap();
            return std::nullopt;
        }
        std::this_thread::sleep_for(kExitPollInterval);
    }
    return exitStatus_;
}

void ChildProcess::KillAndReap()
{
    // Once the child is collected, the system may give its number to another process, which a
    // second kill would hit.
    if (reaped_) {
        return;
    }
    ::kill(processId_, SIGKILL);
    int status = 0;
    while (::waitpid(processId_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    exitStatus_ = StatusOf(status);
}

} // namespace platform
