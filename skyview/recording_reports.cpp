#include "skyview/recording_reports.h"

#include "framework/application/periodical.h"
#include "framework/windows/alerts.h"
#include "platform/code_exception.h"

namespace {

// The item of STR# 10030 that says the disk ran out of room.
constexpr std::int16_t kDiskFullNoteItem = 4;

// An idler that throws its code once and is gone: the throw reaches the
// loop's report like any failure of a pass.
class TLoopFailureReport final : public LPeriodical {
public:
    explicit TLoopFailureReport(std::int32_t code) : code_(code) { StartIdling(); }

    void SpendTime(const platform::ToolboxEvent& /*event*/) override
    {
        const std::int32_t code = code_;
        delete this;
        platform::ThrowCode(code);
    }

private:
    std::int32_t code_;
};

} // namespace

void ReportFailureThroughLoop(std::int32_t code)
{
    new TLoopFailureReport(code);
}

void ShowMovieStoppedNote()
{
    ShowNoteAlert(kProgramNotesList, kDiskFullNoteItem, kKeepLayoutText);
}
