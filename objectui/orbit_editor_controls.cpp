/*
 * Turns the user's actions in an orbit editor into changes of the working record, and shows that
 * record's values in the controls. ListenToMessage passes a control's message to its handler; the
 * edit handlers here convert the shown value to the record's units, store it and ask for a prompt
 * or delayed update of the preview. Sliders and popups are written back with messages held off, so
 * that a value being shown is not taken for an edit. Save, Cancel and the close box settle which
 * record the body keeps before Close ends the dialog.
 */
#include <cmath>
#include <memory>
#include <optional>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/core/fixed_vector.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/time_palette.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/popup_menu.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/notifying_field.h"
#include "framework/widgets/slider_control.h"
#include "objectui/element_pane.h"
#include "objectui/event_sounds_off.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_list.h"
#include "objectui/orbit_editor_record.h"
#include "objectui/orbit_editor_save.h"
#include "objectui/orbit_editor_values.h"
#include "skyview/embedded_sky_view.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"

namespace {

// The parent's radius; none for a body without a parent record.
std::optional<double> OrbitEditorParentRadius(const TSolarBodyRecord* parent)
{
    // An empty result, not a radius of 0, tells DiameterLimitsFor that there is no parent to
    // measure against.
    if (parent != nullptr) {
        return parent->GetRadius();
    }
    return std::nullopt;
}

// Sets the slider without the change coming back as a message.
void SetSliderQuietly(TEditableSlider& slider, double value, double minimum, double maximum)
{
    // Range and value go in together while broadcasting is off; otherwise a handler such as
    // SliderChanged would store the value just read from the record, rounded by its trip through
    // display units.
    slider.StopBroadcasting();
    slider.SetRangeAndValue(value, minimum, maximum);
    slider.StartBroadcasting();
    slider.Refresh();
}

} // namespace

// The date is that of the editor's own sky, so elements, diameter limits and spin are worked out
// for the moment the preview shows.
double TOrbitEditor::ElementCenturies() const
{
    return skyState_->GetTimeFlow()->GetDynamicalCenturies();
}

// A body without a parent record gets 1.0, so the element panes have a nonzero mass to work with.
double TOrbitEditor::ParentMass() const
{
    const TSolarBodyRecord* parent = ParentRecord();
    return parent != nullptr ? parent->GetMass() : 1.0;
}

// Null covers three cases: no record loaded yet, a record without a parent, and a parent that is
// not a TSolarBodyRecord.
const TSolarBodyRecord* TOrbitEditor::ParentRecord() const
{
    // The working record is a clone outside the tree until Save; the
    // database record holds the body's place in it.
    return databaseRecord_ != nullptr ? dynamic_cast<const TSolarBodyRecord*>(databaseRecord_->GetParent()) : nullptr;
}

bool TOrbitEditor::DynamicScrolling() const
{
    return LoadedPreferenceRecords().preferences.dynamicScrolling != 0;
}

// Copies the working record into the controls, converting radians to degrees and radians per
// century to turns per day. A stored pole declination of -pi/2 thus shows as -90, the slider's
// lower end.
void TOrbitEditor::FillControls()
{
    const TSolarBodyRecord& record = *workingRecord_;
    // Not every control here goes through SetSliderQuietly. Without this, setting the kind popup
    // could come back as kKindPopup and run KindChanged, which resets the reference plane.
    StopListening();
    kind_->SetValue(record.GetBodyType());
    ShowMagnitude();
    SetSliderQuietly(*meridian_, orbit_editor_record::MeridianOffset(record) * kDegreesPerRadian, 0.0, 360.0);
    const double turns = orbit_editor_record::RotationRate(record) / kRadiansPerCenturyPerTurnPerDay;
    // The slider's range is chosen from the rate itself, so it has to be worked out again whenever
    // a new rate is shown.
    const RateRange range = RotationRateRange(turns);
    SetSliderQuietly(*rate_, turns, range.minimum, range.maximum);
    SetSliderQuietly(*poleRa_, orbit_editor_record::PoleRightAscension(record) * kDegreesPerRadian, 0.0, 360.0);
    SetSliderQuietly(*poleDec_, orbit_editor_record::PoleDeclination(record) * kDegreesPerRadian, -90.0, 90.0);
    RecomputeDiameterLimits();
    surfaceColour_->SetColour(record.GetBodyColour());
    surfaceColour_->Refresh();
    ShowPictures();
    StartListening();
}

// Magnitudes are stored in hundredths: a stored 450 shows as 4.5. Before a record is loaded a
// fixed constant stands in.
void TOrbitEditor::ShowMagnitude()
{
    const double shown =
        workingRecord_ != nullptr ? orbit_editor_record::Magnitude(*workingRecord_) / 100.0 : kMagnitudeWithoutRecord;
    SetSliderQuietly(*magnitude_, shown, kSmallestMagnitudeShown, kLargestMagnitude);
}

// Fits the diameter slider to the body's present orbit and parent, and pulls the radius of an
// editable body to the one DiameterLimitsFor returns. It needs a working record. A body without
// elements counts as having pericentre distance 0.
void TOrbitEditor::RecomputeDiameterLimits()
{
    const TOrbitElements* elements = workingRecord_->GetElements();
    const double pericentre = elements != nullptr ? elements->GetPerihelionDistance(ElementCenturies()) : 0.0;
    const DiameterLimits limits =
        DiameterLimitsFor(workingRecord_->GetRadius(), pericentre, OrbitEditorParentRadius(ParentRecord()));
    // A shipped body keeps its radius: read-only changes nothing.
    if (!readOnly_ && limits.radius != workingRecord_->GetRadius()) {
        workingRecord_->SetRadius(limits.radius);
    }
    // The radius is read back from the record rather than taken from limits.radius, because the
    // two can differ for a read-only body.
    SetSliderQuietly(*diameter_, workingRecord_->GetRadius() * kDiameterKmPerRadiusAu,
                     limits.minimum * kDiameterKmPerRadiusAu, limits.maximum * kDiameterKmPerRadiusAu);
}

// Dispatches in three steps. Until loading is done everything goes to the dialog class; then the
// buttons and page tabs are served for every body; only an editable body gets as far as the second
// switch, so the handlers called there may change the record without asking readOnly_ themselves.
void TOrbitEditor::ListenToMessage(std::int32_t message, void* param)
{
    if (!loaded_) {
        LDialogBox::ListenToMessage(message, param);
        return;
    }
    switch (message) {
    case kSaveButton:
        Save();
        return;
    case kCancelButton:
        Cancel();
        return;
    case kIndexTab:
        // The message's parameter points to the page number; without one the information page, 0,
        // is taken.
        PageChosen(param != nullptr ? *static_cast<const std::int16_t*>(param) : 0);
        return;
    case kResetButton:
        Reset();
        return;
    default:
        break;
    }
    if (readOnly_) {
        return;
    }
    switch (message) {
    case kNameField:
        NameChanged();
        break;
    case kKindPopup:
        KindChanged();
        break;
    case kStylePopup:
        StyleChanged();
        break;
    case kPlanePopup:
        PlaneChanged();
        break;
    case kOrbitColour:
    case kSurfaceColour:
        ColourChanged(message);
        break;
    case kMagnitude:
    case kDiameter:
    case kPoleDeclination:
    case kPoleRightAscension:
    case kMeridianOffset:
        SliderChanged(message, TEditableSlider::CauseOf(param));
        break;
    case kRotationRate:
        // Tracking messages are dropped whatever the scrolling preference, so the meridian offset
        // is reworked once the new rate is settled and not at each step of a drag.
        if (TEditableSlider::CauseOf(param) != kMsgSliderTracking) {
            RotationRateChanged();
        }
        break;
    case kSpinToParent:
        SpinToFaceParent();
        break;
    case kCopyFirst:
        // The buttons named first and second work on the second and third picture offsets; the
        // clear and paste buttons must keep to the same pairing.
        CopyPicture(kSecondPictureOffset);
        break;
    case kCopySecond:
        CopyPicture(kThirdPictureOffset);
        break;
    case kPasteFirst:
        PastePicture(kSecondPictureOffset);
        break;
    case kPasteSecond:
        PastePicture(kThirdPictureOffset);
        break;
    case kClearFirst:
        ClearPicture(kSecondPictureOffset);
        break;
    case kClearSecond:
        ClearPicture(kThirdPictureOffset);
        break;
    default:
        LDialogBox::ListenToMessage(message, param);
        break;
    }
}

void TOrbitEditor::Save()
{
    PlayApplicationSound(kSoundConfirm);
    if (!readOnly_) {
        // Compared before the exchange: afterwards databaseRecord_ points at the working record
        // and the names could no longer differ.
        const bool renamed = nameChanged_ || workingRecord_->GetName() != databaseRecord_->GetName();
        // From here on the database owns the working record, also when it
        // refuses it.
        saved_ = true;
        try {
            PutWorkingRecordInDatabase(*databaseRecord_, std::unique_ptr<TSolarBodyRecord>(workingRecord_));
        } catch (...) {
            // The clone was handed over with the unique_ptr and must not be used again, so both
            // the body and workingRecord_ go back to the database record. Rethrowing skips Close,
            // and the dialog stays up.
            body_->TakeRecord(*databaseRecord_);
            workingRecord_ = databaseRecord_;
            throw;
        }
        databaseRecord_ = workingRecord_;
        if (renamed) {
            if (TPlanetsPaletteInterface* planets = PlanetsPalette()) {
                planets->RebuildList();
            }
        }
    }
    Close();
}

// Only an editable body was put on a clone, so only that one needs its record back; this must
// happen before Close, which may lead to the editor's destruction.
void TOrbitEditor::Cancel()
{
    PlayApplicationSound(kSoundCancel);
    if (!readOnly_ && body_ != nullptr) {
        body_->TakeRecord(*databaseRecord_);
    }
    if (TPlanetsPaletteInterface* planets = PlanetsPalette()) {
        planets->RebuildList();
    }
    Close();
}

void TOrbitEditor::Close()
{
    // Set before the dialog class is asked to close, so that a call coming back into AttemptClose
    // goes straight through instead of starting Cancel again.
    closing_ = true;
    RestoreTool();
    LDialogBox::AttemptClose();
    // Detached from the application: on its way to destruction, no longer
    // an open editor.
    if (GetSuperCommander() == nullptr) {
        orbit_editor_list::Remove(*this);
    }
}

void TOrbitEditor::CancelForQuit()
{
    closing_ = true;
    // After Save the body already has the record it should keep, also when the database refused
    // the clone, so nothing is handed back.
    if (!readOnly_ && !saved_ && body_ != nullptr) {
        body_->TakeRecord(*databaseRecord_);
    }
}

void TOrbitEditor::AttemptClose()
{
    // The close box is Cancel; Save and Cancel close through Close.
    if (closing_) {
        LDialogBox::AttemptClose();
        return;
    }
    Cancel();
}

void TOrbitEditor::RestoreTool()
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RestoreTool();
    }
}

void TOrbitEditor::NameChanged()
{
    LPascalString255 name;
    name_->GetDescriptor(name);
    SetDescriptor(name);
    workingRecord_->SetName(name.Text());
    // The menu entry is taken out and added again after SetDescriptor, so that it carries the new
    // title. The flag keeps an editor not yet in the menu from being removed.
    if (inWindowMenu_) {
        RemoveFromWindowMenu(*this);
    }
    AddToWindowMenu(*this);
    inWindowMenu_ = true;
    nameChanged_ = true;
    DelayedUpdate();
}

void TOrbitEditor::KindChanged()
{
    const std::int32_t kind = kind_->GetValue();
    // "Sun" only names the Sun's kind: no body can be made one.
    if (kind == kBodySun) {
        // Puts the popup back to the record's kind. Listening is off, as the restored value would
        // otherwise arrive as another change of kind.
        StopListening();
        kind_->SetValue(workingRecord_->GetBodyType());
        StartListening();
        return;
    }
    orbit_editor_record::SetKind(*workingRecord_, kind);
    if (kind == kBodyArtificialSatellite) {
        // The satellite's radius is stored first, because RecomputeDiameterLimits starts from the
        // record's radius and may still adjust it.
        workingRecord_->SetRadius(kSatelliteRadius);
        RecomputeDiameterLimits();
        orbit_editor_record::SetMagnitude(*workingRecord_,
                                          SatelliteMagnitude(orbit_editor_record::Magnitude(*workingRecord_)));
        ShowMagnitude();
    }
    // With true the reference plane follows the new kind as well as the element pane.
    ChooseElementPane(true);
    PromptUpdate();
}

void TOrbitEditor::StyleChanged()
{
    orbitPage_->Refresh();
    // The old pane goes before the new one is made, so elementPane_ never has to stand for two.
    DeleteElementPane();
    ShowElementPane(stylePopup_->GetValue());
    PromptUpdate();
}

void TOrbitEditor::PlaneChanged()
{
    orbit_editor_record::SetFrameCode(*workingRecord_, ReferencePlaneCode(plane_->GetValue()));
    // The frame code alone is only a stored value; the record is worked out again from its
    // elements before the preview is redrawn.
    workingRecord_->UpdateFromElements();
    PromptUpdate();
}

void TOrbitEditor::ColourChanged(std::int32_t message)
{
    TRGBColour colour;
    if (message == kOrbitColour) {
        orbitColour_->GetColour(colour);
        orbit_editor_record::SetOrbitColour(*workingRecord_, colour);
    } else {
        surfaceColour_->GetColour(colour);
        orbit_editor_record::SetSurfaceColour(*workingRecord_, colour);
    }
    PromptUpdate();
}

void TOrbitEditor::SliderChanged(std::int32_t message, std::int32_t cause)
{
    // With dynamic scrolling off, the steps of a drag leave the record alone, and only a message
    // with another cause stores the value.
    if (cause == kMsgSliderTracking && !DynamicScrolling()) {
        return;
    }
    TSolarBodyRecord& record = *workingRecord_;
    switch (message) {
    case kMagnitude:
        orbit_editor_record::SetMagnitude(record, StoredMagnitude(magnitude_->GetValue()));
        break;
    case kDiameter:
        record.SetRadius(RadiusOfDiameter(diameter_->GetValue()));
        skyState_->RaiseDrawingStamp();
        break;
    case kPoleDeclination:
        // The pole is stored as a pair, so each of its two sliders passes the other coordinate on
        // unchanged. The clamp keeps rounding in the degree conversion from going past a pole.
        orbit_editor_record::SetPole(record, orbit_editor_record::PoleRightAscension(record),
                                     std::clamp(poleDec_->GetValue() * kRadiansPerDegree, -kPi / 2.0, kPi / 2.0));
        break;
    case kPoleRightAscension:
        orbit_editor_record::SetPole(record, NormalizeAngle(poleRa_->GetValue() * kRadiansPerDegree),
                                     orbit_editor_record::PoleDeclination(record));
        break;
    case kMeridianOffset:
        orbit_editor_record::SetMeridianOffset(record, NormalizeAngle(meridian_->GetValue() * kRadiansPerDegree));
        break;
    default:
        return;
    }
    // Typing in the slider's field sends a message for unfinished numbers too, so the redraw waits
    // for a pause; other causes redraw at once.
    if (cause == TEditableSlider::kFieldID) {
        DelayedUpdate();
    } else {
        PromptUpdate();
    }
}

void TOrbitEditor::RotationRateChanged()
{
    TSolarBodyRecord& record = *workingRecord_;
    const double rate = rate_->GetValue() * kRadiansPerCenturyPerTurnPerDay;
    // The new offset depends on the old offset and the old rate, so it is computed before either
    // is overwritten.
    const double offset = OffsetKeepingOrientation(orbit_editor_record::MeridianOffset(record),
                                                   orbit_editor_record::RotationRate(record), rate,
                                                   ElementCenturies());
    orbit_editor_record::SetMeridianOffset(record, offset);
    orbit_editor_record::SetRotationRate(record, rate);
    SetSliderQuietly(*meridian_, offset * kDegreesPerRadian, 0.0, 360.0);
    DelayedUpdate();
}

void TOrbitEditor::SpinToFaceParent()
{
    TSolarBodyRecord& record = *workingRecord_;
    const TOrbitElements* elements = record.GetElements();
    if (elements == nullptr || body_ == nullptr) {
        return;
    }
    const double T = ElementCenturies();
    const double period = elements->GetPeriodYears(T);
    // One turn per orbit: a period of 0.0748 Julian years is about 27.3 days, which gives about
    // 0.0366 turns per day on the slider.
    const double rate = kRadiansPerCenturyPerTurnPerDay / (period * kDaysPerJulianYear);
    orbit_editor_record::SetRotationRate(record, rate);
    const double turns = rate / kRadiansPerCenturyPerTurnPerDay;
    const RateRange range = RotationRateRange(turns);
    SetSliderQuietly(*rate_, turns, range.minimum, range.maximum);

    // The orbit's pole: the orbit plane's normal in the sky's equator of date.
    body_->UpdateElements(T, 0.0);
    const Matrix3 orbit = FixedToMatrix(body_->GetOrbitMatrix());
    const Vector3 normal {orbit.m[0][2], orbit.m[1][2], orbit.m[2][2]};
    const SphericalPosition pole = CartesianToSpherical(normal);
    const double rightAscension = NormalizeAngle(pole.longitude);
    const double declination = std::clamp(pole.latitude, -kPi / 2.0, kPi / 2.0);
    orbit_editor_record::SetPole(record, rightAscension, declination);
    SetSliderQuietly(*poleRa_, rightAscension * kDegreesPerRadian, 0.0, 360.0);
    SetSliderQuietly(*poleDec_, declination * kDegreesPerRadian, -90.0, 90.0);
    DelayedUpdate();
}

void TOrbitEditor::PageChosen(std::int16_t page)
{
    // Lives until the function returns, so the whole change of page passes without event sounds.
    const EventSoundsOff quiet;
    switch (page) {
    case kInfoPage:
        ShowMagnitude();
        break;
    case kElementsPage:
        SetUpElementsPreview();
        break;
    case kAxisPage:
        // The elements page may have changed the pericentre since the limits were last worked out.
        RecomputeDiameterLimits();
        SetUpSurfacePreview();
        break;
    case kSurfacePage:
        SetUpSurfacePreview();
        break;
    default:
        break;
    }
}

// Reachable for read-only bodies too, as it changes the sky and its view and not the record. The
// time palette is told last, if there is one.
void TOrbitEditor::Reset()
{
    skyState_->ExecuteAttachments(kMsgBeforeRead, nullptr);
    SetUpElementsPreview();
    if (TTimePaletteInterface* time = TimePalette()) {
        time->TimeChanged(this);
        time->ShowFlowMode();
    }
}
