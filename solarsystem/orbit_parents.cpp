/*
 * Decides which bodies show their orbits and runs the orbits of a body's children through prepare,
 * draw and release. ShowsOrbit is the common test; the planet set's enhanced option then chooses
 * between orbit paths, which need preparing before the passes and releasing after them, and fast
 * orbits, which are drawn directly. Separate tree walks mark the parents of shown orbits in a
 * table and find the largest serial.
 */
#include "solarsystem/orbit_parents.h"

#include <algorithm>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/sky_state.h"
#include "solarsystem/orbit_fast.h"
#include "solarsystem/orbit_path.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/solar_body_selection.h"

bool ShowsOrbit(const TSolarBody& body)
{
    if (!body.GetShowOrbit()) {
        return false;
    }
    auto* state = dynamic_cast<TSkyStateLayersInterface*>(body.GetSkyState());
    if (state == nullptr) {
        return false;
    }
    const auto* layer = dynamic_cast<const TPlanetsLayer*>(state->FindLayerEntry(kPlanetsLayerId));
    if (layer == nullptr) {
        return false;
    }
    const bool comet = body.GetRecord() != nullptr && body.GetRecord()->GetBodyType() == kBodyComet;
    // The cast gives both arms of the choice the common base type, since the two sets are of
    // different classes.
    const TOptionSet* set = comet ? static_cast<const TOptionSet*>(layer->cometOptions.get()) : layer->options.get();
    return set != nullptr && set->shown;
}

void MarkOrbitParents(TSolarBody& body, std::vector<TSolarBody*>& table)
{
    const auto serial = static_cast<std::size_t>(std::max(body.GetExtra(), 0));
    TSolarBody* entry = nullptr;
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        auto* child = static_cast<TSolarBody*>(body.GetChild(index));
        if (ShowsOrbit(*child)) {
            entry = &body;
        }
        MarkOrbitParents(*child, table);
    }
    // The entry is written even when it is null, which is what clears a mark left by an earlier
    // walk. A table for the whole subtree needs the largest serial plus one entries.
    if (serial < table.size()) {
        table[serial] = entry;
    }
}

std::int32_t LargestBodySerial(const TSolarBody& body)
{
    std::int32_t largest = body.GetExtra();
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        largest = std::max(largest, LargestBodySerial(*static_cast<const TSolarBody*>(body.GetChild(index))));
    }
    return largest;
}

namespace {

// The planet set of the body's sky state; null without a planets layer.
const TPlanetOptions* OrbitPlanetOptions(const TSolarBody& body)
{
    auto* state = dynamic_cast<TSkyStateLayersInterface*>(body.GetSkyState());
    if (state == nullptr) {
        return nullptr;
    }
    const auto* layer = dynamic_cast<const TPlanetsLayer*>(state->FindLayerEntry(kPlanetsLayerId));
    // The downcast is unchecked: the layer's general option set has to be a TPlanetOptions.
    return layer != nullptr ? static_cast<const TPlanetOptions*>(layer->options.get()) : nullptr;
}

bool EnhancedOrbits(const TSolarBody& body)
{
    const TPlanetOptions* options = OrbitPlanetOptions(body);
    return options != nullptr && options->enhancedOrbits;
}

void TellChildOrbitObserver(EChildOrbitStep step, const TSolarBody& body, int pass)
{
    if (gChildOrbitObserver != nullptr) {
        gChildOrbitObserver(step, body, pass);
    }
}

// Children are numbered from 1 to GetChildCount(), and the result is dereferenced without a test,
// so the index must be in that range.
TSolarBody& ChildBody(TSolarBody& body, std::int32_t index)
{
    return *static_cast<TSolarBody*>(body.GetChild(index));
}

} // namespace

void PrepareChildOrbits(TSolarBody& body, TSkyViewLayersInterface& view, double T)
{
    // The observer is told before the early return, so it hears of this step for a childless body
    // too.
    TellChildOrbitObserver(EChildOrbitStep::kPrepare, body, 0);
    if (body.GetChildCount() == 0 || !EnhancedOrbits(body)) {
        return;
    }
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        TSolarBody& child = ChildBody(body, index);
        if (ShowsOrbit(child)) {
            PrepareOrbitPath(child, view, T);
        }
    }
}

void DrawChildOrbits(TSolarBody& body, TSkyViewLayersInterface& view, double T, int pass)
{
    TellChildOrbitObserver(EChildOrbitStep::kDraw, body, pass);
    if (body.GetChildCount() == 0) {
        return;
    }
    // Read once before the loop, so that all children in a pass are drawn by the same method.
    const bool enhanced = EnhancedOrbits(body);
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        TSolarBody& child = ChildBody(body, index);
        if (!ShowsOrbit(child)) {
            continue;
        }
        if (enhanced) {
            DrawOrbitPass(child, view, T, pass);
        } else {
            DrawOrbitFast(child, view, T, pass);
        }
    }
}

void ReleaseChildOrbits(TSolarBody& body)
{
    TellChildOrbitObserver(EChildOrbitStep::kRelease, body, 0);
    // ShowsOrbit is not asked here: a child whose orbit was hidden after the prepare step must
    // still lose its path.
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        ReleaseOrbitPath(ChildBody(body, index));
    }
}
