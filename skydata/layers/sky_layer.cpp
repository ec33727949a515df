/*
 * Gives sky layers their default behaviour: no objects, no symbols, and options that may be
 * absent. Options move between three places: the layer's own set, the type's current set, and
 * stored copies of the latter. The quick-hide flag lives in the type, not the layer, so each
 * transfer treats it separately. The view, projection and frames stay null until AttachToView
 * fills them.
 */
#include "skydata/layers/sky_layer.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// The label size of a layer without label traits.
constexpr double kPlainLabelSize = 9.0;

} // namespace

// State and type are held by plain pointer and must outlive the layer. The options start null,
// which is why the methods below test for them.
TSkyLayer::TSkyLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : subId(type.subId), id(type.id), skyState(&state), layerType(&type)
{
}

// Defined here because the header only declares TOptionSet, and destroying the options needs the
// complete type.
TSkyLayer::~TSkyLayer() = default;

std::int16_t TSkyLayer::GetSymbolSize(TSkyViewLayersInterface& /*view*/, std::int16_t /*magnitude*/)
{
    return 0;
}

void TSkyLayer::StartDrawing(TSkyViewLayersInterface&, TOffscreenImage&, const Rect16&, bool) {}

void TSkyLayer::AbandonStartedDrawing() {}

bool TSkyLayer::IsShown(bool quick) const
{
    if (options == nullptr) {
        return true;
    }
    // With shown and quickHide both set, the layer appears in full redraws and is skipped in quick
    // ones.
    return options->shown && !(quick && layerType->quickHide);
}

std::unique_ptr<TSkyObjectSelection> TSkyLayer::FindObjectAt(TSkyViewLayersInterface& /*view*/, Point16 /*point*/,
                                                             std::int32_t& distance)
{
    distance = kNoHitDistance;
    return nullptr;
}

THitCandidates TSkyLayer::FindHitCandidates(TSkyViewLayersInterface& searchedView, Point16 point)
{
    THitCandidates candidates;
    std::int32_t distance = kNoHitDistance;
    // Goes through the virtual FindObjectAt, so a layer that overrides only that one still takes
    // part in clicks.
    if (std::unique_ptr<TSkyObjectSelection> found = FindObjectAt(searchedView, point, distance)) {
        candidates.push_back(THitObject{std::move(found), distance});
    }
    return candidates;
}

void TSkyLayer::ResetObjectIterator() {}

std::unique_ptr<TSkyObjectSelection> TSkyLayer::NextObject(TFinderInterface& /*finder*/)
{
    return nullptr;
}

bool TSkyLayer::HasSkyObjects() const
{
    return false;
}

std::int16_t TSkyLayer::GetSkyBrightnessLimit() const
{
    return kNoSkyLimit;
}

void TSkyLayer::SyncOptions()
{
    if (TOptionSet* current = layerType->currentOptions.get()) {
        SyncInto(*current);
    }
}

std::unique_ptr<TOptionSet> TSkyLayer::StoredCopy(const TOptionSet& typeSet) const
{
    // Compares identity, not contents: an equal set belonging to another type is refused. A layer
    // without options still answers a copy, left unchanged.
    if (&typeSet != layerType->currentOptions.get()) {
        return nullptr;
    }
    std::unique_ptr<TOptionSet> copy = typeSet.Clone();
    SyncInto(*copy);
    return copy;
}

void TSkyLayer::TakeStoredCopy(const TOptionSet& typeSet, const TOptionSet& stored)
{
    if (&typeSet != layerType->currentOptions.get() || options == nullptr) {
        return;
    }
    // The type's quick-hide flag is left alone here, even if the stored set holds another value.
    options->CopyFrom(stored);
}

void TSkyLayer::SyncInto(TOptionSet& set) const
{
    if (options == nullptr) {
        return;
    }
    set.CopyFrom(*options);
    // Set after the copy so that the type's flag is the one that stays, whatever CopyFrom brought
    // along.
    set.lessDetailWhileScrolling = layerType->quickHide;
}

void TSkyLayer::TakeOptions(bool take)
{
    TOptionSet* current = layerType->currentOptions.get();
    if (current == nullptr || options == nullptr) {
        return;
    }
    // The reverse of SyncOptions; it does nothing unless both sets exist.
    options->CopyFrom(*current);
    if (take) {
        layerType->quickHide = current->lessDetailWhileScrolling;
    }
}

LTextStyle* TSkyLayer::GetTextTraits() const
{
    return options != nullptr ? options->textStyle.get() : nullptr;
}

void TSkyLayer::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                  LPascalString255& itemText)
{
    if (options != nullptr) {
        options->FindCommandStatus(command, skyState, enabled, usesMark, mark, itemText);
    }
}

bool TSkyLayer::ObeyCommand(std::int32_t command)
{
    return options != nullptr && options->ObeyCommand(command, skyState);
}

void TSkyLayer::AttachToView(TSkyViewLayersInterface& skyView)
{
    view = &skyView;
    // The projection is read once, so a view that changes to another projection object needs a new
    // call.
    projection = skyView.GetProjection();
    frames = skyState->GetReferenceFrames();
}

void TSkyLayer::ApplyLabelFont(double scale) const
{
    if (const LTextStyle* traits = GetTextTraits()) {
        traits->ApplyScaled(scale);
        return;
    }
    // Without traits the size is 9 times the scale, truncated: scale 1.5 gives 13.
    gDrawContext.SetTextSize(static_cast<std::int16_t>(scale * kPlainLabelSize));
    gDrawContext.SetFontName(gApplicationFontName);
}
