#pragma once

#include <cstdint>

#include "platform/key_names.h"
#include "platform/toolbox_event.h"

// What kind of key a key event record carries, judged by its character code
// (and, for Clear and Escape, which share character 27, by its key code).
bool IsDeleteKey(const platform::ToolboxEvent& event);          // Backspace
bool IsArrowKey(const platform::ToolboxEvent& event);           // characters 28-31
// Home, End, Page Up, Page Down, forward delete and Clear.
bool IsNavigationKey(const platform::ToolboxEvent& event);
bool IsTabReturnOrEscape(const platform::ToolboxEvent& event);
// A key chord that cancels like Escape; there is none on this platform.
bool IsCancelKeyChord(const platform::ToolboxEvent& event);
// Control with the letter's key, without Alt (Shift may be held). The
// record's character is then the letter's control code, so the key code
// tells the letter.
bool IsControlLetterChord(const platform::ToolboxEvent& event, platform::KeyName letter);
bool IsPrintableChar(std::uint8_t character);
bool IsDecimalDigit(std::uint8_t character);
bool IsAsciiLetter(std::uint8_t character);

// An edit field's judgement of a typed key.
enum EKeyStatus : std::int16_t {
    kKeyAccept = 0,     // the native edit control handles the key
    kKeyDelete = 1,     // the delete key; the native control handles it
    kKeyNavigate = 2,   // an arrow key; the native control handles it
    kKeyEdit = 3,       // Home, End, Page Up, Page Down, forward delete, Clear
    kKeyReject = 5,     // the field beeps and swallows the key
    kKeyPassUp = 6,     // not for this field: the key goes to the super-commander
};

using KeyFilterFunction = EKeyStatus (*)(const platform::ToolboxEvent& event);

// Delete, arrow, navigation and non-printing keys first; then digits only,
// digits and ASCII letters, or every printing character.
EKeyStatus IntegerKeyFilter(const platform::ToolboxEvent& event);
EKeyStatus AlphaNumericKeyFilter(const platform::ToolboxEvent& event);
EKeyStatus PrintingCharKeyFilter(const platform::ToolboxEvent& event);
