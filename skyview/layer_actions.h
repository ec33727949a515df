#pragma once

#include <cstdint>

#include "skyview/view_action.h"

class TBackgroundOptions;
class TOptionSet;
class TSkyStateLayersInterface;

// The event sound of showing or hiding a layer and of daylight.

// Shows or hides a layer: every swap toggles its option set's shown flag,
// plays the layer sound and broadcasts the state's change. Created not
// done; posting it performs it.
class TLayerAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("LAYE");

    TLayerAction(TSkyStateLayersInterface& state, TOptionSet& options, std::int16_t stringList,
                 std::int16_t stringIndex, bool done);

    TOptionSet& GetOptions() const { return options_; }

protected:
    void Swap() override;
    TSkyState* GetTagState() const override;

private:
    TSkyStateLayersInterface& state_;
    TOptionSet& options_;
};

// Turns the daylit sky on or off, as TLayerAction does a layer.
class TDaylightAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("DAYL");

    TDaylightAction(TSkyStateLayersInterface& state, TBackgroundOptions& options, std::int16_t stringList,
                    std::int16_t stringIndex, bool done);

    TBackgroundOptions& GetOptions() const { return options_; }

protected:
    void Swap() override;
    TSkyState* GetTagState() const override;

private:
    TSkyStateLayersInterface& state_;
    TBackgroundOptions& options_;
};
