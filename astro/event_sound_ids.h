/*
 * Names the sound resource ids for user actions and collects them in one table, kEventSoundIds.
 * Code that plays a sound can use a single constant, while code that needs the whole set can walk
 * the table. The ids fit the signed 16-bit type used for them, and inline constexpr lets many
 * source files include them without duplicate definitions.
 */
#pragma once

#include <array>
#include <cstdint>

// The event sounds: each acknowledged action plays the 'snd ' resource of its
// id from the open sound set, through the installed event sound player.
inline constexpr std::int16_t kSoundLocationMoved = 9000;
inline constexpr std::int16_t kSoundReturnHome = 9001;
inline constexpr std::int16_t kSoundObjectSelected = 9002;
inline constexpr std::int16_t kSoundObjectBroughtIntoView = 9003;
inline constexpr std::int16_t kSoundNothingFound = 9004;
inline constexpr std::int16_t kSoundToolChosen = 9005;
// The five ids from here mirror each other around kSoundTimeStops: step and flow backward below
// it, flow and step forward above it.
inline constexpr std::int16_t kSoundTimeStepBackward = 9006;
inline constexpr std::int16_t kSoundTimeFlowsBackward = 9007;
inline constexpr std::int16_t kSoundTimeStops = 9008;
inline constexpr std::int16_t kSoundTimeFlowsForward = 9009;
inline constexpr std::int16_t kSoundTimeStepForward = 9010;
inline constexpr std::int16_t kSoundTimeFollowsRealTime = 9011;
inline constexpr std::int16_t kSoundTimeSetToNow = 9012;
inline constexpr std::int16_t kSoundJulianDateSet = 9013;
inline constexpr std::int16_t kSoundZoomIn = 9014;
inline constexpr std::int16_t kSoundZoomOut = 9015;
inline constexpr std::int16_t kSoundResetMagnification = 9016;
// The four elevation ids run from large up to large down, with the plain steps in the middle.
inline constexpr std::int16_t kSoundElevationUpLarge = 9017;     // with Alt held
inline constexpr std::int16_t kSoundElevationUp = 9018;
inline constexpr std::int16_t kSoundElevationDown = 9019;
inline constexpr std::int16_t kSoundElevationDownLarge = 9020;   // with Alt held
inline constexpr std::int16_t kSoundDragEntered = 9021;
inline constexpr std::int16_t kSoundDragLeft = 9022;
inline constexpr std::int16_t kSoundDropped = 9023;
inline constexpr std::int16_t kSoundPaletteShownOrHidden = 9024;
inline constexpr std::int16_t kSoundPathToggled = 9025;
inline constexpr std::int16_t kSoundContextMenuObject = 9026;
inline constexpr std::int16_t kSoundLayerToggled = 9027;
// The ids have gaps from here on, so id - 9000 is no longer the position in kEventSoundIds: this
// one is 9031 but stands at index 28.
inline constexpr std::int16_t kSoundProgramStarted = 9031;
inline constexpr std::int16_t kSoundOrbitToggled = 9033;
inline constexpr std::int16_t kSoundCancel = 9052;
inline constexpr std::int16_t kSoundScrollingStarted = 9053;
inline constexpr std::int16_t kSoundMovieTool = 9056;
inline constexpr std::int16_t kSoundConstellationTool = 9057;
inline constexpr std::int16_t kSoundInfoWindowOpened = 9060;
inline constexpr std::int16_t kSoundSelectNone = 9065;
inline constexpr std::int16_t kSoundSelectionTool = 9073;
inline constexpr std::int16_t kSoundMagnifierTool = 9076;
inline constexpr std::int16_t kSoundLocationScrollerTool = 9077;
inline constexpr std::int16_t kSoundGrabberTool = 9081;
// A new id needs its constant, its place by value in the table below and a larger array size. Too
// small a size does not compile, but too large a size compiles and fills the rest with 0, which is
// not one of these ids. The 41 entries end with this one, at index 40.
inline constexpr std::int16_t kSoundConfirm = 9090;

// Every event sound id, in increasing order: what a sound set holds.
inline constexpr std::array<std::int16_t, 41> kEventSoundIds = {
    kSoundLocationMoved, kSoundReturnHome, kSoundObjectSelected, kSoundObjectBroughtIntoView, kSoundNothingFound,
    kSoundToolChosen, kSoundTimeStepBackward, kSoundTimeFlowsBackward, kSoundTimeStops, kSoundTimeFlowsForward,
    kSoundTimeStepForward, kSoundTimeFollowsRealTime, kSoundTimeSetToNow, kSoundJulianDateSet, kSoundZoomIn,
    kSoundZoomOut, kSoundResetMagnification, kSoundElevationUpLarge, kSoundElevationUp, kSoundElevationDown,
    kSoundElevationDownLarge, kSoundDragEntered, kSoundDragLeft, kSoundDropped, kSoundPaletteShownOrHidden,
    kSoundPathToggled, kSoundContextMenuObject, kSoundLayerToggled, kSoundProgramStarted, kSoundOrbitToggled,
    kSoundCancel, kSoundScrollingStarted, kSoundMovieTool, kSoundConstellationTool, kSoundInfoWindowOpened,
    kSoundSelectNone, kSoundSelectionTool, kSoundMagnifierTool, kSoundLocationScrollerTool, kSoundGrabberTool,
    kSoundConfirm};
