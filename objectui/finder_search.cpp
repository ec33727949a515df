#include <utility>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "framework/ports/busy_cursor.h"
#include "framework/ports/program_values.h"
#include "framework/windows/alerts.h"
#include "framework/windows/window.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "palettes/below_horizon_question.h"
#include "platform/wait_cursor.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

// STR# 10030: what a search that found nothing reports.
constexpr std::int16_t kNothingMoreFoundItem = 22;
constexpr std::int16_t kNothingFoundItem = 23;

// The feedback while the layers are walked: the wait cursor and the Find
// dialog's turning icon, both taken away however the walk ends.
class TFinderSearchFeedback {
public:
    explicit TFinderSearchFeedback(TFindDialog* dialog) : dialog_(dialog)
    {
        platform::PushWaitCursor();
        if (dialog_ != nullptr) {
            dialog_->ShowSpinner();
        }
    }
    ~TFinderSearchFeedback()
    {
        if (dialog_ != nullptr) {
            dialog_->HideSpinner();
        }
        platform::PopWaitCursor();
    }
    TFinderSearchFeedback(const TFinderSearchFeedback&) = delete;
    TFinderSearchFeedback& operator=(const TFinderSearchFeedback&) = delete;

private:
    TFindDialog* dialog_;
};

// Runs the busy cursor for the view's move onto the found object.
class TFinderBusyCursorRun {
public:
    TFinderBusyCursorRun() : cursor_(BusyCursor())
    {
        if (cursor_ != nullptr) {
            cursor_->Start();
        }
    }
    ~TFinderBusyCursorRun()
    {
        if (cursor_ != nullptr) {
            cursor_->Stop();
        }
    }
    TFinderBusyCursorRun(const TFinderBusyCursorRun&) = delete;
    TFinderBusyCursorRun& operator=(const TFinderBusyCursorRun&) = delete;

private:
    TBusyCursorInterface* cursor_;
};

bool IsNoPlugInPosition(const FixedVector3& vector)
{
    return vector.x == 0 && vector.y == 0 && vector.z == 0;
}

} // namespace

void TFinder::Search(TSkyView& view)
{
    // The layer types take their kind items when the dialog's kind popup is
    // built; a search asked for before any Find dialog (a plug-in's) would
    // otherwise walk no layer at all.
    GetFindDialog();
    if (!ownFlags_) {
        TakeFlagsFromPreferences();
    }
    TSkyState& state = view.GetSkyStateObject();
    std::unique_ptr<TSkyObjectSelection> found;
    {
        const TFinderSearchFeedback feedback(dialog_);
        viewSerial_ = view.GetSerial();
        if (LWindow* window = view.GetSkyWindow()) {
            window->UpdatePort();
        }
        found = walk_.Next(state.GetLayersByOrder(), *this, again_);
    }
    bool bare = false;
    if (found == nullptr && SearchPlugInName(view)) {
        return;
    }
    if (found == nullptr && pluginRetry_) {
        found = PlugInPositionObject();
        bare = found != nullptr;
    }
    if (found == nullptr) {
        ReportNothingFound();
        return;
    }
    pluginRetry_ = false;
    if (state.IsBelowHorizon(*found)) {
        LPascalString255 name;
        found->GetName(name, state);
        if (AskToHideHorizon(view, name) == EBelowHorizonAnswer::kCancel) {
            return;
        }
    }
    HideFindDialog();
    LockOnFound(view, std::move(found), bare);
}

bool TFinder::SearchPlugInName(TSkyView& view)
{
    TPlugInManagerInterface* plugIns = PlugInManager();
    if (plugIns == nullptr || pluginRetry_) {
        return false;
    }
    LPascalString255 answer;
    if (!plugIns->FindByName(text_, answer)) {
        return false;
    }
    MakeSearchText(answer);
    if (answer.Length() <= 1) {
        return false;
    }
    pluginRetry_ = true;
    // The user's text comes back however the second pass ends.
    struct RestoreText {
        LPascalString255& text;
        LPascalString255 typed;
        ~RestoreText() { text = typed; }
    } restore {text_, text_};
    text_ = answer;
    FindFromStart(view);
    return true;
}

std::unique_ptr<TSkyObjectSelection> TFinder::PlugInPositionObject() const
{
    if (IsNoPlugInPosition(plugInPosition_)) {
        return nullptr;
    }
    FixedVector3 direction = plugInPosition_;
    FixedNormalizeVector(direction);
    return std::make_unique<TSkyPointSelection>(direction);
}

void TFinder::ReportNothingFound()
{
    exhausted_ = true;
    PlayApplicationSound(kSoundNothingFound);
    ShowNoteAlert(kProgramNotesList, again_ ? kNothingMoreFoundItem : kNothingFoundItem, kKeepLayoutText);
}

void TFinder::LockOnFound(TSkyView& view, std::unique_ptr<TSkyObjectSelection> found, bool bare)
{
    TSkyState& state = view.GetSkyStateObject();
    const double fieldOfView = view.GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> locked =
            view.GetViewSelection() != nullptr ? view.GetViewSelection()->Clone() : nullptr;
    std::vector<std::unique_ptr<TSkyObjectSelection>> selection = state.CopySelection();

    view.SetSelection(nullptr, false, false);
    if (bare) {
        state.ReplaceSelection({});
    } else if (LoadedPreferenceRecords().savedState.selectFoundObjects != 0) {
        state.SetSelection(found->Clone());
    }
    {
        const TFinderBusyCursorRun busy;
        view.SetSelection(std::move(found), magnify_, pan_);
    }
    state.PostActionWithTag(std::make_unique<TSelectZoomAction>(state, view, gaze, std::move(locked),
                                                                 std::move(selection), fieldOfView,
                                                                 kFindAndLockItem, true));
    view.InvalidateSky();
}
