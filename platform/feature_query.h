#pragma once

#include <cstdint>
#include <optional>

#include "platform/error_codes.h"
#include "platform/four_cc.h"

namespace platform {

constexpr FourCC kFeatureDrawing = MakeFourCC("qd  ");
constexpr FourCC kFeatureMovies = MakeFourCC("qtim");

// Answers the version of a service, or kErrUnknownFeature (response 0) when
// the service does not exist here.
ErrorCode QueryFeature(FourCC selector, std::int32_t& response);

// Test seam: the selector answers that version as present; none gives the
// built-in answer back.
void SetFeatureAnswerForTesting(FourCC selector, std::optional<std::int32_t> version);

} // namespace platform
