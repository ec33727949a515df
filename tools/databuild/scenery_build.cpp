/*
 * Turns a JSON table of scenery sets, and the landscape images it names, into one resource file
 * per set. ParseSceneryTable refuses what can be judged from the text alone; limits that depend on
 * an image's size wait until that image is decoded. BuildScenerySets then has each set's ground
 * colours measured and its objects cut out, scaled and encoded, and joins them with the set's
 * record into the bytes of one file. Pure black is the key in the object pictures: transparent
 * pixels are set to it, IsKey tests for it, and both cutting and scaling lift an object's own
 * black to level 1. The finished files stay in memory until the last set is done.
 */
#include "tools/databuild/scenery_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/big_endian_writer.h"
#include "platform/bitmap.h"
#include "platform/photograph_preparation.h"
#include "platform/resource_image.h"
#include "tools/databuild/star_source_files.h"
#include "tools/datawriter/catalogue_file_writer.h"
#include "tools/datawriter/picture_id_table.h"

namespace {

constexpr std::size_t kMaxSceneryTableBytes = 64u << 10;
constexpr std::size_t kMaxLandscapeImageBytes = 8u << 20;
// Bounds the product of the sides, not either side: 8192 x 2048 is exactly at the limit and
// passes.
constexpr std::int64_t kMaxLandscapeImagePixels = 4096 * 4096;
constexpr std::size_t kMaxScenerySetBytes = 4u << 20;
constexpr std::size_t kMaxScenerySets = 64;
// The largest signed 16-bit value, although SceneryRecord stores the id in 32 bits.
constexpr std::int32_t kMaxSceneryId = 32767;
constexpr std::size_t kMinSceneryOutlinePoints = 3;
constexpr char kSceneryFileEnding[] = ".scen";
constexpr platform::FourCC kSceneryRecordType = platform::MakeFourCC("SCEN");
// The 8-bit channel times this is the 16-bit channel.
constexpr std::uint32_t kEightToSixteenBits = 257;
constexpr std::uint16_t kSunDownShare = 4;   // sun down is a quarter of daylight
// Less covered than this, a scaled-down pixel is the key.
constexpr double kScaledPixelCoverage = 0.5;
// Opaque black in the source is kept as this level, so that the key never
// cuts holes in an object.
constexpr std::uint8_t kDarkestObjectLevel = 1;

bool EndsWith(std::string_view text, std::string_view ending)
{
    // The comparison of sizes is strict, so a file called just ".scen" fails: at least one
    // character must stand before the ending.
    return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Labels an object in error messages by its set, type, description and image, since one set can
// cut several objects from the same image.
std::string ObjectName(const std::string& where, const SceneryObjectEntry& object)
{
    return where + " object " + std::to_string(object.type) + " (" + object.what + ", " + object.image + ")";
}

// A missing key or a value of the wrong JSON type throws nlohmann's own exception, which
// ParseSceneryTable rewraps; the range checks here throw std::runtime_error with the object's
// name.
SceneryObjectEntry ReadSceneryObject(const nlohmann::json& item, const std::string& where)
{
    SceneryObjectEntry object;
    object.type = item.at("type").get<std::int32_t>();
    object.what = item.at("what").get<std::string>();
    object.image = item.at("image").get<std::string>();
    const auto rectangle = item.at("rectangle").get<std::array<std::int32_t, 4>>();
    object.rectangle = {rectangle[0], rectangle[1], rectangle[2], rectangle[3]};
    if (item.contains("outline")) {
        object.outline = item.at("outline").get<std::vector<std::array<double, 2>>>();
    }
    // Built only after type, what and image are read, because the label quotes all three.
    const std::string name = ObjectName(where, object);
    if (object.type < 0 || object.type >= TScenerySet::kObjectTypeCount) {
        throw std::runtime_error(name + ": the type must be 0 to " +
                                 std::to_string(TScenerySet::kObjectTypeCount - 1));
    }
    if (object.image.empty() || object.image.find('/') != std::string::npos) {
        throw std::runtime_error(name + ": the image must be a file of the landscape's folder");
    }
    // Right and bottom are excluded edges, so left 10 with right 10 is an empty rectangle and is
    // refused. The far edges are compared with the image in CutSceneryObject, where its size is
    // known.
    if (object.rectangle.left < 0 || object.rectangle.top < 0 || object.rectangle.right <= object.rectangle.left ||
        object.rectangle.bottom <= object.rectangle.top) {
        throw std::runtime_error(name + ": the rectangle must be left, top, right, bottom of positive size");
    }
    // An empty list passes and means the same as no outline key at all, while one or two points
    // enclose nothing and throw.
    if (!object.outline.empty() &&
        (object.outline.size() < kMinSceneryOutlinePoints || object.outline.size() > kMaxSceneryOutlinePoints)) {
        throw std::runtime_error(name + ": an outline has 3 to " + std::to_string(kMaxSceneryOutlinePoints) +
                                 " points");
    }
    return object;
}

// Without a rows key the defaults stand and the whole image is sampled. Both rows are included, so
// [5, 5] is one row; whether the last row exists is tested in MeasureGroundColours.
SceneryGroundSample ReadGroundSample(const nlohmann::json& item, const std::string& where)
{
    SceneryGroundSample sample;
    sample.image = item.at("image").get<std::string>();
    if (item.contains("rows")) {
        const auto rows = item.at("rows").get<std::array<std::int32_t, 2>>();
        sample.wholeImage = false;
        sample.firstRow = rows[0];
        sample.lastRow = rows[1];
        if (sample.firstRow < 0 || sample.lastRow < sample.firstRow) {
            throw std::runtime_error(where + ": the ground sample's rows must be first, last, rising");
        }
    }
    if (sample.image.empty() || sample.image.find('/') != std::string::npos) {
        throw std::runtime_error(where + ": the ground sample must be a file of the landscape's folder");
    }
    return sample;
}

ScenerySetEntry ReadScenerySet(const nlohmann::json& item, const std::string& where)
{
    ScenerySetEntry set;
    set.file = item.at("file").get<std::string>();
    // The file name is read first so that every later message about the set can carry it.
    const std::string name = where + ": " + set.file;
    if (!EndsWith(set.file, kSceneryFileEnding) || set.file.find('/') != std::string::npos) {
        throw std::runtime_error(name + ": a set's file is a name ending in .scen");
    }
    set.id = item.at("id").get<std::int32_t>();
    if (set.id < 1 || set.id > kMaxSceneryId) {
        throw std::runtime_error(name + ": the id must be 1 to " + std::to_string(kMaxSceneryId));
    }
    set.landscape = item.at("landscape").get<std::string>();
    if (set.landscape.empty() || set.landscape.find('/') != std::string::npos) {
        throw std::runtime_error(name + ": the landscape is one folder's name");
    }
    set.ground = ReadGroundSample(item.at("ground"), name);
    std::set<std::int32_t> types;
    for (const nlohmann::json& objectItem : item.at("objects")) {
        SceneryObjectEntry object = ReadSceneryObject(objectItem, name);
        // The type decides the picture id, so a second object of the same type would put two
        // pictures under one id in the file.
        if (!types.insert(object.type).second) {
            throw std::runtime_error(ObjectName(name, object) + ": the type is given twice");
        }
        set.objects.push_back(std::move(object));
    }
    return set;
}

// Gives the byte offset of the pixel's red sample, with green, blue and alpha in the next three
// bytes. In an image 100 wide, (3, 2) is at 4 * (2 * 100 + 3) = 812. Callers dereference the
// result untested, so they must have checked their ranges against the image first.
std::optional<std::size_t> PixelIndex(const platform::RgbaSamples& image, std::int32_t x, std::int32_t y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return std::nullopt;
    }
    return 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
}

// Even-odd rule on the pixel's centre.
bool InsideOutline(const std::vector<std::array<double, 2>>& outline, double x, double y)
{
    bool inside = false;
    // j trails i by one and starts at the last point, so the edge that closes the outline is
    // tested too.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const auto& a = outline[i];
        const auto& b = outline[j];
        // An edge counts when its ends lie on different sides of y and it crosses that height to
        // the right of x. Comparing with > at both ends counts a shared corner once and skips
        // level edges, whose division would be by zero. For the edge (0, 0) to (10, 10) and y = 5
        // the crossing is at 5, so x = 3 flips the result and x = 7 does not.
        if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) {
            inside = !inside;
        }
    }
    return inside;
}

// Takes an index counted in pixels, not the byte offset that PixelIndex returns.
bool IsKey(const SceneryPicture& picture, std::size_t pixel)
{
    return picture.rgb[3 * pixel] == 0 && picture.rgb[3 * pixel + 1] == 0 && picture.rgb[3 * pixel + 2] == 0;
}

// The smallest picture that holds every non-key pixel; empty when there is
// none.
SceneryPicture Trimmed(const SceneryPicture& picture)
{
    // The bounds start inside out, so the first non-key pixel sets all four; right is still -1
    // afterwards only if there was none.
    std::int32_t left = picture.width;
    std::int32_t top = picture.height;
    std::int32_t right = -1;
    std::int32_t bottom = -1;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            if (!IsKey(picture, static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(x))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SceneryPicture trimmed;
    if (right < 0) {
        return trimmed;
    }
    trimmed.width = right - left + 1;
    trimmed.height = bottom - top + 1;
    for (std::int32_t y = top; y <= bottom; ++y) {
        // Three bytes a pixel: in a picture 10 wide, row 3 from column 2 starts at byte 3 * (3 *
        // 10 + 2) = 96.
        const auto row = picture.rgb.begin() +
                         3 * (static_cast<std::ptrdiff_t>(y) * picture.width + static_cast<std::ptrdiff_t>(left));
        trimmed.rgb.insert(trimmed.rgb.end(), row, row + 3 * static_cast<std::ptrdiff_t>(trimmed.width));
    }
    return trimmed;
}

// Scales down by the area each new pixel covers: a pixel at least half
// covered by non-key pixels takes their mean colour (never pure black),
// else it is the key.
SceneryPicture ScaledToHeight(const SceneryPicture& picture, std::int32_t height)
{
    // The picture must have rows, since its height is a divisor here. CutSceneryObject calls this
    // only for pictures taller than the target.
    SceneryPicture scaled;
    scaled.height = height;
    // Keeps the proportions: 300 x 512 brought to 256 high becomes 150 wide. A picture 1 x 600
    // would round to width 0, so the width is held to at least 1.
    scaled.width = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::lround(static_cast<double>(picture.width) * height / picture.height)));
    // Source pixels per new pixel, usually not whole: 600 rows brought to 256 give a step of
    // 2.34375.
    const double stepX = static_cast<double>(picture.width) / scaled.width;
    const double stepY = static_cast<double>(picture.height) / scaled.height;
    scaled.rgb.reserve(3 * static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height));
    for (std::int32_t row = 0; row < scaled.height; ++row) {
        const double y0 = row * stepY;
        const double y1 = (row + 1) * stepY;
        for (std::int32_t column = 0; column < scaled.width; ++column) {
            const double x0 = column * stepX;
            const double x1 = (column + 1) * stepX;
            double total = 0;
            double covered = 0;
            std::array<double, 3> sum {};
            // Rounding can leave y1 or x1 a hair above the picture's size, and ceil would then
            // name a row or column past the end; the min prevents that read.
            const auto lastY = std::min(picture.height, static_cast<std::int32_t>(std::ceil(y1)));
            const auto lastX = std::min(picture.width, static_cast<std::int32_t>(std::ceil(x1)));
            for (auto y = static_cast<std::int32_t>(y0); y < lastY; ++y) {
                // The part of this source row inside the new row. With a step of 2.34375, new row
                // 0 takes source rows 0 and 1 whole and 0.34375 of row 2.
                const double weightY = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
                for (auto x = static_cast<std::int32_t>(x0); x < lastX; ++x) {
                    const double weight = weightY * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
                    const std::size_t pixel =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x);
                    // Key pixels count towards the total but not towards covered, which makes
                    // covered / total the share of the area the object fills.
                    total += weight;
                    if (IsKey(picture, pixel)) {
                        continue;
                    }
                    covered += weight;
                    for (std::size_t channel = 0; channel < 3; ++channel) {
                        sum[channel] += weight * picture.rgb[3 * pixel + channel];
                    }
                }
            }
            std::array<std::uint8_t, 3> colour {};
            // If four equally weighted pixels are covered, two non-key ones reach the half and
            // give a colour, one does not and leaves the key. The mean divides by covered, so key
            // pixels do not darken the object's edge; the test for more than zero guards that
            // division.
            if (covered > 0 && covered >= kScaledPixelCoverage * total) {
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    colour[channel] = static_cast<std::uint8_t>(std::lround(sum[channel] / covered));
                }
                // Non-key pixels can still average to black: (1, 0, 0), (0, 1, 0) and (0, 0, 1) in
                // equal parts give a third in each channel, which rounds to 0.
                if (colour == std::array<std::uint8_t, 3> {0, 0, 0}) {
                    colour.fill(kDarkestObjectLevel);
                }
            }
            scaled.rgb.insert(scaled.rgb.end(), colour.begin(), colour.end());
        }
    }
    return scaled;
}

platform::RgbaSamples DecodeLandscapeImage(const std::filesystem::path& root, const std::filesystem::path& relative)
{
    const std::string bytes = ReadStarSourceFile(root, relative, kMaxLandscapeImageBytes);
    std::optional<platform::RgbaSamples> image =
        platform::DecodeImageSamples(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!image || image->width < 1 || image->height < 1) {
        throw std::runtime_error((root / relative).string() + ": does not decode as a PNG or JPEG image");
    }
    // Multiplied in 64 bits, because the product of two 32-bit sides can overflow 32.
    if (static_cast<std::int64_t>(image->width) * image->height > kMaxLandscapeImagePixels) {
        throw std::runtime_error((root / relative).string() + ": larger than " +
                                 std::to_string(kMaxLandscapeImagePixels) + " pixels");
    }
    // Moves the samples out of the optional; returning *image alone would copy the whole pixel
    // buffer.
    return std::move(*image);
}

} // namespace

SceneryTable ParseSceneryTable(std::string_view text, const std::string& where)
{
    SceneryTable table;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        table.landscapes = document.at("landscapes").get<std::string>();
        std::set<std::string> files;
        for (const nlohmann::json& item : document.at("sets")) {
            // Tested before the next set is read, so 64 sets pass and the 65th throws.
            if (table.sets.size() == kMaxScenerySets) {
                throw std::runtime_error(where + ": more than " + std::to_string(kMaxScenerySets) + " sets");
            }
            ScenerySetEntry set = ReadScenerySet(item, where);
            // The file name is also the output name, so a repeated one would overwrite the earlier
            // set.
            if (!files.insert(set.file).second) {
                throw std::runtime_error(where + ": " + set.file + " is listed twice");
            }
            table.sets.push_back(std::move(set));
        }
    } catch (const nlohmann::json::exception& error) {
        // Only the JSON library's exceptions arrive here. The std::runtime_error thrown by the
        // checks is not one of them and passes through with its own message.
        throw std::runtime_error(where + ": " + error.what());
    }
    return table;
}

// Relies on the parser for a first row that is not negative and not after the last; only the far
// end is tested here, against the decoded height.
SceneryGroundColours MeasureGroundColours(const platform::RgbaSamples& image, const SceneryGroundSample& sample,
                                          const std::string& where)
{
    const std::int32_t first = sample.wholeImage ? 0 : sample.firstRow;
    const std::int32_t last = sample.wholeImage ? image.height - 1 : sample.lastRow;
    // With 100 rows, a last row of 99 passes and 100 throws. The whole-image case ends at height -
    // 1 and cannot fail this.
    if (last >= image.height) {
        throw std::runtime_error(where + ": the ground sample's rows leave " + sample.image + " (" +
                                 std::to_string(image.height) + " rows)");
    }
    std::array<std::uint64_t, 3> sum {};
    std::uint64_t count = 0;
    for (std::int32_t y = first; y <= last; ++y) {
        for (std::int32_t x = 0; x < image.width; ++x) {
            const std::size_t pixel = *PixelIndex(image, x, y);
            if (image.rgba[pixel + 3] < kSceneryOpaqueAlpha) {
                continue;
            }
            ++count;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                sum[channel] += image.rgba[pixel + channel];
            }
        }
    }
    // Without this a fully transparent sample would divide by zero below.
    if (count == 0) {
        throw std::runtime_error(where + ": the ground sample of " + sample.image + " has no opaque pixel");
    }
    SceneryGroundColours colours;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Adding half the divisor rounds the integer mean to nearest, halves upward: sum 5 over 2
        // pixels gives (10 + 2) / 4 = 3. That becomes 3 * 257 = 771 by daylight and 771 / 4 = 192
        // at sun down. The largest mean, 255, gives 65535 and just fits 16 bits.
        const auto mean = static_cast<std::uint32_t>((2 * sum[channel] + count) / (2 * count));
        colours.daylight[channel] = static_cast<std::uint16_t>(mean * kEightToSixteenBits);
        colours.sunDown[channel] = static_cast<std::uint16_t>(colours.daylight[channel] / kSunDownShare);
    }
    return colours;
}

SceneryPicture CutSceneryObject(const platform::RgbaSamples& source, const SceneryObjectEntry& object,
                                const std::string& where)
{
    const SceneryRectangle& box = object.rectangle;
    // The parser has refused negative left and top, so with this test every pixel of the rectangle
    // lies in the image and PixelIndex has a value below.
    if (box.right > source.width || box.bottom > source.height) {
        throw std::runtime_error(ObjectName(where, object) + ": the rectangle leaves the image (" +
                                 std::to_string(source.width) + " x " + std::to_string(source.height) + ")");
    }
    SceneryPicture cut;
    cut.width = box.right - box.left;
    cut.height = box.bottom - box.top;
    cut.rgb.reserve(3 * static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height));
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            const std::size_t pixel = *PixelIndex(source, x, y);
            // Starts as the key and stays so for sky and for pixels outside the outline.
            std::array<std::uint8_t, 3> colour {};
            const bool sky = source.rgba[pixel + 3] < kSceneryOpaqueAlpha;
            // The outline is in the coordinates of the source image, not of the rectangle.
            // InsideOutline returns false for an empty outline, so without the emptiness test an
            // object lacking one would vanish entirely.
            const bool outside = !object.outline.empty() && !InsideOutline(object.outline, x + 0.5, y + 0.5);
            if (!sky && !outside) {
                colour = {source.rgba[pixel], source.rgba[pixel + 1], source.rgba[pixel + 2]};
                if (colour == std::array<std::uint8_t, 3> {0, 0, 0}) {
                    colour.fill(kDarkestObjectLevel);
                }
            }
            cut.rgb.insert(cut.rgb.end(), colour.begin(), colour.end());
        }
    }
    // Trimmed before the height is tested, so that empty margins do not cause scaling: an object
    // of 200 rows in a rectangle of 400 keeps its full size.
    SceneryPicture picture = Trimmed(cut);
    if (picture.height > kMaxSceneryPictureHeight) {
        // Scaling can turn thinly covered edge pixels into the key, hence the second trim.
        picture = Trimmed(ScaledToHeight(picture, kMaxSceneryPictureHeight));
    }
    // Either trim may return the empty 0 x 0 picture, and this one test catches both.
    if (picture.height == 0) {
        throw std::runtime_error(ObjectName(where, object) + ": nothing is left of the object");
    }
    return picture;
}

// Writes 4 bytes of id and two colours of 6 bytes each, 16 in all, as kSceneryRecordSize states. A
// change to the fields or their order changes the file format.
std::vector<std::uint8_t> SceneryRecord(std::int32_t id, const SceneryGroundColours& colours)
{
    platform::BigEndianWriter writer;
    writer.Put32(static_cast<std::uint32_t>(id));
    for (const std::uint16_t channel : colours.daylight) {
        writer.Put16(channel);
    }
    for (const std::uint16_t channel : colours.sunDown) {
        writer.Put16(channel);
    }
    return writer.Bytes();
}

SceneryBuildReport BuildScenerySets(const std::filesystem::path& root, const std::filesystem::path& table,
                                    const std::filesystem::path& pictureIds, const std::filesystem::path& outFolder)
{
    const datawriter::PictureIdTable idTable = datawriter::PictureIdTable::Read(pictureIds);
    const SceneryTable sets =
        ParseSceneryTable(ReadStarSourceFile({}, table, kMaxSceneryTableBytes), table.string());
    // Every set is made before any is written, so a failure leaves the
    // folder as it was.
    std::vector<std::vector<std::uint8_t>> files;
    SceneryBuildReport report;
    for (const ScenerySetEntry& set : sets.sets) {
        const std::filesystem::path landscape = std::filesystem::path(sets.landscapes) / set.landscape;
        // Declared inside the loop: an image shared by the ground sample and several objects is
        // decoded once per set, and its samples are freed before the next set.
        std::map<std::string, platform::RgbaSamples> decoded;   // by image name
        // The returned reference stays good while further images are added, because std::map does
        // not move its elements on insertion.
        const auto image = [&](const std::string& name) -> const platform::RgbaSamples& {
            auto found = decoded.find(name);
            if (found == decoded.end()) {
                found = decoded.emplace(name, DecodeLandscapeImage(root, landscape / name)).first;
            }
            return found->second;
        };
        const SceneryGroundColours colours = MeasureGroundColours(image(set.ground.image), set.ground, set.file);
        std::vector<datawriter::CompanionPicture> pictures;
        for (const SceneryObjectEntry& object : set.objects) {
            const std::int32_t id = TScenerySet::kFirstObjectPictureId + object.type;
            idTable.Check(set.file, id);
            const SceneryPicture cut = CutSceneryObject(image(object.image), object, set.file);
            datawriter::CompanionPicture picture;
            picture.id = static_cast<std::int16_t>(id);
            picture.bottom = static_cast<std::int16_t>(cut.height);
            picture.right = static_cast<std::int16_t>(cut.width);
            picture.png = platform::EncodeRgbPng(cut.width, cut.height, cut.rgb);
            // Empty output is taken as a failed encoding.
            if (picture.png.empty()) {
                throw std::runtime_error(ObjectName(set.file, object) + ": cannot be encoded");
            }
            pictures.push_back(std::move(picture));
        }
        // Puts the pictures in id order whatever order the table lists the objects in. Types are
        // unique within a set, so no two ids tie.
        std::sort(pictures.begin(), pictures.end(),
                  [](const datawriter::CompanionPicture& a, const datawriter::CompanionPicture& b) {
                      return a.id < b.id;
                  });
        std::vector<platform::ResourceEntry> entries = datawriter::CompanionPictureEntries(pictures);
        platform::ResourceEntry record;
        record.type = kSceneryRecordType;
        record.id = kSceneryRecordId;
        record.data = SceneryRecord(set.id, colours);
        entries.push_back(std::move(record));
        std::vector<std::uint8_t> bytes;
        const platform::ErrorCode error = platform::EncodeResourceFile(entries, bytes);
        if (error != platform::kNoError) {
            throw std::runtime_error(set.file + ": cannot encode its resources (error " + std::to_string(error) + ")");
        }
        if (bytes.size() > kMaxScenerySetBytes) {
            throw std::runtime_error(set.file + ": " + std::to_string(bytes.size()) + " bytes, above the limit of " +
                                     std::to_string(kMaxScenerySetBytes));
        }
        // The report and the files grow in step, and the writing loop pairs them by index. The
        // size must be read here, before bytes is moved away.
        report.sets.push_back({set.file, set.id, colours, static_cast<std::int32_t>(pictures.size()), bytes.size()});
        files.push_back(std::move(bytes));
    }
    const std::filesystem::path folder = outFolder / kScenerySetsFolder;
    std::filesystem::create_directories(folder);
    for (std::size_t index = 0; index < files.size(); ++index) {
        datawriter::ReplaceWholeFile(folder / report.sets[index].file, files[index]);
    }
    return report;
}
