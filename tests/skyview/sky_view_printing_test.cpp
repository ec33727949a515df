/*
 * Checks the layout arithmetic, the view's state and the failure paths of printing, without
 * looking at pixels. A PrintViewLook taken from the printer's page callback shows the view as it
 * is during the print, and one taken beforehand shows whether everything was put back. The test
 * printer's log tells how a job went: begin, page, then end or abort. The fixture installs its own
 * preference records and print dialogs, and the information layer's type has to be registered
 * before the sky is built.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "graphics/star_sprites.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/options/option_set.h"
#include "skydata/stars/star_options.h"
#include "skyview/sky_view_printing.h"
#include "tests/skyview/print_test_printer.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/code_of.h"

namespace {

// A busy cursor whose layer step fails inside the printed drawing.
class PrintFailingBusyCursor : public ViewBusyCursor {
public:
    // The error leaves from the middle of the drawing, when the page has already begun, so the job
    // has something to abort.
    void Check() override { platform::ThrowCode(platform::kErrOutOfMemory); }
};

// What a view looks like: frame, place, scales and the projection's scale
// and reference.
struct PrintViewLook {
    SDimension16 frame {};
    SPoint32 place {};
    double scale = 0.0;
    double reference = 0.0;
    double printScale = 0.0;
    double penSize = 0.0;
    double labelScale = 0.0;

    // Reads the values at the moment of construction. Built inside the page callback it holds the
    // printing state, which is gone again once PrintSkyView returns.
    explicit PrintViewLook(TSkyView& view)
    {
        view.GetFrameSize(frame);
        view.GetFrameLocation(place);
        scale = view.GetProjection()->GetScale();
        reference = view.GetProjection()->GetReferenceRadiansPerPixel();
        printScale = view.GetPrintScale();
        penSize = view.GetPrintPenSize();
        labelScale = view.GetLabelScale();
    }
    // The doubles are compared exactly: a scale that comes back merely close to its old value
    // counts as changed.
    bool operator==(const PrintViewLook& other) const
    {
        return frame.width == other.frame.width && frame.height == other.frame.height && place.h == other.place.h
               && place.v == other.place.v && scale == other.scale && reference == other.reference
               && printScale == other.printScale && penSize == other.penSize && labelScale == other.labelScale;
    }
};

// The built sky lacks the program's information layer: its type joins the
// shared list before a test's sky is made and leaves after it is gone.
class PrintInfoLayerType {
protected:
    // The raw pointer is kept because ownership moves into the list on the next step, and the
    // destructor needs the pointer to find the entry again.
    PrintInfoLayerType()
    {
        auto type = std::make_unique<TOnscreenInfoLayerType>();
        infoType_ = type.get();
        BuiltSkyData::Get().Types().AddLayerType(std::move(type), false);
    }
    ~PrintInfoLayerType()
    {
        // The list holds pointers, so the entry is looked up by the address of one. It is removed
        // before the delete, or the list would hold a dead pointer for a while.
        TSkyLayerType* stored = infoType_;
        BuiltSkyData::Get().Types().RemoveItem(&stored);
        delete infoType_;
    }
    // A copy would remove and delete the same type a second time.
    PrintInfoLayerType(const PrintInfoLayerType&) = delete;
    PrintInfoLayerType& operator=(const PrintInfoLayerType&) = delete;

private:
    TSkyLayerType* infoType_ = nullptr;
};

// The order of the bases matters: PrintInfoLayerType is constructed before SkyViewFixture and
// destroyed after it, so the type is there for the fixture's whole life.
class SkyViewPrintingTest : public PrintInfoLayerType, public SkyViewFixture {
protected:
    SkyViewPrintingTest()
    {
        platform::SetPrintDialogs(&dialogs_);
        // The tests expect to find this 1 again after every print, including those with Shift,
        // which print without the view's proportions.
        records_.savedState.printWithViewProportions = 1;
    }
    ~SkyViewPrintingTest() override
    {
        // Runs while dialogs_ still exists, so the program is not left pointing at a destroyed
        // object, and the next test starts without this one's printer.
        platform::SetPrintDialogs(nullptr);
        ProgramPrintRecord().printer.reset();
        ProgramPrintRecord().owner = nullptr;
    }

    // Throws instead of returning null, so a sky built without the layer type fails the test with
    // a clear message.
    TOnscreenInfoLayer& InfoLayer()
    {
        auto* layer = dynamic_cast<TOnscreenInfoLayer*>(state_->FindLayerEntry(TOnscreenInfoLayer::kLayerId));
        if (layer == nullptr) {
            throw std::runtime_error("the sky has no information layer");
        }
        return *layer;
    }

    platform::ScriptedPrintDialogs dialogs_;
    PreferenceRecords records_;
    // Declared after records_ so that it is destroyed first and the records are uninstalled while
    // they still exist.
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
};

TEST(SkyPrintLayoutArithmetic, FitsTheViewToTheWidthOrTheHeightLeftByTheInformation)
{
    struct Case {
        std::int32_t infoHeight;
        std::int32_t viewWidth;
        std::int32_t viewHeight;
        bool proportions;
        SkyPrintLayout expected;
    };
    // A page of 4800 x 6000 at 600 dpi.
    const double pen = 600.0 / 72.0;
    // Expected are the pen scale, the page scale, the width and the height. A 240 x 160 view gets
    // 4800 / 240 = 20 and so 3200 rows, or the whole height when proportions are off. For 200 x
    // 400 the width would give 24 and 9600 rows, too many, so the height decides: 6000 / 400 = 15
    // and 3000 columns. A block of 300 leaves 5700, which gives 14.25 and 2850.
    const Case cases[] {
        {0, 240, 160, true, {pen, 20.0, 4800, 3200}},
        {0, 240, 160, false, {pen, 20.0, 4800, 6000}},
        {300, 240, 160, false, {pen, 20.0, 4800, 5700}},
        {0, 200, 400, true, {pen, 15.0, 3000, 6000}},
        {300, 200, 400, true, {pen, 14.25, 2850, 5700}},
        {6000, 200, 400, true, {pen, 15.0, 3000, 6000}},    // a block as high as the page is not taken off
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeSkyPrintLayout(4800, 6000, 600, c.infoHeight, c.viewWidth, c.viewHeight, c.proportions),
                  c.expected)
            << c.infoHeight << " " << c.viewWidth << "x" << c.viewHeight << " " << c.proportions;
    }
}

TEST_F(SkyViewPrintingTest, PrintedViewFillsThePlaceholderOfTheLayoutWithShiftAndInformation)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window, 400.0);
    constexpr std::int32_t kPageWidth = 480;
    constexpr std::int32_t kPageHeight = 600;
    constexpr std::int32_t kResolution = 144;
    TOnscreenInfoLayer& info = InfoLayer();

    struct Case {
        bool shift;
        bool infoShown;
    };
    // Covers the four combinations on one view, so a state left behind by one print would also
    // show in the next.
    for (const Case c : {Case {false, false}, Case {true, false}, Case {false, true}, Case {true, true}}) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", information " << c.infoShown);
        if (c.infoShown) {
            info.options->Show();
        } else {
            info.options->Hide();
        }
        // The block as measured at the print scale, before the print.
        view.SetPrintScales(2.0, 2.0, 1.0);
        // The focus is set after the scales and before the measuring. The scale 2.0 is 144 / 72,
        // the same that the print must arrive at by itself further down.
        ASSERT_TRUE(view.FocusDraw());
        const std::int32_t infoHeight = info.MeasureHeight(view);
        EXPECT_EQ(infoHeight > 0, c.infoShown);

        auto printer = std::make_shared<PrintTestPrinter>(kPageWidth, kPageHeight, kResolution);
        std::vector<PrintViewLook> printed;
        // Runs during the print, while the view still has its page frame and scales; after the
        // print there would be nothing left to see.
        printer->onPage = [&] { printed.emplace_back(view); };
        ProgramPrintRecord().printer = printer;
        dialogs_.QueuePrintAnswer({});
        ASSERT_TRUE(PrintSkyView(window, view, *state_, "Sky", c.shift));
        // Stops here if no page came, since front() on an empty vector is undefined.
        ASSERT_EQ(printed.size(), 1U);

        // The page scale fits 240 x 160 into the width, or into the height
        // the information block leaves.
        const std::int32_t pageHeight = kPageHeight - infoHeight;
        // The width gives 480 / 240 = 2 and so 320 rows, which fit unless the block takes more
        // than 280 of the 600. Only then does the height set the scale.
        double pageScale = kPageWidth / 240.0;
        if (160 * pageScale > pageHeight) {
            pageScale = pageHeight / 160.0;
        }
        const PrintViewLook& look = printed.front();
        // With Shift the frame takes the whole width and all the height left over. Without it the
        // scaled size is cut to whole pixels.
        EXPECT_EQ(look.frame.width, c.shift ? kPageWidth : static_cast<std::int32_t>(240 * pageScale));
        EXPECT_EQ(look.frame.height, c.shift ? pageHeight : static_cast<std::int32_t>(160 * pageScale));
        EXPECT_DOUBLE_EQ(look.printScale, 2.0);
        EXPECT_DOUBLE_EQ(look.penSize, 2.0);
        EXPECT_DOUBLE_EQ(look.labelScale, pageScale);
        // The same angle across the printed width as across the view's, and
        // the magnitudes as on screen.
        EXPECT_DOUBLE_EQ(look.scale, 400.0 * look.frame.width / 240.0);
        // The reference stays at the screen's 400 pixels per radian although the page scale is
        // larger, which keeps the stars' magnitude limit as on screen.
        EXPECT_DOUBLE_EQ(look.reference, 1.0 / 400.0);
        EXPECT_EQ(printer->log, (std::vector<std::string> {"begin Sky", "page", "end"}));
        EXPECT_EQ(records_.savedState.printWithViewProportions, 1) << "Shift clears the flag for one print only";
    }
}

TEST_F(SkyViewPrintingTest, EveryWayOutOfPrintingLeavesTheViewAndFlagsAsBefore)
{
    // The view at (3, 3) in a superview of its own, as in a sky window.
    LWindow& window = MakeWindow();
    auto* holder = new LView(window_test::PaneFrame(window, 10, 20, 260, 180), SViewInfo {260, 180, 0, 0, 1, 1, 0});
    holder->FinishCreate();
    auto* made = new TSkyView(window_test::PaneFrame(*holder, 3, 3, 240, 160), SViewInfo {240, 160, 0, 0, 1, 1, 0},
                              *state_, 0.5, 3.0, 400.0, true);
    made->FinishCreate();
    TSkyView& view = *made;
    const PrintViewLook before(view);
    // Run after each way out; the text names the way in the failure message. Besides the look it
    // checks the two preferences, the zoom flag, the drawing-elsewhere state, the pending redraw
    // and the superview, since printing could leave any of them changed.
    const auto unchanged = [&](const char* way) {
        EXPECT_TRUE(PrintViewLook(view) == before) << way;
        EXPECT_EQ(records_.savedState.printWithViewProportions, 1) << way;
        EXPECT_EQ(records_.preferences.allowMaximumZoomOut, 0) << way;
        EXPECT_FALSE(application_.fullSkyZoom) << way;
        EXPECT_FALSE(view.IsDrawingElsewhere()) << way;
        EXPECT_TRUE(view.IsFullRedraw()) << way << ": the view is redrawn";
        EXPECT_EQ(view.GetSuperView(), holder) << way;
    };

    // Cancelled in the dialog: nothing printed.
    EXPECT_FALSE(PrintSkyView(window, view, *state_, "Sky", true));
    // No answer was queued, and the scripted dialog then counts as cancelled. The dialog did run
    // once, and the window became its owner.
    EXPECT_EQ(dialogs_.PrintDialogsRun(), 1);
    EXPECT_EQ(ProgramPrintRecord().owner, window.GetNativeWindow());
    unchanged("cancelled");

    // A PDF file that cannot be written: the job cannot start.
    ProgramPrintRecord().printer = platform::MakePdfPrinter("/nonexistent-folder/sky.pdf");
    // The dialog is accepted this time, so the error comes from starting the job and not from the
    // dialog.
    dialogs_.QueuePrintAnswer({});
    EXPECT_EQ(CodeOf([&] { PrintSkyView(window, view, *state_, "Sky", true); }), platform::kCodePrintJobFailed);
    unchanged("a job that cannot start");

    // A drawing that fails aborts the job instead of printing a blank page.
    auto printer = std::make_shared<PrintTestPrinter>(200, 300, 72);
    ProgramPrintRecord().printer = printer;
    dialogs_.QueuePrintAnswer({});
    {
        PrintFailingBusyCursor cursor;
        // Destroyed before the cursor it points to, and at the end of this block, so the failing
        // cursor is in force for this one print only.
        const platform::ScopedInstall<TBusyCursorInterface> installedCursor(&cursor);
        EXPECT_EQ(CodeOf([&] { PrintSkyView(window, view, *state_, "Sky", false); }), platform::kErrOutOfMemory);
    }
    // The page was begun before the drawing failed, and the job ends with an abort where a good
    // print has an end.
    EXPECT_EQ(printer->log, (std::vector<std::string> {"begin Sky", "page", "abort"}));
    unchanged("a failed drawing");

    EXPECT_FALSE(AskPrintForWindow(nullptr));
}

TEST_F(SkyViewPrintingTest, PrintedStarsAreSizedFromTheScreenMagnitudeLimit)
{
    TSkyView& view = MakeShownView(733.0);
    TSkyProjection& projection = *view.GetProjection();
    const double printScale = 600.0 / 72.0;
    // With no reference the reference index is the scale's own.
    EXPECT_EQ(projection.GetMagnitudeLimitIndex(true), projection.GetMagnitudeLimitIndex(false));

    // The page: 20 times the screen's pixels for the same angle.
    projection.SetScaleWithReference(20 * 733.0, 733.0);
    // The limit comes from the reference scale of 733 and not from the page's 14660, so the larger
    // page scale does not move the limit that star sizes are measured from.
    const std::int32_t sizeReference = projection.GetMagnitudeLimitIndex(true) + kDefaultStarSizeOffset;
    EXPECT_NEAR(sizeReference, 773, 10);
    // Magnitudes are in hundredths, so -146 is Sirius at -1.46. The star of 600 below is fainter
    // and must come out smaller.
    const std::int32_t sirius = StarSizeFromMagnitude(true, printScale, -146, static_cast<std::int16_t>(sizeReference));
    EXPECT_GE(sirius, 20) << "tens of pixels at 600 dpi";
    EXPECT_LE(sirius, 99);
    EXPECT_LT(StarSizeFromMagnitude(true, printScale, 600, static_cast<std::int16_t>(sizeReference)), sirius);

    // A negative magnitude under a faint limit does not wrap round.
    EXPECT_GT(StarSizeFromMagnitude(true, 1.0, -146, 32767), StarSizeFromMagnitude(true, 1.0, 100, 32767));
}

} // namespace
