#pragma once

#include <cstdint>

#include "platform/installed.h"

// Preference defaults of the application shell, used while no application
// object exists and as the initial values of its fields.
inline constexpr std::uint8_t kDefaultStepUnit = 2;          // minutes
inline constexpr std::int32_t kDefaultStepCount = 3;
inline constexpr std::int32_t kDefaultFlowMode = 10113;      // real time
inline constexpr std::uint32_t kDefaultStepInterval = 0;     // ticks
inline constexpr std::uint32_t kDefaultRealTimeInterval = 300;  // ticks
inline constexpr std::int32_t kDefaultOrientation = 4805;    // Local
inline constexpr double kDefaultWidestFieldOfView = 1.75;    // radians
inline constexpr std::int16_t kDefaultAltitudeFormat = 2;
inline constexpr std::int16_t kDefaultAzimuthFormat = 5;
inline constexpr std::int16_t kDefaultRightAscensionFormat = 2;
inline constexpr std::int16_t kDefaultDeclinationFormat = 2;
inline constexpr std::int32_t kDefaultTrailCapacity = 1000;  // points of a body's trail
inline constexpr std::uint8_t kDefaultLabelMark = 1;         // object labels get a mark
inline constexpr std::int32_t kDefaultUndoLevels = 50;
inline constexpr bool kDefaultZenithNadirMarks = true;
inline constexpr std::int32_t kDefaultFlipMode = 5812;       // None
inline constexpr std::int32_t kDefaultPanningSpeed = 100;    // pixels per second

// The Sun-halo preference.
enum : std::uint8_t {
    kSunHaloNever = 1,
    kSunHaloAlways = 2,
    kSunHaloInDaylight = 3,
};

// The program's application object as the engine reads it: the shell's
// preferences that the lower tiers read. What else the shell offers them
// comes through small ports of its own.
class TSkyApplicationInterface {
public:
    static constexpr const char* kServiceName = "application object";

    virtual ~TSkyApplicationInterface() = default;

    // The time step and flow mode of a new sky.
    std::uint8_t defaultStepUnit = kDefaultStepUnit;
    std::int32_t defaultStepCount = kDefaultStepCount;
    std::int32_t defaultFlowMode = kDefaultFlowMode;
    // Least ticks between two steps of running time, and between two
    // real-time updates.
    std::uint32_t stepInterval = kDefaultStepInterval;
    std::uint32_t realTimeInterval = kDefaultRealTimeInterval;

    // The orientation command of a new sky.
    std::int32_t defaultOrientation = kDefaultOrientation;
    // The angle the larger view dimension spans at the default scale.
    double widestFieldOfView = kDefaultWidestFieldOfView;
    // Allows zooming out below the default scale.
    bool fullSkyZoom = false;

    // Angle-format preference codes.
    std::int16_t altitudeFormat = kDefaultAltitudeFormat;
    std::int16_t azimuthFormat = kDefaultAzimuthFormat;
    std::int16_t rightAscensionFormat = kDefaultRightAscensionFormat;
    std::int16_t declinationFormat = kDefaultDeclinationFormat;

    // "Enlarge Moon size": the Moon is drawn ten times larger, at most 25
    // units, seen from a place that keeps local time.
    bool enlargeMoonSize = false;
    // The number of points of every new body trail.
    std::int32_t trailCapacity = kDefaultTrailCapacity;
    // Object labels get a mark when set.
    std::uint8_t labelMark = kDefaultLabelMark;
    // The first reservation of every undo history ("Number of Undo
    // levels").
    std::int32_t undoLevels = kDefaultUndoLevels;
    // When the Sun gets its halo.
    std::uint8_t sunHalo = kSunHaloAlways;
    // Markers at the zenith and the nadir in fast drawings.
    bool zenithNadirMarks = kDefaultZenithNadirMarks;
    // The flip command of a new sky view.
    std::int32_t defaultFlipMode = kDefaultFlipMode;
    // The speed of animated moves; 0 or less counts as the default.
    std::int32_t panningSpeed = kDefaultPanningSpeed;

    // The height of picture 3001 (the observer in space), measured at start.
    std::int16_t observerPictureHeight = 0;
    // The height of picture 3000 (the observer on the ground), measured at
    // start.
    std::int16_t groundPictureHeight = 0;
};

// The installed application object; null when none is.
inline TSkyApplicationInterface* SkyApplication()
{
    return platform::Installed<TSkyApplicationInterface>::Find();
}
