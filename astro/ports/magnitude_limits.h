#pragma once

#include <cstdint>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"

class TSkyViewInterface;

// The magnitude limits of the application's views.
class TMagnitudeLimits {
public:
    static constexpr const char* kServiceName = "magnitude limits";

    virtual ~TMagnitudeLimits() = default;
    // The faintest star magnitude shown in the view, in hundredths.
    virtual std::int16_t StarLimitsForView(TSkyViewInterface& view) = 0;
};

// The installed limits' answer; 'nilP' when none are installed.
inline std::int16_t StarLimitForView(TSkyViewInterface& view)
{
    return platform::Installed<TMagnitudeLimits>::Get().StarLimitsForView(view);
}
