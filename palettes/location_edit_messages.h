#pragma once

#include <cstdint>

// The message an editor, the place list and the surface map of one
// location panel send each other whenever one of them changed the location
// they share; the others reload from it.
inline constexpr std::int32_t kMsgPanelLocationChanged = 8000;
