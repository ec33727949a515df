#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "graphics/compression_settings.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"
#include "platform/file_chooser.h"
#include "platform/memory.h"
#include "platform/movie_writer.h"
#include "skyview/movie_media.h"
#include "skyview/recording_reports.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/recorded_alerts.h"

// What the movies made during a test were asked, and where they fail.
struct RecordingMovieLog {
    enum class Fault { kNone, kMaking, kTrack, kMedia };
    Fault fault = Fault::kNone;
    // Code of the fault, and of the frames while frameError is not 0.
    platform::ErrorCode faultCode = -49;
    platform::ErrorCode frameError = 0;
    platform::ErrorCode finishError = 0;
    // The real movie file under the fake, so that a failure can be seen to
    // leave the file of the chosen name as it was.
    bool overRealFile = false;

    int made = 0;   // movies made, not counting those that failed to be
    int finished = 0;
    int destroyed = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t timeScale = 0;
    std::vector<std::int32_t> frameDurations;
    std::filesystem::path path;
};

// A movie that counts what it is asked and keeps no pixels, optionally
// passing everything on to a real movie file.
class RecordingFakeMedia final : public TMovieMedia {
public:
    RecordingFakeMedia(RecordingMovieLog& log, std::unique_ptr<TMovieMedia> real) : log_(log), real_(std::move(real)) {}
    ~RecordingFakeMedia() override { ++log_.destroyed; }

    platform::ErrorCode NewTrack(std::int32_t width, std::int32_t height) override
    {
        log_.width = width;
        log_.height = height;
        if (log_.fault == RecordingMovieLog::Fault::kTrack) {
            return log_.faultCode;
        }
        return real_ != nullptr ? real_->NewTrack(width, height) : platform::kNoError;
    }
    platform::ErrorCode NewMedia(std::int32_t timeScale) override
    {
        log_.timeScale = timeScale;
        if (log_.fault == RecordingMovieLog::Fault::kMedia) {
            return log_.faultCode;
        }
        return real_ != nullptr ? real_->NewMedia(timeScale) : platform::kNoError;
    }
    platform::ErrorCode AddFrame(TOffscreenImage& image, const platform::ToolboxRect& rect,
                                 std::int32_t duration) override
    {
        if (log_.frameError != platform::kNoError) {
            return log_.frameError;
        }
        if (real_ != nullptr) {
            if (const platform::ErrorCode added = real_->AddFrame(image, rect, duration); added != platform::kNoError) {
                return added;
            }
        }
        log_.frameDurations.push_back(duration);
        duration_ += duration;
        return platform::kNoError;
    }
    std::int32_t SampleCount() const override { return static_cast<std::int32_t>(log_.frameDurations.size()); }
    std::int32_t Duration() const override { return duration_; }
    std::int32_t TimeScale() const override { return log_.timeScale; }
    platform::ErrorCode Finish() override
    {
        ++log_.finished;
        if (log_.finishError != platform::kNoError) {
            return log_.finishError;
        }
        return real_ != nullptr ? real_->Finish() : platform::kNoError;
    }

private:
    RecordingMovieLog& log_;
    std::unique_ptr<TMovieMedia> real_;
    std::int32_t duration_ = 0;
};

// Sky views that record into fake movies, with the save dialog, the movie
// settings dialog and the full-disk note answered by the test.
class RecordingFixture : public SkyViewFixture {
protected:
    RecordingFixture()
    {
        platform::SetFileChooser(&chooser_);
        platform::SetMovieSettingsDialogAnswerForTesting([this](platform::MovieSettings& settings) {
            ++settingsDialogs_;
            settings.frameRate = settingsFrameRate_;
            return settingsAnswer_;
        });
        SetMovieMediaMakerForTesting([this](const std::filesystem::path& path) -> std::unique_ptr<TMovieMedia> {
            log_.path = path;
            if (log_.fault == RecordingMovieLog::Fault::kMaking) {
                platform::ThrowCode(log_.faultCode);
            }
            ++log_.made;
            return std::make_unique<RecordingFakeMedia>(log_, log_.overRealFile ? MakeMovieFileMedia(path) : nullptr);
        });
        NotesShown() = 0;
        alerts_.movieStopped = [] { ++NotesShown(); };
        ForgetSavedSettings();
    }
    ~RecordingFixture() override
    {
        platform::DestroyDeferredObjects();
        SetMovieMediaMakerForTesting({});
        platform::SetMovieSettingsDialogAnswerForTesting({});
        platform::SetFileChooser(nullptr);
        ForgetSavedSettings();
    }

    static int& NotesShown()
    {
        static int shown = 0;
        return shown;
    }

    // No settings held by the application: the next recording asks for
    // them first.
    static void ForgetSavedSettings()
    {
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = nullptr;
    }

    // The save dialog answers the path, the settings dialog OK.
    void AnswerDialogs(const std::filesystem::path& path)
    {
        chooser_.AnswerWith(path);
        settingsAnswer_ = true;
    }

    platform::ScriptedFileChooser chooser_;
    RecordingMovieLog log_;
    bool settingsAnswer_ = true;
    std::int32_t settingsFrameRate_ = 12 * platform::kFixedOne;
    int settingsDialogs_ = 0;

private:
    RecordedAlerts alerts_;
};
