#include <cmath>
#include <string>
#include <utility>

#include "framework/application/application.h"
#include "framework/controls/graphic_button.h"
#include "framework/controls/radio_group.h"
#include "framework/core/pascal_string.h"
#include "framework/documents/file_dialog.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_style.h"
#include "framework/io/file_types.h"
#include "framework/windows/window.h"
#include "graphics/bevels.h"
#include "graphics/colour_constants.h"
#include "graphics/compression_settings.h"
#include "graphics/offscreen_image.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/beep.h"
#include "platform/clipboard_image.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/event_pump.h"
#include "skyview/movie_media.h"
#include "skyview/recording_reports.h"
#include "skyview/sky_tracker_rectangle.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_texts.h"
#include "skyview/sky_window.h"
#include "skydata/ports/program_alerts.h"

namespace {

// Each frame lasts this many units of the media's time scale, which is the
// frame rate times it.
constexpr std::int32_t kRecordingFrameDuration = 100;

// The status text ends this far left of the strip's right edge, with its
// baseline this far above the strip's bottom.
constexpr std::int16_t kRecordingTextRightInset = 5;
constexpr std::int16_t kRecordingTextBaselineRise = 6;
constexpr std::int16_t kRecordingTextSize = 10;

// While recording the window keeps this much room right of and below the
// recording rectangle, for the strip.
constexpr std::int16_t kRecordingRoomBelow = 36;
constexpr std::int16_t kRecordingRoomRight = 17;

// The recording buttons: their pane ids are their messages.
constexpr std::int32_t kRecordingPauseButton = static_cast<std::int32_t>(platform::MakeFourCC("QTPa"));
constexpr std::int32_t kRecordingFinishButton = static_cast<std::int32_t>(platform::MakeFourCC("QTSt"));
constexpr std::int32_t kRecordingRecordButton = static_cast<std::int32_t>(platform::MakeFourCC("QTRe"));
// Tool tips: items of balloon list 2014 (texts in STR# 3014).
constexpr std::int16_t kRecordingButtonsHelpList = 2014;

struct RecordingButtonSpec {
    std::int32_t paneID;
    std::int16_t width;
    std::int16_t left;   // from the strip's left edge
    std::int16_t normalBitmap;
    std::int16_t pushedBitmap;
    std::int16_t toolTip;
};

constexpr std::int16_t kRecordingButtonHeight = 15;
constexpr std::int16_t kRecordingButtonTop = 2;   // from the strip's top edge
constexpr RecordingButtonSpec kRecordingButtons[] = {
    {kRecordingPauseButton, 15, 3, 8090, 8091, 1},
    {kRecordingFinishButton, 15, 19, 8020, 8021, 2},
    {kRecordingRecordButton, 27, 38, 8100, 8101, 3},
};

std::int32_t RecordingTimeScale(double framesPerSecond)
{
    return static_cast<std::int32_t>(std::lround(framesPerSecond * kRecordingFrameDuration));
}

void AppendRecordingNumber(LPascalString& text, std::int32_t number)
{
    const std::string digits = std::to_string(number);
    text.Append(digits.data(), static_cast<std::int32_t>(digits.size()));
}

bool RecordingApplicationInFront()
{
    return gApplication != nullptr && gApplication->IsOnDuty();
}

} // namespace

// The strip lies under the recording rectangle, one pixel wider on each side.
platform::ToolboxRect TSkyView::RecordingStrip(const platform::ToolboxRect& recordingRect)
{
    return {recordingRect.bottom, static_cast<std::int16_t>(recordingRect.left - 1),
            static_cast<std::int16_t>(recordingRect.bottom + TMovieTracker::kStripHeight),
            static_cast<std::int16_t>(recordingRect.right + 1)};
}

bool TSkyView::AnyViewRecording()
{
    for (TSkyViewLinkInterface* link : AllSkyViews()) {
        const auto* view = dynamic_cast<const TSkyView*>(link);
        if (view != nullptr && view->IsRecording()) {
            return true;
        }
    }
    return false;
}

void TSkyView::CopyPictureArea()
{
    if (!pictureOutlineShown_ || !FocusDraw()) {
        return;
    }
    // The backing image holds the last sky drawing under the outline; the
    // outline itself lies on the border left out.
    const platform::ToolboxRect& area = areaOutline_.GetRect();
    platform::DrawDevice* device = gDrawContext.GetDC();
    const platform::Port* port = platform::CurrentPort();
    if (device == nullptr || port == nullptr || area.right - area.left <= 2 || area.bottom - area.top <= 2) {
        return;
    }
    const std::int32_t x = area.left + 1 - port->bounds.left;
    const std::int32_t y = area.top + 1 - port->bounds.top;
    const platform::Bitmap inside
        = device->ReadPixels({x, y, x + area.right - area.left - 2, y + area.bottom - area.top - 2});
    if (!platform::PutImageOnClipboard(inside)) {
        platform::SysBeep(1);
    }
}

void TSkyView::ShowMovieOutline(const platform::ToolboxRect& rect)
{
    StartAreaOutline(rect, movieOutlineShown_);
}

void TSkyView::HideMovieOutline()
{
    StopAreaOutline(movieOutlineShown_);
}

bool TSkyView::AskMovieFile(std::filesystem::path& file)
{
    LFileDialog dialog;
    dialog.SetFilterForType(kFileTypeMovie);
    dialog.SetTitle(LPascalString255(kSkyViewTextsList, kSkyViewMovieFilePromptItem));
    platform::FileSpec spec;
    LPascalString255 name;
    if (!dialog.AskSaveFile(spec, name, LPascalString255(kSkyViewTextsList, kSkyViewMovieFileNameItem))) {
        return false;
    }
    file = spec.path;
    return true;
}

void TSkyView::StartRecording(const platform::ToolboxRect& rect)
{
    if (recording_) {
        return;
    }
    ShowMovieOutline(rect);
    // Every step runs before the view records; whatever fails undoes the
    // steps before it in reverse (the media abandoned, the settings
    // released, the outline erased) and goes on to the caller.
    try {
        std::filesystem::path file;
        if (!AskMovieFile(file)) {
            HideMovieOutline();
            return;
        }
        auto settings = std::make_unique<TCompressionSettings>();
        if (gSavedCompressionSettings == nullptr && !settings->ShowDialog()) {
            settings.reset();
            HideMovieOutline();
            return;
        }
        std::unique_ptr<TMovieMedia> media = MakeMovieMedia(file);
        platform::ThrowIfError(media->NewTrack(rect.right - rect.left, rect.bottom - rect.top));
        platform::ThrowIfError(media->NewMedia(RecordingTimeScale(settings->GetFrameRate())));
        recordingRect_ = rect;
        MakeRecordingButtons();
        movieMedia_ = std::move(media);
        compressionSettings_ = std::move(settings);
    } catch (...) {
        RemoveRecordingButtons();
        HideMovieOutline();
        throw;
    }
    SetRecordingSizeLimits(true);
    recordingPaused_ = false;
    recording_ = true;
    Refresh();
}

platform::ErrorCode TSkyView::EndMovie()
{
    recording_ = false;
    recordingPaused_ = false;
    // Finishing puts the file in place only when it holds a frame; a failure
    // leaves any older file of that name as it was.
    platform::ErrorCode finished = platform::kNoError;
    if (movieMedia_ != nullptr) {
        finished = movieMedia_->Finish();
    }
    movieMedia_.reset();
    if (compressionSettings_ != nullptr) {
        compressionSettings_->Close();
    }
    compressionSettings_.reset();
    return finished;
}

void TSkyView::FinishRecording()
{
    if (!recording_) {
        return;
    }
    const platform::ErrorCode finished = EndMovie();
    SetRecordingSizeLimits(false);
    RemoveRecordingButtons();
    HideMovieOutline();
    Refresh();
    platform::ThrowIfError(finished);
}

void TSkyView::EndRecordingOnDestruction() noexcept
{
    if (!recording_) {
        return;
    }
    // The window is going too: only the movie is completed. Nothing may be
    // thrown from here, so a failure goes to the loop's report.
    try {
        if (const platform::ErrorCode finished = EndMovie(); finished != platform::kNoError) {
            ReportFailureThroughLoop(finished);
        }
    } catch (...) {
        WriteFailureLine(platform::FailureCode(std::current_exception()), "the movie's finish");
    }
}

platform::ErrorCode TSkyView::AddRecordingFrame()
{
    if (movieMedia_ == nullptr) {
        return platform::kNoError;
    }
    // Frames are compressed through the program's current settings. Each
    // recording makes its own current meanwhile, so that two views that
    // record at once each compress with theirs, and one finishing first
    // leaves the other recording.
    struct CurrentSettings {
        explicit CurrentSettings(TCompressionSettings* settings)
            : previous(std::exchange(gCurrentCompressionSettings, settings))
        {
        }
        ~CurrentSettings() { gCurrentCompressionSettings = previous; }
        CurrentSettings(const CurrentSettings&) = delete;
        CurrentSettings& operator=(const CurrentSettings&) = delete;
        TCompressionSettings* previous;
    } current(compressionSettings_.get());
    return movieMedia_->AddFrame(*offscreenImage_, recordingRect_, kRecordingFrameDuration);
}

void TSkyView::StopRecordingAfterFrameError(platform::ErrorCode error)
{
    try {
        FinishRecording();
    } catch (...) {
        ReportFailureThroughLoop(platform::FailureCode(std::current_exception()));
    }
    if (error != platform::kErrDiskFull) {
        ReportFailureThroughLoop(error);
        return;
    }
    // The frames so far are kept; the note shows only while the program is
    // in front, outside the offscreen drawing.
    if (!RecordingApplicationInFront()) {
        return;
    }
    const bool drawing = offscreenImage_->IsDrawing();
    if (drawing) {
        offscreenImage_->EndDrawing();
    }
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->MovieStopped();
    }
    if (drawing) {
        offscreenImage_->BeginDrawing();
    }
}

void TSkyView::DrawRecordingStatus()
{
    if (!recording_ || movieMedia_ == nullptr) {
        return;
    }
    const DrawStateSaver drawState;
    const TextStateSaver textState;
    LTextStyle style;
    style.UseApplicationFont();
    style.SetSize(kRecordingTextSize);
    style.ApplyScaled(1.0);
    gDrawContext.SetTextFace(0);
    const platform::ToolboxRect strip = RecordingStrip(recordingRect_);
    DrawBevelRect(strip);
    gDrawContext.SetForeColor(kRecordingStatusTextColour);
    LPascalString255 text(kSkyViewTextsList, kSkyViewFramesItem);
    AppendRecordingNumber(text, movieMedia_->SampleCount());
    text.Append(LPascalString255(kSkyViewTextsList, kSkyViewTimeItem));
    const std::int32_t timeScale = movieMedia_->TimeScale();
    AppendRecordingNumber(text, timeScale > 0 ? movieMedia_->Duration() / timeScale : 0);
    text.Append(LPascalString255(kSkyViewTextsList, kSkyViewSecondsItem));
    const std::int16_t width = gDrawContext.StringWidth(text.RawString());
    gDrawContext.MoveTo(static_cast<std::int16_t>(strip.right - kRecordingTextRightInset - width),
                        static_cast<std::int16_t>(strip.bottom - kRecordingTextBaselineRise));
    gDrawContext.DrawString(text.RawString());
}

void TSkyView::MakeRecordingButtons()
{
    const platform::ToolboxRect strip = RecordingStrip(recordingRect_);
    auto* group = new LRadioGroup();
    LControl* record = nullptr;
    for (const RecordingButtonSpec& spec : kRecordingButtons) {
        SPaneInfo info;
        info.paneID = spec.paneID;
        info.width = spec.width;
        info.height = kRecordingButtonHeight;
        info.left = strip.left + spec.left;
        info.top = strip.top + kRecordingButtonTop;
        info.superView = this;
        auto* button = new LGraphicRadioButton(info, spec.paneID, kGraphicTypePicture, spec.normalBitmap,
                                               spec.pushedBitmap);
        button->FinishCreate();
        button->SetHelpTextFromResource(kRecordingButtonsHelpList, spec.toolTip);
        group->AddRadio(button);
        if (spec.paneID == kRecordingRecordButton) {
            record = button;
        }
    }
    record->SetValue(1);
    // Listening starts with the record button on, so that setting the
    // buttons up pauses nothing.
    for (const RecordingButtonSpec& spec : kRecordingButtons) {
        if (auto* button = dynamic_cast<LControl*>(FindPaneByID(spec.paneID))) {
            button->AddListener(this);
        }
    }
}

void TSkyView::RemoveRecordingButtons()
{
    // A button may be the one whose click finishes the recording: it leaves
    // the view now and is deleted once its click is over.
    for (const RecordingButtonSpec& spec : kRecordingButtons) {
        if (LPane* button = FindPaneByID(spec.paneID)) {
            button->RemoveToolTip();
            button->PutInside(nullptr, false);
            platform::DeferDelete(button);
        }
    }
}

void TSkyView::SetRecordingSizeLimits(bool recording)
{
    LWindow* window = GetSkyWindow();
    if (window == nullptr) {
        return;
    }
    platform::ToolboxRect limits = window->GetSizeLimits();
    if (recording) {
        limits.top = static_cast<std::int16_t>(recordingRect_.bottom + kRecordingRoomBelow);
        limits.left = static_cast<std::int16_t>(recordingRect_.right + kRecordingRoomRight);
    } else {
        limits.top = kSkyWindowLeastHeight;
        limits.left = kSkyWindowLeastWidth;
    }
    window->SetSizeLimits(limits);
}
