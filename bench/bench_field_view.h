#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/standard_projection.h"
#include "bench/bench_layers_view.h"

// A layer benchmark's view of one gaze (J2000.0 right ascension and
// declination in degrees) and field: the wider side spans the field in
// degrees, or a field of 0 shows the whole sky at the smallest scale of the
// full-sky zoom. It answers the field of view it shows.
class BenchFieldView : public BenchLayersView {
public:
    BenchFieldView(TSkyStateLayersInterface& state, std::int16_t height, std::int16_t width, double raDegrees,
                   double decDegrees, double fieldDegrees)
        : BenchLayersView(state, projection_, height, width),
          projection_(SkyViewSize{height, width}, 0.0, 0.0, 1.0, state.GetReferenceFrames())
    {
        if (fieldDegrees <= 0.0) {
            projection_.SetScale(projection_.GetMinimumScale());
            horizontal_ = std::numbers::pi;
            vertical_ = std::numbers::pi;
        } else {
            // The scale at which the wider side spans the field.
            const double halfAngle = fieldDegrees * kRadiansPerDegree / 2.0;
            projection_.SetScale(width / 2.0 / (std::sin(halfAngle) * (1.5 - 0.5 * std::cos(halfAngle))));
            horizontal_ = fieldDegrees * kRadiansPerDegree;
            vertical_ = horizontal_ * height / width;
        }
        projection_.SetGazeDirection(kFrameEquatorJ2000, {raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0}, false);
    }

    void GetFieldOfView(double& horizontal, double& vertical) const override
    {
        horizontal = horizontal_;
        vertical = vertical_;
    }

private:
    TStandardProjection projection_;
    double horizontal_ = 0.0;
    double vertical_ = 0.0;
};
