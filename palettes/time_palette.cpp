#include "palettes/time_palette.h"

#include <memory>

#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/sky_application.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/commands/commander.h"
#include "framework/controls/control.h"
#include "framework/core/listening_pause.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "palettes/date_time_display.h"
#include "palettes/julian_date_dialog.h"
#include "palettes/pane_tool_tips.h"
#include "palettes/time_palette_tips.h"
#include "palettes/time_step_display.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/time_actions.h"
#include "skyview/undo_text_items.h"

namespace {

constexpr platform::FourCC kSetToNowPane = platform::MakeFourCC("SysT");
constexpr platform::FourCC kStepBackPane = platform::MakeFourCC("sbac");
constexpr platform::FourCC kStepForwardPane = platform::MakeFourCC("spla");
constexpr platform::FourCC kJulianDatePane = platform::MakeFourCC("SetJ");
constexpr platform::FourCC kReversePane = platform::MakeFourCC("Reve");
constexpr platform::FourCC kStopPane = platform::MakeFourCC("Stop");
constexpr platform::FourCC kForwardPane = platform::MakeFourCC("Forw");
constexpr platform::FourCC kRealTimePane = platform::MakeFourCC("Real");
constexpr platform::FourCC kDateTimeAreaPane = platform::MakeFourCC("TimV");
constexpr platform::FourCC kTimeStepAreaPane = platform::MakeFourCC("SteV");

// The tool tips: items of STR# 4011, with the disabled text of 'SetJ'.
constexpr PaneToolTip kToolTips[] = {
    {kSetToNowPane, 1, -1}, {kJulianDatePane, 2, 3}, {kStepBackPane, 4, -1}, {kReversePane, 5, -1},
    {kStopPane, 6, -1},     {kForwardPane, 7, -1},   {kRealTimePane, 8, -1}, {kStepForwardPane, 9, -1},
};

// What a flow button acknowledges with: its event sound and undo text.
struct FlowFeedback {
    std::int16_t sound;
    std::int16_t undoItem;
};
FlowFeedback FeedbackOfFlowMode(std::int32_t mode)
{
    switch (mode) {
    case kFlowBackward:
        return {kSoundTimeFlowsBackward, kTimeFlowItem};
    case kFlowStopped:
        return {kSoundTimeStops, kTimeStopItem};
    case kFlowForward:
        return {kSoundTimeFlowsForward, kTimeFlowItem};
    default:
        return {kSoundTimeFollowsRealTime, kRealTimeItem};
    }
}

bool IsFlowMode(std::int32_t message)
{
    return message >= kFlowBackward && message <= kFlowRealTime;
}

TSkyState* ActiveSkyState()
{
    TSkyView* view = ActiveSkyView();
    return view != nullptr ? &view->GetSkyStateObject() : nullptr;
}

// The size of a placeholder, for the display made inside it.
void DisplayRecords(LView& area, SPaneInfo& paneInfo, SViewInfo& viewInfo)
{
    SDimension16 size;
    area.GetFrameSize(size);
    paneInfo.width = size.width;
    paneInfo.height = size.height;
    paneInfo.superView = &area;
    viewInfo.imageWidth = size.width;
    viewInfo.imageHeight = size.height;
}

} // namespace

TTimePalette::TTimePalette(LStream& stream) : TFloatingPalette(stream, kTimePlacementId) {}

TTimePalette::~TTimePalette() = default;

void TTimePalette::FinishCreateSelf()
{
    TFloatingPalette::FinishCreateSelf();
    StopListening();
    FindPanes();
    SetToolTips();
    MakeDisplays();
    LinkListenersToControls(this, this, kLayoutId);
    StartListening();
    FollowActiveSkyView();
}

void TTimePalette::FindPanes()
{
    const auto control = [this](platform::FourCC id) { return dynamic_cast<LControl*>(FindPaneByID(id)); };
    panes_.setToNow = control(kSetToNowPane);
    panes_.stepBack = control(kStepBackPane);
    panes_.stepForward = control(kStepForwardPane);
    panes_.julianDate = control(kJulianDatePane);
    panes_.reverse = control(kReversePane);
    panes_.stop = control(kStopPane);
    panes_.forward = control(kForwardPane);
    panes_.realTime = control(kRealTimePane);
    panes_.dateTimeArea = dynamic_cast<LView*>(FindPaneByID(kDateTimeAreaPane));
    panes_.timeStepArea = dynamic_cast<LView*>(FindPaneByID(kTimeStepAreaPane));
}

void TTimePalette::SetToolTips()
{
    SetPaneToolTips(*this, kTimePaletteHelpList, kToolTips);
}

void TTimePalette::MakeDisplays()
{
    // The displays and their fields join the palette; commanders built later
    // join what they joined before.
    LCommander* const defaultSuperCommander = gDefaultSuperCommander;
    gDefaultSuperCommander = this;
    if (panes_.dateTimeArea != nullptr) {
        SPaneInfo paneInfo;
        SViewInfo viewInfo;
        DisplayRecords(*panes_.dateTimeArea, paneInfo, viewInfo);
        dateTime_ = new TDateTimeDisplay(paneInfo, viewInfo, nullptr);
        dateTime_->FinishCreate();
    }
    if (panes_.timeStepArea != nullptr) {
        SPaneInfo paneInfo;
        SViewInfo viewInfo;
        DisplayRecords(*panes_.timeStepArea, paneInfo, viewInfo);
        timeStep_ = new TTimeStepDisplay(paneInfo, viewInfo, nullptr);
        timeStep_->FinishCreate();
    }
    gDefaultSuperCommander = defaultSuperCommander;
}

void TTimePalette::ClickSelf(const MouseDownRecord& /*record*/)
{
    LCommander::SwitchTarget(gApplication);
}

void TTimePalette::ActiveSkyViewChanged()
{
    ListenToMessage(kMsgActiveSkyViewChanged, nullptr);
}

void TTimePalette::SetFlowMode(std::int32_t mode)
{
    std::int32_t on = 1;
    ListenToMessage(mode, &on);
}

void TTimePalette::ListenToMessage(std::int32_t message, void* param)
{
    // Any message ends an edit in the displays, which posts its undo step
    // before this one.
    LCommander::SwitchTarget(gApplication);
    const ListeningPause deaf(*this);
    if (message == kMsgActiveSkyViewChanged) {
        FollowActiveSkyView();
        return;
    }
    if (IsFlowMode(message)) {
        if (param != nullptr && *static_cast<const std::int32_t*>(param) == 1) {
            FlowButtonTurnedOn(message);
        }
        return;
    }
    TSkyState* state = ActiveSkyState();
    if (state == nullptr) {
        return;
    }
    if (message == static_cast<std::int32_t>(kSetToNowPane)) {
        SetTimeToNow(*state);
    } else if (message == static_cast<std::int32_t>(kStepBackPane)) {
        StepTime(*state, false);
    } else if (message == static_cast<std::int32_t>(kStepForwardPane)) {
        StepTime(*state, true);
    } else if (message == static_cast<std::int32_t>(kJulianDatePane)) {
        OpenJulianDateDialog();
    }
}

void TTimePalette::FollowActiveSkyView()
{
    TSkyState* state = ActiveSkyState();
    if (state != nullptr) {
        EnableSkyControls(true);
    }
    ShowFlowMode();
    if (dateTime_ != nullptr) {
        dateTime_->SetTarget(state);
    }
    if (timeStep_ != nullptr) {
        timeStep_->SetTarget(state);
    }
}

void TTimePalette::EnableSkyControls(bool enable)
{
    for (LControl* control : {panes_.setToNow, panes_.julianDate, panes_.stepBack, panes_.stepForward}) {
        if (control != nullptr) {
            EnablePane(control, enable);
            control->Refresh();
        }
    }
}

LControl* TTimePalette::FlowButton(std::int32_t mode) const
{
    switch (mode) {
    case kFlowBackward:
        return panes_.reverse;
    case kFlowStopped:
        return panes_.stop;
    case kFlowForward:
        return panes_.forward;
    case kFlowRealTime:
        return panes_.realTime;
    default:
        return nullptr;
    }
}

void TTimePalette::ShowFlowMode()
{
    // Setting the radio buttons broadcasts their values; they must not end
    // an edit in the displays.
    const ListeningPause deaf(*this);
    TSkyState* state = ActiveSkyState();
    std::int32_t mode = kDefaultFlowMode;
    if (state != nullptr && state->GetTimeFlow() != nullptr) {
        mode = state->GetTimeFlow()->GetFlowMode();
    } else if (const TSkyApplicationInterface* application = SkyApplication()) {
        mode = application->defaultFlowMode;
    }
    if (LControl* button = FlowButton(mode)) {
        button->SetValue(1);
    }
    if (state == nullptr) {
        EnableSkyControls(false);
    }
}

void TTimePalette::FlowButtonTurnedOn(std::int32_t mode)
{
    TSkyState* state = ActiveSkyState();
    if (state == nullptr || state->GetTimeFlow() == nullptr) {
        if (TSkyApplicationInterface* application = SkyApplication()) {
            application->defaultFlowMode = mode;
        }
        return;
    }
    TTimeFlow& flow = *state->GetTimeFlow();
    const TTimeFlow::CountedStep step = flow.GetCountedStep();
    const double julianDay = flow.GetJulianDay();
    const std::int32_t oldMode = flow.GetFlowMode();
    if (mode == oldMode) {
        return;
    }
    flow.SetFlowMode(mode, false);
    const FlowFeedback feedback = FeedbackOfFlowMode(mode);
    PlayApplicationSound(feedback.sound);
    state->PostAction(std::make_unique<TTimeFlowAction>(*state, julianDay, oldMode, step.unit, step.count,
                                                        feedback.undoItem, true));
}

void TTimePalette::SetTimeToNow(TSkyState& state)
{
    TTimeFlow* flow = state.GetTimeFlow();
    TViewingLocation* location = state.GetViewingLocation();
    if (flow == nullptr || location == nullptr) {
        return;
    }
    PlayApplicationSound(kSoundTimeSetToNow);
    const double oldJulianDay = flow->GetJulianDay();
    location->SetClockTimeToNow();
    TimeChanged(state.GetSkyWindow());
    state.PostAction(std::make_unique<TTimeAction>(state, oldJulianDay, kTimeChangeItem, true));
}

void TTimePalette::StepTime(TSkyState& state, bool forward)
{
    TTimeFlow* flow = state.GetTimeFlow();
    if (flow == nullptr) {
        return;
    }
    PlayApplicationSound(forward ? kSoundTimeStepForward : kSoundTimeStepBackward);
    const double oldJulianDay = flow->GetJulianDay();
    if (forward) {
        flow->StepForward(state.GetSkyWindow());
    } else {
        flow->StepBackward(state.GetSkyWindow());
    }
    // While time runs, a step is no change worth undoing.
    if (flow->GetRate() == 0.0) {
        state.PostAction(std::make_unique<TTimeAction>(state, oldJulianDay, kTimeStepItem, true));
    }
}

void TTimePalette::OpenJulianDateDialog()
{
    TSkyState* state = ActiveSkyState();
    if (state == nullptr || dateTime_ == nullptr) {
        return;
    }
    platform::ToolboxRect displayFrame {};
    dateTime_->CalcPortFrameRect(displayFrame);
    dateTime_->PortToGlobalRect(displayFrame);
    TJulianDateDialog::Open(*state, displayFrame);
}

void TTimePalette::TimeChanged(LWindow* skyWindow)
{
    const TSkyState* state = ActiveSkyState();
    if (dateTime_ == nullptr || state == nullptr || skyWindow == nullptr || skyWindow != state->GetSkyWindow()) {
        return;
    }
    dateTime_->Load();
    dateTime_->Refresh();
}

void TTimePalette::StepChanged()
{
    if (timeStep_ == nullptr || timeStep_->GetShownTarget() == nullptr) {
        return;
    }
    timeStep_->Load();
    timeStep_->Refresh();
}

void TTimePalette::CloseBoxClicked()
{
    CloseThroughToolsSwitch(EPaletteButton::kTime);
}
