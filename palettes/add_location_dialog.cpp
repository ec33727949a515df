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
#include "palettes/place_list_texts.h"

namespace {

// The panes' places and sizes: left, top, width, height.
struct AddLocationPaneFrame {
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
};
constexpr AddLocationPaneFrame kAddLocationOkFrame {241, 52, 67, 20};
constexpr AddLocationPaneFrame kAddLocationCancelFrame {165, 52, 67, 20};
constexpr AddLocationPaneFrame kAddLocationLabelFrame {9, 13, 44, 20};
constexpr AddLocationPaneFrame kAddLocationNameFrame {57, 10, 253, 20};
// The panes' texts are in the system font.
constexpr std::int16_t kAddLocationTextTraits = 0;

SPaneInfo AddLocationPaneInfo(std::int32_t paneId, const AddLocationPaneFrame& frame, LView* dialog)
{
    SPaneInfo info;
    info.paneID = paneId;
    info.width = frame.width;
    info.height = frame.height;
    info.left = frame.left;
    info.top = frame.top;
    info.superView = dialog;
    return info;
}

// The program's record of where the dialog stands; null without an
// application object.
WindowPlacement* AddLocationPlacement()
{
    TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? &application->Placement(kCascadedPlacementId) : nullptr;
}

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
    new LPushButton(AddLocationPaneInfo(kOkButton, kAddLocationOkFrame, this), kOkButton, 0, 0, 0,
                    LPascalString255(kDistanceUnitTexts, kOkButtonText), kAddLocationTextTraits, true);
    new LPushButton(AddLocationPaneInfo(kCancelButton, kAddLocationCancelFrame, this), kCancelButton, 0, 0, 0,
                    LPascalString255(kDistanceUnitTexts, kCancelButtonText), kAddLocationTextTraits, false);
    new TColourCaption(AddLocationPaneInfo(LPane::kNoPaneID, kAddLocationLabelFrame, this),
                       LPascalString255(kSymbolTexts, kAddDialogNameLabelText), kAddLocationTextTraits);
    nameField_ = new LEditField(AddLocationPaneInfo(static_cast<std::int32_t>(kNamePane), kAddLocationNameFrame, this),
                                LPascalString255(kSymbolTexts, kAddDialogOfferedNameText), kAddLocationTextTraits,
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
        if (const WindowPlacement* placement = AddLocationPlacement()) {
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
    if (WindowPlacement* placement = AddLocationPlacement()) {
        const platform::ToolboxRect client = GetContentRectOnScreen();
        placement->top = client.top;
        placement->left = client.left;
        placement->bottom = client.bottom;
        placement->right = client.right;
        placement->shown = 0;
    }
    // Destroyed once the broadcast that closed it has returned.
    AttemptClose();
}
