#include "palettes/stepper_view.h"

#include "framework/core/broadcaster.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/ports/program_values.h"
#include "framework/widgets/repeat_icon_button.h"
#include "graphics/bevels.h"
#include "palettes/stepper_field.h"
#include "platform/rgb_colour.h"

namespace {

// The text a view without a target shows, at (7, 14) of its frame.
constexpr std::int16_t kNoTargetTextList = 10013;
constexpr std::int16_t kNoTargetTextItem = 5;
constexpr std::int16_t kNoTargetTextH = 7;
constexpr std::int16_t kNoTargetTextV = 14;
// Deeper screens draw that text dark grey; shallower ones black.
constexpr std::int16_t kDeepestGreyScreen = 4;
constexpr TRGBColour kNoTargetGrey {20000, 20000, 20000};

} // namespace

TStepperView::TStepperView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool hasArrows,
                           std::int16_t arrowH, std::int16_t arrowV)
    : LView(paneInfo, viewInfo), LCommander(gApplication), hasArrows_(hasArrows)
{
    textStyle_.UseApplicationFont();
    textStyle_.SetSize(kTextSize);
    textStyle_.ApplyScaled(1.0);
    digitWidth_ = MeasureText(LPascalString255("0"));
    if (hasArrows_) {
        upArrow_ = MakeArrow(kMsgStepUp, arrowH, arrowV, kUpArrowPressedIcon, kUpArrowIcon);
        downArrow_ = MakeArrow(kMsgStepDown, arrowH, static_cast<std::int16_t>(arrowV + kDownArrowOffset),
                               kDownArrowPressedIcon, kDownArrowIcon);
    }
}

TStepperView::~TStepperView()
{
    // The application takes the keyboard back while the fields still stand.
    if (IsOnDuty()) {
        SwitchTarget(gApplication);
    }
}

std::int16_t TStepperView::MeasureText(const LPascalString& text) const
{
    textStyle_.ApplyScaled(1.0);
    return gDrawContext.StringWidth(text.RawString());
}

TRepeatIconButton* TStepperView::MakeArrow(std::int32_t message, std::int16_t h, std::int16_t v,
                                           std::int16_t pressedIcon, std::int16_t normalIcon)
{
    SPaneInfo info;
    info.paneID = message;
    info.width = kArrowWidth;
    info.height = kArrowHeight;
    info.visible = false;
    info.left = h;
    info.top = v;
    info.superView = this;
    auto* arrow = new TRepeatIconButton(info, message, 0, ZBaseButton::kPushButton, pressedIcon, normalIcon, true);
    arrow->AddListener(this);
    return arrow;
}

void TStepperView::SetTarget(LBroadcaster* target)
{
    if (target != nullptr && target == target_) {
        return;
    }
    // Leaving the fields applies and records the edit through the target
    // that was edited, while it still lives.
    if (IsOnDuty()) {
        SwitchTarget(gApplication);
    }
    if (target_ == nullptr && target != nullptr) {
        ShowFields();
    }
    if (target == nullptr) {
        HideEverything();
    }
    if (target_ != nullptr) {
        target_->RemoveListener(this);
    }
    target_ = target;
    if (target_ != nullptr) {
        target_->AddListener(this);
    }
    Load();
    Refresh();
}

void TStepperView::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kMsgStepUp:
    case kMsgStepDown:
        StepEditedField(message == kMsgStepUp);
        break;
    case kMsgBroadcasterDied:
        // Compared only: the target is already half destroyed.
        if (param != nullptr && param == static_cast<void*>(target_)) {
            ForgetTarget();
        }
        break;
    default:
        break;
    }
}

void TStepperView::StepEditedField(bool up)
{
    // Only a field of this view is stepped: the keyboard target may be
    // another commander when the arrows' message comes.
    if (TStepperField* field = EditedField(); field != nullptr) {
        if (up ? field->Increment() : field->Decrement()) {
            Apply();
        }
    }
    Load();
    Draw(nullptr);
}

void TStepperView::ForgetTarget()
{
    // No link to cut and nothing to apply: the broadcaster cuts the links
    // itself, and editing ends with no target to write into.
    target_ = nullptr;
    SetTarget(nullptr);
}

void TStepperView::ShowFields()
{
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        if (pane != upArrow_ && pane != downArrow_) {
            pane->Show();
        }
    }
}

void TStepperView::HideEverything()
{
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        pane->Hide();
    }
}

void TStepperView::ShowArrows()
{
    if (hasArrows_) {
        upArrow_->Show();
        downArrow_->Show();
    }
}

void TStepperView::HideArrows()
{
    if (hasArrows_) {
        upArrow_->Hide();
        downArrow_->Hide();
    }
}

void TStepperView::DrawExtras() {}

void TStepperView::DutyTaken()
{
    ShowArrows();
}

void TStepperView::DutyLost()
{
    HideArrows();
}

TStepperField* TStepperView::EditedField() const
{
    auto* field = dynamic_cast<TStepperField*>(GetTarget());
    return field != nullptr && &field->GetOwner() == this ? field : nullptr;
}

void TStepperView::ClickSelf(const MouseDownRecord& /*record*/)
{
    SwitchTarget(gApplication);
}

void TStepperView::DrawSelf()
{
    textStyle_.ApplyScaled(1.0);
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    DrawBevelFrame({frame.top, frame.left, static_cast<std::int16_t>(frame.bottom - 1),
                    static_cast<std::int16_t>(frame.right - 1)},
                   true);
    gDrawContext.SetForeColor(kBlackColour);
    if (target_ != nullptr) {
        DrawExtras();
        return;
    }
    gDrawContext.SetForeColor(gScreenDepth > kDeepestGreyScreen ? kNoTargetGrey : kBlackColour);
    gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + kNoTargetTextH),
                        static_cast<std::int16_t>(frame.top + kNoTargetTextV));
    LPascalString255 none;
    none.AssignFromResource(kNoTargetTextList, kNoTargetTextItem);
    gDrawContext.DrawString(none.RawString());
}
