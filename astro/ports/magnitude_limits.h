#pragma once

#include <cstdint>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

class TSkyViewInterface;

// The magnitude limits of the application's views.
class TMagnitudeLimits {
public:
    virtual ~TMagnitudeLimits() = default;
    // The faintest star magnitude shown in the view, in hundredths.
    virtual std::int16_t StarLimitsForView(TSkyViewInterface& view) = 0;
};

inline TMagnitudeLimits* gMagnitudeLimits = nullptr;

// The installed limits' answer; 'nilP' when none are installed.
inline std::int16_t StarLimitForView(TSkyViewInterface& view)
{
    if (gMagnitudeLimits == nullptr) {
        platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeNilObject));
    }
    return gMagnitudeLimits->StarLimitsForView(view);
}
