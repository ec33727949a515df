#include "solarsystem/orbit_parents.h"

#include <algorithm>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/sky_state.h"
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

void PrepareChildOrbits(TSolarBody& body, TSkyViewLayersInterface& /*view*/, double /*T*/)
{
    if (gChildOrbitObserver != nullptr) {
        gChildOrbitObserver(EChildOrbitStep::kPrepare, body, 0);
    }
}

void DrawChildOrbits(TSolarBody& body, TSkyViewLayersInterface& /*view*/, double /*T*/, int pass)
{
    if (gChildOrbitObserver != nullptr) {
        gChildOrbitObserver(EChildOrbitStep::kDraw, body, pass);
    }
}

void ReleaseChildOrbits(TSolarBody& body)
{
    if (gChildOrbitObserver != nullptr) {
        gChildOrbitObserver(EChildOrbitStep::kRelease, body, 0);
    }
}
