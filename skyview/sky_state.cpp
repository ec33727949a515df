/*
 * Builds, links and takes down the state behind one sky document: its clock, layers, solar-system
 * bodies, reference frames and viewing location. Construction runs from layers to clock to bodies
 * to location, since each step uses what came before, and TearDown frees them in an order that
 * lets owners drop their pointers first. Once running, the clock and location report to
 * ListenToMessage, which raises the change counts and passes the news on to the sky's own
 * listeners. rootBody_, layers_ and the named layer pointers are plain views into objects that
 * bodies_ and ownedLayers_ own, so they must be reset together with them.
 */
#include "skyview/sky_state.h"

#include <algorithm>
#include <exception>

#include "astro/home_location.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/note_poster.h"
#include "astro/ports/planet_database.h"
#include "astro/ports/solar_system_display.h"
#include "astro/ports/time_palette.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/alerts.h"
#include "platform/code_exception.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/open_skies.h"
#include "skyview/sky_clock_idler.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_view_link.h"
#include "skyview/undo_history.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// The note shown when a document's location names a body this sky lacks.
constexpr std::int16_t kLocationNotFoundNote = 15;

// Null for a missing location and for one that is not on a planet's surface, so callers can treat
// both as "no own body".
TSolarBody* BodyOfLocation(const TViewingLocation* location)
{
    if (location == nullptr || location->GetKind() != TPlanetSurfaceLocation::kKind) {
        return nullptr;
    }
    return location->GetBody();
}

} // namespace

TSkyState::TSkyState(LCommander* owner) : LCommander(owner)
{
    // The layers must exist before MakeBodies, which hands its body list to the planets layer; the
    // clock must too, because MakeBodies returns without bodies when there is none.
    SetUpCommon();
    SetClock(std::make_unique<TTimeFlow>());
    clock_->AddListener(this);
    MakeBodies();
    // Stays null without a planet database or when cloning throws; the space location then takes
    // its place, so SetViewingLocation below gets a location in either case.
    std::unique_ptr<TViewingLocation> location;
    if (PlanetDatabase() != nullptr) {
        try {
            location = CloneHomeLocation(this);
            location->SetClockTimeToNow();
        } catch (const platform::CodeException&) {
            // No home location yet, or no Earth in this sky: the sky starts
            // in space.
            location.reset();
        }
    }
    if (location == nullptr) {
        location = std::make_unique<TSpaceLocation>(this);
    }
    frames_ = std::make_unique<TReferenceFrames>(this);
    SetViewingLocation(std::move(location));
    // The bodies were made before frames_ was, so their links to the state are renewed only now.
    RefreshBodyRecords();
    if (gOptionsManager != nullptr) {
        gOptionsManager->RestoreDefaults();
        // The flag is true only for the sky of the first document: with gDocumentsCreated at 0 it
        // is true, at 1 or more it is false.
        gOptionsManager->ApplyToSkyState(*this, gDocumentsCreated == 0);
    }
}

TSkyState::~TSkyState()
{
    TearDown();
}

void TSkyState::TearDown()
{
    LeaveOpenSkies(*this);
    // The history goes first: its actions may still reach this state.
    if (undoHistory_ != nullptr) {
        RemoveAttachment(undoHistory_);
        delete undoHistory_;
        undoHistory_ = nullptr;
    }
    // Must run while the planets layer still exists, because it empties the body list that layer
    // holds.
    DeleteBodies();
    // The plain layer pointers are dropped before ownedLayers_ frees what they point to.
    layersByOrder_.clear();
    layers_.clear();
    planetsLayer_ = nullptr;
    backgroundLayer_ = nullptr;
    constellationsLayer_ = nullptr;
    ownedLayers_.clear();
    selection_.clear();
    frames_.reset();
    location_.reset();
    // The clock goes last, as the bodies were made with a pointer to it.
    SetClock(nullptr);
}

// Does not register this state as a listener; a caller that wants the clock's messages adds it
// afterwards, as the constructor does.
void TSkyState::SetClock(std::unique_ptr<TTimeFlow> clock)
{
    // The idler was built on a reference to the old clock, so it must go before that clock is
    // replaced.
    clockIdler_.reset();
    clock_ = std::move(clock);
    if (clock_ != nullptr) {
        clockIdler_ = std::make_unique<TSkyClockIdler>(*clock_);
    }
}

const std::vector<TSkyState*>& TSkyState::AllSkyStates()
{
    return OpenSkyStateList();
}

void TSkyState::SetUpCommon()
{
    JoinOpenSkies(*this);
    undoHistory_ = new TUndoHistory();
    // The attachment does not take over ownership here: TearDown detaches the history and deletes
    // it itself.
    AddAttachment(undoHistory_);
    layerTypes_ = InstalledSkyLayerTypes();
    // Without a type list the layer vectors stay empty and the three named layer pointers stay
    // null, which their users check for.
    if (const TSkyLayerTypeList* types = layerTypes_) {
        ownedLayers_ = types->CreateLayers(*this);
        for (const std::unique_ptr<TSkyLayer>& layer : ownedLayers_) {
            layers_.push_back(layer.get());
        }
        layersByOrder_ = layers_;
        // The stable sort keeps layers of equal searchOrder in creation order: orders 30, 10, 30
        // become 10, then the first 30, then the second. layers_ itself keeps the creation order.
        std::stable_sort(layersByOrder_.begin(), layersByOrder_.end(),
                         [](const TSkyLayer* a, const TSkyLayer* b) { return a->searchOrder < b->searchOrder; });
        planetsLayer_ = FindLayerEntry(kPlanetsLayerId);
        backgroundLayer_ = FindLayerEntry(kBackgroundLayerId);
        constellationsLayer_ = FindLayerEntry(kConstellationLayerId);
    }
}

void TSkyState::DeleteBodies()
{
    // The planets layer gives up its list before the bodies are freed, so that it is not left with
    // dangling pointers.
    if (auto* planets = dynamic_cast<TPlanetsLayer*>(planetsLayer_)) {
        planets->SetBodyList({});
    }
    bodies_.reset();
    rootBody_ = nullptr;
}

// Replaces the whole tree, so body pointers obtained earlier are invalid afterwards. Without a
// database or clock the sky is left with no bodies.
void TSkyState::MakeBodies()
{
    DeleteBodies();
    auto* planets = dynamic_cast<TPlanetsLayer*>(planetsLayer_);
    TPlanetDatabase* database = PlanetDatabase();
    if (database == nullptr || clock_ == nullptr) {
        return;
    }
    bodies_ = database->MakeBodies(clock_.get(), this);
    // Must be set before MakeBodyList, which walks the tree from rootBody_.
    rootBody_ = bodies_.get();
    if (planets != nullptr) {
        planets->SetBodyList(MakeBodyList());
    }
}

void TSkyState::RefreshBodyRecords()
{
    // Bodies made before the state's frames existed take them now.
    if (rootBody_ != nullptr) {
        rootBody_->RefreshStateLinks();
    }
    for (TSolarBody* body : MakeBodyList()) {
        body->InvalidateCaches();
    }
}

// Asks for a command status update only when the flag flips, so repeated calls with the same value
// cost nothing.
void TSkyState::SetChanged(bool changed)
{
    if (changed != changed_) {
        changed_ = changed;
        LCommander::SetUpdateCommandStatus(true);
    }
}

void TSkyState::ClearTrails()
{
    if (rootBody_ != nullptr) {
        rootBody_->ResetTrails();
    }
}

void TSkyState::RemoveOwnTrails()
{
    TSolarBody* own = BodyOfLocation(location_.get());
    if (own == nullptr) {
        return;
    }
    // The calls are toggles, not deletes, so each is made only when its trail is there to be
    // removed.
    if (own->GetTrailA() != nullptr) {
        own->ToggleTrailA();
    }
    if (own->GetTrailB() != nullptr) {
        own->ToggleTrailB();
    }
}

// Null is ignored and the old location stays, whereas ReplaceViewingLocation takes null as "no
// location". Trails are cleared before the switch, and RemoveOwnTrails runs after it because it
// looks up the body of the new location.
void TSkyState::SetViewingLocation(std::unique_ptr<TViewingLocation> location)
{
    if (location == nullptr) {
        return;
    }
    SetChanged(true);
    TPlanetsPaletteInterface* planetsPalette = PlanetsPalette();
    if (planetsPalette != nullptr && planetsPalette->IsShown()) {
        if (TSolarBody* oldBody = BodyOfLocation(location_.get())) {
            planetsPalette->SelectBodyRow(oldBody);
        }
    }
    ClearTrails();
    if (location_ != nullptr) {
        // The old location is destroyed by the assignment below, so this state stops listening to
        // it first.
        location_->RemoveListener(this);
    }
    location_ = std::move(location);
    RemoveOwnTrails();
    location_->AddListener(this);
    // Called once this state listens, so that whatever the location announces can arrive here.
    location_->Changed();
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->TimeChanged(GetSkyWindow());
    }
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->UpdateElevationControls();
        tools->RefreshLocation();
    }
    if (planetsPalette != nullptr && planetsPalette->IsShown()) {
        if (TSolarBody* newBody = BodyOfLocation(location_.get())) {
            planetsPalette->SelectBodyRow(newBody);
        }
    }
    RefreshTogglerPalette();
    // Handled by a direct call rather than a broadcast: ListenToMessage clears the trails and then
    // broadcasts, by which time the palettes above are up to date.
    ListenToMessage(kMsgViewingLocationChanged, nullptr);
}

void TSkyState::ReplaceViewingLocation(std::unique_ptr<TViewingLocation> location)
{
    if (location_ != nullptr) {
        location_->RemoveListener(this);
    }
    location_ = std::move(location);
    if (location_ == nullptr) {
        return;
    }
    location_->AddListener(this);
    location_->Changed();
    ListenToMessage(kMsgViewingLocationChanged, nullptr);
}

void TSkyState::BroadcastChangeCounted(std::int32_t message)
{
    // Both counts go up before the broadcast, so a listener that compares GetEphemerisStamp or
    // GetDrawingStamp with a kept value already sees the change.
    ++changeCount_;
    ++drawingStamp_;
    BroadcastMessage(message, nullptr);
}

void TSkyState::ListenToMessage(std::int32_t message, void* /*param*/)
{
    switch (message) {
    // Passed on without raising the counts here, unlike the time and location messages below.
    case kMsgViewingLocationChanged:
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->UpdateElevationControls();
        }
        ClearTrails();
        BroadcastMessage(kMsgViewingLocationChanged, nullptr);
        break;
    case kMsgElevationChanged:
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->UpdateElevationControls();
        }
        // An elevation change goes out as a plain location change, so listeners of this state need
        // not know the elevation message.
        BroadcastChangeCounted(kMsgLocationChanged);
        break;
    case kMsgTimeChanged:
    case kMsgLocationChanged:
    case kMsgDaylightSavingChanged:
        BroadcastChangeCounted(message);
        break;
    default:
        break;
    }
}

TSkyLayer* TSkyState::FindLayerEntry(std::int32_t layerId) const
{
    for (TSkyLayer* layer : layers_) {
        if (layer->id == layerId) {
            return layer;
        }
    }
    return nullptr;
}

TSolarBody* TSkyState::FindBody(std::int32_t id) const
{
    return rootBody_ != nullptr ? rootBody_->FindBody(id) : nullptr;
}

// Without bodies the answer is null and no note appears. The search does not stop at the first
// match, so of two bodies with the same name the later one in tree order wins.
TSolarBody* TSkyState::FindBodyByName(std::string_view name) const
{
    if (rootBody_ == nullptr) {
        return nullptr;
    }
    TSolarBody* found = nullptr;
    for (TSolarBody* body : MakeBodyList()) {
        if (body->GetRecord() != nullptr && body->GetRecord()->GetName() == name) {
            found = body;
        }
    }
    if (found != nullptr) {
        return found;
    }
    if (!checkingStream_ && IsProgramApplicationOnDuty()) {
        if (TNotePoster* poster = platform::Installed<TNotePoster>::Find()) {
            poster->PostNote(kProgramNotesList, kLocationNotFoundNote);
        }
    }
    // The fallback is looked up by id, not by name, so it does not depend on what the bodies are
    // called.
    return FindBody(TPlanetSurfaceLocation::kEarthId);
}

std::vector<TSolarBody*> TSkyState::MakeBodyList() const
{
    std::vector<TSolarBody*> bodies;
    if (rootBody_ == nullptr) {
        return bodies;
    }
    std::vector<TSolarBodyNode*> nodes;
    rootBody_->CollectSubtree(nodes);
    bodies.reserve(nodes.size());
    for (TSolarBodyNode* node : nodes) {
        // The unchecked cast relies on the tree holding nothing but TSolarBody nodes; another node
        // type in it would break this.
        bodies.push_back(static_cast<TSolarBody*>(node));
    }
    return bodies;
}

void TSkyState::LoadGlobalSkyOptions()
{
    if (gCurrentSkyOptions != nullptr) {
        skyOptions_.CopyFrom(*gCurrentSkyOptions);
    }
}

void TSkyState::StoreGlobalSkyOptions()
{
    if (gCurrentSkyOptions != nullptr) {
        gCurrentSkyOptions->CopyFrom(skyOptions_);
    }
}

LWindow* TSkyState::GetSkyWindow() const
{
    const TSkyViewLinkInterface* view = FindSkyViewOfState(*this);
    return view != nullptr ? view->GetSkyWindow() : nullptr;
}

// Null both without a planets layer and when that layer's options are of another type, so callers
// must check.
const TPlanetDisplayFlags* TSkyState::GetPlanetOptions() const
{
    if (planetsLayer_ == nullptr) {
        return nullptr;
    }
    return dynamic_cast<const TPlanetDisplayFlags*>(planetsLayer_->options.get());
}

bool TSkyState::IsChartView() const
{
    return skyOptions_.chartView;
}

// Hands out a writable reference from a const method, which works because skyOptions_ is mutable.
// Writing through it neither marks the sky changed nor raises a count.
MagnitudeLimits& TSkyState::GetMagnitudeLimits() const
{
    return skyOptions_.magnitudeLimits;
}

bool TSkyState::IsHorizonShown() const
{
    const auto* planets = dynamic_cast<const TPlanetsLayer*>(planetsLayer_);
    return planets != nullptr && planets->horizonOptions != nullptr && planets->horizonOptions->shown;
}

std::int32_t TSkyState::GetOrientation() const
{
    // Local orientation stands in while frames_ does not exist, as during the making of the bodies
    // in the constructor.
    return frames_ != nullptr ? frames_->GetOrientation() : kCmdOrientLocal;
}

void TSkyState::ObeySkyCommand(std::int32_t command)
{
    // The result is dropped, so the caller does not learn whether the command was taken.
    ObeyCommand(command, nullptr);
}
