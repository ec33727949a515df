/*
 * Turns SIGTERM, SIGINT and SIGHUP into a flag that ordinary code can poll. The handler writes a
 * byte into a pipe; Drain, run by a socket notifier or by either query, empties the pipe and sets
 * requested_, so several signals before a TakeRequest count as one request. The first
 * TerminationSignalWatch makes the shared pipe, and the last one to go restores the earlier signal
 * handling.
 */
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace platform {

namespace {

constexpr std::array<int, 3> kTerminationSignals{SIGTERM, SIGINT, SIGHUP};

// The writing end of the self-pipe, for the signal handler; -1 while no
// watch lives.
volatile sig_atomic_t gSignalPipeWriter = -1;

// Only async-signal-safe calls here: one byte into the pipe wakes the loop.
// A full pipe already holds a request.
void NoteTerminationSignal(int)
{
    // The handler can interrupt code between a failed call and its look at errno, and write may
    // change errno, so the value is put back at the end.
    const int savedErrno = errno;
    const int writer = gSignalPipeWriter;
    if (writer >= 0) {
        const char byte = 1;
        static_cast<void>(::write(writer, &byte, 1));
    }
    errno = savedErrno;
}

// The pipe, its notifier and the signals' earlier handling, shared by every
// watch of the process.
class SignalPipe {
public:
    SignalPipe()
    {
        int ends[2];
        // Both ends are non-blocking: the handler must not stall on a full pipe, and the loop in
        // Drain ends when read finds nothing more. On failure the ends stay -1 and the signals
        // keep their earlier handling.
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        reader_ = ends[0];
        writer_ = ends[1];
        if (QCoreApplication::instance() != nullptr) {
            notifier_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(reader_), QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Drain(); });
        }
        // Set before the handlers are installed, so that the very first signal already finds the
        // pipe.
        gSignalPipeWriter = writer_;
        struct sigaction action {};
        action.sa_handler = NoteTerminationSignal;
        sigemptyset(&action.sa_mask);
        // Slow system calls that a signal interrupts are restarted where the system allows it,
        // instead of failing with EINTR in unrelated code.
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
            ::sigaction(kTerminationSignals[i], &action, &previous_[i]);
        }
    }
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;
    ~SignalPipe()
    {
        if (writer_ < 0) {
            return;
        }
        for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
            ::sigaction(kTerminationSignals[i], &previous_[i], nullptr);
        }
        gSignalPipeWriter = -1;
        // The notifier has to go before the descriptor it watches is closed.
        notifier_.reset();
        ::close(reader_);
        ::close(writer_);
    }

    bool IsRequestPending()
    {
        // Drains here as well, so the answer is up to date even when no event loop has run since
        // the signal. The request stays set; only TakeRequest clears it.
        Drain();
        return requested_;
    }

    bool TakeRequest()
    {
        Drain();
        const bool requested = requested_;
        requested_ = false;
        return requested;
    }

private:
    void Drain()
    {
        if (reader_ < 0) {
            return;
        }
        char bytes[64];
        while (::read(reader_, bytes, sizeof bytes) > 0) {
            requested_ = true;
        }
    }

    int reader_ = -1;
    int writer_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kTerminationSignals.size()> previous_{};
    bool requested_ = false;
};

int gWatchCount = 0;
std::unique_ptr<SignalPipe> gSignalPipe;

} // namespace

TerminationSignalWatch::TerminationSignalWatch()
{
    if (gWatchCount++ == 0) {
        gSignalPipe = std::make_unique<SignalPipe>();
    }
}

TerminationSignalWatch::~TerminationSignalWatch()
{
    if (--gWatchCount == 0) {
        gSignalPipe.reset();
    }
}

bool TerminationSignalWatch::TakeRequest()
{
    return gSignalPipe->TakeRequest();
}

bool TerminationSignalWatch::IsRequestPending()
{
    return gSignalPipe != nullptr && gSignalPipe->IsRequestPending();
}

} // namespace platform
