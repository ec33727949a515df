#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The packaged Hipparcos tables: cross-identifications (HIP, component,
// SAO, HD, HR, tab-separated), proper motions (HIP, mas/yr in right
// ascension x cos dec and in declination) and parallax errors (HIP, mas).

struct StarCrossIds {
    std::unordered_map<std::int32_t, std::int32_t> hipOfHR;    // the first row naming the HR
    std::unordered_map<std::int32_t, std::int32_t> saoOfHIP;   // the first row of the HIP with an SAO
};

struct StarProperMotion {
    double rightAscension = 0;   // mas/yr, x cos dec
    double declination = 0;
};

StarCrossIds ReadStarCrossIds(std::string_view text, const std::string& name);
std::unordered_map<std::int32_t, StarProperMotion> ReadStarProperMotions(std::string_view text,
                                                                         const std::string& name);
std::unordered_map<std::int32_t, double> ReadStarParallaxErrors(std::string_view text, const std::string& name);
