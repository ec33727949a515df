#pragma once

#include <cstdint>

#include "framework/ports/program_values.h"

class LPascalString;

// Alerts: each builds its layout under the program's application (the
// framework application when there is none), fills its texts from a string
// list, shows it and runs it until a button answers. An index of 0x7FFF
// leaves that text as the layout has it; list 0x7FFF leaves every text.

constexpr std::int16_t kLayoutGenericCaution = 3091;
constexpr std::int16_t kLayoutGenericStop = 3092;
constexpr std::int16_t kLayoutGenericNote = 3093;
constexpr std::int16_t kKeepLayoutText = 0x7FFF;

// Message pane 'MSG ', buttons 900 (OK) and 901 (Cancel), window title.
// True when OK answered.
bool ShowCautionAlert(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex,
                      std::int16_t okIndex, std::int16_t cancelIndex);
// Message pane and title; button 900 (OK).
void ShowNoteAlert(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex);
// The same with the text of button 900 from the list.
void ShowNoteAlertWithButton(std::int16_t listID, std::int16_t messageIndex, std::int16_t titleIndex,
                             std::int16_t okIndex);
// The stop alert with a message text of its own (the loop's error report).
void ShowStopAlert(const LPascalString& message);
// The note alert with a message text of its own and the text of button 900
// from item okIndex of the list.
void ShowNoteAlertWithText(const LPascalString& message, std::int16_t listID, std::int16_t okIndex);
