/*
 * Prints a sky view onto an image-backed page or into a PDF file and judges the pixels or the
 * number of pages. Each test makes a window and a view, puts its own printer into the program's
 * print record, queues one dialog answer and then calls PrintSkyView. The answer has to be queued
 * before the call, because printing asks through the scripted dialogs that the fixture installs.
 * The page images are also saved as PNG files, so that a person can look at them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/colour_constants.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"
#include "platform/qt/image_device_qt.h"
#include "skyview/sky_view_printing.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planets_layer.h"
#include "tests/skyview/print_test_printer.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/pdf_page_count.h"

namespace {

// The folder is made first because saving an image does not create missing folders.
std::filesystem::path PrintOutputPath(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / "printing" / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

// Splits the grey range 0 to 255 in the middle, so a soft star edge counts as dark only when it is
// nearer to black than to white.
bool PrintIsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

class SkyViewPrintRenderTest : public SkyViewFixture {
protected:
    // The fixture's observer stands at the Sun's centre, whose inside
    // would fill the page: these pages show the stars without the bodies.
    SkyViewPrintRenderTest()
    {
        platform::SetPrintDialogs(&dialogs_);
        auto* planets = dynamic_cast<TPlanetsLayer*>(state_->GetPlanetsLayer());
        if (planets != nullptr) {
            planets->options->shown = false;
            planets->cometOptions->shown = false;
        }
    }
    ~SkyViewPrintRenderTest() override
    {
        // The dialogs and the print record are shared by the program, while dialogs_ dies with the
        // test, so both are cleared before the members go.
        platform::SetPrintDialogs(nullptr);
        ProgramPrintRecord().printer.reset();
        ProgramPrintRecord().owner = nullptr;
    }

    platform::ScriptedPrintDialogs dialogs_;
};

TEST_F(SkyViewPrintRenderTest, APrintedPageIsWhitePaperWithSmallBlackStarsInAFrame)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window);
    // Letter's printable area at 300 dpi.
    auto printer = std::make_shared<PrintTestPrinter>(2400, 3150, 300);
    ProgramPrintRecord().printer = printer;
    dialogs_.QueuePrintAnswer({});
    ASSERT_TRUE(PrintSkyView(window, view, *state_, "Sky", false));
    const QImage& page = platform::ImageOf(printer->Page());
    ASSERT_TRUE(page.save(QString::fromStdString(PrintOutputPath("page.png").string()), "PNG"));

    // The view's 240 x 160 fill the width: 2400 x 1600, framed.
    const QRgb frame = qRgb(kSkyFrameColour.red >> 8, kSkyFrameColour.green >> 8, kSkyFrameColour.blue >> 8);
    // The mask drops the alpha byte. Columns 1 and 2398 lie one pixel inside the page's edges,
    // halfway down the 1600 rows of sky.
    EXPECT_EQ(page.pixel(1, 800) & 0xFFFFFF, frame & 0xFFFFFF);
    EXPECT_EQ(page.pixel(2398, 800) & 0xFFFFFF, frame & 0xFFFFFF);
    EXPECT_EQ(page.pixel(1200, 3000) & 0xFFFFFF, 0xFFFFFFu) << "below the sky the paper stays white";

    // Inside the frame: paper with black stars, not a black sky.
    std::int64_t dark = 0;
    // Leaving 20 pixels off each side keeps the frame out of the count: 2360 x 1560 = 3681600
    // pixels, of which fewer than 368160 may be dark.
    for (int y = 20; y < 1580; ++y) {
        for (int x = 20; x < 2380; ++x) {
            dark += PrintIsDark(page.pixel(x, y)) ? 1 : 0;
        }
    }
    const std::int64_t area = 2360LL * 1560LL;
    EXPECT_GT(dark, 0) << "stars are printed";
    EXPECT_LT(dark, area / 10) << "the sky is paper, the stars small";
}

TEST_F(SkyViewPrintRenderTest, TheSkyPrintsOnWhitePaperWhateverThePageHeld)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window);
    // A page that starts black; the view's 240 x 160 print at twice the size.
    auto printer = std::make_shared<PrintTestPrinter>(480, 320, 144);
    printer->Page().FillRectangle({0, 0, 480, 320}, platform::DeviceBrush::Solid(0));
    ProgramPrintRecord().printer = printer;
    dialogs_.QueuePrintAnswer({});
    ASSERT_TRUE(PrintSkyView(window, view, *state_, "Sky", false));
    const QImage& page = platform::ImageOf(printer->Page());
    ASSERT_TRUE(page.save(QString::fromStdString(PrintOutputPath("on-black.png").string()), "PNG"));
    int white = 0;
    // A border of 4 pixels keeps the frame out. Of the 472 x 312 = 147264 pixels left, more than
    // 132537 must have turned from black to white.
    for (int y = 4; y < 316; ++y) {
        for (int x = 4; x < 476; ++x) {
            white += (page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_GT(white, 472 * 312 * 9 / 10);
}

TEST_F(SkyViewPrintRenderTest, PrintingToAPdfFileGivesOnePage)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window);
    const std::filesystem::path pdf = PrintOutputPath("printed.pdf");
    // Without this, the page count could come from a file left by an earlier run.
    std::filesystem::remove(pdf);
    ProgramPrintRecord().printer = platform::MakePdfPrinter(pdf.string());
    dialogs_.QueuePrintAnswer({});
    ASSERT_TRUE(PrintSkyView(window, view, *state_, "Printed sky", true));
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

} // namespace
