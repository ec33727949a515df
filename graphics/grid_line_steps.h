#pragma once

#include <cstdint>

class TSkyGrid;

// Spacing indexes of grid lines.
inline constexpr std::uint8_t kGridSpacingCoarse = 0;
inline constexpr std::uint8_t kGridSpacingMedium = 1;
inline constexpr std::uint8_t kGridSpacingFine = 2;
inline constexpr std::uint8_t kGridSpacingExtraFine = 3;
inline constexpr std::uint8_t kGridSpacingPlanetDisc = 4;
inline constexpr std::uint8_t kGridSpacingEveryLine = 5;

// The steps of a spacing, in grid columns and rows. Near the poles fewer
// meridians are drawn: within one row step of a pole only node columns that
// are multiples of the polar modulus, within `innerZone` row steps only
// multiples of the inner modulus.
struct GridLineStepSet {
    std::int16_t columnStep = 0;
    std::int16_t rowStep = 0;
    std::int16_t polarModulus = 0;
    std::int16_t innerModulus = 0;
    std::int16_t innerZone = 0;

    friend bool operator==(const GridLineStepSet&, const GridLineStepSet&) = default;
};

// The steps of the spacing for the grid's projection. Every spacing but the
// planet disc's gets coarser when the view is zoomed out: below an integer
// scale of 700 pixels per radian any spacing finer than medium becomes
// medium, below 1200 any finer than fine becomes fine. False, leaving the
// steps alone, for an index outside the table. 'nilP' when the grid has no
// projection.
bool GridLineSteps(const TSkyGrid& grid, std::uint8_t spacing, GridLineStepSet& steps);
