#include "palettes/add_location_dialog.h"

#include "app/palette_placements.h"
#include "app/sky_application.h"
#include "astro/astro_strings.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/viewing_location.h"
#include "framework/commands/key_classification.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/colour_control.h"
#include "palettes/dialog_support.h"
#include "palettes/place_list_texts.h"

namespace {

constexpr DialogPaneFrame kAddLocationOkFrame {241, 52, 67, 20};
constexpr DialogPaneFrame kAddLocationCancelFrame {165, 52, 67, 20};
constexpr DialogPaneFrame kAddLocationLabelFrame {9, 13, 44, 20};
constexpr DialogPaneFrame kAddLocationNameFrame {57, 10, 253, 20};

} // namespace

TAddLocationDialog::TAddLocationDialog(LCommander* superCommander, TViewingLocation& location)
    : LDialogBox(kWindowId, kAttributes, superCommander), location_(location)
{
    MakePanes();
    SetDefaultButton(kOkButton);
    SetCancelButton(kCancelButton);
}

void TAddLocationDialog::MakePanes()
{
    new LPushButton(DialogPaneInfo(kOkButton, kAddLocationOkFrame, this), kOkButton, 0, 0, 0,
                    LPascalString255(kDistanceUnitTexts, kOkButtonText), kDialogSystemTextTraits, true);
    new LPushButton(DialogPaneInfo(kCancelButton, kAddLocationCancelFrame, this), kCancelButton, 0, 0, 0,
                    LPascalString255(kDistanceUnitTexts, kCancelButtonText), kDialogSystemTextTraits, false);
    new TColourCaption(DialogPaneInfo(LPane::kNoPaneID, kAddLocationLabelFrame, this),
                       LPascalString255(kSymbolTexts, kAddDialogNameLabelText), kDialogSystemTextTraits);
    nameField_ = new LEditField(DialogPaneInfo(static_cast<std::int32_t>(kNamePane), kAddLocationNameFrame, this),
                                LPascalString255(kSymbolTexts, kAddDialogOfferedNameText), kDialogSystemTextTraits,
                                kLongestName, true, false, PrintingCharKeyFilter, this);
}

TAddLocationDialog* TAddLocationDialog::Open(TViewingLocation& location, LListener* listener)
{
    LCommander* application = TheSkyApplication();
    auto* dialog = new TAddLocationDialog(application != nullptr ? application : gApplication, location);
    try {
        dialog->FinishCreate();
        if (listener != nullptr) {
            dialog->AddListener(listener);
        }
        if (const WindowPlacement* placement = DialogPlacement(kCascadedPlacementId)) {
            dialog->DoSetPosition({placement->top, placement->left});
        }
        dialog->Show();
        // After the show, which hands the focus to the default button.
        SwitchTarget(dialog->nameField_);
        dialog->nameField_->SelectAll();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

void TAddLocationDialog::ListenToMessage(std::int32_t message, void* /*param*/)
{
    switch (message) {
    case kOkButton: {
        PlayApplicationSound(kSoundConfirm);
        LPascalString255 name;
        nameField_->GetDescriptor(name);
        location_.SetName(name.Text());
        BroadcastMessage(kMsgAddLocation, nullptr);
        Close();
        break;
    }
    case kCancelButton:
        PlayApplicationSound(kSoundCancel);
        Close();
        break;
    default:
        break;
    }
}

void TAddLocationDialog::Close()
{
    StoreClosedDialogFrame(kCascadedPlacementId, GetContentRectOnScreen());
    // Destroyed once the broadcast that closed it has returned.
    AttemptClose();
}
