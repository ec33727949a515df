#pragma once

#include <array>
#include <cstdint>

#include "astro/core/constants.h"
#include "astro/ports/selection_style.h"
#include "astro/ports/sky_application.h"
#include "platform/four_cc.h"
#include "platform/installed.h"
#include "platform/rgb_colour.h"

// The item types of the preferences file: the application's records, and
// the window placements by window.
inline constexpr platform::FourCC kPreferencesItemType = platform::MakeFourCC("gPRF");
inline constexpr platform::FourCC kPlacementItemType = platform::MakeFourCC("WPOS");

// Defaults of the preferences that the application object's own fields do
// not already name.
inline constexpr double kDefaultElevationStep = 0.34;
inline constexpr double kDefaultZoomStep = 0.12;  // one step scales by 1 + step
inline constexpr std::int32_t kDefaultPlanetPathLength = 150;
inline constexpr double kDefaultHomeGazeAltitude = 0.43633194444444445;  // about 25 degrees
inline constexpr std::int16_t kDefaultOptionsPanelIndex = 1;
inline constexpr std::uint8_t kDefaultSavedTool = 2;
inline constexpr std::uint8_t kDefaultScreenMode = 0;                    // a normal window
inline constexpr std::int16_t kDefaultSoundSetItem = 3;                  // 1 is "None"

// The factor of one step down in elevation that undoes one step up.
constexpr double ElevationStepRatio(double step)
{
    return step / (1.0 + step);
}

// The application-wide preferences the Preferences dialog edits. Flags are
// one byte each, kept as stored.
struct PreferencesBlock {
    std::uint8_t allowMaximumZoomOut = 0;
    // Set while a sound set is open; the sound-set scan sets it at start.
    std::uint8_t soundSetLoaded = 0;
    double elevationStep = kDefaultElevationStep;
    double elevationStepRatio = ElevationStepRatio(kDefaultElevationStep);
    std::uint8_t showZenithAndNadir = kDefaultZenithNadirMarks ? 1 : 0;
    std::uint8_t saveWarnings = 1;
    std::uint8_t magnifyFoundObjects = 1;
    std::uint8_t enlargeMoon = 1;
    std::uint8_t dynamicScrolling = 1;
    std::uint8_t panToFoundObjects = 1;
    std::uint8_t reservedFlag = 0;
    // Pixels per second of animated moves.
    std::uint32_t panningSpeed = static_cast<std::uint32_t>(kDefaultPanningSpeed);
    double zoomStep = kDefaultZoomStep;
    std::int32_t planetPathLength = kDefaultPlanetPathLength;
    // Ticks added between two updates of running time.
    std::int32_t animationDelay = static_cast<std::int32_t>(kDefaultStepInterval);
    // Ticks between two real-time updates.
    std::int32_t realTimeUpdateInterval = static_cast<std::int32_t>(kDefaultRealTimeInterval);
    std::int32_t undoLevels = kDefaultUndoLevels;
    // Item of the Sun-halo menu.
    std::int16_t sunHaloMode = kSunHaloAlways;

    bool operator==(const PreferencesBlock&) const = default;
};

// State the user sets outside the Preferences dialog or that the program
// keeps by itself.
struct SavedStateBlock {
    std::int32_t firstWord = 1;
    std::uint8_t selectFoundObjects = 1;
    std::uint8_t selectCentredObjects = 1;
    // Radians.
    double homeGazeAzimuth = kPi;
    double homeGazeAltitude = kDefaultHomeGazeAltitude;
    std::int16_t optionsPanelIndex = kDefaultOptionsPanelIndex;
    std::uint8_t scrollBars = 1;
    std::uint8_t colourDepthReminder = 1;
    std::uint8_t savedTool = kDefaultSavedTool;
    std::int16_t planetSettingsTab = 0;
    std::int16_t messierSettingsTab = 0;
    std::int16_t spareTab = 0;
    std::int16_t constellationSettingsTab = 0;
    std::int16_t cometSettingsTab = 0;
    std::uint8_t highlightName = SelectedConstellationParts{}.name ? 1 : 0;
    std::uint8_t highlightBoundary = SelectedConstellationParts{}.boundary ? 1 : 0;
    std::uint8_t highlightFigure = SelectedConstellationParts{}.figure ? 1 : 0;
    std::uint8_t highlightPicture = SelectedConstellationParts{}.picture ? 1 : 0;
    std::uint8_t timeStepUnit = kDefaultStepUnit;
    std::int32_t timeStepCount = kDefaultStepCount;
    std::int32_t flowMode = kDefaultFlowMode;
    std::uint8_t screenMode = kDefaultScreenMode;
    std::int16_t altitudeFormat = kDefaultAltitudeFormat;
    std::int16_t azimuthFormat = kDefaultAzimuthFormat;
    std::int16_t rightAscensionFormat = kDefaultRightAscensionFormat;
    std::int16_t declinationFormat = kDefaultDeclinationFormat;
    std::uint8_t labelArrows = kDefaultLabelMark;
    // Radians.
    double standardFieldOfView = kDefaultWidestFieldOfView;
    TRGBColour highlightColour = kDefaultSelectionColour;
    // Item of the Sounds menu.
    std::int16_t soundSetItem = kDefaultSoundSetItem;
    std::array<std::int32_t, 4> spareWords = {1, 0, 0, 0};
    std::uint8_t infoWindowViewport = 1;
    std::uint8_t toolbar = 1;
    // Kept for the file; the desktop decides how windows are dragged.
    std::uint8_t dragFullWindows = 0;
    std::uint8_t spareFlag = 0;
    std::uint8_t advanceTimeDuringHandDrag = 0;
    std::uint8_t printWithViewProportions = 1;
    std::array<std::uint8_t, 5> spareFlagsSet = {1, 1, 1, 1, 1};
    std::array<std::uint8_t, 2> spareFlagsClear = {0, 0};
    std::uint8_t toolTips = 1;
    std::int32_t defaultOrientation = kDefaultOrientation;
    std::int32_t defaultFlip = kDefaultFlipMode;

    bool operator==(const SavedStateBlock&) const = default;
};

// Where a window was: screen coordinates, whether it was shown, and for a
// sky document whether it had its standard size (0 for palettes and
// dialogs). Also the head of a sky document.
struct WindowPlacement {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    std::uint8_t shown = 0;
    std::uint8_t state = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// The two records as loaded from the preferences file, for the layers that
// read a preference the application object has no field for.
struct PreferenceRecords {
    static constexpr const char* kServiceName = "preference records";

    PreferencesBlock preferences;
    SavedStateBlock savedState;
};

// The installed records; the defaults while none are installed.
inline const PreferenceRecords& LoadedPreferenceRecords()
{
    static const PreferenceRecords defaults;
    const PreferenceRecords* installed = platform::Installed<PreferenceRecords>::Find();
    return installed != nullptr ? *installed : defaults;
}
