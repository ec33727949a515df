#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The Messier objects' rows of the packaged OpenNGC catalogue (an SQLite
// file) and their photographs in the deep-sky image list. Failures throw
// std::runtime_error naming the file and the object.

struct OpenNgcObject {
    std::int32_t number = 0;                     // Messier number
    double rightAscension = 0.0;                 // degrees, J2000
    double declination = 0.0;                    // degrees, J2000
    std::optional<double> majorAxis;             // arcmin
    std::optional<double> minorAxis;             // arcmin
    std::optional<double> positionAngle;         // degrees, north through east
    std::string identifier;                      // "NGC1976", "IC4715", "M 45"
    std::int32_t type = 0;
};

// Every row named "M n", and the row whose other names hold "M 102"; each
// Messier number must come exactly once.
std::vector<OpenNgcObject> ReadOpenNgcMessier(const std::filesystem::path& file);

// The Messier number that an OpenNGC row's names give it; 0 for none.
std::int32_t OpenNgcMessierNumber(std::string_view name, std::string_view otherNames);

struct MessierPhotograph {
    std::int32_t number = 0;
    std::string image;                           // file name beside the list
    // The sky positions (right ascension, declination in degrees) of the
    // texture corners (0,0), (1,0), (1,1), (0,1), (0,0) being the image's
    // bottom-left.
    std::array<std::array<double, 2>, 4> worldCorners{};
    std::string credit;
    std::string infoUrl;
};

// The Messier number of an image name: m<number> then a non-digit, and the
// Pleiades' own name; 0 for other images.
std::int32_t MessierNumberOfImage(std::string_view image);

// The photographs of the image list (parsed leniently), sorted by number.
// An entry of a Messier image whose texture corners are not (0,0), (1,0),
// (1,1), (0,1), or whose corners are not numbers, is refused.
std::vector<MessierPhotograph> MessierPhotographsOf(const nlohmann::json& list, const std::string& where);
