#include "platform/feature_query.h"

#include <map>

namespace platform {

namespace {
constexpr std::int32_t kDrawingVersion = 0x0230;

std::map<FourCC, std::int32_t>& TestAnswers()
{
    static std::map<FourCC, std::int32_t> answers;
    return answers;
}
} // namespace

ErrorCode QueryFeature(FourCC selector, std::int32_t& response)
{
    if (const auto answer = TestAnswers().find(selector); answer != TestAnswers().end()) {
        response = answer->second;
        return kNoError;
    }
    if (selector == kFeatureDrawing) {
        response = kDrawingVersion;
        return kNoError;
    }
    // Movies answer present once the movie writer exists; until then, and for
    // every other selector, the service is unknown.
    response = 0;
    return kErrUnknownFeature;
}

void SetFeatureAnswerForTesting(FourCC selector, std::optional<std::int32_t> version)
{
    if (version) {
        TestAnswers()[selector] = *version;
    } else {
        TestAnswers().erase(selector);
    }
}

} // namespace platform
