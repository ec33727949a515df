/*
 * Lets tests pass a solar-system body to code that works on a selected object. Each request for a
 * direction takes the observer and time from the sky state, computes the vector to the body, and
 * turns it from the equator of date to that of J2000.0.
 */
#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/solar_body.h"
#include "tests/support/sky_test_selection.h"
#include "astro/ports/solar_system_display.h"

// A solar-system body as the selected object: its direction from the sky's
// observer in the equator of J2000.0, at the given precision.
class BodySelection : public TestSelection<BodySelection> {
public:
    // The body is held by reference and must outlive the selection.
    BodySelection(TSolarBody& body, double precision) : body_(body), precision_(precision) {}

    void GetDirection(TSkyStateInterface& state, FixedVector3& direction, double) override
    {
        Vector3 observer;
        state.GetViewingLocation()->GetPosition(observer, precision_);
        Vector3 toBody;
        body_.ComputeObserverVector(precision_, observer, state.GetTimeFlow()->GetDynamicalCenturies(), toBody);
        // Distance is dropped here, before the conversion to fixed point.
        NormalizeVector(toBody);
        state.GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEquatorJ2000,
                                                         VectorToFixed(toBody), direction);
    }
    bool IsSolarSystemBody() const override { return true; }
    TSolarBodyRecord* FindBodyRecord() const override { return body_.GetRecord(); }

private:
    TSolarBody& body_;
    double precision_;
};
