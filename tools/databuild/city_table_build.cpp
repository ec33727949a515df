/*
 * Builds the place list's binary resource, and the JSON file that describes it, from a
 * comma-separated selection. ReadCityPlaces splits the lines and has ReadCityPlace check them and
 * find coordinates and zone offsets, so later steps handle checked values. BuildCityTable then
 * runs AddCityRegion for each region in list order, which turns the flat places into headings and
 * entries in tree order. CityTableBytes lays the records out big-endian, and BuildCityResources
 * writes the files once all of this has passed. Names are Windows-1252 from CityName on and go
 * back to UTF-8 for messages.
 */
#include "tools/databuild/city_table_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/big_endian_writer.h"
#include "platform/text_encoding.h"
#include "tools/databuild/city_sources.h"
#include "tools/databuild/star_source_files.h"

namespace {

constexpr std::size_t kCityTableMaxBytes = 1 << 20;
constexpr std::int32_t kCityZoneWestmost = -12 * 3600;
constexpr std::int32_t kCityZoneEastmost = 14 * 3600;
// The longest name and at least one closing zero. With three 16-bit fields, three doubles and two
// 32-bit fields, a record comes to 26 + 6 + 24 + 8 = 64 bytes, which is kCityRecordBytes.
constexpr std::size_t kCityNameFieldBytes = kCityNameMaxBytes + 1;
constexpr double kCityRadiansPerDegree = std::numbers::pi / 180.0;
// Compared as a whole with the table's first line that is neither empty nor a comment. Its order
// is the order of the indexes in ReadCityPlace, so a change of columns has to be made in both, and
// in kCityTableColumns.
constexpr std::string_view kCityTableHeader = "region,group,name,city,province,country,zone,latitude,longitude";
constexpr std::size_t kCityTableColumns = 9;
const char kCityTableFile[] = "city-table.bin";
const char kCitySourceFile[] = "cities.json";
const char kCityTableResourceName[] = "Cities";

// One place of the selection, checked and placed.
struct CityPlace {
    // Counted from 1; ReadCityPlaces sets it after the row has been read, and AddCityRegion names
    // it when a group is too small.
    std::size_t line = 0;
    std::size_t region = 0;   // index into kCityRegions
    std::string group;        // Windows-1252; empty for a single place
    std::string name;         // Windows-1252
    double longitude = 0;     // degrees
    double latitude = 0;
    std::int32_t zoneOffset = 0;
};

// The fields of one line of the table: separated by commas, a field in
// double quotes may hold commas, and "" stands for one quote inside it.
std::vector<std::string> SplitCityFields(std::string_view line)
{
    // Starts with one empty field, so there is a field to append to, and a comma at the end of the
    // line yields a last empty field. For example, a,"b, ""c""", gives three fields: a, then b,
    // "c", then an empty one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Tested before the closing quote below, or the first of two quotes would end the
            // field. The extra step of i passes over the second one.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back().push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back().push_back(c);
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    if (quoted) {
        throw std::runtime_error("a quoted field is not closed");
    }
    return fields;
}

// A name of the table (UTF-8) as the program's Windows-1252 text of 1 to 25
// bytes.
std::string CityName(const std::string& text, const char* what)
{
    const std::string converted = platform::Utf8ToWin1252(text);
    // The cast matters where char is signed: an accented letter's byte is then negative and would
    // count as a control character.
    const bool printable = std::none_of(converted.begin(), converted.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // Converting back and comparing finds characters that Windows-1252 lacks, since they do not
    // return as the same UTF-8 text.
    if (platform::Win1252ToUtf8(converted) != text || !printable) {
        throw std::runtime_error(std::string(what) + " \"" + text + "\" has a character outside Windows-1252");
    }
    // The length counts converted bytes, not those of the table: "São Paulo" takes 10 bytes in
    // UTF-8 but 9 here.
    if (converted.empty() || converted.size() > kCityNameMaxBytes) {
        throw std::runtime_error(std::string(what) + " \"" + text + "\" has " + std::to_string(converted.size()) +
                                 " bytes (1 to " + std::to_string(kCityNameMaxBytes) + " fit)");
    }
    return converted;
}

std::size_t CityRegionIndex(const std::string& region)
{
    const auto found = std::find_if(std::begin(kCityRegions), std::end(kCityRegions),
                                    [&](const char* known) { return region == known; });
    if (found == std::end(kCityRegions)) {
        throw std::runtime_error("region \"" + region + "\" is not one of the list's regions");
    }
    return static_cast<std::size_t>(found - std::begin(kCityRegions));
}

double CityTableDegrees(const std::string& field, double limit, const char* what)
{
    const double degrees = SourceDecimal(field, what);
    // Finiteness is tested on its own because a NaN compares false with the limit and would pass.
    // The limit itself is allowed, so 90 is a valid latitude.
    if (!std::isfinite(degrees) || std::fabs(degrees) > limit) {
        throw std::runtime_error(std::string(what) + " " + field + " lies outside ±" + std::to_string(int(limit)) + "°");
    }
    return degrees;
}

std::string CityHours(double seconds)
{
    const double hours = seconds / 3600.0;
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f h", hours);
    return text;
}

// The place of one table line (fields as split), its coordinates from the
// city database or its own columns and its offset from its zone file; a
// differing database offset is added to differences.
CityPlace ReadCityPlace(const std::vector<std::string>& fields, const std::filesystem::path& root,
                        const std::map<CityDatabaseKey, std::vector<CityDatabaseRow>>& database,
                        std::vector<std::string>& differences)
{
    // Comes first because the references below index fields 0 to 8 without a further check.
    if (fields.size() != kCityTableColumns) {
        throw std::runtime_error(std::to_string(fields.size()) + " fields (" + std::to_string(kCityTableColumns) +
                                 " expected)");
    }
    const std::string& region = fields[0];
    const std::string& group = fields[1];
    const std::string& name = fields[2];
    const std::string& city = fields[3];
    const std::string& province = fields[4];
    const std::string& country = fields[5];
    const std::string& zone = fields[6];
    const std::string& latitude = fields[7];
    const std::string& longitude = fields[8];
    CityPlace place;
    place.region = CityRegionIndex(region);
    place.name = CityName(name, "name");
    if (!group.empty()) {
        place.group = CityName(group, "group");
    }
    const bool ownCoordinates = !latitude.empty() || !longitude.empty();
    std::optional<double> databaseHours;
    // A row places itself in one of two ways: by a database key, or by both coordinates with the
    // whole key left empty. A mixture is refused, so there is no question which source wins.
    if (city.empty()) {
        if (!province.empty() || !country.empty() || latitude.empty() || longitude.empty()) {
            throw std::runtime_error("neither a city database key nor both coordinates");
        }
        place.latitude = CityTableDegrees(latitude, 90, "latitude");
        place.longitude = CityTableDegrees(longitude, 180, "longitude");
    } else {
        if (ownCoordinates) {
            throw std::runtime_error("both a city database key and coordinates");
        }
        const auto found = database.find({city, province, country});
        const std::size_t matches = found == database.end() ? 0 : found->second.size();
        // No match and several matches are both refused. With two rows of the same key, taking the
        // first would silently choose between their coordinates.
        if (matches != 1) {
            throw std::runtime_error(std::to_string(matches) + " city database rows match \"" + city + "\", \"" +
                                     province + "\", \"" + country + "\" (one must)");
        }
        const CityDatabaseRow& row = found->second.front();
        place.latitude = CityDegrees(row.latitude);
        place.longitude = CityDegrees(row.longitude);
        // CityDegrees checks the parts rather than the sum: "180° 30' 00"" comes back as 180.5 and
        // is refused here, as is a latitude of 120.
        if (std::fabs(place.latitude) > 90 || std::fabs(place.longitude) > 180) {
            throw std::runtime_error("coordinates \"" + row.latitude + "\", \"" + row.longitude +
                                     "\" lie outside ±90° and ±180°");
        }
        // Stays empty for a row with its own coordinates, or a database row without a time zone;
        // the comparison further down is then skipped.
        databaseHours = row.zoneHours;
    }
    place.zoneOffset = PosixRuleStandardOffset(ZoneFileRule(root, zone));
    if (place.zoneOffset < kCityZoneWestmost || place.zoneOffset > kCityZoneEastmost) {
        throw std::runtime_error("zone " + zone + " gives " + CityHours(place.zoneOffset) +
                                 ", outside -12 h to +14 h");
    }
    // A difference is reported, not refused, and the zone file's offset stands. The database holds
    // hours as a double, so they are rounded to whole seconds first: 5.75 * 3600 is compared as
    // 20700.
    if (databaseHours && std::lround(*databaseHours * 3600) != place.zoneOffset) {
        differences.push_back(name + ": city database " + CityHours(*databaseHours * 3600) + ", " + zone + " " +
                              CityHours(place.zoneOffset));
    }
    return place;
}

std::vector<CityPlace> ReadCityPlaces(const std::filesystem::path& root, const std::filesystem::path& table,
                                      std::vector<std::string>& differences)
{
    const std::string text = ReadStarSourceFile("/", std::filesystem::absolute(table), kCityTableMaxBytes);
    const std::map<CityDatabaseKey, std::vector<CityDatabaseRow>> database = ReadCityDatabase(root);
    // The lines are views into text, which therefore has to stay alive and unchanged until the
    // loop is done.
    const std::vector<std::string_view> lines = SourceLines(text);
    std::vector<CityPlace> places;
    bool headerSeen = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        // Skipped lines still advance index, so the line numbers in messages agree with the table
        // as an editor shows it.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = table.string() + ":" + std::to_string(index + 1);
        if (!headerSeen) {
            if (line != kCityTableHeader) {
                throw std::runtime_error(where + ": the header is not \"" + std::string(kCityTableHeader) + "\"");
            }
            headerSeen = true;
            continue;
        }
        // Declared outside the try so that the handler can name the place. If the split itself
        // fails, fields is still empty and the message gives the line alone.
        std::vector<std::string> fields;
        try {
            fields = SplitCityFields(line);
            places.push_back(ReadCityPlace(fields, root, database, differences));
            places.back().line = index + 1;
        } catch (const std::runtime_error& error) {
            const std::string name = fields.size() > 2 ? " (" + fields[2] + ")" : "";
            throw std::runtime_error(where + name + ": " + error.what());
        }
    }
    return places;
}

// The program's order of place names: both upper-cased in Windows-1252,
// then compared independently of the machine's locale.
bool CityNameBefore(const std::string& a, const std::string& b)
{
    // Upper-casing works in place, hence the copies. Names that differ only in case rank as equal,
    // and the stable sorts then leave them in the table's order.
    std::string upperA = a;
    std::string upperB = b;
    platform::UpperCase1252(upperA.data(), upperA.size());
    platform::UpperCase1252(upperB.data(), upperB.size());
    return platform::Compare1252(reinterpret_cast<const unsigned char*>(upperA.data()), upperA.size(),
                                 reinterpret_cast<const unsigned char*>(upperB.data()), upperB.size()) < 0;
}

CityTableRecord CityGroupRecord(const std::string& name, std::int16_t level)
{
    // Longitude, latitude and offset keep their defaults of 0, since a heading has no position of
    // its own.
    CityTableRecord record;
    record.name = name;
    record.level = level;
    record.hasChildren = true;
    return record;
}

CityTableRecord CityPlaceRecord(const CityPlace& place, std::int16_t level)
{
    CityTableRecord record;
    record.name = place.name;
    record.level = level;
    record.longitude = place.longitude * kCityRadiansPerDegree;
    record.latitude = place.latitude * kCityRadiansPerDegree;
    record.zoneOffset = place.zoneOffset;
    return record;
}

// A region's level-1 entry: a single place or a country group.
struct CityRegionEntry {
    std::string name;
    // Null marks a group, whose places are in members; a single place leaves members empty. The
    // pointers lead into the vector of places, which must not change while entries are in use.
    const CityPlace* place = nullptr;
    std::vector<const CityPlace*> members;
};

void AddCityRegion(const std::vector<CityPlace>& places, std::size_t region, const std::filesystem::path& table,
                   std::vector<CityTableRecord>& records)
{
    std::vector<CityRegionEntry> entries;
    // Holds indexes rather than pointers because entries may move its elements as it grows.
    std::map<std::string, std::size_t> groups;   // group name -> entry index
    for (const CityPlace& place : places) {
        if (place.region != region) {
            continue;
        }
        if (place.group.empty()) {
            entries.push_back({place.name, &place, {}});
            continue;
        }
        // entries.size() is the index the new entry will have, so the entry must be appended right
        // away when the name was added. For a known name that value is ignored, and found leads to
        // the existing entry.
        const auto [found, added] = groups.try_emplace(place.group, entries.size());
        if (added) {
            entries.push_back({place.group, nullptr, {}});
        }
        entries[found->second].members.push_back(&place);
    }
    // A region without places leaves no record, not even its heading.
    if (entries.empty()) {
        return;
    }
    for (CityRegionEntry& entry : entries) {
        // A group is created together with its first member, so front() is valid. This runs before
        // the sort, so the place named is the group's first in the table.
        if (entry.place == nullptr && entry.members.size() < 3) {
            const CityPlace& first = *entry.members.front();
            throw std::runtime_error(table.string() + ":" + std::to_string(first.line) + " (" +
                                     platform::Win1252ToUtf8(first.name) + "): group \"" +
                                     platform::Win1252ToUtf8(entry.name) + "\" has " +
                                     std::to_string(entry.members.size()) + " places (a group needs 3)");
        }
        std::stable_sort(entry.members.begin(), entry.members.end(),
                         [](const CityPlace* a, const CityPlace* b) { return CityNameBefore(a->name, b->name); });
    }
    // Single places and groups are sorted together, so a group stands among the single places by
    // its own name.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CityRegionEntry& a, const CityRegionEntry& b) { return CityNameBefore(a.name, b.name); });
    // The records link to each other by order and level alone: a heading comes directly before its
    // children. A region with one group and one later single place gives levels 0, 1, 2, 2, 2, 1.
    records.push_back(CityGroupRecord(kCityRegions[region], 0));
    for (const CityRegionEntry& entry : entries) {
        if (entry.place != nullptr) {
            records.push_back(CityPlaceRecord(*entry.place, 1));
            continue;
        }
        records.push_back(CityGroupRecord(entry.name, 1));
        for (const CityPlace* member : entry.members) {
            records.push_back(CityPlaceRecord(*member, 2));
        }
    }
}

void WriteCityFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state, so this one test reports that too.
    if (!stream) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

} // namespace

CityTableBuild BuildCityTable(const std::filesystem::path& root, const std::filesystem::path& table)
{
    CityTableBuild build;
    const std::vector<CityPlace> places = ReadCityPlaces(root, table, build.zoneDifferences);
    build.places = places.size();
    build.placesByRegion.assign(std::size(kCityRegions), 0);
    for (const CityPlace& place : places) {
        ++build.placesByRegion[place.region];
    }
    // The regions' order in the output comes from kCityRegions, whatever the order of the table's
    // rows.
    for (std::size_t region = 0; region < std::size(kCityRegions); ++region) {
        AddCityRegion(places, region, table, build.records);
    }
    // Counts headings as well as places, as both take a record. The limit also keeps the count
    // well within the 16 bits that CityTableBytes gives it.
    if (build.records.size() > kCityTableMaxRecords) {
        throw std::runtime_error(table.string() + ": " + std::to_string(build.records.size()) +
                                 " records, more than the " + std::to_string(kCityTableMaxRecords) + " the table holds");
    }
    return build;
}

std::vector<std::uint8_t> CityTableBytes(const std::vector<CityTableRecord>& records)
{
    platform::BigEndianWriter out;
    out.Put16(static_cast<std::uint32_t>(records.size()));
    for (const CityTableRecord& record : records) {
        out.PutBytes(std::string_view(record.name).substr(0, kCityNameMaxBytes));
        // Together with the bytes above this comes to 26 whatever the name's length: "Paris" is 5
        // bytes and 21 zeros.
        out.PutZeros(kCityNameFieldBytes - std::min(record.name.size(), kCityNameMaxBytes));
        out.Put16(static_cast<std::uint16_t>(record.level));
        out.Put16(record.hasChildren ? 1 : 0);
        out.Put16(0);   // reserved
        out.PutDouble(record.longitude);
        out.PutDouble(record.latitude);
        out.PutDouble(kCityElevationMetres);
        // The cast keeps the two's complement bits, so -25200 is written as FF FF 9D 90.
        out.Put32(static_cast<std::uint32_t>(record.zoneOffset));
        out.Put32(static_cast<std::uint32_t>(kCitySceneryId));
    }
    return out.Take();
}

CityTableBuild BuildCityResources(const std::filesystem::path& root, const std::filesystem::path& table,
                                  const std::filesystem::path& outFolder)
{
    // The table and its bytes are complete before the folder is touched, so a refused selection
    // leaves earlier output as it was.
    CityTableBuild build = BuildCityTable(root, table);
    const std::vector<std::uint8_t> bytes = CityTableBytes(build.records);
    std::filesystem::create_directories(outFolder);
    WriteCityFile(outFolder / kCityTableFile, std::string(bytes.begin(), bytes.end()));
    // The data file is given by its bare name, as both files go into the same folder. json::array
    // is spelled out because nlohmann reads a brace list of pairs that begin with strings as an
    // object.
    const nlohmann::json source = {{"resources", nlohmann::json::array({{{"type", kCityTableResourceType},
                                                                         {"id", kCityTableResourceId},
                                                                         {"name", kCityTableResourceName},
                                                                         {"data", kCityTableFile}}})}};
    WriteCityFile(outFolder / kCitySourceFile, source.dump(2) + "\n");
    return build;
}
