#include "objectui/orbit_editor.h"

#include <memory>
#include <string>
#include <vector>

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_factory.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/popup_menu.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/notifying_field.h"
#include "framework/widgets/z_buttons.h"
#include "objectui/element_pane.h"
#include "objectui/orbit_editor_list.h"
#include "objectui/orbit_editor_record.h"
#include "objectui/orbit_editor_values.h"
#include "palettes/dialog_support.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "skyview/embedded_sky_view.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"

namespace {

// The editor's sky stands still.
constexpr std::int32_t kOrbitEditorStoppedFlow = 10111;

// The embedded view looks straight down at the standard scale; its reset
// button sits at its bottom-left corner.
constexpr double kOrbitEditorGazeAltitude = -3.141592653589793;
constexpr double kOrbitEditorGazeAzimuth = 0.0;
constexpr double kOrbitEditorStandardScale = -1.0;
constexpr std::int16_t kResetButtonWidth = 20;
constexpr std::int16_t kResetButtonHeight = 15;
constexpr std::int16_t kResetButtonIcon = 7702;

// The Save button's title for a read-only body: "OK".
constexpr std::int16_t kOrbitEditorTexts = 10000;
constexpr std::int16_t kOrbitEditorOkItem = 7;

template <typename T>
T* OrbitEditorPane(LView& view, std::int32_t id)
{
    auto* pane = dynamic_cast<T*>(view.FindPaneByID(id));
    platform::ThrowIfNull(pane, platform::kCodeNilObject);
    return pane;
}

TPlanetDatabase& OrbitEditorDatabase()
{
    auto* database = platform::Installed<TPlanetDatabase>::Find();
    platform::ThrowIfNull(database, platform::kCodeNilObject);
    return *database;
}

} // namespace

TOrbitEditor::TOrbitEditor(LStream& stream) : LDialogBox(stream)
{
    skyState_ = std::make_unique<TSkyState>(this);
    skyState_->GetTimeFlow()->SetFlowMode(kOrbitEditorStoppedFlow, false);
    orbit_editor_list::Add(*this);
    StartIdling();
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->SetTool(kLocationScrollerTool);
    }
}

TOrbitEditor::~TOrbitEditor()
{
    StopIdling();
    if (inWindowMenu_) {
        RemoveFromWindowMenu(*this);
    }
    orbit_editor_list::Remove(*this);
    // The panes go before the sky they show; an embedded view that is the
    // active sky view tells the palettes as it goes.
    elementPane_ = nullptr;
    skyView_ = nullptr;
    LPane* pane = nullptr;
    while (GetSubPanes().GetItem(kArrayIndexLast, &pane)) {
        delete pane;
    }
    skyState_.reset();
    // A clone that was never saved belongs to no one else: the editor's
    // own sky was its only user.
    if (!readOnly_ && !saved_ && workingRecord_ != databaseRecord_) {
        delete workingRecord_;
    }
    workingRecord_ = nullptr;
}

TOrbitEditor* TOrbitEditor::Open(std::int32_t bodyId, bool makeNew, bool readOnly)
{
    std::unique_ptr<LWindow> made(CreateWindow(kLayoutId, DialogSuperCommander()));
    auto* editor = dynamic_cast<TOrbitEditor*>(made.get());
    if (editor == nullptr) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    editor->LoadBody(bodyId, makeNew, readOnly);
    editor->Show();
    if (!readOnly) {
        SwitchTarget(editor->name_);
        editor->name_->SelectAll();
    }
    return static_cast<TOrbitEditor*>(made.release());
}

void TOrbitEditor::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    FindPanes();
    MakeSkyView();
    MakeResetButton();
    name_->AddListener(this);
    if (auto* tab = dynamic_cast<LBroadcaster*>(FindPaneByID(kIndexTab))) {
        tab->AddListener(this);
    }
    LinkListenersToControls(this, this, kLayoutId);
    UpdatePictureButtons();
}

void TOrbitEditor::FindPanes()
{
    kind_ = OrbitEditorPane<LPopupMenu>(*this, kKindPopup);
    name_ = OrbitEditorPane<TNotifyingField>(*this, kNameField);
    readOnlyName_ = OrbitEditorPane<LPane>(*this, kReadOnlyName);
    orbitColour_ = OrbitEditorPane<TColourControl>(*this, kOrbitColour);
    magnitude_ = OrbitEditorPane<TEditableSlider>(*this, kMagnitude);
    stylePopup_ = OrbitEditorPane<LPopupMenu>(*this, kStylePopup);
    plane_ = OrbitEditorPane<LPopupMenu>(*this, kPlanePopup);
    meridian_ = OrbitEditorPane<TEditableSlider>(*this, kMeridianOffset);
    rate_ = OrbitEditorPane<TEditableSlider>(*this, kRotationRate);
    poleRa_ = OrbitEditorPane<TEditableSlider>(*this, kPoleRightAscension);
    poleDec_ = OrbitEditorPane<TEditableSlider>(*this, kPoleDeclination);
    diameter_ = OrbitEditorPane<TEditableSlider>(*this, kDiameter);
    surfaceColour_ = OrbitEditorPane<TColourControl>(*this, kSurfaceColour);
    orbitPage_ = OrbitEditorPane<LView>(*this, kOrbitPage);
}

void TOrbitEditor::MakeSkyView()
{
    auto* area = OrbitEditorPane<LView>(*this, kSceneArea);
    SDimension16 size;
    area->GetFrameSize(size);
    const SPaneInfo info = DialogPaneInfo(kSkyViewPane, {0, 0, size.width, size.height}, area);
    skyView_ = new TEmbeddedSkyView(info, SViewInfo {size.width, size.height, 0, 0, 1, 1, 0}, *skyState_,
                                    kOrbitEditorGazeAltitude, kOrbitEditorGazeAzimuth, kOrbitEditorStandardScale);
    skyView_->FinishCreate();
}

void TOrbitEditor::MakeResetButton()
{
    auto* area = OrbitEditorPane<LView>(*this, kSceneArea);
    SDimension16 size;
    area->GetFrameSize(size);
    const SPaneInfo info = DialogPaneInfo(
            kResetButton,
            {0, static_cast<std::int16_t>(size.height - kResetButtonHeight), kResetButtonWidth, kResetButtonHeight},
            area);
    auto* button = new ZIconButton(info, kResetButton, 0, platform::MakeFourCC("butt"), kResetButtonIcon);
    button->FinishCreate();
    button->AddListener(this);
}

std::int32_t TOrbitEditor::GetBodyId() const
{
    return workingRecord_ != nullptr ? workingRecord_->GetId() : 0;
}

std::int32_t TOrbitEditor::GetStyle() const
{
    return elementPane_ != nullptr ? style_ : 0;
}

void TOrbitEditor::LoadBody(std::int32_t bodyId, bool makeNew, bool readOnly)
{
    readOnly_ = readOnly;
    if (makeNew) {
        MakeNewBody(bodyId);
    }
    TakeRecord(bodyId);
    loaded_ = true;
    ShowName();
    ComputePericentreBounds();
    ChooseElementPane(makeNew);
    orbitColour_->SetColour(workingRecord_->GetOrbitColour());
    SetUpElementsPreview();
    FillControls();
    if (readOnly_) {
        ShowReadOnly();
    }
}

void TOrbitEditor::MakeNewBody(std::int32_t& bodyId)
{
    TPlanetDatabase& database = OrbitEditorDatabase();
    TSolarBodyRecord* root = database.GetRoot();
    platform::ThrowIfNull(root, platform::kCodeNilObject);
    auto* source = dynamic_cast<TSolarBodyRecord*>(root->FindById(bodyId));
    platform::ThrowIfNull(source, platform::kCodeNilObject);
    // Hidden in every sky until it is saved.
    TSolarBodyRecord& made = database.AddUserCopy(*source);
    made.UpdateFromElements();
    MakeBodiesInAllDocuments(made, source->GetId());
    bodyId = made.GetId();
}

void TOrbitEditor::TakeRecord(std::int32_t bodyId)
{
    body_ = skyState_->FindBody(bodyId);
    platform::ThrowIfNull(body_, platform::kCodeNilObject);
    TSolarBodyRecord* record = body_->GetRecord();
    platform::ThrowIfNull(record, platform::kCodeNilObject);
    databaseRecord_ = record;
    if (readOnly_) {
        workingRecord_ = record;
        return;
    }
    if (record->GetPictureId() == 0) {
        const std::vector<TSolarBodyRecord*> roots = OrbitEditorDatabase().Roots();
        record->SetPictureId(TSolarBodyRecord::FreeUserPictureId(bodyId, roots));
    }
    workingRecord_ = record->Clone().release();
    workingRecord_->SetHidden(false);
    body_->TakeRecord(*workingRecord_);
}

void TOrbitEditor::ShowName()
{
    const std::string text = workingRecord_->GetName();
    const LPascalString255 name(text.data(), static_cast<std::int32_t>(text.size()));
    if (readOnly_) {
        readOnlyName_->SetDescriptor(name);
    } else {
        name_->StopBroadcasting();
        name_->SetDescriptor(name);
        name_->StartBroadcasting();
        name_->SelectAll();
    }
    SetDescriptor(name);
    if (inWindowMenu_) {
        RemoveFromWindowMenu(*this);
    }
    AddToWindowMenu(*this);
    inWindowMenu_ = true;
}

void TOrbitEditor::ComputePericentreBounds()
{
    const TSolarBodyRecord* parent = ParentRecord();
    const PericentreBounds bounds = PericentreBoundsAround(parent != nullptr ? parent->GetRadius() : 0.0);
    leastPericentre_ = bounds.least;
    greatestPericentre_ = bounds.greatest;
}

void TOrbitEditor::ShowReadOnly()
{
    LPane* save = FindPaneByID(kSaveButton);
    if (save != nullptr) {
        save->SetDescriptor(LPascalString255(kOrbitEditorTexts, kOrbitEditorOkItem));
    }
    for (const std::int32_t id :
         {kCancelButton, kNameField, kSpinToParent, kPasteFirst, kPasteSecond, kClearFirst, kClearSecond}) {
        if (LPane* pane = FindPaneByID(id)) {
            pane->Hide();
        }
    }
    for (const std::int32_t id : {kReadOnlyName, kReadOnlyNote, kReadOnlyIcon}) {
        if (LPane* pane = FindPaneByID(id)) {
            pane->Show();
        }
    }
    for (const std::int32_t id : {kKindPopup, kOrbitColour, kMagnitude, kMeridianOffset, kRotationRate,
                                  kPoleRightAscension, kPoleDeclination, kDiameter, kSurfaceColour, kPlanePopup}) {
        if (LPane* pane = FindPaneByID(id)) {
            pane->Disable();
        }
    }
}

void TOrbitEditor::ChooseElementPane(bool reset)
{
    std::int32_t style = 0;
    std::uint8_t plane = orbit_editor_record::FrameCode(*workingRecord_);
    switch (workingRecord_->GetBodyType()) {
    case kBodyComet:
        style = kElementStylePericentric;
        plane = kElementsEclipticJ2000;
        break;
    case kBodyPlanet:
    case kBodyMoon:
    case kBodyAsteroid:
    case kBodySun:
        style = kElementStyleNearCircular;
        plane = kElementsEclipticJ2000;
        break;
    case kBodyArtificialSatellite:
        style = kElementStyleAmsat;
        plane = kElementsEquatorOfDate;
        break;
    case kBodyPlanetoid:
        style = kElementStyleAmsat;
        plane = kElementsEclipticJ2000;
        break;
    default:
        break;
    }
    if (reset && style != 0) {
        orbit_editor_record::SetFrameCode(*workingRecord_, plane);
    }
    StopListening();
    if (style != 0) {
        stylePopup_->SetValue(style);
    }
    ShowReferencePlane();
    StartListening();
    DeleteElementPane();
    if (style != 0) {
        ShowElementPane(style);
    }
    workingRecord_->UpdateFromElements();
    DelayedUpdate();
}

void TOrbitEditor::ShowReferencePlane()
{
    plane_->SetValue(ReferencePlaneItem(orbit_editor_record::FrameCode(*workingRecord_)));
}

void TOrbitEditor::ShowElementPane(std::int32_t style)
{
    TElementPane* pane = MakeElementPane(style, *orbitPage_);
    if (pane == nullptr) {
        return;
    }
    elementPane_ = pane;
    style_ = style;
    // A read-only body's pane, and one of elements that take no edits,
    // disables itself as it loads.
    pane->Load(*this, *workingRecord_);
    pane->Show();
    orbitPage_->Refresh();
}

void TOrbitEditor::DeleteElementPane()
{
    if (elementPane_ == nullptr) {
        return;
    }
    elementPane_->Refresh();
    delete elementPane_;
    elementPane_ = nullptr;
    style_ = 0;
}
