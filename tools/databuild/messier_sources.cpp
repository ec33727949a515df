/*
 * Turns two sources into lists sorted by Messier number: rows of an SQLite catalogue and entries
 * of a parsed JSON image list. In both, a name is first reduced to a number from 1 to 110, or to
 * 0, and whatever gives 0 is skipped. The catalogue must yield each of the numbers exactly once,
 * while the image list may leave objects out but must not name one twice. The two readers don't
 * depend on each other and keep no state between calls.
 */
#include "tools/databuild/messier_sources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "tools/databuild/sqlite_rows.h"

namespace {

constexpr std::int32_t kLastMessierNumber = 110;
constexpr std::int32_t kPleiadesNumber = 45;

// The whole text must be "M ", one blank and a number: "M 31" gives 31, while "M  31", "M 31A", "M
// 0" and "M 111" give 0.
std::int32_t MessierNumberText(std::string_view text)
{
    if (text.size() < 3 || text.substr(0, 2) != "M ") {
        return 0;
    }
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars stops without an error at the first character that is not a digit, so only the
    // test of stop against end refuses "31A".
    const auto [stop, error] = std::from_chars(text.data() + 2, end, number);
    if (error != std::errc{} || stop != end || number < 1 || number > kLastMessierNumber) {
        return 0;
    }
    return number;
}

double JsonNumber(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number()) {
        throw std::runtime_error(where + ": a corner is not a number");
    }
    return value.get<double>();
}

// A missing key and a value that is not a string both give empty text, so optional texts never
// make the reading fail.
std::string JsonText(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// The row's own name is tried first, then the comma-separated other names from left to right. With
// "NGC 5866, M 102" the first part gives 0, the second loses its leading blank and gives 102.
std::int32_t OpenNgcMessierNumber(std::string_view name, std::string_view otherNames)
{
    if (const std::int32_t number = MessierNumberText(name); number != 0) {
        return number;
    }
    std::size_t start = 0;
    // An empty list still passes once, with an empty part that gives 0. After the last part start
    // is one past the size, which ends the loop.
    while (start <= otherNames.size()) {
        std::size_t comma = otherNames.find(',', start);
        if (comma == std::string_view::npos) {
            comma = otherNames.size();
        }
        std::string_view part = otherNames.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        if (const std::int32_t number = MessierNumberText(part); number != 0) {
            return number;
        }
        start = comma + 1;
    }
    return 0;
}

std::vector<OpenNgcObject> ReadOpenNgcMessier(const std::filesystem::path& file)
{
    const SqliteDatabase database = OpenSqliteReadOnly(file);
    // The patterns only narrow the rows down: '%M %' also matches other names in which an m stands
    // before a blank. OpenNgcMessierNumber decides.
    const char* query =
        "SELECT name, long_name, type, ra, dec, major_axis, minor_axis, position_angle, catalog_identifier "
        "FROM cat WHERE name LIKE 'M %' OR long_name LIKE '%M %'";
    const SqliteStatement statement = PrepareSqlite(database.get(), query, file);
    std::vector<OpenNgcObject> objects;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const std::int32_t number =
            OpenNgcMessierNumber(SqliteColumnText(statement.get(), 0), SqliteColumnText(statement.get(), 1));
        if (number == 0) {
            continue;
        }
        OpenNgcObject object;
        object.number = number;
        object.type = sqlite3_column_int(statement.get(), 2);
        const std::optional<double> rightAscension = SqliteColumnNumber(statement.get(), 3);
        const std::optional<double> declination = SqliteColumnNumber(statement.get(), 4);
        // Only the position is required; the axes and the position angle are optional and are
        // stored as they come.
        if (!rightAscension || !declination) {
            throw std::runtime_error(file.string() + ": M" + std::to_string(number) + " has no position");
        }
        object.rightAscension = *rightAscension;
        object.declination = *declination;
        object.majorAxis = SqliteColumnNumber(statement.get(), 5);
        object.minorAxis = SqliteColumnNumber(statement.get(), 6);
        object.positionAngle = SqliteColumnNumber(statement.get(), 7);
        object.identifier = SqliteColumnText(statement.get(), 8);
        objects.push_back(std::move(object));
    }
    // The loop ends on any result but a row, so a read that broke off must be told apart from the
    // true end of the rows.
    if (step != SQLITE_DONE) {
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database.get()));
    }
    std::sort(objects.begin(), objects.end(),
              [](const OpenNgcObject& a, const OpenNgcObject& b) { return a.number < b.number; });
    // Catches missing and doubled numbers alike. Once it passes, the sorted list holds M n at
    // index n - 1.
    for (std::int32_t number = 1; number <= kLastMessierNumber; ++number) {
        const auto count = std::count_if(objects.begin(), objects.end(),
                                         [number](const OpenNgcObject& object) { return object.number == number; });
        if (count != 1) {
            throw std::runtime_error(file.string() + ": M" + std::to_string(number) + " found " +
                                     std::to_string(count) + " times");
        }
    }
    return objects;
}

// Something must follow the digits: "m31.png" gives 31, but a bare "m31" gives 0 because the
// number reaches the end of the name.
std::int32_t MessierNumberOfImage(std::string_view image)
{
    if (image == "pleiades.png") {
        return kPleiadesNumber;
    }
    if (image.size() < 2 || image[0] != 'm') {
        return 0;
    }
    std::int32_t number = 0;
    const char* end = image.data() + image.size();
    const auto [stop, error] = std::from_chars(image.data() + 1, end, number);
    if (error != std::errc{} || stop == end || number < 1 || number > kLastMessierNumber) {
        return 0;
    }
    return number;
}

std::vector<MessierPhotograph> MessierPhotographsOf(const nlohmann::json& list, const std::string& where)
{
    // On a value that is not an object find gives end(), so it can run before the type is checked.
    const auto tiles = list.find("subTiles");
    if (!list.is_object() || tiles == list.end() || !tiles->is_array()) {
        throw std::runtime_error(where + ": no list of images");
    }
    std::vector<MessierPhotograph> photographs;
    for (const nlohmann::json& tile : *tiles) {
        if (!tile.is_object()) {
            continue;
        }
        MessierPhotograph photograph;
        photograph.image = JsonText(tile, "imageUrl");
        photograph.number = MessierNumberOfImage(photograph.image);
        // Skipped before its corners are looked at, so the shape of other images' entries can't
        // stop the build.
        if (photograph.number == 0) {
            continue;
        }
        const std::string here = where + ": " + photograph.image;
        // A missing key becomes null here, which differs from the expected corners and is refused
        // like wrong ones.
        const nlohmann::json texture = tile.value("textureCoords", nlohmann::json());
        const nlohmann::json expected = nlohmann::json::parse("[[[0,0],[1,0],[1,1],[0,1]]]");
        if (texture != expected) {
            throw std::runtime_error(here + ": texture corners other than (0,0), (1,0), (1,1), (0,1)");
        }
        const nlohmann::json world = tile.value("worldCoords", nlohmann::json());
        // The corners lie one level down: a list holding a single list of four pairs.
        if (!world.is_array() || world.size() != 1 || !world[0].is_array() || world[0].size() != 4) {
            throw std::runtime_error(here + ": not four sky corners");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const nlohmann::json& corner = world[0][i];
            if (!corner.is_array() || corner.size() != 2) {
                throw std::runtime_error(here + ": a sky corner is not a pair");
            }
            // Sky corner i belongs to texture corner i, which is why the texture order was checked
            // first.
            photograph.worldCorners[i] = {JsonNumber(corner[0], here), JsonNumber(corner[1], here)};
        }
        // Credits are optional; without them both texts stay empty. The short credit is accepted
        // under either spelling of its key.
        const nlohmann::json credits = tile.value("imageCredits", nlohmann::json::object());
        if (credits.is_object()) {
            photograph.credit = JsonText(credits, "short");
            if (photograph.credit.empty()) {
                photograph.credit = JsonText(credits, "Short");
            }
            photograph.infoUrl = JsonText(credits, "infoUrl");
        }
        photographs.push_back(std::move(photograph));
    }
    std::sort(photographs.begin(), photographs.end(),
              [](const MessierPhotograph& a, const MessierPhotograph& b) { return a.number < b.number; });
    // After the sort, two photographs of one object are neighbours, so comparing each with the one
    // before finds them.
    for (std::size_t i = 1; i < photographs.size(); ++i) {
        if (photographs[i].number == photographs[i - 1].number) {
            throw std::runtime_error(where + ": two photographs of M" + std::to_string(photographs[i].number));
        }
    }
    return photographs;
}
