#pragma once

#include "astro/ports/preference_records.h"
#include "platform/installed.h"

// The zoom step the shell keeps with its preferences, which the sky view's
// zoom commands read.
class TZoomStepSetting {
public:
    static constexpr const char* kServiceName = "zoom step";

    virtual ~TZoomStepSetting() = default;

    // The fraction one zoom step adds to or takes from the scale.
    double zoomStep = kDefaultZoomStep;
};

// The installed zoom step; the default while none is installed.
inline double CurrentZoomStep()
{
    const TZoomStepSetting* setting = platform::Installed<TZoomStepSetting>::Find();
    return setting != nullptr ? setting->zoomStep : kDefaultZoomStep;
}
