/*
 * Numbers the messages that sky objects broadcast, the orientation menu commands and the flow
 * modes of running time. Listeners tell messages apart by value alone, as in a switch, so the
 * values must stay distinct.
 */
#pragma once

#include <cstdint>

// Messages the sky objects broadcast, without parameter.
inline constexpr std::int32_t kMsgLocationChanged = 10000;
inline constexpr std::int32_t kMsgTimeChanged = 10002;
inline constexpr std::int32_t kMsgFramesComputed = 10003;
inline constexpr std::int32_t kMsgFieldOfViewChanged = 10004;
inline constexpr std::int32_t kMsgGazeChanged = 10005;
inline constexpr std::int32_t kMsgSkyViewResized = 10006;
inline constexpr std::int32_t kMsgElevationChanged = 10007;
inline constexpr std::int32_t kMsgFramesChanged = 10008;
inline constexpr std::int32_t kMsgGazeRedraw = 10010;
inline constexpr std::int32_t kMsgFlowModeChanged = 10011;
inline constexpr std::int32_t kMsgTimeStepChanged = 10012;
// Goes out while the old orientation still holds, so that a projection can save its gaze in a
// frame that does not turn.
inline constexpr std::int32_t kMsgOrientationChanging = 10013;
// Follows kMsgOrientationChanging; the projection then brings the saved gaze back into the new
// orientation and passes this message on to its own listeners.
inline constexpr std::int32_t kMsgOrientationChanged = 10014;
inline constexpr std::int32_t kMsgProjectionReplaced = 10015;
inline constexpr std::int32_t kMsgActiveSkyViewChanged = 10201;
inline constexpr std::int32_t kMsgDaylightSavingChanged = 10114;

// Orientation commands of the Orientation menu.
inline constexpr std::int32_t kCmdOrientLocal = 4805;
inline constexpr std::int32_t kCmdOrientEquatorial = 4806;
inline constexpr std::int32_t kCmdOrientEcliptic = 4807;
inline constexpr std::int32_t kCmdOrientGalactic = 4808;

// Flow modes of running time.
inline constexpr std::int32_t kFlowBackward = 10110;
inline constexpr std::int32_t kFlowStopped = 10111;
inline constexpr std::int32_t kFlowForward = 10112;
inline constexpr std::int32_t kFlowRealTime = 10113;
