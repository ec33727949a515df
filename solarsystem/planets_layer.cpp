/*
 * Keeps one sky's solar system: drawing it in passes, finding bodies by point or by name, and
 * exchanging option sets with the layer type. DrawBodies must run first in a pass; it builds the
 * far-to-near draw list and two tables indexed by body serial. DrawGroundBody may then take one
 * body off that list, and Draw takes over what is left, which ends the pass. A null draw list
 * means there is no pass, so both later steps return at once. Hit tests walk the state's body
 * tree, while Find walks the separate body list.
 */
#include "solarsystem/planets_layer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <limits>
#include <new>

#include "astro/sky_clock.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_dispatch.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_drawn_record.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// Copies a layer's set into the type's and the type's quick-hide byte into
// it; a missing set is skipped.
void SyncSet(const TOptionSet* layerSet, TOptionSet* typeSet, bool quickHide)
{
    if (layerSet == nullptr || typeSet == nullptr) {
        return;
    }
    // The byte is written after the copy, so the type's value stands whatever the copy brought
    // along.
    typeSet->CopyFrom(*layerSet);
    typeSet->lessDetailWhileScrolling = quickHide;
}

// Copies the type's set into the layer's; with take, the set's quick-hide
// byte into the type's.
void TakeSet(TOptionSet* layerSet, const TOptionSet* typeSet, bool take, bool& quickHide)
{
    if (layerSet == nullptr || typeSet == nullptr) {
        return;
    }
    layerSet->CopyFrom(*typeSet);
    // Without take the type's byte keeps its value, though the layer's set is still replaced.
    if (take) {
        quickHide = typeSet->lessDetailWhileScrolling;
    }
}

// The view's frame as the collect step clips against it: centre, the
// larger half size and the frame.
BodyClip ClipOfView(TSkyViewLayersInterface& view)
{
    LongRect frame;
    view.GetFrameRect(frame);
    const auto top = static_cast<std::int16_t>(frame.Top());
    const auto left = static_cast<std::int16_t>(frame.Left());
    // Halves are whole pixels, rounded down: a frame from top 10 to bottom 21 has half height 5
    // and centre 15. For 640 by 480 at the origin the centre is v 240, h 320 and halfSize 320, the
    // larger half.
    const auto halfHeight = static_cast<std::int16_t>((static_cast<std::int16_t>(frame.Bottom()) - top) / 2);
    const auto halfWidth = static_cast<std::int16_t>((static_cast<std::int16_t>(frame.Right()) - left) / 2);
    BodyClip clip;
    clip.centreV = static_cast<std::int16_t>(top + halfHeight);
    clip.centreH = static_cast<std::int16_t>(left + halfWidth);
    clip.halfSize = std::max(halfWidth, halfHeight);
    clip.rect = frame;
    return clip;
}

// The index of a body in the pass tables. A negative serial becomes 0, as the cast would otherwise
// turn it into a huge index.
std::size_t SerialOf(const TSolarBody& body)
{
    return static_cast<std::size_t>(std::max(body.GetExtra(), 0));
}

} // namespace

// The sort is stable, so bodies with equal keys keep the order in which they were collected.
void SortFarToNear(TBodyDrawList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const TBodyDrawItem& a, const TBodyDrawItem& b) { return a.sortKey > b.sortKey; });
}

TPlanetsLayer::TPlanetsLayer(TSkyStateLayersInterface& state, TPlanetsLayerType& type)
    : TSkyLayer(state, type), horizonOptions(std::make_unique<THorizonOptions>()),
      cometOptions(std::make_unique<TCometOptions>())
{
    options = std::make_unique<TPlanetOptions>();
    searchOrder = kPlanetsSearchOrder;
}

// Defined here, where the horizon and comet option types are complete; the header only declares
// them, and unique_ptr needs the full type to delete its object.
TPlanetsLayer::~TPlanetsLayer() = default;

TPlanetsLayerType& TPlanetsLayer::PlanetsType() const
{
    return static_cast<TPlanetsLayerType&>(*layerType);
}

bool TPlanetsLayer::IsShown(bool quick) const
{
    if (!options->shown && !cometOptions->shown) {
        return false;
    }
    return !(quick && layerType->quickHide);
}

std::unique_ptr<TSkyObjectSelection> TPlanetsLayer::FindObjectAt(TSkyViewLayersInterface& skyView, Point16 point,
                                                                 std::int32_t& distance)
{
    // Set before the first return, so every path that finds nothing reports kNoHitDistance.
    distance = kNoHitDistance;
    TSolarBody* root = skyState->GetRootBody();
    if (!IsShown(false) || root == nullptr) {
        return nullptr;
    }
    LongPoint at;
    at.v = point.v;
    at.h = point.h;
    std::int32_t pixels = kNoHitDistance;
    TSolarBody* body = root->HitTestSubtree(skyView, at, pixels);
    if (body == nullptr || pixels >= kPlanetHitPixels) {
        return nullptr;
    }
    // The product is formed in 64 bits, as pixels times angle can exceed 32. The cap of
    // kNoHitDistance - 1 keeps a real hit distinct from none. A body 9 pixels away is accepted,
    // one 10 away is not.
    const std::int64_t angle =
        static_cast<std::int64_t>(std::max(pixels, 0)) * skyView.GetProjection()->GetFixedRadiansPerPixel();
    distance = static_cast<std::int32_t>(std::min<std::int64_t>(angle, kNoHitDistance - 1));
    return MakeSolarBodySelection(*body);
}

void TPlanetsLayer::ResetObjectIterator()
{
    searchPosition_ = 0;
}

std::unique_ptr<TSkyObjectSelection> TPlanetsLayer::NextObject(TFinderInterface& finder)
{
    if (!layerType->IsFindCategory(finder)) {
        return nullptr;
    }
    // A match on the last body leaves the position at the list's size. With three bodies, a match
    // at index 2 stores 3; the next call returns null and resets to 0, and the one after starts
    // over.
    if (searchPosition_ >= bodyList_.size()) {
        searchPosition_ = 0;
        return nullptr;
    }
    for (std::size_t index = searchPosition_; index < bodyList_.size(); ++index) {
        const TSolarBodyRecord* record = bodyList_[index]->GetRecord();
        if (record == nullptr || record->IsDeleted()) {
            continue;
        }
        std::string name = record->GetName();
        // The finder is given the name in capitals. The unsigned char parameter matters, because
        // toupper is undefined for negative char values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (finder.NameMatches(LPascalString255(name.c_str()))) {
            searchPosition_ = index + 1;
            return MakeSolarBodySelection(*bodyList_[index]);
        }
    }
    searchPosition_ = 0;
    return nullptr;
}

bool TPlanetsLayer::HasSkyObjects() const
{
    return true;
}

void TPlanetsLayer::SyncOptions()
{
    TSkyLayer::SyncOptions();
    TPlanetsLayerType& type = PlanetsType();
    SyncSet(horizonOptions.get(), type.currentHorizonOptions.get(), type.horizonQuickHide);
    SyncSet(cometOptions.get(), type.currentCometOptions.get(), type.cometQuickHide);
}

// Which set is meant is decided by the address of typeSet, not by its contents, so callers must
// pass the type's own current set. Any other set goes to the base.
std::unique_ptr<TOptionSet> TPlanetsLayer::StoredCopy(const TOptionSet& typeSet) const
{
    const TPlanetsLayerType& type = PlanetsType();
    const TOptionSet* layerSet = nullptr;
    bool quickHide = false;
    if (&typeSet == type.currentHorizonOptions.get()) {
        layerSet = horizonOptions.get();
        quickHide = type.horizonQuickHide;
    } else if (&typeSet == type.currentCometOptions.get()) {
        layerSet = cometOptions.get();
        quickHide = type.cometQuickHide;
    } else {
        return TSkyLayer::StoredCopy(typeSet);
    }
    std::unique_ptr<TOptionSet> copy = typeSet.Clone();
    SyncSet(layerSet, copy.get(), quickHide);
    return copy;
}

void TPlanetsLayer::TakeStoredCopy(const TOptionSet& typeSet, const TOptionSet& stored)
{
    const TPlanetsLayerType& type = PlanetsType();
    TOptionSet* layerSet = nullptr;
    if (&typeSet == type.currentHorizonOptions.get()) {
        layerSet = horizonOptions.get();
    } else if (&typeSet == type.currentCometOptions.get()) {
        layerSet = cometOptions.get();
    } else {
        TSkyLayer::TakeStoredCopy(typeSet, stored);
        return;
    }
    // Only the layer's set changes here; the type's horizon and comet quick-hide bytes stay as
    // they are, unlike in TakeOptions with take.
    if (layerSet != nullptr) {
        layerSet->CopyFrom(stored);
    }
}

void TPlanetsLayer::TakeOptions(bool take)
{
    TSkyLayer::TakeOptions(take);
    TPlanetsLayerType& type = PlanetsType();
    TakeSet(horizonOptions.get(), type.currentHorizonOptions.get(), take, type.horizonQuickHide);
    TakeSet(cometOptions.get(), type.currentCometOptions.get(), take, type.cometQuickHide);
}

void TPlanetsLayer::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                      LPascalString255& itemText)
{
    // All three lookups write to the same output parameters, and the first that leaves enabled
    // true ends the search. ObeyCommand asks in the same order, so status and action come from the
    // same set.
    horizonOptions->FindCommandStatus(command, skyState, enabled, usesMark, mark, itemText);
    if (enabled) {
        return;
    }
    cometOptions->FindCommandStatus(command, skyState, enabled, usesMark, mark, itemText);
    if (enabled) {
        return;
    }
    TSkyLayer::FindCommandStatus(command, enabled, usesMark, mark, itemText);
}

bool TPlanetsLayer::ObeyCommand(std::int32_t command)
{
    return horizonOptions->ObeyCommand(command, skyState) || cometOptions->ObeyCommand(command, skyState) ||
           TSkyLayer::ObeyCommand(command);
}

void TPlanetsLayer::SetBodyList(std::vector<TSolarBody*> bodies)
{
    bodyList_ = std::move(bodies);
}

void TPlanetsLayer::SetBodyTree(TSolarBody& root)
{
    std::vector<TSolarBodyNode*> nodes;
    root.CollectSubtree(nodes);
    std::vector<TSolarBody*> bodies;
    bodies.reserve(nodes.size());
    for (TSolarBodyNode* node : nodes) {
        bodies.push_back(static_cast<TSolarBody*>(node));
    }
    SetBodyList(std::move(bodies));
}

void TPlanetsLayer::DrawBodies(TSkyViewLayersInterface& skyView, TOffscreenImage& /*image*/, const Rect16& /*update*/,
                               bool quick)
{
    // Drops what an earlier pass left undrawn. If the checks below then return, the list stays
    // null and the later steps draw nothing.
    ReleasePass();
    TSolarBody* root = skyState->GetRootBody();
    if ((!options->shown && !cometOptions->shown) || root == nullptr) {
        return;
    }
    AttachToView(skyView);
    try {
        drawList_ = std::make_unique<TBodyDrawList>();
        Vector3 observer;
        skyState->GetViewingLocation()->GetPosition(observer, projection->GetRadiansPerPixel());
        root->CollectForDrawing(skyView, observer, skyView.GetClock()->GetDynamicalCenturies(), ClipOfView(skyView),
                                quick, skyState->GetEphemerisStamp(), *drawList_);
        SortFarToNear(*drawList_);
        // Gives each serial from 0 to the largest an entry, with one to spare: a largest serial of
        // 12 makes 14 entries, 0 to 13. Both tables get the same size, which lets Draw index them
        // with one counter.
        const auto entries = static_cast<std::size_t>(std::max(LargestBodySerial(*root), 0)) + 2;
        orbitParents_.assign(entries, nullptr);
        drawnBodies_.assign(entries, nullptr);
        MarkOrbitParents(*root, orbitParents_);
        for (const TBodyDrawItem& item : *drawList_) {
            if (SerialOf(*item.body) < drawnBodies_.size()) {
                drawnBodies_[SerialOf(*item.body)] = item.body;
            }
        }
    } catch (const platform::CodeException&) {
        // A failure part way would leave a list without matching tables, so all three are dropped
        // and the pass draws no bodies.
        ReleasePass();
    } catch (const std::bad_alloc&) {
        ReleasePass();
    }
}

void TPlanetsLayer::DrawGroundBody(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update,
                                   bool quick)
{
    if (drawList_ == nullptr || horizonOptions->horizonStyle != kHorizonSeeThrough) {
        return;
    }
    gBodyDrawState.image = &image;
    // The search runs from the near end, so the nearest matching item is taken.
    const auto ground = std::find_if(drawList_->rbegin(), drawList_->rend(),
                                     [](const TBodyDrawItem& item) { return item.body->IsObserverOnBody(); });
    if (ground == drawList_->rend()) {
        return;
    }
    // Copied, because erase destroys the element. The base of the reverse iterator after ground
    // points at ground's own element: for index 3, ground.base() is at 4 and the next one's base
    // at 3. The body's entry in drawnBodies_ stays, so Draw does not draw its children's orbits
    // again.
    const TBodyDrawItem item = *ground;
    drawList_->erase(std::next(ground).base());
    DrawSolarBody(skyView, item, update, quick);
}

void TPlanetsLayer::Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update, bool quick)
{
    if (drawList_ == nullptr) {
        return;
    }
    // The pass is moved into locals, so the members are already empty while drawing runs and the
    // list goes on any exit from here.
    const std::unique_ptr<TBodyDrawList> list = std::move(drawList_);
    const std::vector<TSolarBody*> orbitParents = std::move(orbitParents_);
    const std::vector<TSolarBody*> drawnBodies = std::move(drawnBodies_);
    ReleasePass();
    AttachToView(skyView);
    ApplyLabelFont(skyView.GetLabelScale());
    gBodyDrawState.image = &image;
    const double T = skyView.GetClock()->GetDynamicalCenturies();
    for (std::size_t serial = 0; serial < orbitParents.size(); ++serial) {
        TSolarBody* parent = orbitParents[serial];
        // A body with a draw item has its children's orbits drawn by DrawSolarBody, so only
        // parents without one are handled here. They have no disc to put between the two orbit
        // passes, which therefore follow directly.
        if (parent == nullptr || drawnBodies[serial] != nullptr) {
            continue;
        }
        PrepareChildOrbits(*parent, skyView, T);
        DrawChildOrbits(*parent, skyView, T, kOrbitsBeyondPass);
        DrawChildOrbits(*parent, skyView, T, kOrbitsInFrontPass);
        ReleaseChildOrbits(*parent);
    }
    for (const TBodyDrawItem& item : *list) {
        DrawSolarBody(skyView, item, update, quick);
    }
}

// Draws one body in layers: the far parts of its children's orbits, trails, the body itself, cast
// shadows, then the near parts, so that the body covers the first and lies under the last.
// PrepareChildOrbits and ReleaseChildOrbits must stay paired around both orbit passes.
void TPlanetsLayer::DrawSolarBody(TSkyViewLayersInterface& skyView, const TBodyDrawItem& item, const Rect16& update,
                                  bool quick)
{
    TSolarBody& body = *item.body;
    PrepareChildOrbits(body, skyView, item.emissionTime);
    DrawChildOrbits(body, skyView, item.emissionTime, kOrbitsBeyondPass);
    if (item.forced) {
        body.DrawTrails(skyView);
    }
    // Stays false for a body off the screen, whose cast shadows may still be drawn below when
    // eclipse is set.
    bool drawnAsDisc = false;
    if (item.onScreen) {
        drawnAsDisc = DrawSolarBodyDispatch(body, skyView, item.screenY, item.screenX, item.emissionTime, quick);
        TPlugInManagerInterface* plugIns = ActiveObjectTests();
        // Bottom and right are exclusive: with an update rectangle from 0 to 480, a body at
        // screenY 479 is tested and one at 480 is not. Adjoining rectangles thus never both report
        // the same position.
        if (plugIns != nullptr && item.screenY >= update.top && item.screenY < update.bottom &&
            item.screenX >= update.left && item.screenX < update.right) {
            PlugInObjectRecord record;
            InitPlugInObjectRecord(record);
            FillDrawnObjectRecord(body, record);
            plugIns->TestDrawnObject(record);
        }
    }
    if (item.eclipse) {
        body.DrawCastShadows(skyView, item.screenY, item.screenX, item.emissionTime, quick, drawnAsDisc);
    }
    DrawChildOrbits(body, skyView, item.emissionTime, kOrbitsInFrontPass);
    ReleaseChildOrbits(body);
}

// Empties the list and both tables together, since the tables describe that list alone.
void TPlanetsLayer::ReleasePass()
{
    drawList_.reset();
    orbitParents_.clear();
    drawnBodies_.clear();
}
