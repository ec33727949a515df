#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TFinderInterface;
class TSkyLayer;
class TSkyObjectSelection;

// The finder's walk over a sky's layers in drawing order: each layer in
// turn is asked for its next object matching the search, and the first that
// gives one ends the walk. A continued walk starts again at the layer of the
// last hit, so that layer gives its next match before the later layers are
// asked. The walk keeps that layer as well as its position: when layers come
// or go between searches it starts at the layer's new position, or at the
// first layer when the layer has gone.
class TFinderLayerWalk {
public:
    // The last hit's position before any hit.
    static constexpr std::int32_t kNoLayer = -1;

    // Restarts every layer's own walk, and this walk at the first layer.
    void Restart(const std::vector<TSkyLayer*>& layers);
    // The next object of the layers; null when none is left. Before asking
    // each layer the finder's search icon turns.
    std::unique_ptr<TSkyObjectSelection> Next(const std::vector<TSkyLayer*>& layers, TFinderInterface& finder,
                                              bool continuing);

    // The position, in the list, the last hit's layer had when it was hit.
    std::int32_t GetLastLayerPosition() const { return lastLayer_; }

private:
    // Where a continued walk starts.
    std::size_t StartPosition(const std::vector<TSkyLayer*>& layers, bool continuing) const;

    std::int32_t lastLayer_ = kNoLayer;
    // Compared only, never followed: the layer may have gone.
    const TSkyLayer* lastLayerEntry_ = nullptr;
};
