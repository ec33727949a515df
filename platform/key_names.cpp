#include "platform/key_names.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Toolbox keyboard codes, by key name.
constexpr std::array<std::pair<KeyName, std::uint8_t>, kKeyNameCount - 1> kCodes = {{
    {KeyName::kA, 0}, {KeyName::kB, 11}, {KeyName::kC, 8}, {KeyName::kD, 2}, {KeyName::kE, 14},
    {KeyName::kF, 3}, {KeyName::kG, 5}, {KeyName::kH, 4}, {KeyName::kI, 34}, {KeyName::kJ, 38},
    {KeyName::kK, 40}, {KeyName::kL, 37}, {KeyName::kM, 46}, {KeyName::kN, 45}, {KeyName::kO, 31},
    {KeyName::kP, 35}, {KeyName::kQ, 12}, {KeyName::kR, 15}, {KeyName::kS, 1}, {KeyName::kT, 17},
    {KeyName::kU, 32}, {KeyName::kV, 9}, {KeyName::kW, 13}, {KeyName::kX, 7}, {KeyName::kY, 16},
    {KeyName::kZ, 6},
    {KeyName::kDigit0, 29}, {KeyName::kDigit1, 18}, {KeyName::kDigit2, 19}, {KeyName::kDigit3, 20},
    {KeyName::kDigit4, 21}, {KeyName::kDigit5, 23}, {KeyName::kDigit6, 22}, {KeyName::kDigit7, 26},
    {KeyName::kDigit8, 28}, {KeyName::kDigit9, 25},
    {KeyName::kSpace, 49}, {KeyName::kMinus, 27}, {KeyName::kEqual, 24}, {KeyName::kBracketLeft, 33},
    {KeyName::kBracketRight, 30}, {KeyName::kBackslash, 42}, {KeyName::kSemicolon, 41},
    {KeyName::kQuote, 39}, {KeyName::kComma, 43}, {KeyName::kPeriod, 47}, {KeyName::kSlash, 44},
    {KeyName::kGrave, 50},
    {KeyName::kReturn, 0x24}, {KeyName::kEnter, 0x4C}, {KeyName::kTab, 0x30}, {KeyName::kBackspace, 0x33},
    {KeyName::kEscape, 0x35}, {KeyName::kClear, 0x47}, {KeyName::kDelete, 0x75}, {KeyName::kHelp, 0x72},
    {KeyName::kHome, 0x73}, {KeyName::kEnd, 0x77}, {KeyName::kPageUp, 0x74}, {KeyName::kPageDown, 0x79},
    {KeyName::kLeft, 123}, {KeyName::kRight, 124}, {KeyName::kUp, 126}, {KeyName::kDown, 125},
    {KeyName::kF1, 122}, {KeyName::kF2, 120}, {KeyName::kF3, 99}, {KeyName::kF4, 118}, {KeyName::kF5, 96},
    {KeyName::kF6, 97}, {KeyName::kF7, 98}, {KeyName::kF8, 100}, {KeyName::kF9, 101}, {KeyName::kF10, 109},
    {KeyName::kF11, 103}, {KeyName::kF12, 111}, {KeyName::kF13, 105}, {KeyName::kF14, 107},
    {KeyName::kF15, 113},
    {KeyName::kKeypad0, 82}, {KeyName::kKeypad1, 83}, {KeyName::kKeypad2, 84}, {KeyName::kKeypad3, 85},
    {KeyName::kKeypad4, 86}, {KeyName::kKeypad5, 87}, {KeyName::kKeypad6, 88}, {KeyName::kKeypad7, 89},
    {KeyName::kKeypad8, 91}, {KeyName::kKeypad9, 92},
    {KeyName::kKeypadDecimal, 65}, {KeyName::kKeypadPlus, 69}, {KeyName::kKeypadMinus, 78},
    {KeyName::kKeypadMultiply, 67}, {KeyName::kKeypadDivide, 75}, {KeyName::kKeypadEqual, 81},
    {KeyName::kShift, 56}, {KeyName::kControl, 59}, {KeyName::kAlt, 58}, {KeyName::kCapsLock, 57},
}};

constexpr bool TableIsInOrder()
{
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (static_cast<std::size_t>(kCodes[i].first) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(TableIsInOrder(), "one code per key name, in the order of the names");

} // namespace

std::optional<std::uint8_t> ToolboxKeyCode(KeyName key)
{
    if (key == KeyName::kNone || key == KeyName::kCount) {
        return std::nullopt;
    }
    return kCodes[static_cast<std::size_t>(key) - 1].second;
}

} // namespace platform
