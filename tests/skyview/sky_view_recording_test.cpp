/*
 * Records movies from sky views and checks the frames, the state of the view and the files on
 * disk. A recording begins with StartRecording once the dialog answers are queued, gains a frame
 * at each full redraw unless paused, and ends through FinishRecording, the finish button, a
 * failing frame or the end of the view. The first tests write into fake movies whose calls land in
 * log_; SkyViewMovieTest goes back to real movies and reads the files. A fixed clock and a stopped
 * sky make two paintings comparable byte for byte.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "astro/time_flow.h"
#include "framework/application/application.h"
#include "framework/controls/control.h"
#include "framework/ports/tool_tip_setting.h"
#include "framework/windows/window.h"
#include "platform/event_pump.h"
#include "platform/ticks.h"
#include "platform/tool_tips.h"
#include "tests/skyview/recording_fakes.h"
#include "tests/support/movie_read_back.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// These must equal the IDs that the view gives its buttons, or the helpers below find no button at
// all. The cast brings the four-character code to the signed type of a pane ID.
constexpr std::int32_t kRecordingPause = static_cast<std::int32_t>(platform::MakeFourCC("QTPa"));
constexpr std::int32_t kRecordingFinish = static_cast<std::int32_t>(platform::MakeFourCC("QTSt"));
constexpr std::int32_t kRecordingRecord = static_cast<std::int32_t>(platform::MakeFourCC("QTRe"));
// A movie area well inside the fixture's 240 x 160 view, its strip too.
constexpr platform::ToolboxRect kRecordingArea {20, 30, 100, 150};

// Size and line length are compared first, so that memcmp reads equally many bytes from both
// images.
bool RecordingSameBytes(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.bytesPerLine() == b.bytesPerLine()
           && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

// Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty string.
std::string RecordingFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives 3 during a recording and 0 otherwise. A button that is out of the view but still waiting
// for its deletion is not counted.
int RecordingButtonCount(TSkyView& view)
{
    int count = 0;
    for (const std::int32_t id : {kRecordingPause, kRecordingFinish, kRecordingRecord}) {
        count += view.FindPaneByID(id) != nullptr ? 1 : 0;
    }
    return count;
}

// Clicks one of the recording buttons: it switches on.
void RecordingPress(TSkyView& view, std::int32_t button)
{
    // A failed assertion leaves only this helper; the calling test goes on and reports its own
    // failures after it.
    auto* control = dynamic_cast<LControl*>(view.FindPaneByID(button));
    ASSERT_NE(control, nullptr);
    control->SetValue(1);
}

// Tool tips shown, as the application's setting says by default.
class RecordingToolTipsOn : public TToolTipSetting {
public:
    bool ShowsToolTips() const override { return true; }
};

// The middle of a recording button, port coordinates.
platform::ToolboxPoint RecordingButtonMiddle(TSkyView& view, std::int32_t button)
{
    // A missing button leaves the frame at zero, so the result is then the point (0, 0). The
    // vertical middle comes first in the point.
    platform::ToolboxRect frame {};
    if (LPane* pane = view.FindPaneByID(button)) {
        pane->CalcPortFrameRect(frame);
    }
    return {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
            static_cast<std::int16_t>((frame.left + frame.right) / 2)};
}

// The tool tip shown at a port point of the view's window; empty for none.
std::string RecordingTipAt(TSkyView& view, platform::ToolboxPoint point)
{
    platform::ToolTipService* tips = LPane::GetTooltipWindow();
    return tips != nullptr ? tips->TextAt(view.GetContainingWindow()->GetHostWindow(), point).value_or("") : "";
}

// A painted sky view with a still sky, recording into fake movies.
class SkyViewRecordingTest : public RecordingFixture {
protected:
    SkyViewRecordingTest()
    {
        // Every tick reads 7000, so nothing that depends on the clock can differ between two
        // paintings.
        platform::SetTickSourceForTesting([] { return 7000u; });
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    }
    // The empty source takes the fixed clock away again, so that it does not reach later tests.
    ~SkyViewRecordingTest() override { platform::SetTickSourceForTesting({}); }

    TSkyView& PaintedView()
    {
        TSkyView& view = MakeShownView();
        // A copy of its own, so later paintings cannot change it. The tests compare against it to
        // see that outline, strip and buttons are gone.
        sky_ = Paint(view).copy();
        return view;
    }

    // Marking the sky as changed is what makes the next painting a frame; Refresh followed by a
    // painting gives none.
    static void FullRedraw(TSkyView& view)
    {
        view.InvalidateSky();
        Paint(view);
    }

    static platform::ToolboxRect SizeLimits(TSkyView& view) { return view.GetContainingWindow()->GetSizeLimits(); }

    ScratchFolder folder_;
    QImage sky_;
};

// Follows one recording from the dialogs to the clean-up: the movie's size and time scale, the
// buttons and their tips, the window's size limits, and then the same things after the end.
TEST_F(SkyViewRecordingTest, ARecordingFinishedAtOnceAddsNoFrameAndPutsEverythingBack)
{
    RecordingToolTipsOn toolTips;
    const platform::ScopedInstall<TToolTipSetting> toolTipsInstalled(&toolTips);
    TSkyView& view = PaintedView();
    const platform::ToolboxRect limits = SizeLimits(view);
    AnswerDialogs(folder_ / "at once.mov");
    view.StartRecording(kRecordingArea);
    // Kept for later: once the button is gone, the same point is asked again for a tip.
    const platform::ToolboxPoint pause = RecordingButtonMiddle(view, kRecordingPause);
    // rfind with position 0 tests only the beginning, so the explanation after the button's name
    // may have any wording.
    EXPECT_EQ(RecordingTipAt(view, pause).rfind("Pause Button\r\r", 0), 0u);
    EXPECT_EQ(RecordingTipAt(view, RecordingButtonMiddle(view, kRecordingFinish)).rfind("Finish Button\r\r", 0), 0u);
    EXPECT_EQ(RecordingTipAt(view, RecordingButtonMiddle(view, kRecordingRecord)).rfind("Record Button\r\r", 0), 0u);
    // A recording starts running, not paused, so the record button is already on.
    EXPECT_EQ(dynamic_cast<LControl*>(view.FindPaneByID(kRecordingRecord))->GetValue(), 1);
    EXPECT_FALSE(view.IsRecordingPaused());

    ASSERT_TRUE(view.IsRecording());
    EXPECT_TRUE(TSkyView::AnyViewRecording());
    EXPECT_EQ(settingsDialogs_, 1) << "no saved settings: the dialog comes first";
    ASSERT_EQ(chooser_.Requests().size(), 1u);
    EXPECT_TRUE(chooser_.Requests()[0].save);
    EXPECT_EQ(chooser_.Requests()[0].title, "Enter movie file name:");
    EXPECT_EQ(chooser_.Requests()[0].proposedName, "Space Movie");
    EXPECT_EQ(log_.path, folder_ / "at once.mov");
    // The area {20, 30, 100, 150} is given as top, left, bottom, right: 150 - 30 = 120 wide and
    // 100 - 20 = 80 high.
    EXPECT_EQ(log_.width, 120);
    EXPECT_EQ(log_.height, 80);
    EXPECT_EQ(log_.timeScale, 1200) << "12 frames a second, 100 units a frame";
    EXPECT_EQ(RecordingButtonCount(view), 3);
    Rect16 info {};
    view.GetInfoRect(info);
    EXPECT_EQ(info, kRecordingArea);
    // Both lower limits follow the area: 100 + 36 = 136 and 150 + 17 = 167. The bottom limit keeps
    // its value from before.
    EXPECT_EQ(SizeLimits(view).top, kRecordingArea.bottom + 36);
    EXPECT_EQ(SizeLimits(view).left, kRecordingArea.right + 17);
    EXPECT_EQ(SizeLimits(view).bottom, limits.bottom);

    // The start refreshes, which is no change of the sky. The strip with its
    // buttons and status text is kept for a person to look at.
    QImage strip = Paint(view).copy();
    // Ignores the alpha byte, so the saved picture is opaque. The pixels themselves stay as they
    // are, and only the copy is touched.
    strip.reinterpretAsFormat(QImage::Format_RGB32);
    const fs::path stripPath = fs::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / "recording-strip.png";
    fs::create_directories(stripPath.parent_path());
    EXPECT_TRUE(strip.save(QString::fromStdString(stripPath.string()), "PNG"));
    view.FinishRecording();
    EXPECT_FALSE(view.IsRecording());
    EXPECT_FALSE(TSkyView::AnyViewRecording());
    EXPECT_TRUE(log_.frameDurations.empty());
    EXPECT_EQ(log_.finished, 1);
    EXPECT_EQ(log_.destroyed, 1);
    // The current settings belong to a running recording and go with it; the saved ones outlive
    // it, which is why the second start below shows no settings dialog.
    EXPECT_EQ(gCurrentCompressionSettings, nullptr);
    EXPECT_NE(gSavedCompressionSettings, nullptr) << "the settings are kept for the next recording";
    EXPECT_EQ(RecordingButtonCount(view), 0);
    EXPECT_EQ(RecordingTipAt(view, pause), "") << "the buttons' tool tips go with them";
    EXPECT_EQ(SizeLimits(view).top, 125);
    EXPECT_EQ(SizeLimits(view).left, 205);
    view.GetInfoRect(info);
    EXPECT_NE(info, kRecordingArea);
    EXPECT_TRUE(RecordingSameBytes(Paint(view), sky_)) << "no outline, strip or button is left";

    // Saved settings now: the next recording asks only for the file.
    AnswerDialogs(folder_ / "again.mov");
    view.StartRecording(kRecordingArea);
    EXPECT_EQ(settingsDialogs_, 1);
    view.FinishRecording();
}

// Four full redraws happen during the recording, two of them while paused, and two frames come
// out. Each lasts 100 of the 1200 units a second, a twelfth of a second.
TEST_F(SkyViewRecordingTest, FramesFollowFullRedrawsOnlyAndNoneWhilePaused)
{
    TSkyView& view = PaintedView();
    AnswerDialogs(folder_ / "paused.mov");
    view.StartRecording(kRecordingArea);
    ASSERT_TRUE(view.IsRecording());

    FullRedraw(view);
    view.Refresh();
    Paint(view);
    EXPECT_EQ(log_.frameDurations.size(), 1u) << "a paint without a change of the sky adds nothing";

    RecordingPress(view, kRecordingPause);
    EXPECT_TRUE(view.IsRecordingPaused());
    FullRedraw(view);
    FullRedraw(view);
    EXPECT_EQ(log_.frameDurations.size(), 1u);

    // Pressing record ends the pause. The redraws missed in between are not made up: the list
    // grows by one frame, not by three.
    RecordingPress(view, kRecordingRecord);
    EXPECT_FALSE(view.IsRecordingPaused());
    FullRedraw(view);
    EXPECT_EQ(log_.frameDurations, (std::vector<std::int32_t> {100, 100}));

    // The finish button ends the recording from inside its own click; it
    // is deleted after the pass.
    RecordingPress(view, kRecordingFinish);
    EXPECT_FALSE(view.IsRecording());
    EXPECT_EQ(log_.finished, 1);
    EXPECT_EQ(RecordingButtonCount(view), 0);
    // The count shows that the button still exists after the click; destroying the waiting objects
    // here stands for the end of the event pass.
    EXPECT_GT(platform::DeferredDestructionCount(), 0u);
    platform::DestroyDeferredObjects();
    FullRedraw(view);
    EXPECT_EQ(log_.frameDurations.size(), 2u);
}

// Runs every case on the same view and beside the same old file, so whatever one failed start
// leaves behind also shows up in the next case.
TEST_F(SkyViewRecordingTest, AStartThatFailsAtAnyStepLeavesTheViewAndTheOldFileAsTheyWere)
{
    using Fault = RecordingMovieLog::Fault;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool throws;
    };
    const Case cases[] = {
        {"save dialog cancelled", [this] { chooser_.AnswerCancel(); }, false},
        {"settings cancelled",
         [this] {
             chooser_.AnswerWith(folder_ / "old.mov");
             settingsAnswer_ = false;
         },
         false},
        {"file not made", [this] { log_.fault = Fault::kMaking; }, true},
        {"track failing", [this] { log_.fault = Fault::kTrack; }, true},
        {"media failing", [this] { log_.fault = Fault::kMedia; }, true},
    };
    TSkyView& view = PaintedView();
    const platform::ToolboxRect limits = SizeLimits(view);
    const fs::path old = folder_ / "old.mov";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first case reads it.
    std::ofstream(old, std::ios::binary) << "an older movie";
    log_.overRealFile = true;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes the previous case before arrange sets up the next. Saved settings would skip the
        // settings dialog, and its cancelling could not be tested.
        log_.fault = Fault::kNone;
        settingsAnswer_ = true;
        ForgetSavedSettings();
        // The throwing cases must get past the save dialog first. The cancelled ones queue their
        // own answer in arrange.
        if (test.throws) {
            chooser_.AnswerWith(old);
        }
        test.arrange();
        bool thrown = false;
        try {
            view.StartRecording(kRecordingArea);
        } catch (const platform::CodeException& failure) {
            thrown = true;
            EXPECT_EQ(failure.Code(), log_.faultCode);
        }
        // Compared with the case's flag, so a start that should throw but returns quietly fails
        // too.
        EXPECT_EQ(thrown, test.throws);
        EXPECT_FALSE(view.IsRecording());
        EXPECT_EQ(RecordingButtonCount(view), 0);
        EXPECT_EQ(gCurrentCompressionSettings, nullptr) << "the settings are released";
        // The counts run on over all cases. A case that never got as far as making a movie adds to
        // neither side.
        EXPECT_EQ(log_.made, log_.destroyed) << "the movie is abandoned";
        EXPECT_TRUE(RecordingSameBytes(Paint(view), sky_)) << "the outline is erased";
        EXPECT_EQ(SizeLimits(view), limits);
        EXPECT_EQ(RecordingFileBytes(old), "an older movie");
        // The one entry is old.mov; a temporary file that was not removed would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
            << "nothing is left beside the old file";
        // An answer left over would mean that the start gave up before it reached the dialog under
        // test.
        EXPECT_EQ(chooser_.PendingAnswers(), 0u);
    }
    EXPECT_EQ(platform::DeferredDestructionCount(), 0u);
}

// A full disk gives a note, and only when the program is in front. Other errors are held back and
// thrown from the next idle call.
TEST_F(SkyViewRecordingTest, AFrameThatFailsFinishesTheRecordingAndTellsTheUserAsTheCodeSays)
{
    struct Case {
        const char* name;
        platform::ErrorCode error;
        bool inFront;
        int notes;
        bool reported;
    };
    const Case cases[] = {
        {"disk full, in front", platform::kErrDiskFull, true, 1, false},
        {"disk full, in the background", platform::kErrDiskFull, false, 0, false},
        {"compression failed", platform::kErrIo, true, 0, true},
    };
    LApplication application;
    TSkyView& view = PaintedView();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The command target stands for the program's place: the application when in front, none
        // when in the background.
        LCommander::SwitchTarget(test.inFront ? &application : nullptr);
        NotesShown() = 0;
        // Clears the last case's frame error and counts; otherwise the first redraw below would
        // already fail.
        log_ = {};
        AnswerDialogs(folder_ / "frames.mov");
        view.StartRecording(kRecordingArea);
        FullRedraw(view);
        ASSERT_EQ(log_.frameDurations.size(), 1u);
        // Set after one good frame, so the recording has something to keep when the second frame
        // fails.
        log_.frameError = test.error;
        FullRedraw(view);
        EXPECT_FALSE(view.IsRecording());
        EXPECT_EQ(log_.finished, 1) << "the frames so far are kept";
        EXPECT_EQ(NotesShown(), test.notes);
        EXPECT_EQ(RecordingButtonCount(view), 0);
        platform::DestroyDeferredObjects();
        if (test.reported) {
            try {
                // The error does not come out of the painting itself. It waits for this call,
                // which has to throw it.
                LPeriodical::DevoteTimeToIdlers(platform::MakeNullToolboxEvent());
                ADD_FAILURE() << "the loop's report did not get the failure";
            } catch (const platform::CodeException& failure) {
                EXPECT_EQ(failure.Code(), test.error);
            }
        }
        // Another idle call stays quiet: a reported error is thrown once, and a full disk is not
        // reported this way at all.
        EXPECT_NO_THROW(LPeriodical::DevoteTimeToIdlers(platform::MakeNullToolboxEvent()));
    }
    // The application is a local object, so the target must not point to it after the test.
    LCommander::SwitchTarget(nullptr);
}

// Closing the window in the middle of a recording ends the movie, even when finishing it fails. An
// exception must not leave a destructor, so the error is kept and thrown from the next idle call.
TEST_F(SkyViewRecordingTest, DestroyingARecordingViewFinishesTheMovieWithoutThrowing)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window);
    Paint(view);
    AnswerDialogs(folder_ / "closed.mov");
    view.StartRecording(kRecordingArea);
    FullRedraw(view);
    log_.finishError = platform::kErrDiskFull;
    // Window and view are gone after this, so the checks that follow use only the log and
    // program-wide state.
    EXPECT_NO_THROW(delete &window);
    EXPECT_EQ(log_.finished, 1);
    EXPECT_EQ(log_.destroyed, 1);
    EXPECT_EQ(gCurrentCompressionSettings, nullptr);
    EXPECT_FALSE(TSkyView::AnyViewRecording());
    try {
        LPeriodical::DevoteTimeToIdlers(platform::MakeNullToolboxEvent());
        ADD_FAILURE() << "the loop's report did not get the failure";
    } catch (const platform::CodeException& failure) {
        EXPECT_EQ(failure.Code(), platform::kErrDiskFull);
    }
}

// Real movie files recorded from a sky view large enough for a 320 x 240
// movie area and its strip.
class SkyViewMovieTest : public SkyViewRecordingTest {
protected:
    static constexpr std::int16_t kMovieWindow = 140;

    SkyViewMovieTest()
    {
        // Takes out the fake movie maker that the base fixture put in, so real files are written.
        SetMovieMediaMakerForTesting({});
        // The window is 400 high and 500 wide, room enough for the 400 x 320 view made in it.
        windows_.AddTemplate({kMovieWindow, {60, 60, 460, 560}, 0, 0, "Movie", 0});
    }

    // Each call opens a window of its own, so two such views can record side by side. The view is
    // painted once before any recording, and that painting is no frame.
    TSkyView& LargeView()
    {
        auto* window = new LWindow(SkyViewWindows::Info(kMovieWindow, 2));
        window->Show();
        TSkyView& view = MakeView(*window, -1.0, true, 400, 320);
        Paint(view);
        return view;
    }

    // Makes a whole recording with one full redraw for each frame wanted. With 0 redraws it starts
    // and finishes without a frame. A failed start leaves only this helper, before any redraw.
    void Record(TSkyView& view, const fs::path& path, const platform::ToolboxRect& area, int redraws)
    {
        AnswerDialogs(path);
        view.StartRecording(area);
        ASSERT_TRUE(view.IsRecording());
        for (int redraw = 0; redraw < redraws; ++redraw) {
            FullRedraw(view);
        }
        view.FinishRecording();
    }
};

TEST_F(SkyViewMovieTest, TwelveFullRedrawsMakeAMovieOfTwelveFramesAtTheFrameRate)
{
    const fs::path path = fs::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / "recording.mov";
    fs::create_directories(path.parent_path());
    // An older movie at this path could otherwise be read back as the new one.
    fs::remove(path);
    TSkyView& view = LargeView();
    Record(view, path, {10, 20, 250, 340}, 12);
    const MovieReadBack movie = ReadMovieBack(path);
    EXPECT_EQ(movie.frames, 12);
    // Twelve frames of 100 units are 1200 units, one second at 1200 units a second.
    EXPECT_NEAR(movie.seconds, 12.0 / 12.0, 1e-6) << "12 frames at 12 a second";
    EXPECT_EQ(movie.width, 320);
    EXPECT_EQ(movie.height, 240);
}

// Width 141 - 40 = 101 and height 111 - 30 = 81 are both odd and must reach the file without
// rounding.
TEST_F(SkyViewMovieTest, AnOddSizedAreaRecordsAndAMovieWithoutFramesLeavesTheOldFile)
{
    TSkyView& view = LargeView();
    const fs::path odd = folder_ / "odd.mov";
    Record(view, odd, {30, 40, 111, 141}, 2);
    const MovieReadBack movie = ReadMovieBack(odd);
    EXPECT_EQ(movie.frames, 2);
    EXPECT_EQ(movie.width, 101);
    EXPECT_EQ(movie.height, 81);

    const fs::path none = folder_ / "none.mov";
    Record(view, none, {30, 40, 111, 141}, 0);
    EXPECT_FALSE(fs::exists(none)) << "no frame, no file";

    const std::string older = RecordingFileBytes(odd);
    // Records over the existing movie without adding a frame: the old file is replaced only when
    // there is something to put in its place.
    Record(view, odd, {30, 40, 111, 141}, 0);
    EXPECT_EQ(RecordingFileBytes(odd), older) << "byte for byte as it was";
    // Only odd.mov is in the folder, so neither empty recording left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

// The recordings overlap and end at different times, which shows that finishing the second does
// not take away anything the first still needs.
TEST_F(SkyViewMovieTest, TwoViewsRecordAtOnceEachIntoItsOwnMovie)
{
    TSkyView& first = LargeView();
    TSkyView& second = LargeView();
    const fs::path firstPath = folder_ / "first.mov";
    const fs::path secondPath = folder_ / "second.mov";
    // Each start uses up its own answers, so the path for a view is queued just before that view
    // begins.
    AnswerDialogs(firstPath);
    first.StartRecording({10, 20, 130, 180});
    AnswerDialogs(secondPath);
    second.StartRecording({30, 40, 111, 141});
    // The first view is redrawn once before and twice after the second finishes, which gives 3
    // frames; the second gets 1, and neither sees the other's redraws.
    FullRedraw(first);
    FullRedraw(second);
    second.FinishRecording();
    FullRedraw(first);
    FullRedraw(first);
    first.FinishRecording();

    const MovieReadBack one = ReadMovieBack(firstPath);
    EXPECT_EQ(one.frames, 3) << "the first view records on after the second finished";
    EXPECT_EQ(one.width, 160);
    const MovieReadBack two = ReadMovieBack(secondPath);
    EXPECT_EQ(two.frames, 1);
    EXPECT_EQ(two.width, 101);
    // With both recordings over, no current settings may remain.
    EXPECT_EQ(gCurrentCompressionSettings, nullptr);
}

} // namespace
