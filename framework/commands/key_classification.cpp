#include "framework/commands/key_classification.h"

#include <optional>

#include "platform/toolbox_event_codes.h"

namespace {

std::uint8_t CharacterOf(const platform::ToolboxEvent& event)
{
    return static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
}

std::uint8_t KeyCodeOf(const platform::ToolboxEvent& event)
{
    return static_cast<std::uint8_t>((event.message & platform::kKeyCodeMask) >> 8);
}

constexpr std::uint8_t kCharHome = 1;
constexpr std::uint8_t kCharEnd = 4;
constexpr std::uint8_t kCharBackspace = 8;
constexpr std::uint8_t kCharPageUp = 11;
constexpr std::uint8_t kCharPageDown = 12;
constexpr std::uint8_t kCharFirstArrow = 28;
constexpr std::uint8_t kCharLastArrow = 31;
constexpr std::uint8_t kCharSpace = 32;
constexpr std::uint8_t kCharForwardDelete = 127;

// The columns every filter shares; kKeyAccept when none holds.
EKeyStatus CommonJudgement(const platform::ToolboxEvent& event, bool& decided)
{
    decided = true;
    if (IsDeleteKey(event)) {
        return kKeyDelete;
    }
    if (IsArrowKey(event)) {
        return kKeyNavigate;
    }
    if (IsNavigationKey(event)) {
        return kKeyEdit;
    }
    if (!IsPrintableChar(CharacterOf(event))) {
        return kKeyPassUp;
    }
    decided = false;
    return kKeyAccept;
}

} // namespace

bool IsDeleteKey(const platform::ToolboxEvent& event)
{
    return CharacterOf(event) == kCharBackspace;
}

bool IsArrowKey(const platform::ToolboxEvent& event)
{
    const std::uint8_t character = CharacterOf(event);
    return character >= kCharFirstArrow && character <= kCharLastArrow;
}

bool IsNavigationKey(const platform::ToolboxEvent& event)
{
    switch (CharacterOf(event)) {
    case kCharHome:
    case kCharEnd:
    case kCharPageUp:
    case kCharPageDown:
    case kCharForwardDelete:
        return true;
    case platform::kCharEscape:
        return KeyCodeOf(event) == platform::kKeyCodeClear;
    default:
        return false;
    }
}

bool IsTabReturnOrEscape(const platform::ToolboxEvent& event)
{
    switch (CharacterOf(event)) {
    case platform::kCharTab:
    case platform::kCharReturn:
        return true;
    case platform::kCharEscape:
        return KeyCodeOf(event) == platform::kKeyCodeEscape;
    default:
        return false;
    }
}

bool IsCancelKeyChord(const platform::ToolboxEvent&)
{
    return false;
}

bool IsControlLetterChord(const platform::ToolboxEvent& event, platform::KeyName letter)
{
    if ((event.modifiers & platform::kModifierControl) == 0 || (event.modifiers & platform::kModifierAlt) != 0) {
        return false;
    }
    const std::optional<std::uint8_t> keyCode = platform::ToolboxKeyCode(letter);
    return keyCode.has_value() && KeyCodeOf(event) == *keyCode;
}

bool IsPrintableChar(std::uint8_t character)
{
    return character >= kCharSpace && character != kCharForwardDelete;
}

bool IsDecimalDigit(std::uint8_t character)
{
    return character >= '0' && character <= '9';
}

bool IsAsciiLetter(std::uint8_t character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

EKeyStatus IntegerKeyFilter(const platform::ToolboxEvent& event)
{
    bool decided = false;
    const EKeyStatus common = CommonJudgement(event, decided);
    if (decided) {
        return common;
    }
    return IsDecimalDigit(CharacterOf(event)) ? kKeyAccept : kKeyReject;
}

EKeyStatus AlphaNumericKeyFilter(const platform::ToolboxEvent& event)
{
    bool decided = false;
    const EKeyStatus common = CommonJudgement(event, decided);
    if (decided) {
        return common;
    }
    const std::uint8_t character = CharacterOf(event);
    return IsDecimalDigit(character) || IsAsciiLetter(character) ? kKeyAccept : kKeyReject;
}

EKeyStatus PrintingCharKeyFilter(const platform::ToolboxEvent& event)
{
    bool decided = false;
    return CommonJudgement(event, decided);
}
