/*
 * Holds what the skies share about the solar system: the planet database and the current and
 * default option sets. The planet pair lives in the base members and the horizon and comet pairs
 * here, so applying or storing defaults runs the base step and then copies the other two. Layers
 * made by CreateLayer keep a reference to this type, which must outlive them.
 */
#include "solarsystem/planets_layer_type.h"

#include "astro/planet_database.h"
#include "platform/installed.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/options/option_set.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/solar_body_selection.h"

TPlanetsLayerType::TPlanetsLayerType()
    : TSkyLayerType(kSolarSystemObjectKind, kPlanetOptionGroup, kPlanetsLayerId, kPlanetsLayerSubId),
      planetDatabase_(std::make_unique<TPlanetDatabase>())
{
    name = LPascalString255(kLayerNamesList, kPlanetsLayerNameItem);
    currentOptions = std::make_unique<TPlanetOptions>();
    defaultOptions = std::make_unique<TPlanetOptions>();
    currentHorizonOptions = std::make_unique<THorizonOptions>();
    defaultHorizonOptions = std::make_unique<THorizonOptions>();
    currentCometOptions = std::make_unique<TCometOptions>();
    defaultCometOptions = std::make_unique<TCometOptions>();
}

// The body runs before the members are destroyed, so the database is withdrawn from the installed
// slot while it still exists.
TPlanetsLayerType::~TPlanetsLayerType()
{
    platform::Installed<TPlanetDatabase>::Remove(planetDatabase_.get());
}

std::unique_ptr<TSkyLayer> TPlanetsLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TPlanetsLayer>(state, *this);
}

void TPlanetsLayerType::ApplyDefaults()
{
    TSkyLayerType::ApplyDefaults();
    currentHorizonOptions->CopyFrom(*defaultHorizonOptions);
    currentCometOptions->CopyFrom(*defaultCometOptions);
}

void TPlanetsLayerType::StoreDefaults()
{
    TSkyLayerType::StoreDefaults();
    defaultHorizonOptions->CopyFrom(*currentHorizonOptions);
    defaultCometOptions->CopyFrom(*currentCometOptions);
}

void TPlanetsLayerType::GetOptionSets(std::uint8_t askedGroup, TOptionSet*& current, TOptionSet*& defaults) const
{
    // Cleared first, so an unknown group gives two nulls. The comet pair has no group here and
    // comes from GetCometOptionSets.
    current = nullptr;
    defaults = nullptr;
    if (askedGroup == 0 || askedGroup == kPlanetOptionGroup) {
        current = currentOptions.get();
        defaults = defaultOptions.get();
    } else if (askedGroup == kHorizonOptionGroup) {
        current = currentHorizonOptions.get();
        defaults = defaultHorizonOptions.get();
    }
}

bool TPlanetsLayerType::AddOptionsMenuItems(std::int16_t position)
{
    AddOptionsItem(name, kPlanetsCommand, position, TPlanetOptions::kClassId, false);
    // Comets takes the place right after Planets: a position of 5 puts them at 5 and 6.
    AddOptionsItem(LPascalString255(kLayerNamesList, kCometsItem), kCometsCommand,
                   static_cast<std::int16_t>(position + 1), TCometOptions::kClassId, false);
    return true;
}

void TPlanetsLayerType::AddFindCategory(platform::Menu& menu)
{
    AppendFindCategory(menu, LPascalString255(kFindCategoryNamesList, kPlanetFindCategoryItem));
}

void TPlanetsLayerType::GetCometOptionSets(TOptionSet*& current, TOptionSet*& defaults) const
{
    current = currentCometOptions.get();
    defaults = defaultCometOptions.get();
}
