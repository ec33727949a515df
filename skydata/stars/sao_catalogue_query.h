#pragma once

#include <string>
#include <string_view>

#include <cstdint>

class LPascalString;

// The Greek letters: their symbol-font letters and their names ("alpha" ...
// "omega"), in the same order.
inline constexpr std::int16_t kGreekLetterSymbols = 10050;
inline constexpr std::int16_t kGreekLetterNames = 10051;
inline constexpr int kGreekLetterCount = 24;

// What a star name search looks for, worked out from the finder's
// upper-cased text:
// - a Greek letter's name (a word at the start or after a space, ending the
//   text or followed by a space or a digit) gives the Bayer key: its symbol
//   letter and the characters that followed the name up to the next space
//   ("ALPHA2" gives "a2"); only the first of the 24 letters found counts;
// - a constellation's genitive, abbreviation or name as a whole word gives
//   the constellation key (99 + its index): of every whole-word match the
//   longest text wins, so "TRIANGULI AUSTRALIS" is not taken for
//   "TRIANGULI"; on equal length the first constellation, and within one
//   its genitive, abbreviation and name in that order;
// - what remains, without leading and trailing spaces, is the text that the
//   Flamsteed number (with a constellation key) or the proper name (with no
//   key) must contain.
class TStarNameQuery {
public:
    explicit TStarNameQuery(const LPascalString& searchText);

    // False when nothing can match: a Greek letter with words left over that
    // name no constellation.
    bool CanMatch() const;
    // Whether a name entry's text matches: by its Bayer field beginning with
    // the Bayer key, or (with a constellation key and no Bayer key) by a
    // Flamsteed number containing the remaining text, always in the key's
    // constellation; with neither key, by a proper name containing the text.
    bool Matches(const LPascalString& entry) const;

    const std::string& BayerKey() const { return bayerKey_; }
    int ConstellationCode() const { return constellationCode_; }
    const std::string& RemainingText() const { return text_; }

private:
    void TakeGreekLetter();
    void TakeConstellation();

    std::string text_;
    std::string bayerKey_;
    int constellationCode_ = 0;
};

// Where a word stands alone in the text: at its start or after a space, and
// at its end or before a space, or (when digitMayFollow) before a digit.
// std::string::npos when nowhere.
std::size_t FindStandingWord(std::string_view text, std::string_view word, bool digitMayFollow);
