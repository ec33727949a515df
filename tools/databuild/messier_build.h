#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/databuild/deep_sky_stream.h"
#include "tools/databuild/messier_sources.h"
#include "tools/datawriter/messier_file_writer.h"

// The Messier step: joins OpenNGC's positions, axes and designations with
// the deep-sky catalogue's V magnitudes, distances and cluster-with-nebula
// mark, warps in the photographs of the image list, and writes
// "Messier.ssd", its companion "Messier.ssd.qtr" and the photographs'
// credits. Every check that fails throws std::runtime_error naming the
// object.

inline constexpr std::int16_t kMessierPictureBase = 7500;
inline constexpr std::int32_t kMessierPictureSide = 480;
inline constexpr std::int32_t kMessierBlackLevel = 10;
inline constexpr double kMessierMaxPositionDisagreement = 10.0;      // arcmin
inline constexpr std::uintmax_t kMessierCompanionLimit = 12u << 20;  // bytes

// Where a photograph's corners lie: corner 1 takes the picture's top-left,
// from the image list's corners, whose first is the image's bottom-left.
std::array<std::array<double, 2>, 4> PictureCornersOf(const MessierPhotograph& photograph);

// The record's type code from OpenNGC's type and the deep-sky catalogue's.
std::uint8_t MessierTypeCode(std::int32_t openNgcType, std::uint32_t deepSkyType);

// The record of one object, with the area corners of its axes, or those of
// its photograph when it has one.
datawriter::MessierRecord MessierRecordOf(const OpenNgcObject& object, const DeepSkyEntry& entry,
                                          const MessierPhotograph* photograph);

// The angle in radians between two sky positions in degrees.
double SkyAngle(const std::array<double, 2>& a, const std::array<double, 2>& b);

struct MessierBuildReport {
    std::int32_t objects = 0;
    std::int32_t photographs = 0;
    double largestDisagreement = 0.0;   // arcmin
    std::int32_t largestDisagreementObject = 0;
    std::uintmax_t companionBytes = 0;
};

// Builds the files under outFolder from the packages installed under root,
// refusing picture ids that the table does not give "Messier.ssd.qtr" and a
// companion of companionLimit bytes or more; nothing is written then.
MessierBuildReport BuildMessierData(const std::filesystem::path& root, const std::filesystem::path& pictureIds,
                                    const std::filesystem::path& outFolder,
                                    std::uintmax_t companionLimit = kMessierCompanionLimit);
