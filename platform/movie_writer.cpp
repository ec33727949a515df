#include "platform/movie_writer.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

#include "platform/file_locations.h"
#include "platform/file_replacement.h"
#include "platform/movies/movie_preview.h"
#include "platform/movies/movie_work.h"

namespace platform {

namespace {

bool gMuxerHidden = false;

std::filesystem::path MovieModulePath()
{
    return ProgramModulePath(ORVANTA_MOVIE_MODULE);
}

// The movie module, loaded at its first use and kept for the process (its
// objects may live until the end); null when it cannot be loaded. Only the
// program's own module is loaded, from the program's own folders.
const MovieModule* LoadedMovieModule()
{
    static std::once_flag loading;
    static const MovieModule* module = nullptr;
    std::call_once(loading, [] {
        void* handle = dlopen(MovieModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return;
        }
        auto entry = reinterpret_cast<MovieModuleEntry>(dlsym(handle, kMovieModuleEntry));
        module = entry != nullptr ? entry() : nullptr;
    });
    return module;
}

// A movie file's bytes written through the file's atomic replacement.
class ReplacedMovieOutput final : public MovieOutput {
public:
    explicit ReplacedMovieOutput(const std::filesystem::path& path) : file_(path) {}

    ErrorCode Status() const override { return file_.Status(); }
    ErrorCode Write(const void* bytes, std::int64_t size) override { return file_.Write(bytes, size); }
    ErrorCode Seek(std::int64_t offset) override { return file_.Seek(offset); }
    ErrorCode Commit() override { return file_.Commit(); }

private:
    FileReplacement file_;
};

} // namespace

struct MovieEncoder::State {
    std::unique_ptr<MovieEncoderWork> work;
};

MovieEncoder::MovieEncoder() = default;
MovieEncoder::~MovieEncoder() = default;

ErrorCode MovieEncoder::Begin(const MovieSettings& settings, std::int32_t width, std::int32_t height)
{
    End();
    const MovieModule* module = LoadedMovieModule();
    if (module == nullptr) {
        return kErrUnknownFeature;
    }
    auto state = std::make_unique<State>(State{module->NewEncoder()});
    const ErrorCode begun = state->work->Begin(settings, width, height);
    if (begun == kNoError) {
        state_ = std::move(state);
    }
    return begun;
}

ErrorCode MovieEncoder::Encode(const std::uint8_t* pixels, std::int32_t rowBytes, MovieSample& sample)
{
    return state_ != nullptr ? state_->work->Encode(pixels, rowBytes, sample) : kErrBadParameter;
}

void MovieEncoder::End()
{
    state_.reset();
}

// Without the module every call answers that movies are unknown here.
struct MovieFile::State {
    std::unique_ptr<MovieFileWork> work;
};

MovieFile::MovieFile(const std::filesystem::path& path) : state_(std::make_unique<State>())
{
    if (const MovieModule* module = LoadedMovieModule()) {
        state_->work = module->NewFile(std::make_unique<ReplacedMovieOutput>(path), gMuxerHidden);
    }
}

MovieFile::~MovieFile() = default;

ErrorCode MovieFile::Status() const
{
    return state_->work != nullptr ? state_->work->Status() : kErrUnknownFeature;
}

ErrorCode MovieFile::NewTrack(std::int32_t width, std::int32_t height)
{
    return state_->work != nullptr ? state_->work->NewTrack(width, height) : kErrUnknownFeature;
}

ErrorCode MovieFile::NewMedia(std::int32_t timeScale)
{
    return state_->work != nullptr ? state_->work->NewMedia(timeScale) : kErrUnknownFeature;
}

ErrorCode MovieFile::AddSample(const MovieSample& sample, std::int32_t duration)
{
    return state_->work != nullptr ? state_->work->AddSample(sample, duration) : kErrUnknownFeature;
}

std::int32_t MovieFile::SampleCount() const
{
    return state_->work != nullptr ? state_->work->SampleCount() : 0;
}

std::int32_t MovieFile::Duration() const
{
    return state_->work != nullptr ? state_->work->Duration() : 0;
}

std::int32_t MovieFile::TimeScale() const
{
    return state_->work != nullptr ? state_->work->TimeScale() : 0;
}

ErrorCode MovieFile::Finish()
{
    return state_->work != nullptr ? state_->work->Finish() : kErrUnknownFeature;
}

bool MovieWritingAvailable()
{
    // Asked at every start: the module's presence answers without loading
    // it. A module that is there but cannot load fails the first movie with
    // kErrUnknownFeature.
    std::error_code error;
    return !gMuxerHidden && std::filesystem::is_regular_file(MovieModulePath(), error);
}

void SetMovieMuxerHiddenForTesting(bool hidden)
{
    gMuxerHidden = hidden;
}

std::vector<std::uint32_t> CompressedPreview(const MovieSettings& settings, const std::vector<std::uint32_t>& pixels,
                                             std::int32_t width, std::int32_t height)
{
    const MovieModule* module = LoadedMovieModule();
    return module != nullptr ? module->CompressedPreview(settings, pixels, width, height) : std::vector<std::uint32_t>{};
}

} // namespace platform
