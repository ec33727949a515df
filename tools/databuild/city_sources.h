#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The city table's packaged sources: the city database of kstars-data
// (coordinates as degree-minute-second text) and the zone files of tzdata
// (the standard offset of each IANA zone). Failures throw
// std::runtime_error; the caller adds the row it was reading.

// Degrees from a coordinate of the city database, such as " 51° 02' 59"" or
// "-0° 10' 01"". The sign belongs to the whole value, not to the degrees, so
// "-0° 10' 01"" lies 0.1669° west (or south).
double CityDegrees(std::string_view text);

// The standard offset, in seconds east of Greenwich, that a POSIX time-zone
// rule gives: "MST7MDT,M3.2.0,M11.1.0" is -25200, "<+0545>-5:45" is 20700.
// Daylight saving moves clocks forward, so a rule whose daylight part is
// behind its standard part ("IST-1GMT0,...", winter time named as daylight)
// gives the daylight part's offset: the time kept outside summer.
std::int32_t PosixRuleStandardOffset(std::string_view rule);

// The POSIX rule on the last line of the zone file of an IANA zone under
// root/usr/share/zoneinfo. A name that leaves that folder, a missing file,
// one that is not a zone file or one without a rule is refused.
std::string ZoneFileRule(const std::filesystem::path& root, std::string_view zone);

// One row of the city database: its coordinates as the text that
// CityDegrees reads, and its own time-zone offset (hours east; none when the
// row has none).
struct CityDatabaseRow {
    std::string longitude;
    std::string latitude;
    std::optional<double> zoneHours;
};

// Name, province and country: a row's key.
using CityDatabaseKey = std::tuple<std::string, std::string, std::string>;

// Every row of root/usr/share/kstars/citydb.sqlite, by key (UTF-8 texts as
// stored); rows sharing a key are all kept.
std::map<CityDatabaseKey, std::vector<CityDatabaseRow>> ReadCityDatabase(const std::filesystem::path& root);
