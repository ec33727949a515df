/*
 * Constructs the sky view's own action objects behind the layers' maker interfaces, so a caller
 * gets a base-class pointer and needs no knowledge of the concrete class. Both makers hold no
 * state, pass their arguments on unchanged with a fixed trailing false, and hand ownership of the
 * new action to the caller.
 */
#include "skyview/action_makers.h"

#include "skydata/background/background_options.h"
#include "skyview/layer_actions.h"

std::unique_ptr<LUndoableAction> TSkyViewLayerActionMaker::MakeLayerAction(TSkyStateLayersInterface& state,
                                                                           TOptionSet& options,
                                                                           std::int16_t stringList, std::int16_t item)
{
    return std::make_unique<TLayerAction>(state, options, stringList, item, false);
}

std::unique_ptr<LUndoableAction> TSkyViewDaylightActionMaker::MakeDaylightAction(TSkyStateLayersInterface& state,
                                                                                 TBackgroundOptions& options,
                                                                                 std::int16_t stringList,
                                                                                 std::int16_t item)
{
    return std::make_unique<TDaylightAction>(state, options, stringList, item, false);
}
