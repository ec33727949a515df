/*
 * Deletes the selected body after a question to the user. DeleteSelectedBody asks, plays the
 * matching sound, lets RemoveBodyFromSkies mark the record and clear it from selections and views,
 * and then rebuilds the palette's list. The marks come first and the broadcast last, so that
 * whoever reacts to the broadcast meets the finished state. Nothing is freed here; the record is
 * only flagged.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/sky_object_selection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "palettes/planet_list_pane.h"
#include "palettes/planets_palette.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_link.h"

namespace {

constexpr platform::FourCC kPlanetsDeleteMessagePane = platform::MakeFourCC("MSG ");

// Whether the selection is of the record's body or of a body below it.
bool PlanetsSelectsBodyUnder(const TSkyObjectSelectionInterface* selection, const TSolarBodyRecord& record)
{
    if (selection == nullptr || !selection->IsSolarSystemBody()) {
        return false;
    }
    // Walks from the selected node up to the root. With a planet's record given, a selected moon
    // matches at its parent, while the planet's own parent never matches.
    for (const TSolarBodyNode* node = selection->FindBodyRecord(); node != nullptr; node = node->GetParent()) {
        if (node == &record) {
            return true;
        }
    }
    return false;
}

// The question's text with its first "*" replaced by the body's name.
void PutPlanetNameIntoQuestion(LWindow& question, const std::string& name)
{
    LPane* caption = question.FindPaneByID(kPlanetsDeleteMessagePane);
    if (caption == nullptr) {
        return;
    }
    LPascalString255 text;
    caption->GetDescriptor(text);
    const std::string_view shown = text.Text();
    const std::size_t star = shown.find('*');
    if (star == std::string_view::npos) {
        return;
    }
    // Replace counts characters from 1 and find from 0: a star at the very start is found at 0 and
    // replaced at 1.
    text.Replace(static_cast<std::int32_t>(star) + 1, 1, name.data(), static_cast<std::int32_t>(name.size()));
    caption->SetDescriptor(text);
}

// Runs the question until Delete or Cancel ends it: whether the user chose
// Delete.
bool AskToDeletePlanet(const std::string& name)
{
    LDialogHandler handler(TPlanetsPalette::kDeleteQuestionLayout, gApplication);
    // The window comes from the handler, so it is used only while the handler lives.
    LWindow* question = handler.GetDialog();
    PutPlanetNameIntoQuestion(*question, name);
    question->Show();
    const std::int32_t message = handler.DoDialogUntil({LDialogHandler::kMsgOK, LDialogHandler::kMsgCancel});
    question->Hide();
    return message == LDialogHandler::kMsgOK;
}

} // namespace

void TPlanetsPalette::DeleteSelectedBody()
{
    const TSolarBody* body = list_ != nullptr ? list_->GetSelectedBody() : nullptr;
    TSolarBodyRecord* record = body != nullptr ? body->GetRecord() : nullptr;
    // Without a selected body or its record the method ends silently, with neither question nor
    // sound.
    if (record == nullptr) {
        return;
    }
    if (!AskToDeletePlanet(record->GetName())) {
        PlayApplicationSound(kSoundCancel);
        return;
    }
    PlayApplicationSound(kSoundConfirm);
    RemoveBodyFromSkies(*record);
    RebuildList();
}

void RemoveBodyFromSkies(TSolarBodyRecord& record)
{
    record.SetDeleted(true);
    record.SetHidden(true);
    // The bodies stay in memory until the program ends, so the undo
    // histories' actions may keep them; only what follows or marks them now
    // lets go.
    for (TSkyState* state : TSkyState::AllSkyStates()) {
        const auto& selection = state->GetSelection();
        // A sky whose selection holds neither the body nor anything below it keeps its selection
        // untouched.
        if (std::none_of(selection.begin(), selection.end(),
                         [&record](const auto& object) { return PlanetsSelectsBodyUnder(object.get(), record); })) {
            continue;
        }
        // The selection is filtered as a copy and then handed over whole, so the state's own list
        // is not changed while it is being read.
        std::vector<std::unique_ptr<TSkyObjectSelection>> kept = state->CopySelection();
        std::erase_if(kept, [&record](const auto& object) { return PlanetsSelectsBodyUnder(object.get(), record); });
        state->ReplaceSelection(std::move(kept));
    }
    for (TSkyViewLinkInterface* view : AllSkyViews()) {
        // A view's own selection is separate from its state's and has to be cleared by itself;
        // null leaves the view with none.
        if (PlanetsSelectsBodyUnder(view->GetViewSelection(), record)) {
            view->SetSelection(nullptr, false, false);
        }
    }
    // A loop of its own, after all selections and views are settled. It reaches every state, also
    // those skipped above, since the body may be drawn there without being selected.
    for (TSkyState* state : TSkyState::AllSkyStates()) {
        state->BroadcastChanged();
    }
}
