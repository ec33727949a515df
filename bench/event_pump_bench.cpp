// Measures the message loop's pass rate on the Qt pump: an idle application
// sleeps 16 x 6 ms per pass, so it makes at most 11 passes a second; with
// continuous idle wanted it never blocks. Prints both rates and exits with 1
// when a target is missed.

#include <chrono>
#include <cstdio>

#include "framework/ports/application_shell.h"
#include "framework/application/application.h"
#include "framework/application/periodical.h"
#include "platform/widget_application.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shell of a program that wants continuous idle or not, and leaves
// resume and suspend to the framework.
class BenchShell : public TApplicationShellInterface {
public:
    LCommander* ProgramApplication() override { return nullptr; }
    bool WantsContinuousIdle() override { return continuousIdle; }
    bool Resume() override { return false; }
    bool Suspend() override { return false; }

    bool continuousIdle = false;
};

// Counts passes and quits the application after the given time; keeps the
// longest gap between two passes.
class PassCounter : public LPeriodical {
public:
    PassCounter(LApplication& application, Clock::duration length) : application_(application), length_(length)
    {
        StartRepeating();
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        const Clock::time_point now = Clock::now();
        if (passes == 0) {
            start_ = now;
        } else if (now - last_ > longestGap) {
            longestGap = now - last_;
        }
        last_ = now;
        ++passes;
        if (now - start_ >= length_) {
            application_.DoQuit(platform::MakeFourCC("ask "));
        }
    }

    double PassesPerSecond() const
    {
        const double seconds = std::chrono::duration<double>(last_ - start_).count();
        return seconds > 0 ? (passes - 1) / seconds : 0.0;
    }

    long passes = 0;
    Clock::duration longestGap {};

private:
    LApplication& application_;
    Clock::duration length_;
    Clock::time_point start_;
    Clock::time_point last_;
};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main()
{
    platform::UseOffscreenDisplayUnlessChosen();
    platform::EnsureWidgetApplication();
    BenchShell shell;
    const platform::ScopedInstall<TApplicationShellInterface> installed(&shell);
    bool met = true;

    {
        LApplication application;
        PassCounter counter(application, std::chrono::seconds(2));
        application.Run();
        const double rate = counter.PassesPerSecond();
        std::printf("idle, sleep unit 6: %.1f passes per second (target: at most 11)\n", rate);
        met = met && rate <= 11.0;
    }
    {
        shell.continuousIdle = true;
        LApplication application;
        PassCounter counter(application, std::chrono::milliseconds(500));
        application.Run();
        std::printf("continuous idle: %.0f passes per second, longest pass %.2f ms (target: never blocks: no pass near the 96 ms sleep)\n",
                    counter.PassesPerSecond(), Milliseconds(counter.longestGap));
        met = met && Milliseconds(counter.longestGap) < 48.0;
    }
    std::printf(met ? "targets met\n" : "TARGET MISSED\n");
    return met ? 0 : 1;
}
