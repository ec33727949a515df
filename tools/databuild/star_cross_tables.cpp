/*
 * Parses the tab-separated tables into maps keyed by catalogue number. ForEachRow splits each data
 * line and passes its fields, with a place for messages, to the reader's lambda, which converts
 * and stores them. Where a key repeats, the first row wins, because try_emplace leaves an existing
 * entry alone. A wrong field count or a catalogue number out of range throws, so no partial table
 * is returned.
 */
#include "tools/databuild/star_cross_tables.h"

#include <stdexcept>
#include <vector>

#include "tools/databuild/star_source_files.h"

namespace {

// Well below the 32-bit maximum of 2147483647, so a number that passes the range test narrows
// without loss.
constexpr std::int64_t kLargestCatalogueNumber = 99999999;

// The data lines' fields, with their places for messages; comments and
// blank lines skipped.
template <typename Action>
void ForEachRow(std::string_view text, const std::string& name, std::size_t fieldCount, Action action)
{
    int lineNumber = 0;
    for (const std::string_view line : SourceLines(text)) {
        ++lineNumber;
        // The blank test must come first, since front() of an empty view is undefined. A '#' marks
        // a comment only in the first column.
        if (TrimBlanks(line).empty() || line.front() == '#') {
            continue;
        }
        const std::string where = name + " line " + std::to_string(lineNumber);
        const std::vector<std::string_view> fields = SplitSourceFields(line, '\t');
        // The actions index their fields unchecked and rely on this test.
        if (fields.size() != fieldCount) {
            throw std::runtime_error(where + ": expected " + std::to_string(fieldCount) + " tab-separated fields");
        }
        action(fields, where);
    }
}

// A catalogue number; 0 for an empty field.
std::int32_t CatalogueNumber(std::string_view field, const std::string& where)
{
    if (TrimBlanks(field).empty()) {
        return 0;
    }
    const std::int64_t number = SourceWhole(field, where);
    if (number < 0 || number > kLargestCatalogueNumber) {
        throw std::runtime_error(where + ": catalogue number " + std::string(field) + " out of range");
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

StarCrossIds ReadStarCrossIds(std::string_view text, const std::string& name)
{
    StarCrossIds ids;
    ForEachRow(text, name, 5, [&ids](const std::vector<std::string_view>& fields, const std::string& where) {
        const std::int32_t hip = CatalogueNumber(fields[0], where);
        const std::int32_t sao = CatalogueNumber(fields[2], where);
        const std::int32_t hr = CatalogueNumber(fields[4], where);
        // Rows without the number are not stored, so they cannot block a later one: if a HIP's
        // first row has no SAO and its second has 5, the map gets 5.
        if (hr != 0) {
            ids.hipOfHR.try_emplace(hr, hip);
        }
        if (sao != 0) {
            ids.saoOfHIP.try_emplace(hip, sao);
        }
    });
    return ids;
}

std::unordered_map<std::int32_t, StarProperMotion> ReadStarProperMotions(std::string_view text,
                                                                         const std::string& name)
{
    std::unordered_map<std::int32_t, StarProperMotion> motions;
    ForEachRow(text, name, 3, [&motions](const std::vector<std::string_view>& fields, const std::string& where) {
        motions.try_emplace(CatalogueNumber(fields[0], where),
                            StarProperMotion{SourceDecimal(fields[1], where), SourceDecimal(fields[2], where)});
    });
    return motions;
}

std::unordered_map<std::int32_t, double> ReadStarParallaxErrors(std::string_view text, const std::string& name)
{
    std::unordered_map<std::int32_t, double> errors;
    ForEachRow(text, name, 2, [&errors](const std::vector<std::string_view>& fields, const std::string& where) {
        errors.try_emplace(CatalogueNumber(fields[0], where), SourceDecimal(fields[1], where));
    });
    return errors;
}
