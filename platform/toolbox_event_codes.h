#pragma once

#include <cstdint>

namespace platform {

// Kinds of toolbox event records (ToolboxEvent::kind).
constexpr std::uint16_t kNullEvent = 0;
constexpr std::uint16_t kMouseDownEvent = 1;
constexpr std::uint16_t kMouseUpEvent = 2;
constexpr std::uint16_t kKeyDownEvent = 3;
constexpr std::uint16_t kKeyUpEvent = 4;
constexpr std::uint16_t kAutoKeyEvent = 5;
constexpr std::uint16_t kUpdateEvent = 6;
constexpr std::uint16_t kActivateEvent = 8;
constexpr std::uint16_t kOSEvent = 15;

// Event masks: bit n stands for kind n.
constexpr std::uint16_t EventMaskOf(std::uint16_t kind) { return static_cast<std::uint16_t>(1u << kind); }
constexpr std::uint16_t kMouseDownMask = EventMaskOf(kMouseDownEvent);
constexpr std::uint16_t kMouseUpMask = EventMaskOf(kMouseUpEvent);
constexpr std::uint16_t kKeyDownMask = EventMaskOf(kKeyDownEvent);
constexpr std::uint16_t kKeyUpMask = EventMaskOf(kKeyUpEvent);
constexpr std::uint16_t kAutoKeyMask = EventMaskOf(kAutoKeyEvent);
constexpr std::uint16_t kEveryEventMask = 0xFFFF;

// Modifier bits of a record (ToolboxEvent::modifiers). Alt sets both of its
// bits: it plays the command-key and the option-key role. The Super key sets
// none.
constexpr std::uint16_t kModifierPrimaryButton = 0x0080;
constexpr std::uint16_t kModifierAltCommand = 0x0100;
constexpr std::uint16_t kModifierShift = 0x0200;
constexpr std::uint16_t kModifierCapsLock = 0x0400;
constexpr std::uint16_t kModifierAltOption = 0x0800;
constexpr std::uint16_t kModifierControl = 0x1000;
constexpr std::uint16_t kModifierAlt = kModifierAltCommand | kModifierAltOption;

// The characters and key codes of the keys that the layers tell apart.
// Escape and Clear both type character 27; their key codes differ.
constexpr std::uint8_t kCharTab = 9;
constexpr std::uint8_t kCharReturn = 13;
constexpr std::uint8_t kCharEscape = 27;
constexpr std::uint8_t kKeyCodeEscape = 0x35;
constexpr std::uint8_t kKeyCodeClear = 0x47;

// A key record's message: key code in bits 8-15, character in bits 0-7.
constexpr std::uint32_t kCharacterMask = 0x000000FF;
constexpr std::uint32_t kKeyCodeMask = 0x0000FF00;
constexpr std::uint32_t MakeKeyMessage(std::uint8_t keyCode, std::uint8_t character)
{
    return (static_cast<std::uint32_t>(keyCode) << 8) | character;
}

} // namespace platform
