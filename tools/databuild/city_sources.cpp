/*
 * Reads coordinates, standard time offsets and city rows from text and SQLite files installed
 * under a root folder. The Take helpers form a small parser: they share one string_view, check
 * what stands at its front and cut it off, so the order of the calls is the grammar. CityDegrees
 * and PosixRuleStandardOffset chain them and add the whole text to a failure's message.
 * ZoneFileRule supplies the rule that PosixRuleStandardOffset reads, and ReadCityDatabase leaves
 * coordinates as text for CityDegrees.
 */
#include "tools/databuild/city_sources.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "tools/databuild/sqlite_rows.h"
#include "tools/databuild/star_source_files.h"

namespace {

constexpr std::string_view kCityDegreeSign = "\xC2\xB0";   // "°" in UTF-8
constexpr std::size_t kCityDatabaseMaxRows = 100000;
constexpr std::size_t kCityZoneFileMaxBytes = 1 << 20;
constexpr std::size_t kCityZoneRuleMaxBytes = 256;
constexpr std::int32_t kCitySecondsPerHour = 3600;

const std::filesystem::path kCityDatabaseFile = "usr/share/kstars/citydb.sqlite";
const std::filesystem::path kCityZoneFolder = "usr/share/zoneinfo";

bool IsCityDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipCityBlanks(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
}

// A whole number of 1 to maxDigits digits at the start of text, taken off it.
int TakeCityNumber(std::string_view& text, std::size_t maxDigits)
{
    // Stops after maxDigits and leaves a further digit in the text, so the mark expected next
    // fails: "1234°" read with 3 digits leaves "4°". The callers' limits of 2 and 3 digits also
    // keep value far from overflow.
    std::size_t digits = 0;
    int value = 0;
    while (digits < text.size() && digits < maxDigits && IsCityDigit(text[digits])) {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0) {
        throw std::runtime_error("a number is missing");
    }
    text.remove_prefix(digits);
    return value;
}

void TakeCityMark(std::string_view& text, std::string_view mark)
{
    if (text.substr(0, mark.size()) != mark) {
        throw std::runtime_error("\"" + std::string(mark) + "\" is missing");
    }
    text.remove_prefix(mark.size());
}

// A POSIX rule's zone name: letters, or any text within '<' and '>'.
void TakeCityRuleName(std::string_view& rule)
{
    if (!rule.empty() && rule.front() == '<') {
        const std::size_t close = rule.find('>');
        // In "<+0545>-5:45" the '>' stands at 6, so 7 characters are cut off. A position of 1
        // means "<>", refused as empty.
        if (close == std::string_view::npos || close < 2) {
            throw std::runtime_error("an unclosed or empty <name>");
        }
        rule.remove_prefix(close + 1);
        return;
    }
    std::size_t letters = 0;
    while (letters < rule.size() && ((rule[letters] >= 'A' && rule[letters] <= 'Z') ||
                                     (rule[letters] >= 'a' && rule[letters] <= 'z'))) {
        ++letters;
    }
    if (letters < 3) {
        throw std::runtime_error("a zone name of fewer than 3 letters");
    }
    rule.remove_prefix(letters);
}

// A POSIX rule's offset, [+-]hh[:mm[:ss]] west of Greenwich, as seconds east.
std::int32_t TakeCityRuleOffsetEast(std::string_view& rule)
{
    int sign = 1;
    if (!rule.empty() && (rule.front() == '+' || rule.front() == '-')) {
        sign = rule.front() == '-' ? -1 : 1;
        rule.remove_prefix(1);
    }
    const int hours = TakeCityNumber(rule, 2);
    int minutes = 0;
    int seconds = 0;
    if (!rule.empty() && rule.front() == ':') {
        rule.remove_prefix(1);
        minutes = TakeCityNumber(rule, 2);
        if (!rule.empty() && rule.front() == ':') {
            rule.remove_prefix(1);
            seconds = TakeCityNumber(rule, 2);
        }
    }
    if (hours > 24 || minutes > 59 || seconds > 59) {
        throw std::runtime_error("an offset out of range");
    }
    // POSIX counts west as positive, hence the minus: "7" gives -(7 * 3600) = -25200, and "-5:45"
    // gives 5 * 3600 + 45 * 60 = 20700.
    return -sign * (hours * kCitySecondsPerHour + minutes * 60 + seconds);
}

bool StartsCityRuleOffset(std::string_view rule)
{
    return !rule.empty() && (rule.front() == '+' || rule.front() == '-' || IsCityDigit(rule.front()));
}

} // namespace

double CityDegrees(std::string_view text)
{
    // Copied first because the helpers shorten text as they read, and the message must show the
    // full coordinate.
    const std::string whole(text);
    try {
        SkipCityBlanks(text);
        // Held apart from the degrees because a whole number has no -0, and "-0° 10' 01"" would
        // lose its sign.
        double sign = 1;
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            sign = text.front() == '-' ? -1 : 1;
            text.remove_prefix(1);
        }
        const int degrees = TakeCityNumber(text, 3);
        TakeCityMark(text, kCityDegreeSign);
        SkipCityBlanks(text);
        const int minutes = TakeCityNumber(text, 2);
        TakeCityMark(text, "'");
        SkipCityBlanks(text);
        const int seconds = TakeCityNumber(text, 2);
        TakeCityMark(text, "\"");
        SkipCityBlanks(text);
        if (!text.empty()) {
            throw std::runtime_error("text follows the seconds");
        }
        // The limit of 180 serves latitude and longitude alike and looks at the degrees alone, so
        // 180° 59' 00" passes here. The caller has to test the finished value against ±90 or ±180.
        if (degrees > 180 || minutes > 59 || seconds > 59) {
            throw std::runtime_error("a value out of range");
        }
        return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("coordinate \"" + whole + "\": " + error.what());
    }
}

std::int32_t PosixRuleStandardOffset(std::string_view rule)
{
    const std::string whole(rule);
    try {
        TakeCityRuleName(rule);
        const std::int32_t standard = TakeCityRuleOffsetEast(rule);
        if (rule.empty() || rule.front() == ',') {
            return standard;
        }
        TakeCityRuleName(rule);
        // A daylight name without an offset means one hour ahead of standard time. "MST7MDT,..."
        // thus gives -25200 and -21600, and the smaller is -25200; "IST-1GMT0,..." gives 3600 and
        // 0, and the smaller is 0.
        const std::int32_t summer = StartsCityRuleOffset(rule) ? TakeCityRuleOffsetEast(rule) : standard + kCitySecondsPerHour;
        if (!rule.empty() && rule.front() != ',') {
            throw std::runtime_error("unexpected text after the daylight-saving offset");
        }
        return std::min(standard, summer);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("time-zone rule \"" + whole + "\": " + error.what());
    }
}

std::string ZoneFileRule(const std::filesystem::path& root, std::string_view zone)
{
    const std::filesystem::path relative(zone);
    // Checked before the join below: an absolute path would replace the folder, and a ".." part
    // would climb out of it.
    const bool leaves = zone.empty() || relative.is_absolute() ||
                        std::any_of(relative.begin(), relative.end(),
                                    [](const std::filesystem::path& part) { return part == ".." || part == "."; });
    if (leaves) {
        throw std::runtime_error("zone \"" + std::string(zone) + "\" is not a zone name");
    }
    const std::string bytes = ReadStarSourceFile(root, kCityZoneFolder / relative, kCityZoneFileMaxBytes);
    const std::string where = (kCityZoneFolder / relative).string();
    if (bytes.size() < 5 || bytes.compare(0, 4, "TZif") != 0) {
        throw std::runtime_error(where + ": not a zone file");
    }
    // Zone files of version 2 and later end with "\n<rule>\n".
    const std::size_t start = bytes.size() >= 2 ? bytes.rfind('\n', bytes.size() - 2) : std::string::npos;
    if (bytes[4] < '2' || bytes.back() != '\n' || start == std::string::npos) {
        throw std::runtime_error(where + ": no time-zone rule on its last line");
    }
    // start is the newline before the rule; the search for it begins one byte before the end to
    // pass over the closing newline. In a file of 100 bytes ending in "\nUTC0\n", start is 94, and
    // the 100 - 94 - 2 = 4 bytes from 95 on are the rule.
    std::string rule = bytes.substr(start + 1, bytes.size() - start - 2);
    if (rule.empty() || rule.size() > kCityZoneRuleMaxBytes) {
        throw std::runtime_error(where + ": no time-zone rule on its last line");
    }
    return rule;
}

std::map<CityDatabaseKey, std::vector<CityDatabaseRow>> ReadCityDatabase(const std::filesystem::path& root)
{
    const std::filesystem::path file = root / kCityDatabaseFile;
    if (!std::filesystem::is_regular_file(file)) {
        throw std::runtime_error(file.string() + ": cannot read");
    }
    const SqliteDatabase database = OpenSqliteReadOnly(file);
    const SqliteStatement statement =
        PrepareSqlite(database.get(), "SELECT Name, Province, Country, Latitude, Longitude, TZ FROM city", file);
    std::map<CityDatabaseKey, std::vector<CityDatabaseRow>> rows;
    std::size_t count = 0;
    int step = 0;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (++count > kCityDatabaseMaxRows) {
            throw std::runtime_error(file.string() + ": more than " + std::to_string(kCityDatabaseMaxRows) + " rows");
        }
        CityDatabaseRow row;
        row.latitude = SqliteColumnText(statement.get(), 3);
        row.longitude = SqliteColumnText(statement.get(), 4);
        row.zoneHours = SqliteColumnNumber(statement.get(), 5);
        // The first row of a key creates its vector and later ones join it, so the caller can tell
        // a unique key from an ambiguous one.
        rows[{SqliteColumnText(statement.get(), 0), SqliteColumnText(statement.get(), 1),
              SqliteColumnText(statement.get(), 2)}]
            .push_back(std::move(row));
    }
    // The loop also ends when a step fails. Without this test, the rows read up to an error would
    // pass for the whole database.
    if (step != SQLITE_DONE) {
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database.get()));
    }
    return rows;
}
