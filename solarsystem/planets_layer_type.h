#pragma once

#include <cstdint>
#include <memory>

#include "skydata/layers/sky_layer_type.h"

class TCometOptions;
class THorizonOptions;
class TPlanetDatabase;

// The planets layer type's kind, group, id and sub-id.
inline constexpr std::int16_t kSolarSystemObjectKind = 2005;
inline constexpr std::uint8_t kPlanetOptionGroup = 3;
inline constexpr std::uint8_t kHorizonOptionGroup = 4;
inline constexpr std::int32_t kPlanetsLayerSubId = 10000;
// STR# 10010 items: the layer's name "Planets" and the comets' "Comets".
inline constexpr std::int16_t kPlanetsLayerNameItem = 11;
inline constexpr std::int16_t kCometsItem = 15;
// STR# 10004 item 11: the Find category "Planet/Comet".
inline constexpr std::int16_t kPlanetFindCategoryItem = 11;

// The solar system's layer type, once in the application: it owns the
// planet database (the records of every body) and the current and default
// planet, horizon and comet option sets; the base's pair is the planet
// sets, and the base's quick-hide byte theirs.
class TPlanetsLayerType : public TSkyLayerType {
public:
    TPlanetsLayerType();
    ~TPlanetsLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // Planet, horizon and comet sets, in that order.
    void ApplyDefaults() override;
    void StoreDefaults() override;
    // Group 0 or 3: the planet pair; group 4: the horizon pair; else none.
    void GetOptionSets(std::uint8_t askedGroup, TOptionSet*& current, TOptionSet*& defaults) const override;
    // "Planets" (5204, 'PlOp') and then "Comets" (5206, 'PCOp') after
    // position, each with its Toggler button.
    bool AddOptionsMenuItems(std::int16_t position) override;
    // "Planet/Comet", its slash shown as written.
    void AddFindCategory(platform::Menu& menu) override;

    TPlanetDatabase& GetPlanetDatabase() const { return *planetDatabase_; }
    void GetCometOptionSets(TOptionSet*& current, TOptionSet*& defaults) const;

    bool horizonQuickHide = false;
    bool cometQuickHide = false;
    std::unique_ptr<THorizonOptions> currentHorizonOptions;
    std::unique_ptr<THorizonOptions> defaultHorizonOptions;
    std::unique_ptr<TCometOptions> currentCometOptions;
    std::unique_ptr<TCometOptions> defaultCometOptions;

private:
    std::unique_ptr<TPlanetDatabase> planetDatabase_;
};
