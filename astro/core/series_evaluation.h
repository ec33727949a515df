#pragma once

#include <cstdint>
#include <span>

#include "astro/core/series_tables.h"
#include "astro/core/vector3.h"

// The sums of the planet, Moon and Pluto series. Each adds the terms of a
// range of rows to a position in spherical coordinates, so that a finer
// request at the same time adds only the rows not yet summed; a position
// that is still zero gets the series' constant part first.

// Adds rows [start, end) of each series of a planet table (longitude,
// latitude and radius, each in powers of the millennia T / 10) to the
// heliocentric position in the ecliptic of date; the longitude is
// normalised when any longitude row was added.
void AddPlanetSeries(std::span<const PlanetTableRow> rows, const PlanetSeriesSpans& spans,
                     const PlanetSeriesRows& start, const PlanetSeriesRows& end, double T,
                     SphericalPosition& position);

// The mean arguments of the lunar series as polynomials in T (radians,
// Julian centuries): mean elongation D, the Sun's mean anomaly M, the
// Moon's mean anomaly M', its argument of latitude F and its mean
// longitude L'.
struct LunarArguments {
    double D = 0.0;
    double M = 0.0;
    double Mp = 0.0;
    double F = 0.0;
    double Lp = 0.0;
};
// Each normalised to [0, 2 pi).
LunarArguments ComputeLunarArguments(double T);

// Adds rows [start, end) of the abridged lunar series (longitude and
// distance, latitude) to the Moon's position relative to the Earth in the
// ecliptic of date, with the Sun's anomaly scaled by the eccentricity
// factor. A position whose distance is below 1e-7 au starts from the mean
// longitude, the mean distance and the additive terms.
void AddMoonSeries(const SeriesCoefficients& table, std::int32_t start, std::int32_t end, double T,
                   SphericalPosition& position);

// Adds rows [start, end) of Pluto's series in the mean longitudes of
// Jupiter, Saturn and Pluto to its heliocentric position in the ecliptic
// of J2000.0. A position whose distance is below 5 au starts from the
// series' constant terms.
void AddPlutoSeries(std::span<const PlutoTableRow> rows, std::int32_t start, std::int32_t end, double T,
                    SphericalPosition& position);
