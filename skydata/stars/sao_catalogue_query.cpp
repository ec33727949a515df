#include "skydata/stars/sao_catalogue_query.h"

#include <algorithm>

#include "framework/core/pascal_string.h"
#include "skydata/stars/star_name_fields.h"

namespace {

bool IsQueryDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string UpperQueryText(const LPascalString& text)
{
    LPascalString255 upper(text);
    upper.ToUpper();
    return std::string(upper.Text());
}

std::string UpperQueryResourceText(std::int16_t list, int item)
{
    return UpperQueryText(LPascalString255(list, static_cast<std::int16_t>(item)));
}

void TrimQuerySpaces(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

} // namespace

std::size_t FindStandingWord(std::string_view text, std::string_view word, bool digitMayFollow)
{
    if (word.empty()) {
        return std::string::npos;
    }
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || text[at - 1] == ' ';
        const bool endsWord = end == text.size() || text[end] == ' ' || (digitMayFollow && IsQueryDigit(text[end]));
        if (startsWord && endsWord) {
            return at;
        }
    }
    return std::string::npos;
}

TStarNameQuery::TStarNameQuery(const LPascalString& searchText) : text_(UpperQueryText(searchText))
{
    TakeGreekLetter();
    TakeConstellation();
    TrimQuerySpaces(text_);
}

void TStarNameQuery::TakeGreekLetter()
{
    for (int item = 1; item <= kGreekLetterCount; ++item) {
        const std::string name = UpperQueryResourceText(kGreekLetterNames, item);
        const std::size_t at = FindStandingWord(text_, name, true);
        if (at == std::string::npos) {
            continue;
        }
        text_.erase(at, name.size());
        const std::size_t suffixEnd = std::min(text_.find(' ', at), text_.size());
        bayerKey_ = std::string(LPascalString255(kGreekLetterSymbols, static_cast<std::int16_t>(item)).Text());
        bayerKey_ += text_.substr(at, suffixEnd - at);
        text_.erase(at, suffixEnd - at);
        return;
    }
}

void TStarNameQuery::TakeConstellation()
{
    std::size_t bestAt = std::string::npos;
    std::size_t bestLength = 0;
    for (int index = 1; index <= kConstellationCount; ++index) {
        for (const std::int16_t list : {kConstellationGenitives, kConstellationAbbreviations, kConstellationNames}) {
            const std::string word = UpperQueryResourceText(list, index);
            if (word.size() <= bestLength) {
                continue;
            }
            const std::size_t at = FindStandingWord(text_, word, false);
            if (at != std::string::npos) {
                bestAt = at;
                bestLength = word.size();
                constellationCode_ = kConstellationCodeBase + index;
            }
        }
    }
    if (bestAt != std::string::npos) {
        text_.erase(bestAt, bestLength);
    }
}

bool TStarNameQuery::CanMatch() const
{
    return bayerKey_.empty() || constellationCode_ != 0 || text_.empty();
}

bool TStarNameQuery::Matches(const LPascalString& entry) const
{
    const StarNameFields fields(entry);
    if (bayerKey_.empty() && constellationCode_ == 0) {
        return UpperQueryText(fields.properName).find(text_) != std::string::npos;
    }
    if (constellationCode_ != 0 &&
        (fields.constellation.Length() != 1 || fields.constellation.TextPtr()[0] != constellationCode_)) {
        return false;
    }
    if (!bayerKey_.empty()) {
        return fields.bayer.Text().starts_with(bayerKey_);
    }
    // A constellation alone (no text left) matches its stars that have a
    // Flamsteed number.
    return fields.flamsteed.Length() != 0 && UpperQueryText(fields.flamsteed).find(text_) != std::string::npos;
}
