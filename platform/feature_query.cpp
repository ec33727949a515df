/*
 * Answers a four-character selector with a version number. Answers planted by tests are looked up
 * first and override the built-in ones; after them come drawing, which is present in every case,
 * and movies.
 */
#include "platform/feature_query.h"

#include <map>

#include "platform/movie_writer.h"

namespace platform {

namespace {
constexpr std::int32_t kDrawingVersion = 0x0230;
constexpr std::int32_t kMoviesVersion = 0x0300;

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
    // Movies count as present only while movie writing is available; otherwise the selector ends
    // as an unknown feature.
    if (selector == kFeatureMovies && MovieWritingAvailable()) {
        response = kMoviesVersion;
        return kNoError;
    }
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
