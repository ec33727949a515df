#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_samples.h"
#include "skydata/horizon/scenery_set.h"

// The scenery step: one scenery-set file (".scen") a landscape, written into
// "Scenery Sets" of the data folder from the table data/scenery-sets.json
// and the landscape pictures it names. Each file is a resource file holding
// 'SCEN' 128 (the set's id, its daylight and sun-down ground colours) and
// the pictures of its scenery objects, 'PICT' 14201 + the object's type
// (the ids and the count of object types are those the program reads).
// Every check that fails throws std::runtime_error naming the file, the set
// or the object.

inline constexpr char kScenerySetsFolder[] = "Scenery Sets";
inline constexpr std::int16_t kSceneryRecordId = 128;
inline constexpr std::size_t kSceneryRecordSize = 16;
// Object pictures taller than this are scaled down to it.
inline constexpr std::int32_t kMaxSceneryPictureHeight = 256;
inline constexpr std::size_t kMaxSceneryOutlinePoints = 24;
// Source pixels whose alpha is below this are sky: they become the key.
inline constexpr std::uint8_t kSceneryOpaqueAlpha = 128;

// A rectangle of source pixels: left and top included, right and bottom
// not. Its bottom edge is where the object stands on the ground.
struct SceneryRectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct SceneryObjectEntry {
    std::int32_t type = 0;
    std::string what;
    std::string image;   // inside the set's landscape folder
    SceneryRectangle rectangle;
    // Source pixels; pixels whose centres lie outside it become the key.
    // Empty for no outline.
    std::vector<std::array<double, 2>> outline;
};

// The ground colour's sample: the image's rows firstRow to lastRow
// (included), or the whole image when wholeImage is set.
struct SceneryGroundSample {
    std::string image;
    bool wholeImage = true;
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
};

struct ScenerySetEntry {
    std::string file;        // "Name.scen"
    std::int32_t id = 0;
    std::string landscape;   // the folder under the table's landscape folder
    SceneryGroundSample ground;
    std::vector<SceneryObjectEntry> objects;
};

struct SceneryTable {
    std::string landscapes;   // the landscapes' folder inside the packages' install root
    std::vector<ScenerySetEntry> sets;
};

// Reads and checks the table: file names ending in ".scen" and unique,
// object types 0 to 4 once each per set, rectangles of positive size,
// outlines of 3 to 24 points.
SceneryTable ParseSceneryTable(std::string_view text, const std::string& where);

// Ground colours as 16-bit channels.
struct SceneryGroundColours {
    std::array<std::uint16_t, 3> daylight {};
    std::array<std::uint16_t, 3> sunDown {};
};

// Daylight is the rounded mean of the sample's opaque pixels (alpha at
// least 128), each 8-bit channel x 257; sun down is a quarter of it.
SceneryGroundColours MeasureGroundColours(const platform::RgbaSamples& image, const SceneryGroundSample& sample,
                                          const std::string& where);

// An object picture: three bytes a pixel, rows from the top, black the key.
struct SceneryPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;
};

// Cuts the object from its source: sky and what lies outside the outline
// become black, opaque pure black becomes (1, 1, 1), the picture is trimmed
// to its non-key pixels and scaled down to at most 256 pixels high. Throws
// naming the object when the rectangle leaves the image or nothing is left.
SceneryPicture CutSceneryObject(const platform::RgbaSamples& source, const SceneryObjectEntry& object,
                                const std::string& where);

// 'SCEN' 128: the id, then the daylight and the sun-down colours, each
// red, green, blue, all big-endian.
std::vector<std::uint8_t> SceneryRecord(std::int32_t id, const SceneryGroundColours& colours);

struct SceneryBuildReport {
    struct Set {
        std::string file;
        std::int32_t id = 0;
        SceneryGroundColours colours;
        std::int32_t pictures = 0;
        std::uintmax_t bytes = 0;
    };
    std::vector<Set> sets;
};

// Writes every set of the table into outFolder/"Scenery Sets" from the
// landscapes installed under root; the picture ids are checked against the
// picture-id table.
SceneryBuildReport BuildScenerySets(const std::filesystem::path& root, const std::filesystem::path& table,
                                    const std::filesystem::path& pictureIds, const std::filesystem::path& outFolder);
