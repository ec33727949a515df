#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_samples.h"
#include "tools/datawriter/catalogue_file_writer.h"

// The planet picture step: the bodies' surface maps, the rings' pictures,
// the comet tail and the small-body picture, written as 'PICT' resources into
// "Planets.ssd.qtr", the companion of the planet data file, from the table
// data/planet-pictures.json and the packages' textures. Every check that
// fails throws std::runtime_error naming the file, the picture or the entry.

inline constexpr char kPlanetPicturesCompanion[] = "Planets.ssd.qtr";
// A map's id is its body's picture id plus one of these: the surface without
// and with its atmosphere.
inline constexpr std::int32_t kBareSurfaceMapOffset = 5000;
inline constexpr std::int32_t kAtmosphereMapOffset = 10000;
// The companion stays well inside the resource file's data area.
inline constexpr std::uintmax_t kPlanetPicturesCompanionLimit = 12u << 20;   // bytes
inline constexpr std::int32_t kLargestPlanetPictureSide = 4096;

// How a picture is made from its source.
enum class PlanetPictureConversion {
    colourMap,    // scaled smoothly, RGB
    greyMap,      // scaled smoothly, grey
    ringLit,      // a ring's radial profile seen from its lit side
    ringUnlit,    // ... from its dark side, lit through the ring
    ringShadow,   // ... lit side in the planet's shadow
    cometTail,    // drawn by the step, no source
    litBall,      // the source map on a sphere lit from the upper left
};

// The radial profile of the ring source: its first and last samples' radii
// and the planet's equatorial radius, in km.
struct RingProfileSpan {
    double innerKm = 0;
    double outerKm = 0;
    double planetRadiusKm = 0;
};

struct PlanetPictureEntry {
    std::int32_t id = 0;
    std::string body;      // maps only: the body whose picture id the map's id follows
    std::string package;   // empty for pictures the step draws alone
    std::string path;      // inside the package's install root
    std::int32_t width = 0;
    std::int32_t height = 0;
    PlanetPictureConversion conversion = PlanetPictureConversion::colourMap;
    std::string ring;              // rings only: "A", "B" or "C"
    double innerRadius = 0;        // rings only, in planet radii
    double outerRadius = 0;
    std::string credit;
};

struct PlanetPictureTable {
    RingProfileSpan ringProfile;
    std::vector<PlanetPictureEntry> pictures;
};

// Reads and checks the table: ids unique and 16-bit, sizes 1 to 4096, every
// picture but the drawn tail with a source, the three pictures of a ring of
// one size and one span of radii.
PlanetPictureTable ParsePlanetPictureTable(std::string_view text, const std::string& where);

// The picture id of every body of the solar-body table, by name.
std::map<std::string, std::int32_t> ReadBodyPictureIds(std::string_view text, const std::string& where);

// Throws naming the map unless every map's id is its body's picture id plus
// 5000 or plus 10000.
void CheckMapIds(const PlanetPictureTable& table, const std::map<std::string, std::int32_t>& bodyPictureIds);

// The picture's pixels, three bytes a pixel (RGB) or one (grey maps), rows
// from the top. The source is unused by the comet tail.
std::vector<std::uint8_t> ConvertPlanetPicture(const PlanetPictureEntry& entry, const platform::RgbaSamples& source,
                                               const RingProfileSpan& span);

// One ring pixel from a profile sample (colour and opacity 0 to 1): black
// where the ring lets the sky through, else never black.
std::array<std::uint8_t, 3> RingPixel(PlanetPictureConversion side, const std::array<double, 3>& colour,
                                      double opacity);

struct PlanetPicturesReport {
    std::int32_t pictures = 0;
    std::uintmax_t companionBytes = 0;
};

// Builds "Planets.ssd.qtr" under outFolder from the packages installed under
// root, the picture table, the solar-body table and the picture-id table.
PlanetPicturesReport BuildPlanetPictures(const std::filesystem::path& root, const std::filesystem::path& table,
                                         const std::filesystem::path& bodies, const std::filesystem::path& pictureIds,
                                         const std::filesystem::path& outFolder);
