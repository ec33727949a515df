#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The cities step: the Earth's place list as the program ships it, resource
// 'FROM' 10300, from the committed selection (data/cities.csv), the city
// database of kstars-data and the zone files of tzdata. The resource holds a
// count (unsigned 16-bit) and that many 64-byte place records in tree order:
// regions (level 0), country groups and single places under them (level 1),
// the groups' cities (level 2), siblings sorted by name with the program's
// case-blind Windows-1252 order. Every failure throws std::runtime_error
// naming the table's row.

inline constexpr std::int16_t kCityTableResourceId = 10300;
inline constexpr char kCityTableResourceType[] = "FROM";
inline constexpr std::size_t kCityRecordBytes = 64;
inline constexpr std::size_t kCityNameMaxBytes = 25;
inline constexpr std::size_t kCityTableMaxRecords = 300;
inline constexpr double kCityElevationMetres = 3.0;
inline constexpr std::int32_t kCitySceneryId = 1;   // Countryside

// The regions, in the order the list shows them.
inline constexpr const char* kCityRegions[] = {"North America", "Central America", "South America",
                                               "Europe",        "Middle East",     "Africa",
                                               "Asia",          "Australasia",     "Others"};

// One record of the table, as written.
struct CityTableRecord {
    std::string name;   // Windows-1252, at most 25 bytes
    std::int16_t level = 0;
    bool hasChildren = false;
    double longitude = 0;   // radians, east positive
    double latitude = 0;    // radians, north positive
    std::int32_t zoneOffset = 0;   // standard time, seconds east of Greenwich
};

struct CityTableBuild {
    std::vector<CityTableRecord> records;   // in tree order
    std::size_t places = 0;
    std::vector<std::size_t> placesByRegion;   // one count a region of kCityRegions
    // Places whose zone file's offset differs from the city database's, as
    // lines for the build's output.
    std::vector<std::string> zoneDifferences;
};

// The tree from the selection and the packages installed under root.
CityTableBuild BuildCityTable(const std::filesystem::path& root, const std::filesystem::path& table);

// The resource's bytes: the count, then the records back to back.
std::vector<std::uint8_t> CityTableBytes(const std::vector<CityTableRecord>& records);

// Builds the table and writes the resource's bytes (city-table.bin) and its
// resource source (cities.json) into outFolder.
CityTableBuild BuildCityResources(const std::filesystem::path& root, const std::filesystem::path& table,
                                  const std::filesystem::path& outFolder);
