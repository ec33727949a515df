#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/constants.h"
#include "astro/reference_frames.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"

// A sky holding the layers a layer benchmark draws, an observer in space at
// J2000.0, and a drawing stamp that the benchmark raises for each frame.
class BenchLayersState : public TSkyStateLayersInterface {
public:
    BenchLayersState() : timeFlow_(std::make_unique<TTimeFlow>())
    {
        timeFlow_->SetJulianDay(kJulianDayJ2000, false);
        location_ = std::make_unique<TSpaceLocation>(this);
        frames_ = std::make_unique<TReferenceFrames>(this);
    }
    BenchLayersState(const BenchLayersState&) = delete;
    BenchLayersState& operator=(const BenchLayersState&) = delete;

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { return 1; }
    TSolarBody* FindBody(std::int32_t /*id*/) const override { return nullptr; }
    TSolarBody* GetRootBody() const override { return nullptr; }
    void SetRootBody(TSolarBody* /*root*/) override {}
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layers; }
    TSkyLayer* FindLayerEntry(std::int32_t layerId) const override
    {
        const auto found = std::find_if(layers.begin(), layers.end(), [&](TSkyLayer* l) { return l->id == layerId; });
        return found == layers.end() ? nullptr : *found;
    }
    MagnitudeLimits& GetMagnitudeLimits() const override { return limits_; }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> /*object*/) override {}
    TSkyObjectSelection* GetSelectedObject() const override { return nullptr; }
    void PostAction(std::unique_ptr<LUndoableAction> /*action*/) override {}
    void SetChanged(bool /*changed*/) override {}
    std::uint32_t GetDrawingStamp() const override { return stamp; }

    std::vector<TSkyLayer*> layers;
    std::uint32_t stamp = 1;

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TViewingLocation> location_;
    std::unique_ptr<TReferenceFrames> frames_;
    mutable MagnitudeLimits limits_;
};
