/*
 * Draws a group box whose top edge leaves a gap for a check box, and enables or disables the other
 * panes inside it to match that box. Both ways of building a cluster end in MakeCheckBox, which
 * creates the box, listens to it and applies the first state. Later changes come either as the
 * box's message or through SetValue, and both paths lead to UpdateCluster. The state is kept only
 * in the check box, and the cluster reads it back from there.
 */
#include "framework/widgets/clustered_checkbox.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/controls/native_buttons.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_traits.h"
#include "framework/panes/enable_pane.h"
#include "framework/widgets/line_segments.h"
#include "platform/rgb_colour.h"

namespace {

constexpr TRGBColour kEtchGrey {0x9088, 0x9088, 0x9088};

} // namespace

TCheckboxGroupBase::TCheckboxGroupBase(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo)
{
}

TCheckboxGroupBase::TCheckboxGroupBase(LStream& stream) : LView(stream) {}

void TCheckboxGroupBase::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    DrawStateSaver saved;
    gDrawContext.ResetPen();
    const std::int32_t left = frame.left;
    const std::int32_t top = frame.top + 8;
    const std::int32_t right = frame.right - 1;
    const std::int32_t bottom = frame.bottom - 1;
    // Without a check box the gap stays 0 and the top edge is closed. With a box 60 wide and the
    // frame's left at 0, the edge breaks off at 9 and resumes at 69.
    std::int32_t gap = 0;
    if (checkBox_ != nullptr) {
        SDimension16 size;
        checkBox_->GetFrameSize(size);
        gap = size.width;
    }
    const std::int32_t gapEnd = left + 9 + gap;

    gDrawContext.SetForeColor(kEtchGrey);
    DrawLineSegment(left + 9, top, left, top);
    ContinueLineTo(left, bottom);
    ContinueLineTo(right, bottom);
    ContinueLineTo(right, top);
    ContinueLineTo(gapEnd, top);

    // White lines one pixel right of and below the grey ones give the etched look; they keep the
    // same gap.
    gDrawContext.SetForeColor(kWhiteColour);
    DrawLineSegment(left + 9, top + 1, left + 1, top + 1);
    ContinueLineTo(left + 1, bottom - 1);
    DrawLineSegment(left, bottom + 1, right + 1, bottom + 1);
    ContinueLineTo(right + 1, top);
    DrawLineSegment(right - 1, top + 1, gapEnd, top + 1);
}

TClusteredCheckbox::TClusteredCheckbox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool checked,
                                       const LPascalString& title, std::int16_t textTraitsID)
    : TCheckboxGroupBase(paneInfo, viewInfo)
{
    MakeCheckBox(checked, title, textTraitsID);
}

TClusteredCheckbox::TClusteredCheckbox(LStream& stream) : TCheckboxGroupBase(stream)
{
    const bool checked = stream.ReadUInt8() != 0;
    const std::int16_t textTraitsID = stream.ReadSInt16();
    LPascalString255 title;
    stream.ReadPString(title);
    MakeCheckBox(checked, title, textTraitsID);
}

void TClusteredCheckbox::MakeCheckBox(bool checked, const LPascalString& title, std::int16_t textTraitsID)
{
    std::int16_t width = 0;
    {
        // The title has to be measured in its own text traits, and the block restores the previous
        // text state before the box is built. A title 80 wide makes a box of 80 + 24 = 104.
        TextStateSaver textState;
        SetTextTraits(textTraitsID);
        width = static_cast<std::int16_t>(gDrawContext.StringWidth(title.RawString()) + kCheckBoxExtraWidth);
    }
    SPaneInfo info;
    info.paneID = GetPaneID();
    info.width = width;
    info.height = kCheckBoxHeight;
    info.visible = true;
    info.enabled = true;
    info.left = kCheckBoxLeft;
    info.top = 0;
    info.userCon = 0;
    info.superView = this;
    const std::int32_t state = checked ? 1 : 0;
    auto* checkBox = new LCheckBox(info, GetPaneID(), state, 0, 1, title, textTraitsID);
    checkBox->FinishCreate();
    checkBox->AddListener(this);
    // The box must be stored before SetValue, which uses it without a null check. It was already
    // created with this state, so the call matters for its UpdateCluster. While the constructor
    // runs, virtual calls stop at this class and a subclass's overrides are not reached.
    SetCheckBox(checkBox);
    SetValue(state);
}

void TClusteredCheckbox::SetValue(std::int32_t value)
{
    GetCheckBox()->SetValue(value);
    // Runs even when the value stays the same, so setting the current value again also brings
    // panes added since into line.
    UpdateCluster();
}

void TClusteredCheckbox::UpdateCluster()
{
    LCheckBox* checkBox = GetCheckBox();
    const bool on = checkBox->GetValue() == 1;
    const LPointerArray& subPanes = GetSubPanes();
    for (std::int32_t index = subPanes.Count(); index >= 1; --index) {
        LPane* pane = nullptr;
        // The check box is itself a subpane; disabling it with the rest would leave the user no
        // way to switch the cluster on again.
        if (!subPanes.GetItem(index, &pane) || pane == checkBox) {
            continue;
        }
        EnablePane(pane, on);
    }
}

void TClusteredCheckbox::ListenToMessage(std::int32_t message, void* param)
{
    if (message == GetPaneID()) {
        // The panes are switched first, so the cluster's listeners find them in their new state.
        UpdateCluster();
        BroadcastMessage(message, param);
    }
}
