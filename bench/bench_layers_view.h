#pragma once

#include <cstdint>

#include "astro/horizon_edges.h"
#include "astro/rect_geometry.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

class TSkyClock;
class TSkyProjection;

// The view a layer benchmark draws through: a sky state, a projection and a
// frame of the given size, outside any window and always drawn whole.
class BenchLayersView : public TSkyViewLayersInterface {
public:
    BenchLayersView(TSkyStateLayersInterface& state, TSkyProjection& projection, std::int16_t height,
                    std::int16_t width, TSkyClock* clock = nullptr)
        : state_(state), projection_(projection), clock_(clock), height_(height), width_(width)
    {
    }
    TSkyStateLayersInterface& GetSkyState() const override { return state_; }
    bool IsRedrawPending() const override { return false; }
    LWindow* GetSkyWindow() const override { return nullptr; }
    bool IsDrawingDirectly() const override { return false; }
    void GetFrameRect(LongRect& rect) const override { rect = LongRect(0, 0, height_, width_); }
    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    bool IsFullRedraw() const override { return true; }
    // As the test sky views answer it, through the projection and frame.
    bool ProjectWithOffset(FixedVector3& left, FixedVector3& right, std::int32_t z) const override
    {
        return HorizonEdgeDirections(projection_, LongRect(0, 0, height_, width_), left, right, z);
    }

protected:
    TSkyStateLayersInterface& state_;
    TSkyProjection& projection_;

private:
    TSkyClock* clock_;
    std::int16_t height_;
    std::int16_t width_;
};
