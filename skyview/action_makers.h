#pragma once

#include <cstdint>
#include <memory>

#include "skydata/ports/daylight_action.h"
#include "skydata/ports/layer_action.h"

// The makers through which the layers create their show/hide and daylight
// actions, so that those actions are the sky view's own. The program
// installs them for the run.
class TSkyViewLayerActionMaker final : public TLayerActionMaker {
public:
    std::unique_ptr<LUndoableAction> MakeLayerAction(TSkyStateLayersInterface& state, TOptionSet& options,
                                                     std::int16_t stringList, std::int16_t item) override;
};

class TSkyViewDaylightActionMaker final : public TDaylightActionMaker {
public:
    std::unique_ptr<LUndoableAction> MakeDaylightAction(TSkyStateLayersInterface& state, TBackgroundOptions& options,
                                                        std::int16_t stringList, std::int16_t item) override;
};
