/*
 * Supplies the media that recordings write to. MakeMovieMedia asks the test maker if one is set
 * and otherwise builds a TMovieFileMedia, which passes its calls on to the platform's movie file.
 * Tests must therefore set their maker before a recording asks for its media.
 */
#include "skyview/movie_media.h"

#include <utility>

#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/movie_writer.h"

namespace {

// A movie file written through the offscreen image's frame compression.
class TMovieFileMedia final : public TMovieMedia {
public:
    // A failure to make the file doesn't throw here; it stays in Status(), which
    // MakeMovieFileMedia checks.
    explicit TMovieFileMedia(const std::filesystem::path& path) : file_(path) {}

    platform::ErrorCode Status() const { return file_.Status(); }

    platform::ErrorCode NewTrack(std::int32_t width, std::int32_t height) override
    {
        return file_.NewTrack(width, height);
    }
    platform::ErrorCode NewMedia(std::int32_t timeScale) override { return file_.NewMedia(timeScale); }
    platform::ErrorCode AddFrame(TOffscreenImage& image, const platform::ToolboxRect& rect,
                                 std::int32_t duration) override
    {
        // The call is turned round: the image compresses its own pixels and adds them to the file
        // it is given.
        return image.AddMovieFrame(file_, rect, duration);
    }
    std::int32_t SampleCount() const override { return file_.SampleCount(); }
    std::int32_t Duration() const override { return file_.Duration(); }
    std::int32_t TimeScale() const override { return file_.TimeScale(); }
    platform::ErrorCode Finish() override { return file_.Finish(); }

private:
    platform::MovieFile file_;
};

// A static inside the function exists from the first call on, so setting a maker doesn't depend on
// the order in which globals are initialized.
MovieMediaMaker& MovieMediaTestMaker()
{
    static MovieMediaMaker maker;
    return maker;
}

} // namespace

std::unique_ptr<TMovieMedia> MakeMovieFileMedia(const std::filesystem::path& path)
{
    auto media = std::make_unique<TMovieFileMedia>(path);
    // When this throws, the unique_ptr destroys the half-made media, so callers get a usable one
    // or an exception, never null.
    platform::ThrowIfError(media->Status());
    return media;
}

std::unique_ptr<TMovieMedia> MakeMovieMedia(const std::filesystem::path& path)
{
    // An empty std::function tests false, which is how clearing the maker leads back to movie
    // files.
    if (const MovieMediaMaker& maker = MovieMediaTestMaker()) {
        return maker(path);
    }
    return MakeMovieFileMedia(path);
}

void SetMovieMediaMakerForTesting(MovieMediaMaker maker)
{
    MovieMediaTestMaker() = std::move(maker);
}
