#include <memory>
#include <vector>

#include "astro/body_ids.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "objectui/event_sounds_off.h"
#include "objectui/orbit_editor.h"
#include "platform/ticks.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/options/option_set.h"
#include "skyview/embedded_sky_view.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// A delayed update waits this long after the last change asked for it.
constexpr std::uint32_t kOrbitEditorUpdateDelay = 40;
// Without a parent the elements preview looks from this far up, in metres
// (about 0.035 au).
constexpr double kOrbitEditorLoneElevation = 5235925473.1;
// The bodies whose orbits frame a body of the Sun: Mercury, the Earth and
// Jupiter.
constexpr std::int32_t kOrbitEditorFramingBodies[] = {2, 4, 9};
// The field of view that asks for the standard scale.
constexpr double kOrbitEditorStandardField = -1.0;

void ToggleShowOrbit(TSolarBody& body)
{
    body.SetShowOrbit(!body.GetShowOrbit());
}

} // namespace

void TOrbitEditor::PromptUpdate()
{
    if (body_ == nullptr) {
        return;
    }
    skyState_->CountChange();
    body_->InvalidateCaches();
    if (skyView_ != nullptr) {
        skyView_->InvalidateSky();
    }
}

void TOrbitEditor::DelayedUpdate()
{
    updatePending_ = true;
    updateAskedAt_ = platform::Ticks();
}

void TOrbitEditor::RequestElementUpdate(bool delayed)
{
    if (delayed) {
        DelayedUpdate();
    } else {
        PromptUpdate();
    }
}

void TOrbitEditor::SpendTime(const platform::ToolboxEvent& /*event*/)
{
    // Unsigned difference: right across the tick count's wrap too.
    if (!updatePending_ || platform::Ticks() - updateAskedAt_ < kOrbitEditorUpdateDelay) {
        return;
    }
    if (nameChanged_) {
        if (TPlanetsPaletteInterface* planets = PlanetsPalette()) {
            planets->RebuildList();
        }
        nameChanged_ = false;
    }
    if (body_ != nullptr) {
        skyState_->CountChange();
        body_->InvalidateCaches();
    }
    skyState_->BroadcastChanged();
    updatePending_ = false;
}

void TOrbitEditor::PreparePreview()
{
    for (TSolarBody* body : skyState_->MakeBodyList()) {
        body->SetHighlighted(body != body_);
    }
    TSolarBody* parent = body_->GetParentBody();
    if (parent == nullptr) {
        return;
    }
    if (parent->GetId() != kSunId) {
        // The siblings' orbits show, the parent's own does not.
        parent->SetShowOrbit(true);
        for (std::int32_t index = 1; index <= parent->GetChildCount(); ++index) {
            auto* child = dynamic_cast<TSolarBody*>(parent->GetChild(index));
            if (child != nullptr && child->GetRecord() != nullptr && !child->GetRecord()->IsHidden()) {
                child->SetShowOrbit(true);
            }
        }
        ToggleShowOrbit(*parent);
        return;
    }
    parent->ClearShowOrbitFlags();
    for (const std::int32_t id : kOrbitEditorFramingBodies) {
        if (TSolarBody* framing = skyState_->FindBody(id)) {
            ToggleShowOrbit(*framing);
        }
    }
    if (!body_->GetShowOrbit()) {
        ToggleShowOrbit(*body_);
    }
}

void TOrbitEditor::SetUpElementsPreview()
{
    if (body_ == nullptr || skyView_ == nullptr) {
        return;
    }
    // Selecting and turning the preview plays no sound.
    const EventSoundsOff quiet;
    PreparePreview();
    TSolarBody* parent = body_->GetParentBody();
    std::unique_ptr<TPlanetSurfaceLocation> location =
        MakeDefaultSurfaceLocation(skyState_.get(), parent != nullptr ? parent : body_, body_);
    if (location != nullptr) {
        if (parent == nullptr) {
            location->SetElevation(kOrbitEditorLoneElevation);
        }
        skyState_->SetViewingLocation(std::move(location));
    }
    skyState_->GetSkyOptions().ClearFeetFlag();
    skyState_->GetSkyOptions().chartView = false;
    skyState_->ObeySkyCommand(kCmdOrientEcliptic);
    if (TSkyLayer* milkyWay = skyState_->FindLayerEntry(kMilkyWayLayerId);
        milkyWay != nullptr && milkyWay->options != nullptr) {
        milkyWay->options->shown = false;
    }
    skyView_->ApplyFieldOfView(kOrbitEditorStandardField, true);
    skyView_->SetSelection(std::make_unique<TSolarBodySelection>(parent != nullptr ? *parent : *body_), false,
                           false);
    skyState_->SetSelection(std::make_unique<TSolarBodySelection>(*body_));
    skyView_->InvalidateSky();
}

void TOrbitEditor::SetUpSurfacePreview()
{
    if (body_ == nullptr || skyView_ == nullptr) {
        return;
    }
    const EventSoundsOff quiet;
    PreparePreview();
    ToggleShowOrbit(*body_);
    skyState_->SetViewingLocation(MakeSurfaceLocationOnBody(skyState_.get(), *body_));
    skyState_->GetSkyOptions().ClearFeetFlag();
    skyState_->GetSkyOptions().chartView = false;
    skyState_->ObeySkyCommand(kCmdOrientEcliptic);
    if (TSkyLayer* planets = skyState_->GetPlanetsLayer(); planets != nullptr) {
        if (auto* options = dynamic_cast<TPlanetOptions*>(planets->options.get())) {
            // Discs, surface pictures with their atmosphere, names and
            // orbits: the body as it will look.
            options->shown = true;
            options->renderedSurface = true;
            options->showAtmosphere = true;
            options->showNames = true;
            options->enhancedOrbits = true;
            options->lowGraphics = false;
        }
    }
    skyView_->ApplyFieldOfView(kOrbitEditorStandardField, true);
    skyView_->SetSelection(std::make_unique<TSolarBodySelection>(*body_), false, false);
    skyState_->SetSelection(nullptr);
    skyView_->InvalidateSky();
}
