#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// The plain data of the stored orbital-element sets that the program and
// the planet-data tool share.

// The class ids of the degenerate base set and of secular mean elements.
inline constexpr platform::FourCC kKeplerElementsId = platform::MakeFourCC("KEPL");
inline constexpr platform::FourCC kKessElementsId = platform::MakeFourCC("KESS");
// The class id of secular mean elements referred to a moving plane.
inline constexpr platform::FourCC kKedsElementsId = platform::MakeFourCC("KEDS");

// Epochs and perihelion times are kept within these centuries of J2000.0.
inline constexpr double kEarliestEpoch = -47.16;
inline constexpr double kLatestEpoch = 100.0;
// The semi-major axis (au) of the degenerate base set, its aphelion
// distance.
inline constexpr double kDegenerateSemiMajorAxis = 0.001;

// Mean elements as polynomials in dt = T - epoch (centuries), in the order
// they are stored: a, e, L (with an acceleration), i, node (with an
// acceleration), varpi. Angles in radians.
struct KessCoefficients {
    double a0 = 1.0;
    double aRate = 0.0;
    double e0 = 0.0;
    double eRate = 0.0;
    double L0 = 0.0;
    double LRate = 0.0;
    double LAcceleration = 0.0;
    double i0 = 0.0;
    double iRate = 0.0;
    double node0 = 0.0;
    double nodeRate = 0.0;
    double nodeAcceleration = 0.0;
    double varpi0 = 0.0;
    double varpiRate = 0.0;
};

inline constexpr int kKessFieldCount = 14;
// The stored order of the 'KESS' fields, after the epoch and frame code.
inline constexpr double KessCoefficients::*kKessFields[kKessFieldCount] = {
    &KessCoefficients::a0,       &KessCoefficients::aRate,         &KessCoefficients::e0,
    &KessCoefficients::eRate,    &KessCoefficients::L0,            &KessCoefficients::LRate,
    &KessCoefficients::LAcceleration, &KessCoefficients::i0,       &KessCoefficients::iRate,
    &KessCoefficients::node0,    &KessCoefficients::nodeRate,      &KessCoefficients::nodeAcceleration,
    &KessCoefficients::varpi0,   &KessCoefficients::varpiRate};

// The orientation of the plane that 'KEDS' elements are referred to, in the
// frame of the set: inclination J = p0 + p1 dt + p2 dt^2 and node
// N = q0 + q1 dt + q2 dt^2 (radians, dt in centuries).
struct KedsPlane {
    double p0 = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
    double q0 = 0.0;
    double q1 = 0.0;
    double q2 = 0.0;
};

// The stored order of the plane fields, after the 'KESS' fields.
inline constexpr double KedsPlane::*kKedsPlaneFields[6] = {&KedsPlane::p0, &KedsPlane::p1, &KedsPlane::p2,
                                                           &KedsPlane::q0, &KedsPlane::q1, &KedsPlane::q2};
