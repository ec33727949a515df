/*
 * Turns OpenNGC rows into custom catalogue objects and writes them out. ReadNgcIcCatalogue reads
 * the rows from SQLite, converts them one by one in query order and tallies the result as it goes;
 * WriteNgcIcCatalogue then lays the finished catalogue out on disk. Conversion splits the
 * identifier, looks up the type and packs the texts into one tab-separated entry. A row that
 * cannot be converted throws, so the build stops rather than dropping an object.
 */
#include "tools/databuild/ngcic_build.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "astro/core/constants.h"
#include "platform/text_encoding.h"
#include "tools/databuild/sqlite_rows.h"
#include "tools/datawriter/custom_fixture.h"

namespace {

// Kept relative on purpose: joining an absolute path to root would discard root.
const std::filesystem::path kNgcIcSource = "usr/share/kstars/OpenNGC.kscat";
// More rows than this would not be OpenNGC's table.
constexpr std::size_t kMostNgcIcRows = 100000;
// Counted in bytes after conversion to Windows-1252, tabs included.
constexpr std::size_t kLongestNgcIcEntry = 255;
constexpr std::int16_t kNgcIcDefaultMagnitude = 1400;

// The type is the lookup key, and the text becomes the entry's type field. Several types may share
// a symbol: 0 and 17 both use 8, 13 and 255 both use 7.
struct NgcIcKind {
    std::int32_t openNgcType;
    std::int8_t symbol;
    const char* text;
};

// OpenNGC's object types, the symbol each is drawn with and its text.
constexpr NgcIcKind kNgcIcKinds[] = {
    {0, 8, "Star"},
    {3, 0, "Open cluster"},
    {4, 2, "Globular cluster"},
    {5, 3, "Nebula"},
    {6, 6, "Planetary nebula"},
    {7, 5, "Supernova remnant"},
    {8, 1, "Galaxy"},
    {13, 7, "Asterism"},
    {14, 4, "Galaxy cluster"},
    {17, 8, "Multiple star"},
    {255, 7, "Unknown"},
};

// The reference points into the static table, so callers may keep it. A type missing from the
// table throws; only type 255 itself is drawn as unknown.
const NgcIcKind& NgcIcKindOf(const OpenNgcRow& row)
{
    for (const NgcIcKind& kind : kNgcIcKinds) {
        if (kind.openNgcType == row.type) {
            return kind;
        }
    }
    throw std::runtime_error(row.identifier + ": unknown OpenNGC type " + std::to_string(row.type));
}

std::string TrimmedNgcIcText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Empty pieces are skipped, so "A, ,B" gives A and B. At the last piece the missing comma is
// clamped to the text's length, which puts start one past the end and finishes the loop; an empty
// text gives an empty list.
std::vector<std::string> NgcIcNameList(const std::string& names)
{
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        std::string name = TrimmedNgcIcText(std::string_view(names).substr(start, comma - start));
        if (!name.empty()) {
            list.push_back(std::move(name));
        }
        start = comma + 1;
    }
    return list;
}

// The identifier split: category, number and what follows the number.
struct NgcIcDesignation {
    std::uint8_t category = 0;
    std::int32_t number = 0;
    std::string suffix;
    std::string text;   // "NGC 224", "IC 186A", "IC 80 NED01"
};

// Leading zeros vanish because the number is rebuilt from its value: "IC0080 NED01" gives category
// 1, number 80, suffix " NED01" and text "IC 80 NED01". The suffix keeps its leading space, so the
// text needs no separator of its own.
NgcIcDesignation NgcIcDesignationOf(const std::string& identifier)
{
    NgcIcDesignation designation;
    std::string_view rest = identifier;
    std::string prefix;
    if (rest.starts_with("NGC")) {
        prefix = "NGC";
    } else if (rest.starts_with("IC")) {
        prefix = "IC";
        designation.category = 1;
    } else {
        throw std::runtime_error(identifier + ": not an NGC or IC identifier");
    }
    rest.remove_prefix(prefix.size());
    std::size_t digits = 0;
    // Stopping at five digits keeps the number far inside 32 bits; a sixth digit would fall into
    // the suffix.
    while (digits < rest.size() && digits < 5 && std::isdigit(static_cast<unsigned char>(rest[digits])) != 0) {
        designation.number = designation.number * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (designation.number == 0) {
        throw std::runtime_error(identifier + ": no catalogue number");
    }
    designation.suffix = std::string(rest.substr(digits));
    designation.text = prefix + " " + std::to_string(designation.number) + designation.suffix;
    return designation;
}

// Tells designations such as "M 31" from common names when NgcIcObjectOf picks the common name.
bool EndsInDigit(const std::string& name)
{
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) != 0;
}

// A minor axis without a major one gives an empty text, the same as no size at all.
std::string NgcIcSizeText(const OpenNgcRow& row)
{
    char text[64] = "";
    if (row.majorAxis && row.minorAxis) {
        std::snprintf(text, sizeof text, "%.1f' x %.1f'", *row.majorAxis, *row.minorAxis);
    } else if (row.majorAxis) {
        std::snprintf(text, sizeof text, "%.1f'", *row.majorAxis);
    }
    return text;
}

} // namespace

std::vector<OpenNgcRow> ReadOpenNgcNgcIc(const std::filesystem::path& file)
{
    // The statement is declared after the database, so it is destroyed before the connection it
    // belongs to.
    const SqliteDatabase database = OpenSqliteReadOnly(file);
    const SqliteStatement statement = PrepareSqlite(
        database.get(),
        "SELECT catalog_identifier, name, long_name, type, ra, dec, magnitude, major_axis, minor_axis FROM cat "
        "WHERE catalog_identifier LIKE 'NGC%' OR catalog_identifier LIKE 'IC%' ORDER BY catalog_identifier",
        file);
    std::vector<OpenNgcRow> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Tested before the row is added, so exactly kMostNgcIcRows rows still pass and the next
        // one throws.
        if (rows.size() == kMostNgcIcRows) {
            throw std::runtime_error(file.string() + ": more than " + std::to_string(kMostNgcIcRows) + " rows");
        }
        OpenNgcRow row;
        row.identifier = SqliteColumnText(statement.get(), 0);
        row.name = SqliteColumnText(statement.get(), 1);
        row.otherNames = SqliteColumnText(statement.get(), 2);
        row.type = sqlite3_column_int(statement.get(), 3);
        const std::optional<double> rightAscension = SqliteColumnNumber(statement.get(), 4);
        const std::optional<double> declination = SqliteColumnNumber(statement.get(), 5);
        if (!rightAscension || !declination || std::fabs(*declination) > 90.0) {
            throw std::runtime_error(file.string() + ": " + row.identifier + " has no position");
        }
        row.rightAscension = *rightAscension;
        row.declination = *declination;
        row.magnitude = SqliteColumnNumber(statement.get(), 6);
        row.majorAxis = SqliteColumnNumber(statement.get(), 7);
        row.minorAxis = SqliteColumnNumber(statement.get(), 8);
        rows.push_back(std::move(row));
    }
    // The loop ends on errors as well as at the end of the table; without this test a read broken
    // off midway would pass for a complete one.
    if (step != SQLITE_DONE) {
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database.get()));
    }
    return rows;
}

datawriter::CustomCatalogueHeader NgcIcHeader()
{
    datawriter::CustomCatalogueHeader header;
    header.name = "NGC and IC Objects";
    header.layerId = kNgcIcLayerId;
    header.layerSubId = kNgcIcLayerId;
    header.defaultMagnitude = kNgcIcDefaultMagnitude;
    header.description =
        "Positions, types, sizes and magnitudes of the objects of the New General Catalogue and the Index "
        "Catalogue, from OpenNGC (CC-BY-SA-4.0).";
    // The index is the object's category, as NgcIcDesignationOf assigns it: 0 for NGC, 1 for IC.
    header.prefixes[0] = "NGC ";
    header.prefixes[1] = "IC ";
    // These titles follow the order of the entry's fields after the common name, so a change here
    // needs the same change in NgcIcObjectOf.
    header.fieldTitles[0] = "Type";
    header.fieldTitles[1] = "Size";
    header.fieldTitles[2] = "Other names";
    SetDeepSkySymbols(header);
    return header;
}

datawriter::CustomObjectInput NgcIcObjectOf(const OpenNgcRow& row)
{
    const NgcIcDesignation designation = NgcIcDesignationOf(row.identifier);
    const NgcIcKind& kind = NgcIcKindOf(row);
    datawriter::CustomObjectInput object;
    object.rightAscension = row.rightAscension * kRadiansPerDegree;
    object.declination = row.declination * kRadiansPerDegree;
    object.number = designation.number;
    object.category = designation.category;
    object.symbol = kind.symbol;
    if (row.magnitude) {
        // Magnitude 3.44 becomes 344. The lower limit stops at -9998 because -9999 means no
        // magnitude; the upper one is the largest 16-bit value.
        object.magnitude = static_cast<std::int16_t>(std::clamp(std::lround(*row.magnitude * 100.0), -9998L, 32767L));
    }

    std::string commonName;
    std::vector<std::string> others;
    if (!row.name.empty() && row.name != designation.text) {
        others.push_back(row.name);
    }
    for (std::string& name : NgcIcNameList(row.otherNames)) {
        // The first name not ending in a digit becomes the common name. The rest join the other
        // names, except one that merely repeats the designation.
        if (commonName.empty() && !EndsInDigit(name)) {
            commonName = std::move(name);
        } else if (name != designation.text) {
            others.push_back(std::move(name));
        }
    }
    // The number alone cannot tell "IC 186A" from "IC 186", so an object with a suffix and no
    // common name shows its full designation.
    if (commonName.empty() && !designation.suffix.empty()) {
        commonName = designation.text;
    }
    std::string otherNames;
    for (const std::string& name : others) {
        otherNames += (otherNames.empty() ? "" : ", ") + name;
    }
    // The common name may be empty, but its tab is still written so that type and size keep their
    // places. The other names come last and take their tab with them when there are none.
    std::string entry = platform::Utf8ToWin1252(commonName) + "\t" + kind.text + "\t" + NgcIcSizeText(row);
    const std::string otherText = platform::Utf8ToWin1252(otherNames);
    if (!otherText.empty()) {
        entry += "\t" + otherText;
    }
    if (entry.size() > kLongestNgcIcEntry) {
        // Only the other names are cut, at the last whole name that fits.
        const std::size_t comma = entry.rfind(", ", kLongestNgcIcEntry);
        // The search accepts a comma at byte 255 at the latest, so what stays before it fits. A
        // comma ahead of the other names must not be used: in a 300-byte entry with 120 bytes of
        // other names they begin at 180, so a comma at 250 cuts there, while one at 170, or none,
        // throws.
        if (comma == std::string::npos || comma < entry.size() - otherText.size()) {
            throw std::runtime_error(row.identifier + ": its texts exceed 255 bytes");
        }
        entry.resize(comma);
    }
    object.nameEntry = std::move(entry);
    return object;
}

NgcIcCatalogue ReadNgcIcCatalogue(const std::filesystem::path& root)
{
    const std::vector<OpenNgcRow> rows = ReadOpenNgcNgcIc(root / kNgcIcSource);
    NgcIcCatalogue catalogue;
    catalogue.header = NgcIcHeader();
    catalogue.objects.reserve(rows.size());
    for (const OpenNgcRow& row : rows) {
        // The reference is used only within this pass, before the next object is added.
        const datawriter::CustomObjectInput& object = catalogue.objects.emplace_back(NgcIcObjectOf(row));
        catalogue.symbols.insert(object.symbol);
        // An entry holds at least its tabs, so front() is valid, and a leading tab means an empty
        // first field. Designations standing in for a common name count as named too.
        catalogue.named += object.nameEntry.front() != '\t' ? 1 : 0;
        catalogue.withoutMagnitude += object.magnitude == datawriter::kNoCustomMagnitude ? 1 : 0;
    }
    return catalogue;
}

void WriteNgcIcCatalogue(const NgcIcCatalogue& catalogue, datawriter::CompanionPicture legend,
                         const std::filesystem::path& outFolder)
{
    std::filesystem::create_directories(outFolder);
    datawriter::CatalogueFileWriter writer =
        datawriter::MakeCustomCatalogueWriter(catalogue.header, datawriter::CustomFiveDegreeLayout(), catalogue.objects);
    // The picture has to be attached before WriteTo; the legend is moved into the writer, not
    // copied.
    writer.AttachPicture(std::move(legend));
    writer.WriteTo(outFolder / kNgcIcFileName);
}
