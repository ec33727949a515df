#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The planetary series of VSOP87 (Bretagnon and Francou), as the authors
// distribute them: per planet, three coordinates, each a sum over powers
// alpha = 0 to 5 of tau^alpha times a series of terms A cos(B + C tau), with
// tau in Julian millennia of dynamical time from J2000.0. Version D gives the
// heliocentric longitude, latitude (radians) and radius (au) referred to the
// ecliptic and equinox of date.

struct VsopTerm {
    double A = 0.0;  // amplitude (radians or au)
    double B = 0.0;  // phase (radians)
    double C = 0.0;  // frequency (radians per millennium)
};

inline constexpr int kVsopCoordinates = 3;
inline constexpr int kVsopPowers = 6;

struct VsopPlanet {
    std::string body;  // as the file names it: "MERCURY" ... "NEPTUNE"
    int version = 0;   // 4 for version D
    // series[coordinate][alpha]; a power the file does not give is empty.
    std::array<std::array<std::vector<VsopTerm>, kVsopPowers>, kVsopCoordinates> series;

    std::size_t TermCount() const;
};

// Reads one series file in the authors' record format: a header record per
// series (version, body, coordinate, power of time and term count) followed
// by that many term records. A record that breaks the format, a term whose
// codes disagree with its header, a count that does not match, a second
// header for the same series or a body that changes inside the file is
// refused with std::runtime_error naming the file and line.
VsopPlanet ReadVsopFile(const std::filesystem::path& path);

// Heliocentric spherical coordinates from the series.
struct VsopPosition {
    double l = 0.0;  // [0, 2 pi)
    double b = 0.0;
    double r = 0.0;
};

// tau = (JD - 2451545) / 365250, dynamical time.
double VsopMillennia(double julianDay);

// One coordinate (0 = L, 1 = B, 2 = R) from every term of the series.
double EvaluateVsopCoordinate(const VsopPlanet& planet, int coordinate, double tau);
// The full series; the longitude brought into [0, 2 pi).
VsopPosition EvaluateVsop(const VsopPlanet& planet, double tau);
