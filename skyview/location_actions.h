#pragma once

#include <cstdint>
#include <memory>

#include "skyview/view_action.h"

class TViewingLocation;

// A change of the viewing location's elevation.
class TElevationAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("ELEV");

    TElevationAction(TSkyState& state, double elevation, std::int16_t stringIndex, bool done);

protected:
    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }

private:
    TSkyState& state_;
    double elevation_;
};

// A change of the whole viewing location: the state and the action each
// own their own location object, never one between them.
class TLocationAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("LOCA");

    TLocationAction(TSkyState& state, std::unique_ptr<TViewingLocation> location, std::int16_t stringIndex,
                    bool done);
    ~TLocationAction() override;

    const TViewingLocation* GetSavedLocation() const { return location_.get(); }

protected:
    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }

private:
    TSkyState& state_;
    std::unique_ptr<TViewingLocation> location_;
};

// A change of latitude and longitude. On a body's surface it swaps the
// latitude, longitude and time-zone offset; in space it swaps the direction
// of the position seen from the Sun (ecliptic longitude and latitude) and
// keeps the distance, the zone offset becoming 0.
class TLatLongAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("LONG");

    TLatLongAction(TSkyState& state, double latitude, double longitude, std::int32_t zoneOffset,
                   std::int16_t stringIndex, bool done);

protected:
    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }

private:
    TSkyState& state_;
    double latitude_;
    double longitude_;
    std::int32_t zoneOffset_;
};
