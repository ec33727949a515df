#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/undoable_action.h"
#include "platform/installed.h"
#include "skydata/ports/layer_action.h"

class TBackgroundOptions;
class TSkyStateLayersInterface;

// Makes the undoable action that turns the daylit sky on or off: doing and
// undoing it toggle the background set's daylight flag and broadcast the sky
// state's change. The sky view's subsystem installs the maker.
class TDaylightActionMaker {
public:
    static constexpr const char* kServiceName = "daylight action maker";

    virtual ~TDaylightActionMaker() = default;
    virtual std::unique_ptr<LUndoableAction> MakeDaylightAction(TSkyStateLayersInterface& state,
                                                                TBackgroundOptions& options, std::int16_t stringList,
                                                                std::int16_t item) = 0;
};

// A daylight action from the installed maker, its texts from the layer
// actions' lists; 'nilP' when none is installed.
inline std::unique_ptr<LUndoableAction> MakeDaylightAction(TSkyStateLayersInterface& state, TBackgroundOptions& options,
                                                           std::int16_t item)
{
    return platform::Installed<TDaylightActionMaker>::Get().MakeDaylightAction(state, options, kLayerActionStrings,
                                                                                item);
}
