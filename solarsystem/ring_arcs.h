#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"

// The arcs the ring bands are walked along. Angles are turned in the ring
// plane of the body's frame, from a reference direction: each step turns a
// point by minus the step, so an arc runs from +start to start - steps x
// step. Starts and steps are kept as (cos, sin) pairs of 1.31 fractions,
// each trunc(value x 2147483647).
struct RingArc {
    std::int32_t steps = 0;
    Fract31 startCos = 0;
    Fract31 startSin = 0;
    Fract31 stepCos = 0;
    Fract31 stepSin = 0;

    friend bool operator==(const RingArc&, const RingArc&) = default;
};

// The observer's distance from the body's centre at which the arcs change,
// 1.31 with the planet's radius R = 0.1: 1.233 R (ring C's inner edge),
// 2.0 R and 2.265 R (ring A's outer edge).
inline constexpr Fract31 kInsideRingsDistance = 264784733;
inline constexpr Fract31 kHighAboveRingsDistance = 429496729;
inline constexpr Fract31 kBeyondRingsDistance = 486405046;
// Above this share of its distance over the ring plane, an observer between
// 1.233 R and 2.0 R sees the whole ring system around the planet: 0.857.
inline constexpr Fract31 kHighAboveRingsShare = 1840752761;

// The arc of one pass of the rings.
struct RingArcChoice {
    // False: the pass draws nothing.
    bool draw = false;
    // The behind pass draws the whole circle: no front pass follows.
    bool complete = false;
    // The observer is inside ring C's inner edge.
    bool inside = false;
    RingArc arc;
};

// The arc of the pass behind the planet (front false) or in front of it, in
// the parallel view or (perspective) for an observer at the distance d and
// the height above the ring plane (its size), both 1.31 with R = 0.1.
RingArcChoice ChooseRingArc(bool front, bool perspective, Fract31 distance, Fract31 height);

// The arc with its sines negated: walked the other way about the reference.
RingArc MirrorArc(const RingArc& arc);

// The point (x, y) of the ring plane turned by the angle whose cosine and
// sine are given; z stays.
FixedVector3 TurnRingPoint(const FixedVector3& point, Fract31 cosine, Fract31 sine);
