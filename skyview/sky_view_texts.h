#pragma once

#include <cstdint>

// STR# 10006, the sky view's texts, and its items: the recording strip's
// status parts, the movie file's save dialog, and the measuring tool's
// labels.
inline constexpr std::int16_t kSkyViewTextsList = 10006;
inline constexpr std::int16_t kSkyViewFramesItem = 8;
inline constexpr std::int16_t kSkyViewTimeItem = 9;
inline constexpr std::int16_t kSkyViewSecondsItem = 10;
inline constexpr std::int16_t kSkyViewMovieFilePromptItem = 12;
inline constexpr std::int16_t kSkyViewMovieFileNameItem = 13;
inline constexpr std::int16_t kSkyViewNotAvailableItem = 14;
inline constexpr std::int16_t kSkyViewPositionAngleUnitItem = 19;
