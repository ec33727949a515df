/*
 * Turns a bright star's proper name and fixed-width catalogue column into one tab-separated entry.
 * ReadStarNameTexts loads three lists from a JSON string table, and StarNameEntry looks up the
 * column's abbreviations in them. Positions in the lists carry the meaning: a match at index i of
 * the Greek names picks Greek letter i, and a constellation's index becomes its code. Unknown
 * abbreviations and malformed columns raise std::runtime_error, so no partial entry comes out.
 */
#include "tools/databuild/star_name_entry.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/databuild/star_source_files.h"

namespace {

constexpr int kGreekLettersList = 10050;
constexpr int kGreekNamesList = 10051;
constexpr int kConstellationsList = 10055;
constexpr std::size_t kGreekLetterCount = 24;
constexpr std::size_t kConstellationCount = 88;
// The code is this base plus a position counted from one: the first constellation gives 100 and
// the 88th gives 187, so each fits in one byte.
constexpr int kConstellationCodeBase = 99;
constexpr std::size_t kAbbreviationLength = 3;

std::vector<std::string> StringList(const nlohmann::json& file, int id, std::size_t count,
                                    const std::filesystem::path& path)
{
    for (const nlohmann::json& resource : file.at("resources")) {
        if (resource.at("type") == "STR#" && resource.at("id") == id) {
            auto strings = resource.at("strings").get<std::vector<std::string>>();
            if (strings.size() != count) {
                // A list of the wrong length ends the search and reaches the throw below, just
                // like an absent one. StarNameEntry indexes the letters by a position found in the
                // names, so both must have the same length.
                break;
            }
            return strings;
        }
    }
    throw std::runtime_error(path.string() + ": no STR# " + std::to_string(id) + " of " + std::to_string(count) +
                             " strings");
}

// "alpha" -> "Alp", "mu" -> "Mu": the catalogue's abbreviation of a name.
std::string Abbreviation(const std::string& greekName)
{
    std::string abbreviation = greekName.substr(0, kAbbreviationLength);
    if (!abbreviation.empty()) {
        abbreviation[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(abbreviation[0])));
    }
    return abbreviation;
}

} // namespace

StarNameTexts ReadStarNameTexts(const std::filesystem::path& stringsFile)
{
    std::ifstream stream(stringsFile);
    if (!stream) {
        throw std::runtime_error(stringsFile.string() + ": cannot read");
    }
    nlohmann::json file;
    try {
        file = nlohmann::json::parse(stream);
        StarNameTexts texts;
        texts.greekLetters = StringList(file, kGreekLettersList, kGreekLetterCount, stringsFile);
        texts.greekNames = StringList(file, kGreekNamesList, kGreekLetterCount, stringsFile);
        texts.constellations = StringList(file, kConstellationsList, kConstellationCount, stringsFile);
        return texts;
    } catch (const nlohmann::json::exception& error) {
        // The JSON library's parse, key and type errors gain the file's path here; the
        // std::runtime_error from StringList already has it and passes this handler by.
        throw std::runtime_error(stringsFile.string() + ": " + error.what());
    }
}

std::string StarNameEntry(const std::string& properName, const std::string& nameColumn, const StarNameTexts& texts,
                          const std::string& where)
{
    // The fixed offsets below need all ten characters: " 21Alp And" splits into "21", "Alp", a
    // blank superscript and "And".
    if (nameColumn.size() != 10) {
        throw std::runtime_error(where + ": the name column is not ten characters");
    }
    const std::string flamsteed(TrimBlanks(std::string_view(nameColumn).substr(0, 3)));
    const std::string abbreviation(TrimBlanks(std::string_view(nameColumn).substr(3, 3)));
    const char superscript = nameColumn[6];
    const std::string constellation(TrimBlanks(std::string_view(nameColumn).substr(7, 3)));

    std::string bayer;
    if (!abbreviation.empty()) {
        for (std::size_t i = 0; i < texts.greekNames.size() && bayer.empty(); ++i) {
            if (Abbreviation(texts.greekNames[i]) == abbreviation) {
                bayer = texts.greekLetters[i];
            }
        }
        if (bayer.empty()) {
            throw std::runtime_error(where + ": unknown Bayer abbreviation \"" + abbreviation + "\"");
        }
        if (std::isdigit(static_cast<unsigned char>(superscript)) != 0) {
            bayer.push_back(superscript);
        }
    }
    if (!flamsteed.empty()) {
        // Called only for its check, which throws on text that is not a whole number; the entry
        // keeps the digits as text.
        SourceWhole(flamsteed, where + " (Flamsteed number)");
    }
    // A constellation alone names no star, so the entry is empty and the constellation is not even
    // looked up.
    if (properName.empty() && bayer.empty() && flamsteed.empty()) {
        return {};
    }
    std::string constellationCode;
    if (!constellation.empty()) {
        for (std::size_t i = 0; i < texts.constellations.size() && constellationCode.empty(); ++i) {
            if (texts.constellations[i] == constellation) {
                constellationCode.push_back(static_cast<char>(kConstellationCodeBase + 1 + static_cast<int>(i)));
            }
        }
        if (constellationCode.empty()) {
            throw std::runtime_error(where + ": unknown constellation \"" + constellation + "\"");
        }
    }
    // The three tabs are written even around empty fields, so a star with only Flamsteed number 51
    // gives two tabs, "51", a tab and the constellation code.
    return properName + '\t' + bayer + '\t' + flamsteed + '\t' + constellationCode;
}
