#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Our own names for the keys whose held state the program tracks. Letters
// name the letter the key types (the A key of a French keyboard is A);
// digits and punctuation name the unshifted key of the US layout.
enum class KeyName : std::uint8_t {
    kNone,
    kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
    kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
    kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
    kSpace, kMinus, kEqual, kBracketLeft, kBracketRight, kBackslash, kSemicolon, kQuote,
    kComma, kPeriod, kSlash, kGrave,
    kReturn, kEnter, kTab, kBackspace, kEscape, kClear, kDelete, kHelp,
    kHome, kEnd, kPageUp, kPageDown,
    kLeft, kRight, kUp, kDown,
    kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kF13, kF14, kF15,
    kKeypad0, kKeypad1, kKeypad2, kKeypad3, kKeypad4, kKeypad5, kKeypad6, kKeypad7, kKeypad8, kKeypad9,
    kKeypadDecimal, kKeypadPlus, kKeypadMinus, kKeypadMultiply, kKeypadDivide, kKeypadEqual,
    kShift, kControl, kAlt, kCapsLock,
    kCount
};

constexpr std::size_t kKeyNameCount = static_cast<std::size_t>(KeyName::kCount);

// The toolbox keyboard code of a key (what the 128-bit key map and the key
// records use): A 0, Z 6, comma 43, period 47, Escape 0x35, Clear 0x47,
// arrows 123 to 126. None for kNone.
std::optional<std::uint8_t> ToolboxKeyCode(KeyName key);

// Shift, Control, Alt and Caps Lock: keys that give no key record alone.
constexpr bool IsModifierKey(KeyName key)
{
    return key == KeyName::kShift || key == KeyName::kControl || key == KeyName::kAlt || key == KeyName::kCapsLock;
}

} // namespace platform
