#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/undoable_action.h"
#include "platform/installed.h"

class TOptionSet;
class TSkyStateLayersInterface;

// The string list of the layer actions' redo texts (the undo texts follow in
// the next list).
inline constexpr std::int16_t kLayerActionStrings = 11000;

// Makes the undoable action that shows or hides a layer's option set: doing
// it toggles the set's shown flag, plays the layer sound and broadcasts the
// sky state's change. The sky view's subsystem installs the maker.
class TLayerActionMaker {
public:
    static constexpr const char* kServiceName = "layer action maker";

    virtual ~TLayerActionMaker() = default;
    virtual std::unique_ptr<LUndoableAction> MakeLayerAction(TSkyStateLayersInterface& state, TOptionSet& options,
                                                             std::int16_t stringList, std::int16_t item) = 0;
};

// A layer action from the installed maker; 'nilP' when none is installed.
inline std::unique_ptr<LUndoableAction> MakeLayerAction(TSkyStateLayersInterface& state, TOptionSet& options,
                                                        std::int16_t item)
{
    return platform::Installed<TLayerActionMaker>::Get().MakeLayerAction(state, options, kLayerActionStrings, item);
}
