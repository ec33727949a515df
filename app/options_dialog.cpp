/*
 * Runs the modal editing of the options manager's current sets, with a saved copy to fall back on.
 * Open builds the dialog, whose constructor writes the copy, makes the controls and opens the
 * first panel before it listens to the sky. Afterwards control arrives through ListenToMessage and
 * ObeyCommand: a popup choice swaps the panel, Apply leaves the dialog up, and OK, Cancel or the
 * sky's end finish it. finished_ keeps an ending from running twice, and state_ is null both for
 * the default options and once the dialog has let go of its sky.
 */
#include "app/options_dialog.h"

#include "app/option_set_popup.h"
#include "app/preference_store.h"
#include "astro/astro_strings.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/broadcaster.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "framework/io/handle_stream.h"
#include "framework/panes/static_text.h"
#include "framework/ports/program_values.h"
#include "graphics/bevels.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/options/option_set.h"
#include "skydata/options/options_view.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/options_manager.h"
#include "skyview/settings_action.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/undo_text_items.h"

namespace {

// The dialog's texts are in the system font.
constexpr std::int16_t kOptionsDialogTextTraits = 0;
// STR# 10012 (the widgets' texts): "Apply" and the popup's caption.
constexpr std::int16_t kOptionsWidgetTexts = 10012;
constexpr std::int16_t kOptionsApplyTextItem = 26;
constexpr std::int16_t kOptionsCaptionItem = 27;

// The tool tips of the dialog's own panes, items of STR# 3001 (list 2001).
constexpr std::int16_t kOptionsHelpList = 2001;
constexpr std::int16_t kOptionsOKHelpItem = 1;
constexpr std::int16_t kOptionsCancelHelpItem = 2;
constexpr std::int16_t kOptionsApplyHelpItem = 4;
constexpr std::int16_t kOptionsPopupHelpItem = 5;

// Places: left, top, width, height. The Apply button ends at kOptionsApplyRight
// and is as wide as its title needs with kOptionsButtonTextRoom to spare; the
// caption is kOptionsCaptionTextRoom wider than its text, and the popup starts
// at its right edge.
constexpr std::int16_t kOptionsButtonTop = 284;
constexpr std::int16_t kOptionsButtonHeight = 20;
constexpr std::int16_t kOptionsButtonWidth = 67;
// Cancel spans 265 to 332 and OK 341 to 408. With Apply ending at 256, the gaps between the three
// buttons are 9 pixels each, so a change to one place or width needs the others adjusted.
constexpr std::int16_t kOptionsCancelLeft = 265;
constexpr std::int16_t kOptionsOKLeft = 341;
constexpr std::int16_t kOptionsApplyRight = 256;
constexpr std::int16_t kOptionsButtonTextRoom = 35;
constexpr std::int16_t kOptionsCaptionLeft = 12;
constexpr std::int16_t kOptionsCaptionTop = 11;
constexpr std::int16_t kOptionsCaptionHeight = 20;
constexpr std::int16_t kOptionsCaptionTextRoom = 10;
constexpr std::int16_t kOptionsPopupTop = 9;
constexpr std::int16_t kOptionsPopupWidth = 290;
constexpr std::int16_t kOptionsPopupHeight = 22;

SPaneInfo OptionsPaneInfo(std::int32_t paneId, std::int16_t left, std::int16_t top, std::int16_t width,
                          std::int16_t height, LView* dialog)
{
    SPaneInfo info;
    info.paneID = paneId;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = dialog;
    return info;
}

// The text's width in the dialog's font, as the drawing layer measures it.
std::int16_t OptionsTextWidth(const LPascalString& text)
{
    // The savers put the drawing and text state back on return, so measuring in the dialog's font
    // leaves no trace in the port that is current.
    const DrawStateSaver drawState;
    const TextStateSaver textState;
    SetTextTraits(kOptionsDialogTextTraits);
    const std::string_view characters = text.Text();
    return static_cast<std::int16_t>(
        gDrawContext.TextWidth(characters.data(), static_cast<std::int32_t>(characters.size())));
}

LPushButton* MakeOptionsButton(LView* dialog, std::int32_t paneId, std::int16_t left, std::int16_t width,
                        const LPascalString& title, std::int16_t helpItem)
{
    // The pane id is passed a second time as the button's message, which is why ListenToMessage
    // can switch on kApplyButton, kOKButton and kCancelButton.
    auto* button = new LPushButton(OptionsPaneInfo(paneId, left, kOptionsButtonTop, width, kOptionsButtonHeight, dialog), paneId, 0,
                                   0, 0, title, kOptionsDialogTextTraits, false);
    button->SetHelpTextFromResource(kOptionsHelpList, helpItem);
    return button;
}

} // namespace

TOptionsDialog::TOptionsDialog(TSkyState* state, std::int32_t panelId, bool byTagOrId, TPreferenceStore& preferences,
                               WindowPlacement& placement)
    : LDialogBox(kWindowId, kAttributes, gApplication), state_(state), preferences_(preferences),
      placement_(placement), savedSets_(std::make_unique<LHandleStream>())
{
    // The copy must be written before any panel opens, since panels edit the current sets
    // directly. It is rewound at once so that whoever reads it next, Cancel or the undoable step,
    // starts at its beginning.
    gOptionsManager->WriteOptionSets(*savedSets_, kCurrentStreamVersion);
    savedSets_->SetMarker(0, platform::PositionMode::FromStart);
    AddAttachment(new TInsetFrameAttachment, nullptr, true);
    MakeButtonsAndPopup(panelId, byTagOrId);
    SetDefaultButton(kOKButton);
    SetCancelButton(kCancelButton);
    // Set before the first panel opens, so that its colour controls already work on the right
    // colours. Without a sky it is false.
    gEditChartColours = state != nullptr && state->GetSkyOptions().chartView;
    try {
        ShowSelectedSet();
    } catch (...) {
        // The destructor does not run for a dialog never made.
        gEditChartColours = false;
        throw;
    }
    if (state_ != nullptr) {
        // Listening starts last, when nothing more can fail in the constructor body, so a dialog
        // that was never finished is not registered with the sky here.
        state_->AddListener(this);
    }
}

TOptionsDialog::~TOptionsDialog()
{
    ForgetSkyState();
    gEditChartColours = false;
}

void TOptionsDialog::MakeButtonsAndPopup(std::int32_t panelId, bool byTagOrId)
{
    // Without a sky there is nothing to apply to, so the default options get only OK and Cancel.
    if (state_ != nullptr) {
        const LPascalString255 apply(kOptionsWidgetTexts, kOptionsApplyTextItem);
        // The button grows to the left: a title 30 pixels wide gives a width of 30 + 35 = 65 and a
        // left edge of 256 - 65 = 191.
        const auto width = static_cast<std::int16_t>(OptionsTextWidth(apply) + kOptionsButtonTextRoom);
        MakeOptionsButton(this, kApplyButton, static_cast<std::int16_t>(kOptionsApplyRight - width), width, apply, kOptionsApplyHelpItem)
            ->AddListener(this);
    }
    MakeOptionsButton(this, kCancelButton, kOptionsCancelLeft, kOptionsButtonWidth, LPascalString255(kDistanceUnitTexts, kCancelButtonText),
               kOptionsCancelHelpItem);
    MakeOptionsButton(this, kOKButton, kOptionsOKLeft, kOptionsButtonWidth, LPascalString255(kDistanceUnitTexts, kOkButtonText),
               kOptionsOKHelpItem);

    const LPascalString255 caption(kOptionsWidgetTexts, kOptionsCaptionItem);
    const auto captionWidth = static_cast<std::int16_t>(OptionsTextWidth(caption) + kOptionsCaptionTextRoom);
    new LCaption(OptionsPaneInfo(LPane::kNoPaneID, kOptionsCaptionLeft, kOptionsCaptionTop, captionWidth, kOptionsCaptionHeight, this),
                 caption, kOptionsDialogTextTraits);

    // The popup follows the caption: a text 50 pixels wide makes the caption 60 wide, so the popup
    // starts at 12 + 60 = 72.
    popup_ = new TOptionSetPopup(OptionsPaneInfo(TOptionSetPopup::kPaneID,
                                                 static_cast<std::int16_t>(kOptionsCaptionLeft + captionWidth), kOptionsPopupTop,
                                                 kOptionsPopupWidth, kOptionsPopupHeight, this),
                                 gOptionsManager->GetCurrentSets());
    // The value is set before the dialog listens to the popup, so the initial choice does not come
    // back as a message and does not overwrite the remembered panel. The constructor calls
    // ShowSelectedSet itself for this reason.
    popup_->SetValue(popup_->Items().InitialItem(preferences_.SavedState().optionsPanelIndex, panelId, byTagOrId));
    popup_->SetHelpTextFromResource(kOptionsHelpList, kOptionsPopupHelpItem);
    popup_->AddListener(this);
}

TOptionsDialog* TOptionsDialog::Open(TSkyState* state, std::int32_t panelId, bool byTagOrId,
                                     TPreferenceStore& preferences, WindowPlacement& placement)
{
    if (gOptionsManager == nullptr) {
        return nullptr;
    }
    // From here until Show has succeeded the dialog belongs to this function. On an exception it
    // is deleted, which also ends its listening to the sky, and the exception goes on to the
    // caller.
    auto* dialog = new TOptionsDialog(state, panelId, byTagOrId, preferences, placement);
    try {
        dialog->FinishCreate();
        if (state == nullptr) {
            dialog->SetDescriptor(LPascalString255(kOptionsTextsList, kDefaultOptionsTitleItem));
        }
        dialog->DoSetPosition({placement.top, placement.left});
        dialog->Show();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

void TOptionsDialog::ShowSelectedSet()
{
    TOptionSet* chosen = popup_->SelectedSet();
    // Choosing the shown set again keeps its panel and the state of its controls. When that set
    // has no panel, for instance because opening it failed, the choice tries again.
    if (chosen == shownSet_ && panel_ != nullptr) {
        return;
    }
    if (panel_ != nullptr) {
        // What the next panel does not cover is erased.
        panel_->Refresh();
        delete panel_;
        // Cleared before the next panel is opened: if OpenOptionsPanel throws, the destructor and
        // later choices find null and not a deleted panel.
        panel_ = nullptr;
    }
    shownSet_ = chosen;
    if (shownSet_ == nullptr) {
        return;
    }
    panel_ = shownSet_->OpenOptionsPanel(*this);
    // A set may yield no panel; the space below the popup then stays empty.
    if (panel_ != nullptr) {
        panel_->PlaceInSuperFrameAt(0, kPanelTop, true);
    }
}

void TOptionsDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case TOptionSetPopup::kPaneID:
        ShowSelectedSet();
        // Remembered at each choice and not at closing, so the panel comes back next time even
        // when the dialog is cancelled.
        preferences_.SavedState().optionsPanelIndex = static_cast<std::int16_t>(popup_->GetValue());
        return;
    case kApplyButton:
        Apply();
        return;
    case kOKButton:
        Confirm();
        return;
    case kCancelButton:
        Cancel();
        return;
    case kMsgBroadcasterDied:
        // Compared only: the sky is already half destroyed.
        if (state_ != nullptr && param == static_cast<void*>(state_)) {
            Abandon();
        }
        return;
    default:
        LDialogBox::ListenToMessage(message, param);
        return;
    }
}

bool TOptionsDialog::ObeyCommand(std::int32_t command, void* param)
{
    // The close command is answered here and not passed on, because the base class knows nothing
    // of the saved copy that Cancel has to read back.
    if (command == kCmdClose) {
        Cancel();
        return true;
    }
    return LDialogBox::ObeyCommand(command, param);
}

void TOptionsDialog::Apply()
{
    if (state_ == nullptr || finished_) {
        return;
    }
    PlayApplicationSound(kSoundConfirm);
    gOptionsManager->ApplyToSkyState(*state_, true);
    // Tells Cancel that the sky no longer matches the saved copy. The copy itself is left alone,
    // so after several Apply clicks Cancel still returns to the options as they were at opening.
    applied_ = true;
    RefreshTogglerPalette();
}

void TOptionsDialog::Confirm()
{
    if (finished_) {
        return;
    }
    PlayApplicationSound(kSoundConfirm);
    KeepOneHighlight();
    if (state_ != nullptr) {
        gOptionsManager->ApplyToSkyState(*state_, true);
        // The step takes over the copy, so savedSets_ is null from here on and must not be read
        // again. Posting needs state_, which Close clears, and so it comes first.
        state_->PostAction(std::make_unique<TSettingsAction>(std::move(savedSets_), state_, kOptionsChangeItem, true));
        RefreshTogglerPalette();
    } else {
        gOptionsManager->SaveDefaults();
    }
    Close();
}

void TOptionsDialog::Cancel()
{
    if (finished_) {
        return;
    }
    PlayApplicationSound(kSoundCancel);
    KeepOneHighlight();
    // The copy is read back before anything is applied or stored, since both branches below work
    // from the manager's current sets.
    savedSets_->SetMarker(0, platform::PositionMode::FromStart);
    gOptionsManager->ReadOptionSets(*savedSets_, kCurrentStreamVersion);
    if (state_ == nullptr) {
        // If Apply was never used, a sky still has its old options and neither branch runs: only
        // the manager's sets are restored.
        gOptionsManager->StoreDefaults();
    } else if (applied_) {
        gOptionsManager->ApplyToSkyState(*state_, true);
        RefreshTogglerPalette();
    }
    Close();
}

void TOptionsDialog::Abandon()
{
    ForgetSkyState();
    // After OK the copy has been handed away and savedSets_ is null, so the restoring is done only
    // while no other ending has run.
    if (!finished_) {
        // The edits go; no sky takes them.
        savedSets_->SetMarker(0, platform::PositionMode::FromStart);
        gOptionsManager->ReadOptionSets(*savedSets_, kCurrentStreamVersion);
        finished_ = true;
    }
    AttemptClose();
}

void TOptionsDialog::KeepOneHighlight()
{
    SavedStateBlock& saved = preferences_.SavedState();
    // A single highlight left on is enough to leave the block alone. Only when all four are 0 is
    // the picture highlight set to 1 and the preferences told of the change.
    if (saved.highlightName == 0 && saved.highlightBoundary == 0 && saved.highlightFigure == 0
        && saved.highlightPicture == 0) {
        saved.highlightPicture = 1;
        preferences_.PreferencesChanged();
    }
}

void TOptionsDialog::Close()
{
    // Set first, so that a further button message arriving while the dialog closes is ignored by
    // Apply, Confirm and Cancel.
    finished_ = true;
    // The place is read while the window still exists, and is the content's rectangle, not the
    // frame's. Open uses only its top and left.
    const platform::ToolboxRect content = GetContentRectOnScreen();
    placement_.top = content.top;
    placement_.left = content.left;
    placement_.bottom = content.bottom;
    placement_.right = content.right;
    placement_.shown = 0;
    ForgetSkyState();
    // Destroyed once the broadcast that closed it has returned.
    AttemptClose();
}

void TOptionsDialog::ForgetSkyState()
{
    // Safe to call repeatedly: Close calls it, then the destructor calls it again and finds null.
    if (state_ != nullptr) {
        state_->RemoveListener(this);
        state_ = nullptr;
    }
}
