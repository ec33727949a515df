#include "objectui/info_window.h"

#include "astro/ports/preference_records.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/core/array.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_attachments.h"
#include "framework/drawing/text_traits.h"
#include "framework/ports/application_shell.h"
#include "framework/widgets/colour_control.h"
#include "graphics/colour_constants.h"
#include "objectui/info_window_centre_button.h"
#include "objectui/info_window_list.h"
#include "objectui/info_window_texts.h"
#include "palettes/dialog_support.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_drop_target.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

// The shown state's clock: stopped, stepping one day.
constexpr std::int32_t kInfoWindowStoppedFlow = 10111;
constexpr std::int32_t kInfoWindowStepCount = 1;
constexpr std::uint8_t kInfoWindowStepUnitDays = 5;

// The name caption: its place, height and text traits; its width is the
// name's in those traits plus this margin.
constexpr std::int16_t kInfoNameLeft = 42;
constexpr std::int16_t kInfoNameTop = 10;
constexpr std::int16_t kInfoNameHeight = 26;
constexpr std::int16_t kInfoNameTraits = 137;
constexpr std::int16_t kInfoNameMargin = 2;

// The window's drop target: drops change the window's shown state, objects
// dragged onto it go to the window's own centre-drop operations, and the
// gaze of a location dropped with Alt goes to its viewport.
class TInfoWindowDropTarget : public TSkyDropTarget {
public:
    TInfoWindowDropTarget(TInfoWindow& window, TSkyState& state, TSkyView* viewport)
        : TSkyDropTarget(window, state, viewport), window_(window)
    {
    }

    bool AcceptsCentreDrop(const TSkyObjectSelection* object) override
    {
        return object != nullptr ? window_.AcceptsCentreDrop(object) : window_.Viewport() != nullptr;
    }
    void CentreDropped(const TSkyObjectSelection& object, bool magnify) override
    {
        window_.CentreDropped(object, magnify);
    }

private:
    TInfoWindow& window_;
};

std::int16_t InfoNameWidth(const LPascalString& name)
{
    SetTextTraits(kInfoNameTraits);
    return static_cast<std::int16_t>(gDrawContext.StringWidth(name.RawString()) + kInfoNameMargin);
}

} // namespace

TInfoWindow::TInfoWindow(LStream& stream) : LWindow(stream)
{
    skyState_ = MakeSnapshotState();
    searchState_ = MakeSnapshotState();
    TTimeFlow& clock = *skyState_->GetTimeFlow();
    clock.SetFlowMode(kInfoWindowStoppedFlow, false);
    clock.SetStep(kInfoWindowStepCount, kInfoWindowStepUnitDays);

    SetForeAndBackColors(nullptr, &kGreyEEEE);
    InstallDropTarget(std::make_unique<TInfoWindowDropTarget>(*this, *skyState_, nullptr));
    info_window_list::Add(*this);
    DoSetPosition({kOpeningTop, kOpeningLeft});
}

TInfoWindow::~TInfoWindow()
{
    if (inWindowMenu_) {
        RemoveFromWindowMenu(*this);
    }
    info_window_list::Remove(*this);
    delete centreButton_;
    centreButton_ = nullptr;
    // The panes go before the states they show; a viewport that is the
    // active sky view tells the palettes as it goes.
    viewport_ = nullptr;
    LPane* pane = nullptr;
    while (GetSubPanes().GetItem(kArrayIndexLast, &pane)) {
        delete pane;
    }
    searchState_.reset();
    skyState_.reset();
}

std::unique_ptr<TSkyState> TInfoWindow::MakeSnapshotState()
{
    // A new sky takes the working options as it is made.
    auto state = std::make_unique<TSkyState>(this);
    for (TSolarBody* body : state->MakeBodyList()) {
        body->SetShowOrbit(false);
    }
    return state;
}

void TInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView)
{
    select_ = select;
    object_ = selection.Clone();
    MakeCentreButton();

    LPascalString255 name;
    TSkyState& nameState = sourceView != nullptr ? sourceView->GetSkyStateObject() : *skyState_;
    object_->GetName(name, nameState);
    MakeNameCaption(name);
    SetDescriptor(ConcatStrings(name, LPascalString255(kInfoWindowTexts, kInfoTitleSuffixItem)));
    AddToWindowMenu(*this);
    inWindowMenu_ = true;

    object_->SetLayerShown(*skyState_, true);
    if (select) {
        skyState_->SetSelection(object_->Clone());
    }
    if (sourceView != nullptr) {
        TakeLocationAndTime(*sourceView);
    }
}

void TInfoWindow::MakeCentreButton()
{
    centreButton_ = new TInfoCentreButton(*this);
    centreButton_->SetHelpTextFromResource(kInfoWindowHelpList, kCentreButtonTipItem, -1);
    // A pane made in code takes on the window's states itself, also in a
    // window enabled already: only then do clicks reach it.
    centreButton_->FinishCreate();
}

void TInfoWindow::MakeNameCaption(const LPascalString& name)
{
    const SPaneInfo info = DialogPaneInfo(static_cast<std::int32_t>(kInfoNamePaneID),
                                    {kInfoNameLeft, kInfoNameTop, InfoNameWidth(name), kInfoNameHeight}, this);
    auto* caption = new TColourCaption(info, name, kInfoNameTraits);
    caption->AddAttachment(new LEraseAttachment());
    caption->FinishCreate();
}

void TInfoWindow::TakeLocationAndTime(TSkyView& sourceView)
{
    TSkyState& source = sourceView.GetSkyStateObject();
    // Setting the location also has the Tools palette show its elevation.
    skyState_->SetViewingLocation(
        std::unique_ptr<TViewingLocation>(source.GetViewingLocation()->Clone(skyState_.get())));
    skyState_->GetTimeFlow()->SetJulianDay(source.GetTimeFlow()->GetJulianDay(), false);
}

void TInfoWindow::DrawSelf()
{
    platform::ToolboxRect frame;
    if (CalcLocalFrameRect(frame)) {
        gDrawContext.SetForeColor(kGreyEEEE);
        gDrawContext.PaintRect(frame);
        // The panes draw on in the window's own colours.
        ApplyForeAndBackColors();
    }
    LWindow::DrawSelf();
}

bool TInfoWindow::AcceptsCentreDrop(const TSkyObjectSelection* object)
{
    return Viewport() != nullptr && ShowsObject(object);
}

void TInfoWindow::CentreDropped(const TSkyObjectSelection& object, bool magnify)
{
    TSkyView* viewport = Viewport();
    if (viewport == nullptr) {
        return;
    }
    const bool pan = LoadedPreferenceRecords().preferences.panToFoundObjects != 0;
    viewport->CentreObject(&object, kCentreObjectItem, true, magnify, pan, select_, true);
}

bool TInfoWindow::ShowsObject(const TSkyObjectSelection* object) const
{
    return object != nullptr && object_ != nullptr && object_->IsSame(*object);
}

void TInfoWindow::SetViewport(TSkyView* viewport)
{
    viewport_ = viewport;
    InstallDropTarget(std::make_unique<TInfoWindowDropTarget>(*this, *skyState_, Viewport()));
}

TSkyView* TInfoWindow::Viewport() const
{
    if (viewport_ == nullptr) {
        return nullptr;
    }
    SDimension16 size;
    viewport_->GetFrameSize(size);
    return size.width > 0 && size.height > 0 ? viewport_ : nullptr;
}

std::int16_t TInfoWindow::FrameHeight() const
{
    SDimension16 size;
    GetFrameSize(size);
    return size.height;
}
