#include "platform/feature_query.h"

namespace platform {

namespace {
constexpr std::int32_t kDrawingVersion = 0x0230;
}

ErrorCode QueryFeature(FourCC selector, std::int32_t& response)
{
    if (selector == kFeatureDrawing) {
        response = kDrawingVersion;
        return kNoError;
    }
    // Movies answer present once the movie writer exists; until then, and for
    // every other selector, the service is unknown.
    response = 0;
    return kErrUnknownFeature;
}

} // namespace platform
