#include "objectui/element_pane.h"

#include <cmath>

#include "astro/elements_ksss.h"
#include "astro/solar_body_record.h"
#include "framework/commands/commander.h"
#include "framework/core/listening_pause.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/slider_control.h"
#include "framework/windows/window.h"
#include "objectui/element_pane_owner.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// Layouts of the four styles, in style order.
constexpr std::int16_t kElementPaneLayouts[] = {3008, 3009, 3010, 3011};

// A distance slider runs from this share of the distance to three times it.
constexpr double kLeastDistanceShare = 0.045;
constexpr double kGreatestDistanceShare = 3.0;

} // namespace

TElementPane::TElementPane(LStream& stream) : LView(stream) {}

TElementPane::~TElementPane() = default;

void TElementPane::Load(TElementPaneOwner& owner, TSolarBodyRecord& record)
{
    owner_ = &owner;
    record_ = &record;
    elements_ = record.GetElements();
    if (elements_ == nullptr) {
        standIn_ = std::make_unique<TOrbitElements>(0.0, kElementsEclipticJ2000);
        elements_ = standIn_.get();
    }
    takesEdits_ = !owner.BodyIsReadOnly() && record.GetElements() != nullptr
                  && elements_->GetClassId() == TElementsKSSS::kClassId;
    if (takesEdits_ && !ShowsDecayRate()) {
        elements_->SetMeanMotionRate(0.0);
    }
    {
        const ListeningPause quiet(*this);
        FillFields();
    }
    LinkListenersToControls(this, this, LayoutId());
    if (!takesEdits_) {
        Disable();
    }
}

double TElementPane::Centuries() const
{
    return owner_->ElementCenturies();
}

void TElementPane::ListenToMessage(std::int32_t message, void* param)
{
    if (owner_ == nullptr || !takesEdits_) {
        return;
    }
    HandleField(message, param);
}

bool TElementPane::PassesDragGate(void* param) const
{
    return !IsDragging(param) || owner_->DynamicScrolling();
}

bool TElementPane::IsTyped(void* param)
{
    return TEditableSlider::CauseOf(param) == TEditableSlider::kFieldID;
}

bool TElementPane::IsDragging(void* param)
{
    return TEditableSlider::CauseOf(param) == kMsgSliderTracking;
}

void TElementPane::FinishChange(bool delayed)
{
    record_->UpdateFromElements();
    owner_->RequestElementUpdate(delayed);
}

TEditableSlider* TElementPane::FindSlider(std::int32_t paneId)
{
    return dynamic_cast<TEditableSlider*>(FindPaneByID(paneId));
}

void TElementPane::ShowSlider(std::int32_t paneId, double value, double minimum, double maximum)
{
    if (TEditableSlider* slider = FindSlider(paneId)) {
        const ListeningPause quiet(*this);
        slider->SetRangeAndValue(value, minimum, maximum);
    }
}

void TElementPane::ShowSliderValue(std::int32_t paneId, double value)
{
    if (TEditableSlider* slider = FindSlider(paneId)) {
        const ListeningPause quiet(*this);
        slider->SetValue(value);
    }
}

void TElementPane::ShowDistanceSlider(std::int32_t paneId, double distance)
{
    ShowSlider(paneId, distance, kLeastDistanceShare * distance, kGreatestDistanceShare * distance);
}

double TElementPane::SliderValue(std::int32_t paneId)
{
    TEditableSlider* slider = FindSlider(paneId);
    return slider != nullptr ? slider->GetValue() : 0.0;
}

void TElementPane::ShowReal(std::int32_t paneId, double value)
{
    if (auto* field = dynamic_cast<TFloatField*>(FindPaneByID(paneId))) {
        const ListeningPause quiet(*this);
        field->SetValue(value);
    }
}

bool TElementPane::ReadTypedReal(std::int32_t paneId, double& value)
{
    auto* field = dynamic_cast<LEditField*>(FindPaneByID(paneId));
    if (field == nullptr) {
        return false;
    }
    LPascalString255 text;
    field->GetDescriptor(text);
    double read = 0.0;
    if (text.Length() == 0 || !text.ScanReal(read) || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

void TElementPane::ShowInteger(std::int32_t paneId, std::int32_t value)
{
    if (LPane* field = FindPaneByID(paneId)) {
        const ListeningPause quiet(*this);
        field->SetValue(value);
    }
}

std::int32_t TElementPane::IntegerValue(std::int32_t paneId)
{
    LPane* field = FindPaneByID(paneId);
    return field != nullptr ? field->GetValue() : 0;
}

std::int16_t ElementPaneLayout(std::int32_t style)
{
    if (style < kElementStylePericentric || style > kElementStyleTwoLine) {
        return 0;
    }
    return kElementPaneLayouts[style - kElementStylePericentric];
}

TElementPane* MakeElementPane(std::int32_t style, LView& orbitPage)
{
    const std::int16_t layout = ElementPaneLayout(style);
    if (layout == 0) {
        return nullptr;
    }
    LWindow* window = orbitPage.GetContainingWindow();
    LCommander* commander = window != nullptr ? static_cast<LCommander*>(window) : gDefaultSuperCommander;
    LPane* root = CreateObjectsFromPPob(layout, &orbitPage, commander);
    auto* pane = dynamic_cast<TElementPane*>(root);
    if (pane == nullptr) {
        delete root;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    SDimension16 page;
    orbitPage.GetFrameSize(page);
    pane->SetPaneID(kElementPaneId);
    pane->PlaceInSuperFrameAt(0, kElementPaneTopMargin, false);
    pane->ResizeFrameTo(page.width, static_cast<std::int16_t>(page.height - kElementPaneTopMargin), false);
    return pane;
}
