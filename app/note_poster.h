#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "astro/ports/note_poster.h"
#include "framework/application/periodical.h"

// The application's note poster: a note asked for in the middle of a
// computation is shown once the current event is done, as a note alert of
// its string-list text. A note already waiting is not queued twice.
class TQueuedNotePoster : public TNotePoster, public LPeriodical {
public:
    TQueuedNotePoster() = default;

    void PostNote(std::int16_t stringListId, std::int16_t index) override;
    // Shows the waiting notes in the order they were posted.
    void SpendTime(const platform::ToolboxEvent& event) override;

    std::size_t PendingCount() const { return pending_.size(); }

private:
    std::vector<std::pair<std::int16_t, std::int16_t>> pending_;
};
