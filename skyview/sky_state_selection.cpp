#include <cmath>

#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/selection_style.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_view.h"
#include "skyview/sky_state.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/planets_layer.h"

namespace {

// The labels of objects drawn before this order go before the first layer
// of this sub-id, the others right after it.
constexpr std::int32_t kSecondLabelRangeOrder = 10000;
// The smallest radius of a body that hides the sky below its horizon:
// 5 km in astronomical units.
constexpr double kSmallestHorizonBodyRadius = 3.342293562027895e-08;
constexpr TRGBColour kPrintedLabelColour {0, 0, 0};

void TellPlugIns(TSkyState& state, TSkyObjectSelection* object)
{
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->NotifySelection(state, object);
    }
}

// The pen colour of selected labels: the fixed printed colour on paper and in
// chart view, else the selection colour of the preferences.
void SetSelectedLabelColour(TSkyViewLayersInterface& view)
{
    if (view.IsPrinting() || view.IsChartView()) {
        gDrawContext.SetForeColor(kPrintedLabelColour);
    } else {
        gDrawContext.SetForeColor(CurrentSelectionColour());
    }
}

} // namespace

void TSkyState::SetSelection(std::unique_ptr<TSkyObjectSelection> object)
{
    if (object != nullptr && !object->IsValid()) {
        return;
    }
    BroadcastMessage(kMsgSelectionCleared, this);
    selection_.clear();
    if (object != nullptr) {
        selection_.push_back(std::move(object));
        BroadcastMessage(kMsgObjectSelected, this);
    }
    TellPlugIns(*this, GetSelectedObject());
}

void TSkyState::AddToSelection(std::unique_ptr<TSkyObjectSelection> object)
{
    if (object == nullptr || !object->IsValid() || IsSelected(*object)) {
        return;
    }
    selection_.insert(selection_.begin(), std::move(object));
    BroadcastMessage(kMsgObjectSelected, this);
    TellPlugIns(*this, GetSelectedObject());
}

void TSkyState::Deselect(const TSkyObjectSelection& object)
{
    for (auto it = selection_.begin(); it != selection_.end(); ++it) {
        if ((*it)->IsSame(object)) {
            BroadcastMessage(kMsgSelectionCleared, this);
            selection_.erase(it);
            return;
        }
    }
}

bool TSkyState::IsSelected(const TSkyObjectSelection& object) const
{
    for (const std::unique_ptr<TSkyObjectSelection>& selected : selection_) {
        if (selected->IsSame(object)) {
            return true;
        }
    }
    return false;
}

TSkyObjectSelection* TSkyState::GetSelectedObject() const
{
    return selection_.size() == 1 ? selection_.front().get() : nullptr;
}

std::vector<std::unique_ptr<TSkyObjectSelection>> TSkyState::CopySelection() const
{
    std::vector<std::unique_ptr<TSkyObjectSelection>> copy;
    copy.reserve(selection_.size());
    for (const std::unique_ptr<TSkyObjectSelection>& selected : selection_) {
        copy.push_back(selected->Clone());
    }
    return copy;
}

void TSkyState::ReplaceSelection(std::vector<std::unique_ptr<TSkyObjectSelection>> selection)
{
    BroadcastMessage(kMsgSelectionCleared, this);
    selection_ = std::move(selection);
    BroadcastMessage(kMsgSelectionCleared, this);
    TellPlugIns(*this, GetSelectedObject());
}

// Draws the labels at once when the selection changes, in the colour the
// next whole redraw gives them, so that a click's label shows as soon as the
// object is selected rather than at the next redraw.
void TSkyState::DrawSelection(TSkyViewLayersInterface& view, bool firstOnly)
{
    for (const std::unique_ptr<TSkyObjectSelection>& selected : selection_) {
        SetSelectedLabelColour(view);
        selected->DrawSelected(view);
        if (firstOnly) {
            return;
        }
    }
}

void TSkyState::DrawSelectedLabels(TSkyViewLayersInterface& view, bool secondRange)
{
    for (const std::unique_ptr<TSkyObjectSelection>& selected : selection_) {
        if ((selected->drawOrder >= kSecondLabelRangeOrder) != secondRange) {
            continue;
        }
        SetSelectedLabelColour(view);
        selected->DrawLabel(view, false);
    }
}

bool TSkyState::IsBelowHorizon(TSkyObjectSelection& object)
{
    if (location_ == nullptr || location_->GetKind() != TPlanetSurfaceLocation::kKind) {
        return false;
    }
    TSolarBody* ground = location_->GetBody();
    if (ground == nullptr) {
        return false;
    }
    if (object.IsSolarSystemBody() && object.FindBodyRecord() == ground->GetRecord()) {
        return false;
    }
    const auto* planets = dynamic_cast<const TPlanetsLayer*>(planetsLayer_);
    if (planets == nullptr || planets->options == nullptr || !planets->options->shown ||
        planets->horizonOptions == nullptr || !planets->horizonOptions->shown ||
        planets->horizonOptions->horizonStyle != kHorizonFilled) {
        return false;
    }
    if (GetOrientation() != kCmdOrientLocal) {
        return false;
    }
    if (!(ground->GetRadius() > kSmallestHorizonBodyRadius)) {
        return false;
    }
    // The object's direction at this sky's own time.
    FixedVector3 direction;
    object.GetDirection(*this, direction, 0.0);
    FixedVector3 local;
    frames_->ConvertBetweenFrames(kFrameEquatorJ2000, kFrameLocal, direction, local);
    return local.z < HorizonDip(*ground);
}
