#pragma once

#include <cstdint>

#include "platform/installed.h"

// The start-up progress the shell shows while the sky data are read: each
// step names one of its progress texts.
class TStartupProgress {
public:
    static constexpr const char* kServiceName = "start-up progress";

    virtual ~TStartupProgress() = default;

    // Shows item step of the start-up progress texts in the splash window
    // of the progress context.
    virtual void ShowStartupProgress(std::int16_t step, void* progressContext) = 0;
};

// Shows the step through the installed start-up progress; nothing while
// none is.
inline void ReportStartupProgress(std::int16_t step, void* progressContext)
{
    if (TStartupProgress* progress = platform::Installed<TStartupProgress>::Find()) {
        progress->ShowStartupProgress(step, progressContext);
    }
}
