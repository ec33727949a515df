/*
 * Edits the time step of the shown sky through two fields. The fields write a count and a unit
 * into the display, Apply sends that pair to the sky's time flow, and Load brings the flow's step
 * back. ShowArrows and HideArrows bracket one visit to the fields: the first notes the flow's
 * step, the second compares and posts the difference as an undoable action. Without a sky state or
 * its time flow, these steps leave everything as it was.
 */
#include "palettes/time_step_display.h"

#include <memory>

#include "astro/time_flow.h"
#include "framework/commands/tab_group.h"
#include "palettes/time_palette_tips.h"
#include "palettes/time_step_fields.h"
#include "skyview/sky_state.h"
#include "skyview/time_actions.h"
#include "skyview/undo_text_items.h"

namespace {

// The tool tips of the two fields.
constexpr std::int16_t kCountHelpItem = 19;
constexpr std::int16_t kUnitHelpItem = 20;

// Works on a copy because the base constructor needs the finished record before this class's own
// body runs.
SPaneInfo DisplayPaneInfo(const SPaneInfo& paneInfo)
{
    SPaneInfo info = paneInfo;
    info.paneID = static_cast<std::int32_t>(TTimeStepDisplay::kPaneId);
    return info;
}

SPaneInfo FieldPaneInfo(platform::FourCC paneId, std::int16_t left, std::int16_t width, LView* display)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(paneId);
    info.width = width;
    info.height = TStepField::kHeight;
    info.left = left;
    info.top = TStepField::kTop;
    info.superView = display;
    return info;
}

} // namespace

TTimeStepDisplay::TTimeStepDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState* target)
    : TBufferedStepperView(DisplayPaneInfo(paneInfo), viewInfo, true,
                           static_cast<std::int16_t>(paneInfo.width - kArrowInset), kArrowTop)
{
    // The tab group's order is the fields' order on screen: count first.
    auto* tabGroup = new LTabGroup(this);
    // The field constructors cast their super view to TTimeStepDisplay. That succeeds here because
    // the base is complete and this class's constructor body is running; from a base constructor
    // the cast would give null and throw.
    countField_ = new TStepCountField(
        FieldPaneInfo(TStepCountField::kPaneId, TStepCountField::kLeft, TStepCountField::kWidth, this), tabGroup);
    unitField_ = new TStepUnitField(
        FieldPaneInfo(TStepUnitField::kPaneId, TStepUnitField::kLeft, TStepUnitField::kWidth, this), tabGroup);
    countField_->SetHelpTextFromResource(kTimePaletteHelpList, kCountHelpItem);
    unitField_->SetHelpTextFromResource(kTimePaletteHelpList, kUnitHelpItem);
    // Comes last, so both fields exist before a sky state is attached.
    SetTarget(target);
}

TTimeStepDisplay::~TTimeStepDisplay()
{
    // An edit still open is recorded while this display can record it.
    if (IsOnDuty()) {
        // Must happen in this body: once it ends, virtual calls from the base destructors no
        // longer reach this class's HideArrows.
        SwitchTarget(gApplication);
    }
}

// Null both when nothing is shown and when the shown target is not a sky state, so callers test
// the result.
TSkyState* TTimeStepDisplay::SkyState() const
{
    return dynamic_cast<TSkyState*>(GetShownTarget());
}

void TTimeStepDisplay::Load()
{
    const TSkyState* state = SkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        return;
    }
    const TTimeFlow::CountedStep step = state->GetTimeFlow()->GetCountedStep();
    stepCount_ = step.count;
    stepUnit_ = step.unit;
}

void TTimeStepDisplay::Apply()
{
    TSkyState* state = SkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        return;
    }
    // Takes effect without an undo record; HideArrows makes one for the whole visit.
    state->GetTimeFlow()->SetStep(stepCount_, stepUnit_);
    state->SetChanged(true);
}

void TTimeStepDisplay::ShowArrows()
{
    TBufferedStepperView::ShowArrows();
    const TSkyState* state = SkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        return;
    }
    const TTimeFlow::CountedStep step = state->GetTimeFlow()->GetCountedStep();
    countAtEditStart_ = step.count;
    unitAtEditStart_ = step.unit;
}

void TTimeStepDisplay::HideArrows()
{
    TBufferedStepperView::HideArrows();
    TSkyState* state = SkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        return;
    }
    const TTimeFlow::CountedStep step = state->GetTimeFlow()->GetCountedStep();
    if (step.count != countAtEditStart_ || step.unit != unitAtEditStart_) {
        // The flow already holds the new step, so the action is given the old one, unit before
        // count. Going from 5 to 7 posts an action carrying 5; going to 7 and back to 5 posts
        // nothing.
        state->PostAction(std::make_unique<TTimeStepAction>(*state, unitAtEditStart_, countAtEditStart_,
                                                            kTimeStepChangeItem, true));
    }
}
