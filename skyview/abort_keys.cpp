/*
 * Samples the three keys in one helper whose result AbortKeyPressed evaluates and
 * ClearPendingAbortKeys drops, so a test uses up earlier presses just as a clear does.
 */
#include "skyview/abort_keys.h"

#include "platform/input_events.h"

namespace {

struct AbortKeysSeen {
    bool abort = false;
    bool finish = false;
};

// Every key is asked, so that each one's "pressed since" mark is reset.
AbortKeysSeen PollAbortKeys()
{
    static_cast<void>(platform::StillDown());
    // The answers go into locals first: asked inside the || below, Escape would be skipped
    // whenever '.' had answered, and its mark would survive into the next test.
    const bool period = platform::WasKeyPressed(platform::KeyName::kPeriod);
    const bool escape = platform::WasKeyPressed(platform::KeyName::kEscape);
    const bool space = platform::WasKeyPressed(platform::KeyName::kSpace);
    return {period || escape, space};
}

} // namespace

bool AbortKeyPressed(AbortKind& kind)
{
    const AbortKeysSeen seen = PollAbortKeys();
    kind = seen.abort ? AbortKind::kAbort : seen.finish ? AbortKind::kFinish : AbortKind::kNone;
    return kind != AbortKind::kNone;
}

void ClearPendingAbortKeys()
{
    static_cast<void>(PollAbortKeys());
}
