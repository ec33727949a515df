/*
 * Builds one flat list of current and default option sets. The outer loop runs over the groups and
 * the inner one over the layer types, so a type with sets in several groups appears once in each.
 * Since files are written in this order, changing it changes their layout.
 */
#include "skyview/listed_option_sets.h"

#include <cstdint>

#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/sky_options.h"
#include "solarsystem/planets_layer_type.h"

namespace {

// The groups in the order their sets are listed (and written).
constexpr std::uint8_t kListedGroups[] = {2, 5, 1, 6, 4, 3};

} // namespace

std::vector<TListedOptionSet> ListOptionSets(const TSkyLayerTypeList& types)
{
    std::vector<TListedOptionSet> listed;
    if (gCurrentSkyOptions != nullptr && gDefaultSkyOptions != nullptr) {
        listed.push_back({gCurrentSkyOptions, gDefaultSkyOptions});
    }
    for (const std::uint8_t group : kListedGroups) {
        // Positions in the type list start at 1, so the last valid one equals Count().
        for (std::int32_t position = 1; position <= types.Count(); ++position) {
            const TSkyLayerType* type = types.TypeAt(position);
            TListedOptionSet sets;
            type->GetOptionSets(group, sets.current, sets.defaults);
            // Skipping here also skips the comet sets below: they are listed only after a complete
            // planet pair.
            if (sets.current == nullptr || sets.defaults == nullptr) {
                continue;
            }
            listed.push_back(sets);
            const auto* planets = dynamic_cast<const TPlanetsLayerType*>(type);
            // The group test keeps the comet sets from being added again in the other groups the
            // planets' type may have sets in.
            if (group == kPlanetOptionGroup && planets != nullptr) {
                TListedOptionSet comets;
                planets->GetCometOptionSets(comets.current, comets.defaults);
                if (comets.current != nullptr && comets.defaults != nullptr) {
                    listed.push_back(comets);
                }
            }
        }
    }
    return listed;
}
