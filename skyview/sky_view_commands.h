#pragma once

#include <cstdint>

// Commands a sky view obeys from its menus, its toolbar and the Tools
// palette's buttons.
inline constexpr std::int32_t kCmdStandardFieldOfView = 6102;
inline constexpr std::int32_t kCmdReturnHomeView = 6106;
