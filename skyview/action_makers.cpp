#include "skyview/action_makers.h"

#include <memory>

#include "skydata/background_options.h"
#include "skydata/ports/daylight_action.h"
#include "skydata/ports/layer_action.h"
#include "skyview/layer_actions.h"

namespace {

class SkyViewLayerActionMaker : public TLayerActionMaker {
public:
    std::unique_ptr<LUndoableAction> MakeLayerAction(TSkyStateLayersInterface& state, TOptionSet& options,
                                                     std::int16_t stringList, std::int16_t item) override
    {
        return std::make_unique<TLayerAction>(state, options, stringList, item, false);
    }
};

class SkyViewDaylightActionMaker : public TDaylightActionMaker {
public:
    std::unique_ptr<LUndoableAction> MakeDaylightAction(TSkyStateLayersInterface& state, TBackgroundOptions& options,
                                                        std::int16_t stringList, std::int16_t item) override
    {
        return std::make_unique<TDaylightAction>(state, options, stringList, item, false);
    }
};

} // namespace

void InstallSkyViewActionMakers()
{
    static SkyViewLayerActionMaker layerMaker;
    static SkyViewDaylightActionMaker daylightMaker;
    platform::Installed<TLayerActionMaker>::Install(&layerMaker);
    platform::Installed<TDaylightActionMaker>::Install(&daylightMaker);
}
