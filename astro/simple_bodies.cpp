/*
 * Places the Sun at the origin with zero vectors and hands its drawing to the display, while a
 * circular-orbit body gets its place straight from its mean longitude.
 */
#include "astro/simple_bodies.h"

#include <cmath>

#include "astro/solar_body_record.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

double TSunBody::GetIlluminatedPercent()
{
    return 100.0;
}

void TSunBody::GetHeliocentricPositionAt(Vector3& out, double /*T*/, std::uint32_t stamp, double /*precision*/)
{
    out = kZeroVector;
    positionPrecision_ = 0.0;
    positionStamp_ = stamp;
}

void TSunBody::GetHeliocentricVector(Vector3& out) const
{
    out = kZeroVector;
}

void TSunBody::UpdatePosition(double /*precision*/, double T)
{
    relative_ = kZeroVector;
    spherical_ = kZeroSphericalPosition;
    positionPrecision_ = 0.0;
    positionTime_ = T;
}

void TSunBody::DrawAsStar()
{
    SolarSystemDisplay().DrawSunAsStar(*this);
}

void TSunBody::DrawFullDisc()
{
    SolarSystemDisplay().DrawSunFullDisc(*this);
}

void TCircularOrbitBody::ComputeOrbitPosition(double T)
{
    const TOrbitElements* elements = record_->GetElements();
    platform::ThrowIfNull(elements, platform::kCodeNilObject);
    values_.L = elements->GetMeanLongitude(T);
    UpdateElements(T, record_->GetElementTolerance());
    // On a circle the angle from varpi needs no anomaly equation. With L 1.5, varpi 0.5 and a 2.0,
    // the angle is 1.0 and the plane position about (1.08, 1.68, 0).
    const double angle = values_.L - values_.varpi;
    spherical_ = SphericalPosition(angle, 0.0, values_.a);
    planePosition_ = Vector3(values_.a * std::cos(angle), values_.a * std::sin(angle), 0.0);
}
