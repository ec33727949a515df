/*
 * Turns the text of the star list into BSCStar records, one for each line that is neither blank
 * nor a comment. A line is cut at its two quotation marks first, since the name may itself hold
 * blanks, and only the parts outside them are split into words. A line that fails a check throws
 * with the source name and line number, so the caller gets either the whole list or none of it.
 */
#include "tools/databuild/bsc_catalogue.h"

#include <cmath>
#include <stdexcept>

#include "tools/databuild/star_source_files.h"

namespace {

constexpr std::size_t kNameColumnWidth = 10;
constexpr int kNumbersBeforeName = 3;
constexpr int kNumbersAfterName = 3;

// Empty fields are dropped, so a run of blanks separates two words just as one blank does. The
// words are views into the text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::string_view field : SplitSourceFields(text, ' ')) {
        if (!field.empty()) {
            words.push_back(field);
        }
    }
    return words;
}

} // namespace

std::vector<BSCStar> ReadBSCStars(std::string_view text, const std::string& name)
{
    std::vector<BSCStar> stars;
    int lineNumber = 0;
    for (const std::string_view line : SourceLines(text)) {
        // Counted before the skip below, so that the number in a message matches the line in the
        // file.
        ++lineNumber;
        if (TrimBlanks(line).empty() || TrimBlanks(line).front() == '#') {
            continue;
        }
        const std::string where = name + " line " + std::to_string(lineNumber);
        const std::size_t open = line.find('"');
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        // A missing quotation mark leaves close at npos, tested first so that the subtraction only
        // sees real positions. Quotes at 20 and 31 enclose 31 - 20 - 1 = 10 characters.
        if (close == std::string_view::npos || close - open - 1 != kNameColumnWidth) {
            throw std::runtime_error(where + ": no ten-character quoted name");
        }
        const auto before = Words(line.substr(0, open));
        const auto after = Words(line.substr(close + 1));
        if (before.size() != kNumbersBeforeName || after.size() != kNumbersAfterName) {
            throw std::runtime_error(where + ": expected declination, right ascension, V, name, HR, HD and SAO");
        }
        BSCStar star;
        star.declination = SourceDecimal(before[0], where);
        star.rightAscension = SourceDecimal(before[1], where);
        const double magnitude = SourceDecimal(before[2], where);
        // 24 hours is refused because it is 0 hours again. The magnitude limit keeps the
        // hundredfold value within 3000, which fits 16 bits.
        if (std::abs(star.declination) > 90.0 || star.rightAscension < 0.0 || star.rightAscension >= 24.0 ||
            std::abs(magnitude) > 30.0) {
            throw std::runtime_error(where + ": a position or magnitude out of range");
        }
        // Rounded, not truncated: 0.29 x 100 is slightly below 29 in binary and would become 28.
        star.magnitude = static_cast<std::int16_t>(std::lround(magnitude * 100.0));
        star.name = std::string(line.substr(open + 1, kNameColumnWidth));
        const std::int64_t numbers[] = {SourceWhole(after[0], where), SourceWhole(after[1], where),
                                        SourceWhole(after[2], where)};
        // Checked while still 64 bits wide, so that the casts below lose nothing.
        for (const std::int64_t number : numbers) {
            if (number < 0 || number > 99999999) {
                throw std::runtime_error(where + ": a catalogue number out of range");
            }
        }
        star.hr = static_cast<std::int32_t>(numbers[0]);
        star.hd = static_cast<std::int32_t>(numbers[1]);
        star.sao = static_cast<std::int32_t>(numbers[2]);
        stars.push_back(std::move(star));
    }
    return stars;
}
