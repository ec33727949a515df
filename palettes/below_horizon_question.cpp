#include "palettes/below_horizon_question.h"

#include <cstdint>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "skydata/horizon/horizon_options.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The question's layout, its caption and the message of "Don't Hide".
constexpr std::int16_t kBelowHorizonLayout = 3050;
constexpr std::int32_t kBelowHorizonCaption = static_cast<std::int32_t>(platform::MakeFourCC("MSG "));
constexpr std::int32_t kMsgDontHide = static_cast<std::int32_t>(platform::MakeFourCC("DONT"));
// The caption's place for the name.
constexpr char kBelowHorizonNameMark = '*';

// Runs the question with the text the caption gets from its own text;
// answers the message that ended it.
template <typename MakeText>
std::int32_t RunBelowHorizonQuestion(TSkyView& view, MakeText makeText)
{
    view.RefreshSelectionMark();
    LDialogHandler handler(kBelowHorizonLayout, DialogSuperCommander());
    LWindow* question = handler.GetDialog();
    platform::ThrowIfNull(question, platform::kCodeNilObject);
    if (LPane* caption = question->FindPaneByID(kBelowHorizonCaption)) {
        LPascalString255 text;
        caption->GetDescriptor(text);
        makeText(text);
        caption->SetDescriptor(text);
    }
    question->Show();
    std::int32_t message = 0;
    while (message == 0) {
        message = handler.DoDialog();
    }
    question->Hide();
    return message;
}

// What the answer does: Hide hides the horizon of the view's sky as the
// Display menu's command does, one undoable step; Cancel only sounds.
EBelowHorizonAnswer CarryOutBelowHorizonAnswer(TSkyView& view, std::int32_t message)
{
    if (message == LDialogHandler::kMsgOK) {
        PlayApplicationSound(kSoundConfirm);
        view.GetSkyStateObject().ObeyCommand(kHorizonCommand, nullptr);
        return EBelowHorizonAnswer::kHide;
    }
    if (message == kMsgDontHide) {
        return EBelowHorizonAnswer::kGoOn;
    }
    PlayApplicationSound(kSoundCancel);
    return EBelowHorizonAnswer::kCancel;
}

} // namespace

EBelowHorizonAnswer AskToHideHorizon(TSkyView& view, const LPascalString& name)
{
    const std::int32_t message = RunBelowHorizonQuestion(view, [&name](LPascalString& text) {
        const char mark = kBelowHorizonNameMark;
        if (const std::int32_t at = text.Find(&mark, 1); at > 0) {
            text.Replace(at, 1, name.TextPtr(), name.Length());
        }
    });
    return CarryOutBelowHorizonAnswer(view, message);
}

EBelowHorizonAnswer AskToHideHorizonWithText(TSkyView& view, const LPascalString& text)
{
    const std::int32_t message = RunBelowHorizonQuestion(view, [&text](LPascalString& caption) { caption = text; });
    return CarryOutBelowHorizonAnswer(view, message);
}
