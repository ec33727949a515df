#pragma once

#include <cstdint>

// The string lists ('STR#') that the astronomy engine reads its texts from.

// Distance units: " au", " km", " m".
inline constexpr std::int16_t kDistanceUnitTexts = 10000;
inline constexpr std::int16_t kAstronomicalUnitText = 10;
inline constexpr std::int16_t kKilometreText = 11;
inline constexpr std::int16_t kMetreText = 12;
// The same list names the second data folder ("Hubble\\") and the label of
// the volume that holds it ("Orvanta"), and holds the "Cancel" of the
// program's dialogs, and their "OK".
inline constexpr std::int16_t kSecondDataFolderText = 17;
inline constexpr std::int16_t kProgramVolumeText = 18;
inline constexpr std::int16_t kCancelButtonText = 5;
inline constexpr std::int16_t kOkButtonText = 7;

// The degree sign (byte 176), the name of an unnamed location, and the
// add-location dialog's label and the name it offers.
inline constexpr std::int16_t kSymbolTexts = 10005;
inline constexpr std::int16_t kDegreeSignText = 1;
inline constexpr std::int16_t kUnnamedText = 2;
inline constexpr std::int16_t kAddDialogNameLabelText = 4;
inline constexpr std::int16_t kAddDialogOfferedNameText = 5;

// Era and time-scale marks, the names of the time-step units (items 6 to
// 13), then the texts of the Julian-date dialog.
inline constexpr std::int16_t kTimeTexts = 10021;
inline constexpr std::int16_t kBeforeChristText = 1;
inline constexpr std::int16_t kAnnoDominiText = 2;
inline constexpr std::int16_t kUniversalTimeText = 3;
inline constexpr std::int16_t kSetTimeButtonText = 14;
inline constexpr std::int16_t kJulianDateLabelText = 15;

// The location read-out's labels: "Lat", "Lon", the axes "X", "Y" and "Z"
// of a position in space, "Hover", and the letters "W" and "E" of a
// longitude; then the two titles of the Planets palette's editor button,
// "Edit" and "Open".
inline constexpr std::int16_t kLocationAxisTexts = 10022;
inline constexpr std::int16_t kLatitudeLabelText = 1;
inline constexpr std::int16_t kLongitudeLabelText = 2;
inline constexpr std::int16_t kAxisXText = 3;
inline constexpr std::int16_t kAxisYText = 4;
inline constexpr std::int16_t kAxisZText = 5;
inline constexpr std::int16_t kHoverText = 6;
inline constexpr std::int16_t kWestText = 7;
inline constexpr std::int16_t kEastText = 8;
inline constexpr std::int16_t kEditButtonText = 9;
inline constexpr std::int16_t kOpenButtonText = 10;

// Texts of the planet files: the name of a new user object, the save prompt
// of a planet file, the default planet file name.
inline constexpr std::int16_t kPlanetFileTexts = 10042;
inline constexpr std::int16_t kUntitledObjectText = 3;
inline constexpr std::int16_t kPlanetFilePromptText = 4;
inline constexpr std::int16_t kUserPlanetsText = 5;
