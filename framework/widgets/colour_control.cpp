/*
 * Shows a colour as a framed swatch beside or above a push button, and lets the user change it
 * through the platform's colour picker. The button is made during construction and reports its
 * clicks back to the control as a message; a confirmed choice is stored and then announced to the
 * control's own listeners. A small caption class with its own background colour is here too.
 */
#include "framework/widgets/colour_control.h"

#include <string>

#include "framework/drawing/draw_context.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window_layering.h"
#include "platform/colour_picker.h"
#include "platform/rgb_colour.h"

namespace {

// In the order top, left, bottom, right: 40 wide and 14 high. The button's offsets in MakeButton,
// 50 across or 20 down, are chosen to clear it, so change them together.
constexpr platform::ToolboxRect kSwatch {2, 0, 16, 40};

} // namespace

TColourControl::TColourControl(LStream& stream) : LView(stream)
{
    MakeButton();
}

void TColourControl::MakeButton()
{
    SPaneInfo info;
    info.paneID = GetPaneID();
    info.width = 57;
    info.height = 16;
    info.visible = true;
    info.enabled = true;
    info.userCon = 0;
    info.superView = this;
    if (GetUserCon() == 1) {
        info.left = 0;
        info.top = 20;
    } else {
        info.left = 50;
        info.top = 1;
    }
    const LPascalString255 title(kTextsList, kButtonTitleIndex);
    button_ = new LPushButton(info, GetPaneID(), 0, 0, 0, title, kButtonTextTraits, false);
    button_->FinishCreate();
    button_->AddListener(this);
    // Kept for ListenToMessage, which ignores any other message.
    buttonMessage_ = GetPaneID();
}

void TColourControl::DrawSelf()
{
    if (colour_ == kWhiteColour) {
        gDrawContext.EraseRect(kSwatch);
    } else {
        gDrawContext.SetForeColor(colour_);
        gDrawContext.PaintRect(kSwatch);
    }
    // The frame is black whatever colour filled the swatch, so a white one still shows its
    // outline.
    gDrawContext.SetForeColor(kBlackColour);
    gDrawContext.FrameRect(kSwatch);
}

LPane* TColourControl::FindDeepSubPaneContaining(std::int32_t, std::int32_t)
{
    return nullptr;
}

void TColourControl::ListenToMessage(std::int32_t message, void* param)
{
    if (message != buttonMessage_) {
        return;
    }
    const LPascalString255 prompt(kTextsList, kPromptIndex);
    TRGBColour chosen = colour_;
    bool confirmed = false;
    {
        // The bracket lasts only as long as the picker, so the other windows are unblocked again
        // before listeners hear of the new colour.
        const LModalBracket blocked;
        confirmed = platform::PickColour(std::string(prompt.Text()), colour_, chosen);
    }
    if (confirmed) {
        Refresh();
        // Stored before the broadcast because listeners fetch the colour with GetColour.
        // Confirming an unchanged colour broadcasts too; cancelling leaves everything as it was.
        colour_ = chosen;
        BroadcastMessage(message, param);
    }
}

TColourCaption::TColourCaption(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID,
                               const TRGBColour* background)
    : LCaption(info, text, textTraitsID)
{
    // The colour is copied, so the caller's need not outlive the constructor.
    if (background != nullptr) {
        background_ = *background;
    }
}

void TColourCaption::ApplyForeAndBackColors()
{
    gDrawContext.SetBackColor(background_);
}
