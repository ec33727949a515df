/*
 * Collects notes without duplicates and shows them from the repeater queue, which runs only while
 * notes wait.
 */
#include "app/note_poster.h"

#include <algorithm>

#include "framework/windows/alerts.h"

void TQueuedNotePoster::PostNote(std::int16_t stringListId, std::int16_t index)
{
    const std::pair<std::int16_t, std::int16_t> note {stringListId, index};
    if (std::find(pending_.begin(), pending_.end(), note) == pending_.end()) {
        pending_.push_back(note);
    }
    StartRepeating();
}

void TQueuedNotePoster::SpendTime(const platform::ToolboxEvent&)
{
    // Stopped before any alert, so that a PostNote made during one starts it again.
    StopRepeating();
    // A note shown may post another; that one waits for the next pass.
    const std::vector<std::pair<std::int16_t, std::int16_t>> notes = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (const auto& [list, index] : notes) {
        ShowNoteAlert(list, index, kKeepLayoutText);
    }
}
