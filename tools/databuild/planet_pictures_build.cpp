/*
 * Builds the planets' picture companion file from a JSON table and the source images it names.
 * ParsePlanetPictureTable turns the table into checked entries, and CheckMapIds compares the map
 * ids with the solar-body table. BuildPlanetPictures then decodes each source once, has
 * ConvertPlanetPicture make the pixels by scaling, ring profile, formula or shaded sphere, and
 * encodes them as PNG. The later steps rely on the ranges checked while parsing, for array
 * indexes, divisions and 16-bit casts alike. The output file is replaced only after every picture
 * has been made and the total size checked.
 */
#include "tools/databuild/planet_pictures_build.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/photograph_preparation.h"
#include "tools/databuild/star_source_files.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

// Size limits handed to ReadStarSourceFile: 256 KiB for the picture table, 4 MiB for the
// solar-body table and 32 MiB for each source image.
constexpr std::size_t kMaxPlanetPictureTableBytes = 256u << 10;
constexpr std::size_t kMaxSolarBodyTableBytes = 4u << 20;
constexpr std::size_t kMaxPlanetPictureSourceBytes = 32u << 20;

// Ring material thinner than this lets the sky through: its pixels are the
// transparent black.
constexpr double kRingTransparentOpacity = 0.05;
// The lit side in the planet's shadow keeps this share of its light.
constexpr double kRingShadowLight = 0.06;
// The one colour that stands in for ring material that would come out black.
constexpr std::uint8_t kRingDarkestMaterial = 1;

// The comet tail: brightness (x / 255)^1.5 exp(-((y - 31.5) / w)^2) with w
// widening from 8 pixels at the nucleus side to 28 at the tail's end.
constexpr double kTailHeadHalfWidth = 8.0;
constexpr double kTailWidening = 20.0;
constexpr double kTailBrightnessPower = 1.5;
constexpr std::array<double, 3> kTailColour = {0.85, 0.9, 1.0};

// The small-body ball: Lambert shading with some ambient light, lit from
// the upper left and a little from the front.
constexpr double kBallAmbientLight = 0.15;
// Not of unit length: LitBallPicture divides by its length, so only the proportions matter. The
// axes are right, up and towards the viewer.
constexpr std::array<double, 3> kBallLightDirection = {-1.0, 1.0, 1.0};

// The keys are the exact spellings accepted in the table's "conversion" field. They are views of
// string literals, which outlive the map.
const std::map<std::string_view, PlanetPictureConversion> kPlanetPictureConversions = {
    {"colour map", PlanetPictureConversion::colourMap}, {"grey map", PlanetPictureConversion::greyMap},
    {"ring lit", PlanetPictureConversion::ringLit},     {"ring unlit", PlanetPictureConversion::ringUnlit},
    {"ring shadow", PlanetPictureConversion::ringShadow}, {"comet tail", PlanetPictureConversion::cometTail},
    {"lit ball", PlanetPictureConversion::litBall},
};

bool IsRingConversion(PlanetPictureConversion conversion)
{
    return conversion == PlanetPictureConversion::ringLit || conversion == PlanetPictureConversion::ringUnlit ||
           conversion == PlanetPictureConversion::ringShadow;
}

bool IsMapConversion(PlanetPictureConversion conversion)
{
    return conversion == PlanetPictureConversion::colourMap || conversion == PlanetPictureConversion::greyMap;
}

// Clamping comes first, so values beyond 0 to 1 saturate instead of wrapping in the cast. Rounding
// is to the nearest level: 0.5 gives 127.5 and so 128.
std::uint8_t PlanetPictureLevel(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

std::string PlanetPictureName(const PlanetPictureEntry& entry)
{
    return "'PICT' " + std::to_string(entry.id);
}

// A path inside the packages' root: relative, without going up.
bool IsPackagePath(const std::string& path)
{
    if (path.empty() || path.front() == '/') {
        return false;
    }
    // The path is compared part by part, so "a/../b" is refused while a name that merely contains
    // two dots, such as "a..b", passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Which fields are required depends on the conversion, so the conversion is settled before the
// optional ones are read. A missing or mistyped field throws a JSON exception, which
// ParsePlanetPictureTable turns into an error naming the table.
PlanetPictureEntry ReadPlanetPictureEntry(const nlohmann::json& item, const std::string& where)
{
    PlanetPictureEntry entry;
    entry.id = item.at("id").get<std::int32_t>();
    const std::string here = where + ": 'PICT' " + std::to_string(entry.id);
    // The id is read as 32 bits and checked here because BuildPlanetPictures later narrows it to
    // 16; 32767 is the highest that fits.
    if (entry.id < 0 || entry.id > INT16_MAX) {
        throw std::runtime_error(here + ": not a resource id");
    }
    const auto conversion = kPlanetPictureConversions.find(item.at("conversion").get<std::string>());
    if (conversion == kPlanetPictureConversions.end()) {
        throw std::runtime_error(here + ": unknown conversion");
    }
    entry.conversion = conversion->second;
    entry.width = item.at("width").get<std::int32_t>();
    entry.height = item.at("height").get<std::int32_t>();
    if (entry.width < 1 || entry.height < 1 || entry.width > kLargestPlanetPictureSide ||
        entry.height > kLargestPlanetPictureSide) {
        throw std::runtime_error(here + ": sizes must be 1 to " + std::to_string(kLargestPlanetPictureSide));
    }
    entry.credit = item.at("credit").get<std::string>();
    // The comet tail is the one conversion with no source, so its path stays empty.
    // BuildPlanetPictures uses the empty path as the sign that there is nothing to decode.
    if (entry.conversion != PlanetPictureConversion::cometTail) {
        entry.package = item.at("package").get<std::string>();
        entry.path = item.at("path").get<std::string>();
        if (entry.package.empty() || !IsPackagePath(entry.path)) {
            throw std::runtime_error(here + ": needs a package and a path inside it");
        }
    }
    if (IsMapConversion(entry.conversion)) {
        entry.body = item.at("body").get<std::string>();
    }
    if (IsRingConversion(entry.conversion)) {
        entry.ring = item.at("ring").get<std::string>();
        entry.innerRadius = item.at("innerRadius").get<double>();
        entry.outerRadius = item.at("outerRadius").get<double>();
        // Radii are in planet radii, so 1.0 is the planet's surface. The strict rise gives the
        // picture's rows a real span to cover.
        if (!(entry.innerRadius >= 1.0 && entry.outerRadius > entry.innerRadius && entry.outerRadius < 10.0)) {
            throw std::runtime_error(here + ": ring radii must rise from at least 1 to below 10 planet radii");
        }
    }
    return entry;
}

// The first picture met of each ring serves as the reference for the others' size and radii, so
// the three can be swapped for one another pixel for pixel. The stored pointers refer to elements
// of the caller's vector, which must not change during the check.
void CheckPlanetRingPictures(const std::vector<PlanetPictureEntry>& pictures, const std::string& where)
{
    std::map<std::string, const PlanetPictureEntry*> firstOfRing;
    std::map<std::string, std::set<PlanetPictureConversion>> sidesOfRing;
    for (const PlanetPictureEntry& entry : pictures) {
        if (!IsRingConversion(entry.conversion)) {
            continue;
        }
        const auto [first, isNew] = firstOfRing.try_emplace(entry.ring, &entry);
        const PlanetPictureEntry& other = *first->second;
        // Exact comparison of the radii is intended to hold between entries of one table: the same
        // number written twice parses to the same double.
        if (!isNew && (other.width != entry.width || other.height != entry.height ||
                       other.innerRadius != entry.innerRadius || other.outerRadius != entry.outerRadius)) {
            throw std::runtime_error(where + ": 'PICT' " + std::to_string(entry.id) + " of ring " + entry.ring +
                                     " differs in size or radii from 'PICT' " + std::to_string(other.id));
        }
        if (!sidesOfRing[entry.ring].insert(entry.conversion).second) {
            throw std::runtime_error(where + ": ring " + entry.ring + " has two pictures of one kind");
        }
    }
    for (const auto& [ring, sides] : sidesOfRing) {
        // Repeats were refused above and there are three ring conversions, so a size of 3 means
        // that each is present once.
        if (sides.size() != 3) {
            throw std::runtime_error(where + ": ring " + ring + " lacks its lit, unlit or shadow picture");
        }
    }
}

// The profile's colour and opacity (0 to 1) at a radius in km, linearly
// between its samples and held at its ends.
struct RingSample {
    std::array<double, 3> colour{};
    double opacity = 0;
};

// Only the image's first row is read, as one line of samples from the inner to the outer radius.
// With 5 samples over 100 to 200 km, a radius of 130 km falls at 0.3 * 4 = 1.2, which mixes 0.8 of
// sample 1 with 0.2 of sample 2. The span must have outerKm above innerKm, which the parser
// ensures, or the division fails.
RingSample RingProfileAt(const platform::RgbaSamples& profile, const RingProfileSpan& span, double radiusKm)
{
    const double last = static_cast<double>(profile.width - 1);
    const double position =
        std::clamp((radiusKm - span.innerKm) / (span.outerKm - span.innerKm) * last, 0.0, last);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At the outer end the position is the last sample itself; without this limit the neighbour
    // would lie past the row's end.
    const std::size_t above = std::min(below + 1, static_cast<std::size_t>(profile.width - 1));
    const double share = position - static_cast<double>(below);
    RingSample sample;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        const double value = (profile.rgba[4 * below + channel] * (1.0 - share) +
                              profile.rgba[4 * above + channel] * share) / 255.0;
        // The fourth channel, alpha, is the ring's opacity.
        if (channel < 3) {
            sample.colour[channel] = value;
        } else {
            sample.opacity = value;
        }
    }
    return sample;
}

// Rows from the ring's outer edge (top) to its inner edge, each repeated
// across the width.
std::vector<std::uint8_t> RingPicture(const PlanetPictureEntry& entry, const platform::RgbaSamples& profile,
                                      const RingProfileSpan& span)
{
    // With a single sample the position would be 0 at every radius and the profile would have no
    // slope.
    if (profile.width < 2 || profile.height < 1) {
        throw std::runtime_error(entry.path + ": a ring profile needs at least two samples");
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(3 * static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height));
    for (std::int32_t row = 0; row < entry.height; ++row) {
        // The radius is taken at the middle of each row. For radii 1 to 2 in 4 rows, row 0 is at
        // 1.875 and row 3 at 1.125, so the exact edges are never sampled.
        const double radius =
            entry.outerRadius - (entry.outerRadius - entry.innerRadius) * (row + 0.5) / entry.height;
        const RingSample sample = RingProfileAt(profile, span, radius * span.planetRadiusKm);
        const std::array<std::uint8_t, 3> pixel = RingPixel(entry.conversion, sample.colour, sample.opacity);
        for (std::int32_t column = 0; column < entry.width; ++column) {
            rgb.insert(rgb.end(), pixel.begin(), pixel.end());
        }
    }
    return rgb;
}

// Each pixel is computed from its position alone. In a 256 by 64 picture, the pixel at x = 255, y
// = 31 has along = 1 and across = -0.5 / 8, so its brightness is about 0.996 and its colour 216,
// 229, 254.
std::vector<std::uint8_t> CometTailPicture(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A picture one pixel wide would otherwise divide by zero; with 1 its only column has along =
    // 0 and is black.
    const double lastColumn = std::max(1, width - 1);
    const double middleRow = (height - 1) / 2.0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const double along = x / lastColumn;   // 0 at the tail's end, 1 at the nucleus side
            const double halfWidth = kTailHeadHalfWidth + kTailWidening * (1.0 - along);
            const double across = (y - middleRow) / halfWidth;
            const double brightness = std::pow(along, kTailBrightnessPower) * std::exp(-across * across);
            for (const double colour : kTailColour) {
                // The cut-off makes the faint outskirts wholly black. A brightness of 0.6 / 255
                // would otherwise round up to level 1 in all three channels and leave a visible
                // edge around the tail.
                rgb.push_back(brightness < 1.0 / 255.0 ? 0 : PlanetPictureLevel(colour * brightness));
            }
        }
    }
    return rgb;
}

// The map's grey level at a longitude and latitude (radians), bilinear,
// wrapping round in longitude.
double BallAlbedo(const platform::RgbaSamples& map, double longitude, double latitude)
{
    // The half pixel is taken off because samples sit at pixel centres. In a map 360 wide,
    // longitude 0 gives 179.5, midway between columns 179 and 180, so the map's middle is
    // longitude 0 and its left edge is -pi.
    const double u = (longitude + std::numbers::pi) / (2.0 * std::numbers::pi) * map.width - 0.5;
    // Latitude runs from the north pole in the top row to the south pole in the bottom one. It is
    // held at the end rows, not wrapped as longitude is.
    const double v = std::clamp((std::numbers::pi / 2.0 - latitude) / std::numbers::pi * map.height - 0.5, 0.0,
                                map.height - 1.0);
    const double left = std::floor(u);
    const double top = std::floor(v);
    const auto column = [&](double x) {
        // The remainder keeps the sign of a negative number. At longitude -pi, u is -0.5 and the
        // left column -1, which becomes 359 in a map 360 wide and is mixed with column 0 across
        // the seam.
        const auto wrapped = static_cast<std::int64_t>(x) % map.width;
        return static_cast<std::size_t>(wrapped < 0 ? wrapped + map.width : wrapped);
    };
    const std::size_t rowTop = static_cast<std::size_t>(top);
    // On the last row there is no row below, so the row is mixed with itself.
    const std::size_t rowBottom = std::min(rowTop + 1, static_cast<std::size_t>(map.height - 1));
    const auto grey = [&](std::size_t row, std::size_t col) {
        const std::uint8_t* pixel = map.rgba.data() + 4 * (row * static_cast<std::size_t>(map.width) + col);
        // The weights add up to 1, so white gives 1.0. Alpha, the fourth byte, is ignored.
        return (0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]) / 255.0;
    };
    const double across = u - left;
    const double down = v - top;
    const std::size_t c0 = column(left);
    const std::size_t c1 = column(left + 1.0);
    const double upper = grey(rowTop, c0) * (1.0 - across) + grey(rowTop, c1) * across;
    const double lower = grey(rowBottom, c0) * (1.0 - across) + grey(rowBottom, c1) * across;
    return upper * (1.0 - down) + lower * down;
}

// The map wrapped on a sphere seen from its longitude 0, north up, black
// outside the disc; material that would come out black is kept at 1.
std::vector<std::uint8_t> LitBallPicture(const platform::RgbaSamples& map, std::int32_t width, std::int32_t height)
{
    const double lightLength = std::hypot(kBallLightDirection[0], kBallLightDirection[1], kBallLightDirection[2]);
    // The shorter side sets the radius, so the ball stays round and centred in a picture that is
    // not square.
    const double radius = std::min(width, height) / 2.0;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Pixel centres are turned into units of the radius, with ny growing upwards although
            // rows count downwards. This is what puts the light at the upper left and north at the
            // top.
            const double nx = (x + 0.5 - width / 2.0) / radius;
            const double ny = (height / 2.0 - (y + 0.5)) / radius;
            const double outward = nx * nx + ny * ny;
            std::uint8_t level = 0;
            // The squared distance from the centre is compared with 1, which also keeps the square
            // root and the arcsine below within their domains.
            if (outward <= 1.0) {
                const double nz = std::sqrt(1.0 - outward);
                const double facing = (nx * kBallLightDirection[0] + ny * kBallLightDirection[1] +
                                       nz * kBallLightDirection[2]) / lightLength;
                // Where the surface faces away from the light, only the ambient share of 0.15 is
                // left. At the disc's centre the normal is (0, 0, 1), facing is 1 / sqrt(3) =
                // 0.577 and the light is 0.15 + 0.85 * 0.577 = 0.64.
                const double light = kBallAmbientLight + (1.0 - kBallAmbientLight) * std::max(0.0, facing);
                level = std::max(kRingDarkestMaterial,
                                 PlanetPictureLevel(BallAlbedo(map, std::atan2(nx, nz), std::asin(ny)) * light));
            }
            rgb.insert(rgb.end(), {level, level, level});
        }
    }
    return rgb;
}

// Expects whole RGB triples and gives one byte for each, with the same weights as BallAlbedo.
std::vector<std::uint8_t> GreyOfRgb(const std::vector<std::uint8_t>& rgb)
{
    std::vector<std::uint8_t> grey(rgb.size() / 3);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        grey[i] = PlanetPictureLevel((0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2]) / 255.0);
    }
    return grey;
}

} // namespace

// The ring profile is required even when no picture shows a ring. JSON exceptions are rethrown
// with the table's name in front, while the checks' own runtime errors pass the handler untouched
// and keep their messages.
PlanetPictureTable ParsePlanetPictureTable(std::string_view text, const std::string& where)
{
    PlanetPictureTable table;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        const nlohmann::json& span = document.at("ringProfile");
        table.ringProfile.innerKm = span.at("innerKm").get<double>();
        table.ringProfile.outerKm = span.at("outerKm").get<double>();
        table.ringProfile.planetRadiusKm = span.at("planetRadiusKm").get<double>();
        // A positive span also keeps the division in RingProfileAt away from zero.
        if (!(table.ringProfile.innerKm > 0.0 && table.ringProfile.outerKm > table.ringProfile.innerKm &&
              table.ringProfile.planetRadiusKm > 0.0)) {
            throw std::runtime_error(where + ": the ring profile's radii must be positive and rising");
        }
        std::set<std::int32_t> ids;
        for (const nlohmann::json& item : document.at("pictures")) {
            PlanetPictureEntry entry = ReadPlanetPictureEntry(item, where);
            if (!ids.insert(entry.id).second) {
                throw std::runtime_error(where + ": 'PICT' " + std::to_string(entry.id) + " is listed twice");
            }
            table.pictures.push_back(std::move(entry));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(where + ": " + error.what());
    }
    // Runs after the loop because a ring is complete only once all the entries are known.
    CheckPlanetRingPictures(table.pictures, where);
    return table;
}

std::map<std::string, std::int32_t> ReadBodyPictureIds(std::string_view text, const std::string& where)
{
    std::map<std::string, std::int32_t> ids;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        for (const nlohmann::json& body : document.at("bodies")) {
            // A name that comes up again replaces the earlier picture id.
            ids[body.at("name").get<std::string>()] = body.at("pictureId").get<std::int32_t>();
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(where + ": " + error.what());
    }
    return ids;
}

void CheckMapIds(const PlanetPictureTable& table, const std::map<std::string, std::int32_t>& bodyPictureIds)
{
    for (const PlanetPictureEntry& entry : table.pictures) {
        if (!IsMapConversion(entry.conversion)) {
            continue;
        }
        const auto body = bodyPictureIds.find(entry.body);
        if (body == bodyPictureIds.end()) {
            throw std::runtime_error("map " + PlanetPictureName(entry) + ": no body named " + entry.body);
        }
        // For a body with picture id 300, only 5300 and 10300 are accepted.
        if (entry.id != body->second + kBareSurfaceMapOffset && entry.id != body->second + kAtmosphereMapOffset) {
            throw std::runtime_error("map " + PlanetPictureName(entry) + " of " + entry.body + ": not " +
                                     std::to_string(body->second + kBareSurfaceMapOffset) + " or " +
                                     std::to_string(body->second + kAtmosphereMapOffset) + " (its picture id " +
                                     std::to_string(body->second) + " + 5000 or + 10000)");
        }
    }
}

std::array<std::uint8_t, 3> RingPixel(PlanetPictureConversion side, const std::array<double, 3>& colour,
                                      double opacity)
{
    // This test comes before the side is looked at, so the three pictures of a ring are
    // transparent in the same places.
    if (opacity < kRingTransparentOpacity) {
        return {0, 0, 0};
    }
    // The share grows with opacity on the lit side, since denser material reflects more. The unlit
    // side peaks at opacity 0.5 and falls to 0 at 1, where no light gets through. For colour 0.5
    // and opacity 0.8 the levels are 102 lit, 41 unlit and 6 in shadow.
    double share = opacity;   // the lit side
    if (side == PlanetPictureConversion::ringUnlit) {
        share = 2.0 * opacity * (1.0 - opacity);
    } else if (side == PlanetPictureConversion::ringShadow) {
        share = opacity * kRingShadowLight;
    }
    std::array<std::uint8_t, 3> pixel{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        pixel[channel] = PlanetPictureLevel(colour[channel] * share);
    }
    // Full black stands for open sky, so material that rounds to it is lifted to 1, 1, 1. Fully
    // opaque material on the unlit side is such a case. A pixel with one channel above 0 is left
    // as it is.
    if (pixel == std::array<std::uint8_t, 3>{0, 0, 0}) {
        pixel = {kRingDarkestMaterial, kRingDarkestMaterial, kRingDarkestMaterial};
    }
    return pixel;
}

// The result's layout must match the encoder that BuildPlanetPictures picks: grey maps give one
// byte a pixel and the other conversions three.
std::vector<std::uint8_t> ConvertPlanetPicture(const PlanetPictureEntry& entry, const platform::RgbaSamples& source,
                                               const RingProfileSpan& span)
{
    switch (entry.conversion) {
    case PlanetPictureConversion::colourMap:
        return platform::SmoothlyScaledRgb(source, entry.width, entry.height);
    case PlanetPictureConversion::greyMap:
        return GreyOfRgb(platform::SmoothlyScaledRgb(source, entry.width, entry.height));
    case PlanetPictureConversion::ringLit:
    case PlanetPictureConversion::ringUnlit:
    case PlanetPictureConversion::ringShadow:
        return RingPicture(entry, source, span);
    case PlanetPictureConversion::cometTail:
        return CometTailPicture(entry.width, entry.height);
    case PlanetPictureConversion::litBall:
        return LitBallPicture(source, entry.width, entry.height);
    }
    return {};
}

// All reading, checking and converting comes before the folder is made and the file replaced, so a
// picture that fails leaves an earlier companion as it was.
PlanetPicturesReport BuildPlanetPictures(const std::filesystem::path& root, const std::filesystem::path& table,
                                         const std::filesystem::path& bodies, const std::filesystem::path& pictureIds,
                                         const std::filesystem::path& outFolder)
{
    const datawriter::PictureIdTable idTable = datawriter::PictureIdTable::Read(pictureIds);
    const PlanetPictureTable pictures =
        ParsePlanetPictureTable(ReadStarSourceFile({}, table, kMaxPlanetPictureTableBytes), table.string());
    CheckMapIds(pictures,
                ReadBodyPictureIds(ReadStarSourceFile({}, bodies, kMaxSolarBodyTableBytes), bodies.string()));

    std::vector<datawriter::CompanionPicture> companion;
    // Pictures that share a source, such as the three sides of a ring, decode it once. The
    // reference taken from the map below stays valid because map elements do not move on
    // insertion.
    std::map<std::string, platform::RgbaSamples> decoded;   // by source path
    for (const PlanetPictureEntry& entry : pictures.pictures) {
        idTable.Check(kPlanetPicturesCompanion, entry.id);
        if (!entry.path.empty() && !decoded.contains(entry.path)) {
            const std::string bytes = ReadStarSourceFile(root, entry.path, kMaxPlanetPictureSourceBytes);
            std::optional<platform::RgbaSamples> image = platform::DecodeImageSamples(
                reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            // Empty images are refused here because the conversions index and divide by the
            // source's size.
            if (!image || image->width < 1 || image->height < 1) {
                throw std::runtime_error(entry.path + ": does not decode as a PNG or JPEG image");
            }
            decoded.emplace(entry.path, std::move(*image));
        }
        const platform::RgbaSamples none;
        const platform::RgbaSamples& source = entry.path.empty() ? none : decoded.at(entry.path);
        const std::vector<std::uint8_t> pixels = ConvertPlanetPicture(entry, source, pictures.ringProfile);
        datawriter::CompanionPicture picture;
        // The casts lose nothing: parsing has limited ids to 32767 and sides to 4096.
        picture.id = static_cast<std::int16_t>(entry.id);
        picture.bottom = static_cast<std::int16_t>(entry.height);
        picture.right = static_cast<std::int16_t>(entry.width);
        picture.png = entry.conversion == PlanetPictureConversion::greyMap
                          ? platform::EncodeGreyPng(entry.width, entry.height, pixels)
                          : platform::EncodeRgbPng(entry.width, entry.height, pixels);
        // An empty result is how the encoder's failure shows here.
        if (picture.png.empty()) {
            throw std::runtime_error(PlanetPictureName(entry) + " from " +
                                     (entry.path.empty() ? std::string("its drawing") : entry.path) +
                                     ": cannot be converted");
        }
        companion.push_back(std::move(picture));
    }
    // Sorting by id makes the file independent of the table's order; the ids are unique, so no two
    // pictures tie.
    std::sort(companion.begin(), companion.end(),
              [](const datawriter::CompanionPicture& a, const datawriter::CompanionPicture& b) { return a.id < b.id; });
    const std::vector<std::uint8_t> bytes = datawriter::EncodeCompanionPictures(companion);
    // The limit applies to the whole encoded companion, not to one picture: 12 MiB is 12582912
    // bytes, and exactly that size still passes.
    if (bytes.size() > kPlanetPicturesCompanionLimit) {
        throw std::runtime_error(std::string(kPlanetPicturesCompanion) + ": " + std::to_string(bytes.size()) +
                                 " bytes, above the limit of " + std::to_string(kPlanetPicturesCompanionLimit));
    }
    std::filesystem::create_directories(outFolder);
    datawriter::ReplaceWholeFile(outFolder / kPlanetPicturesCompanion, bytes);
    PlanetPicturesReport report;
    report.pictures = static_cast<std::int32_t>(companion.size());
    report.companionBytes = bytes.size();
    return report;
}
