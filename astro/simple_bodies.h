#pragma once

#include "astro/solar_body.h"

// The Sun: the origin of every heliocentric position, always fully lit.
class TSunBody : public TSolarBody {
public:
    using TSolarBody::TSolarBody;

    double GetIlluminatedPercent() override;
    // (0, 0, 0), without asking a parent.
    void GetHeliocentricPositionAt(Vector3& out, double T, std::uint32_t stamp, double precision) override;
    void GetHeliocentricVector(Vector3& out) const override;
    void UpdatePosition(double precision, double T) override;
    // With the Sun's halo, through the display.
    void DrawAsStar() override;
    void DrawFullDisc() override;
};

// A body on a circular orbit of radius a at its mean longitude.
class TCircularOrbitBody : public TSolarBody {
public:
    using TSolarBody::TSolarBody;

    void ComputeOrbitPosition(double T) override;
};
