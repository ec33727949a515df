#pragma once

#include <cstdint>
#include <functional>

class LPascalString;

// The steps of the application's construction that run under its one
// failure guard, numbered 2101 to 2112 for 21.1 to 21.12 as the failure
// report names them.
enum EGuardedStartupStep : std::int16_t {
    kStepReadingPreferencesProgress = 2101,
    kStepTogglerPlacement = 2102,
    kStepTogglerPalette = 2103,
    kStepSkyData = 2104,
    kStepOptionsManager = 2105,
    kStepPreferenceRecords = 2106,
    kStepPalettes = 2107,
    kStepDisplayDepth = 2108,
    kStepHomeLocation = 2109,
    kStepPlugInsProgress = 2110,
    kStepPlugIns = 2111,
    kStepHoverIdentifier = 2112,
};

// STR# 10030: what a failed start says, and its button.
inline constexpr std::int16_t kPreferencesProblemItem = 7;
inline constexpr std::int16_t kStartupDataProblemItem = 29;
inline constexpr std::int16_t kQuitButtonItem = 26;
// The status the program ends with after a failed start.
inline constexpr int kFailedStartExitStatus = 1;

// The alert of a failed start: the message and a "Quit" button.
void ShowStartupFailureAlert(const LPascalString& message);

// Test hook: called as each guarded step begins; a test throws from it to
// make that step fail.
inline std::function<void(EGuardedStartupStep step)> gGuardedStartupStepHook;
