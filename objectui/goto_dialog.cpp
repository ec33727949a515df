#include "objectui/goto_dialog.h"

#include <algorithm>

#include "app/palette_placements.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "framework/commands/key_classification.h"
#include "framework/commands/undoer.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/open_instances.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/application_shell.h"
#include "framework/widgets/float_field.h"
#include "objectui/finder.h"
#include "objectui/goto_dialog_fields.h"
#include "palettes/below_horizon_question.h"
#include "palettes/dialog_support.h"
#include "palettes/pane_tool_tips.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "platform/key_names.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

// The tool tips: items of STR# 4030, the list the panes name 3030. Its
// fourth item, for 'PanF', is empty, so the box has none.
constexpr std::int16_t kGotoHelpList = 3030;
constexpr PaneToolTip kGotoDialogTips[] = {
    {TGotoDialog::kCentreButton, 1},     {TGotoDialog::kCancelButton, 2}, {TGotoDialog::kHoursField, 3},
    {TGotoDialog::kTimeMinutesField, 3}, {TGotoDialog::kDegreesField, 3}, {TGotoDialog::kArcMinutesField, 3},
};

// The question's whole text when the position lies below the horizon.
constexpr std::int16_t kGotoQuestionTexts = 10059;
constexpr std::int16_t kGotoBelowHorizonItem = 1;

bool GotoPansToFoundObjects()
{
    return LoadedPreferenceRecords().preferences.panToFoundObjects != 0;
}

// The pan-to-found-objects flag in the loaded preferences, which the file
// gets at quit; nothing while none are loaded.
void WriteGotoPanFlag(bool pan)
{
    if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
        records->preferences.panToFoundObjects = pan ? 1 : 0;
    }
}

// Sets the box to the flag without broadcasting: the flag changed elsewhere.
void SetGotoPanBoxQuietly(LControl& box, bool pan)
{
    box.StopBroadcasting();
    box.SetValue(pan ? 1 : 0);
    box.StartBroadcasting();
}

// Control+P clicks 'PanF'.
bool IsGotoPanChord(const platform::ToolboxEvent& event)
{
    return IsControlLetterChord(event, platform::KeyName::kP);
}

// The gaze of the view in the equator of J2000.0, as field values.
EquatorialFieldValues GotoGazeFieldValues(TSkyView& view)
{
    FixedVector3 gaze {};
    view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
    const SphericalPosition direction = CartesianToSpherical(FixedToVector(gaze));
    return FieldValuesFromDirection(direction.longitude * kDegreesPerRadian, direction.latitude * kDegreesPerRadian);
}

} // namespace

TGotoDialog::TGotoDialog(LStream& stream) : LDialogBox(stream)
{
    OpenInstances<TGotoDialog>().push_back(this);
}

TGotoDialog::~TGotoDialog()
{
    ForgetOpenInstance(this);
}

TGotoDialog* TGotoDialog::Open()
{
    LWindow* window = CreateWindow(kLayoutId, DialogSuperCommander());
    auto* dialog = dynamic_cast<TGotoDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    try {
        if (const WindowPlacement* placement = DialogPlacement(kObjectDialogPlacementId)) {
            dialog->DoSetPosition({placement->top, placement->left});
        }
        dialog->Show();
        // After the show, which hands the focus to the default button.
        SwitchTarget(dialog->hours_);
        dialog->hours_->SelectAll();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

const std::vector<TGotoDialog*>& TGotoDialog::OpenDialogs()
{
    return OpenInstances<TGotoDialog>();
}

void TGotoDialog::DeleteAll()
{
    std::vector<TGotoDialog*>& dialogs = OpenInstances<TGotoDialog>();
    while (!dialogs.empty()) {
        // Its destruction takes it off the list.
        delete dialogs.back();
    }
}

void TGotoDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    // Undo works inside the fields.
    AddAttachment(new LUndoer, nullptr, true);
    FindPanes();
    SetPaneToolTips(*this, kGotoHelpList, kGotoDialogTips);
    FillFields();
    LinkListenersToControls(this, this, kLayoutId);
}

void TGotoDialog::FindPanes()
{
    hours_ = dynamic_cast<TSignedIntegerField*>(FindPaneByID(kHoursField));
    timeMinutes_ = dynamic_cast<TFloatField*>(FindPaneByID(kTimeMinutesField));
    degrees_ = dynamic_cast<TSignedIntegerField*>(FindPaneByID(kDegreesField));
    arcMinutes_ = dynamic_cast<TFloatField*>(FindPaneByID(kArcMinutesField));
    panBox_ = dynamic_cast<LCheckBox*>(FindPaneByID(kPanBox));
    if (hours_ == nullptr || timeMinutes_ == nullptr || degrees_ == nullptr || arcMinutes_ == nullptr
        || panBox_ == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
}

void TGotoDialog::FillFields()
{
    EquatorialFieldValues values;
    if (TSkyView* view = ActiveSkyView(); view != nullptr && view->GetProjection() != nullptr) {
        values = GotoGazeFieldValues(*view);
    }
    hours_->SetValue(values.hours);
    timeMinutes_->SetValue(values.timeMinutes);
    degrees_->SetValue(values.degrees);
    arcMinutes_->SetValue(values.arcMinutes);
    panBox_->SetValue(GotoPansToFoundObjects() ? 1 : 0);
}

void TGotoDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kCentreButton:
        Centre();
        break;
    case kCancelButton:
        Cancel();
        break;
    case kPanBox:
        PanBoxChanged(param != nullptr ? *static_cast<const std::int32_t*>(param) : panBox_->GetValue());
        break;
    default:
        LDialogBox::ListenToMessage(message, param);
        break;
    }
}

bool TGotoDialog::HandleKeyPress(const platform::ToolboxEvent& event)
{
    if (IsGotoPanChord(event)) {
        panBox_->SetValue(panBox_->GetValue() == 1 ? 0 : 1);
        return true;
    }
    return LDialogBox::HandleKeyPress(event);
}

bool TGotoDialog::ClaimsKeyChord(const platform::ToolboxEvent& event) const
{
    return IsGotoPanChord(event);
}

void TGotoDialog::AttemptClose()
{
    LDialogBox::AttemptClose();
    // Detached from the application: on its way to destruction.
    if (GetSuperCommander() == nullptr) {
        ForgetOpenInstance(this);
    }
}

void TGotoDialog::HideSelf()
{
    StoreClosedDialogFrame(kObjectDialogPlacementId, GetContentRectOnScreen());
    LDialogBox::HideSelf();
}

EquatorialDegrees TGotoDialog::ReadPosition()
{
    // Values outside a field's range give way to the field's own.
    hours_->Revalidate();
    degrees_->Revalidate();
    LPascalString255 degreesText;
    degrees_->GetDescriptor(degreesText);
    return DirectionFromFields(hours_->GetValue(), ReadFieldAsDouble(*timeMinutes_), degreesText.Text(),
                               ReadFieldAsDouble(*arcMinutes_));
}

void TGotoDialog::Centre()
{
    PlayApplicationSound(kSoundConfirm);
    const EquatorialDegrees position = ReadPosition();
    const SphericalPosition direction {position.rightAscension * kRadiansPerDegree,
                                       position.declination * kRadiansPerDegree, 1.0};
    // Like every object's direction, in the equator of J2000.0.
    TSkyPointSelection point(VectorToFixed(SphericalToCartesian(direction)));
    if (TSkyView* view = ActiveSkyView()) {
        if (view->GetSkyStateObject().IsBelowHorizon(point)
            && AskToHideHorizonWithText(*view, LPascalString255(kGotoQuestionTexts, kGotoBelowHorizonItem))
                   == EBelowHorizonAnswer::kCancel) {
            return;
        }
        Hide();
        view->Refresh();
        view->CentreObject(&point, kGotoPositionItem, true, false, GotoPansToFoundObjects(), false, true);
    }
    AttemptClose();
}

void TGotoDialog::Cancel()
{
    PlayApplicationSound(kSoundCancel);
    AttemptClose();
}

void TGotoDialog::PanBoxChanged(std::int32_t value)
{
    const bool pan = value == 1;
    WriteGotoPanFlag(pan);
    // One flag, so every box that shows it follows.
    TFinder::MatchFindDialogPanBox(pan);
    MatchPanBoxes(pan);
}

void TGotoDialog::MatchPanBoxes(bool pan)
{
    for (TGotoDialog* dialog : OpenInstances<TGotoDialog>()) {
        // Null only while the dialog is being built.
        if (dialog->panBox_ != nullptr) {
            SetGotoPanBoxQuietly(*dialog->panBox_, pan);
        }
    }
}

void OpenGotoDialog()
{
    TGotoDialog::Open();
}
