/*
 * Runs print jobs from LPrintout on a fake printer and on real PDF files. A PrintRecord carries
 * the printer, page range and copies; the printout asks its subpanes how many panels they need,
 * maps page numbers to panels and prints each panel on its own page between BeginJob and EndJob,
 * or AbortJob on failure. FakePrinter logs the job's steps and PanelPane logs the panels, so a
 * test can compare both orders. After a job, successful or not, the shared draw context must no
 * longer hold the page device.
 */
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/printing/printout.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/image_device.h"
#include "platform/printer.h"
#include "platform/qt/printer_qt.h"
#include "tests/support/code_of.h"
#include "tests/support/pdf_page_count.h"
#include "tests/support/scratch_folder.h"

namespace {

// A printer that draws its pages on one image and logs the job's steps.
class FakePrinter final : public platform::Printer {
public:
    bool makesCopies = false;
    bool canBegin = true;
    // Compared with a count that runs through the whole job and is raised before the comparison,
    // so page 1 is the first that can fail and 0 never matches.
    std::int32_t failStartOfPage = 0;   // the page whose start fails; 0 for none
    std::int32_t failEndOfPage = 0;     // the page whose end fails; 0 for none
    double longerSide = 11.0;
    std::int32_t resolution = 72;
    std::int32_t copyCount = 1;
    std::vector<std::string> log;
    // One image serves for all pages, so after a job it holds whatever was painted over its whole
    // course.
    platform::ImageDevice page {200, 100};
    bool jobOpen = false;
    std::int32_t pagesStarted = 0;
    std::int32_t pagesEnded = 0;

    double PrintableLongerSideInches() const override { return longerSide; }
    void SetResolution(std::int32_t dotsPerInch) override { resolution = dotsPerInch; }
    std::int32_t Resolution() const override { return resolution; }
    std::int32_t PageWidth() const override { return 200; }
    std::int32_t PageHeight() const override { return 100; }
    bool MakesCopies() const override { return makesCopies; }
    void SetCopyCount(std::int32_t copies) override { copyCount = copies; }
    bool BeginJob(std::string_view name) override
    {
        log.push_back("begin " + std::string(name));
        // A refused job stays closed, so PageDevice keeps returning null.
        jobOpen = canBegin;
        return canBegin;
    }
    bool StartPage() override
    {
        ++pagesStarted;
        return pagesStarted != failStartOfPage;
    }
    bool EndPage() override
    {
        ++pagesEnded;
        return pagesEnded != failEndOfPage;
    }
    void EndJob() override
    {
        log.emplace_back("end");
        jobOpen = false;
    }
    void AbortJob() override
    {
        log.emplace_back("abort");
        jobOpen = false;
    }
    // The device exists only while a job is open, as drawing after EndJob or AbortJob has no page
    // to go to.
    platform::DrawDevice* PageDevice() override { return jobOpen ? &page : nullptr; }
};

// A pane needing a fixed grid of panels; it logs each panel it prints and
// paints a square at (10, 10) of its frame.
class PanelPane final : public LPane {
public:
    // The pane joins the printout through the superview in its SPaneInfo, which is why the tests
    // create it with new and keep no pointer.
    PanelPane(LView* printout, std::int32_t h, std::int32_t v, std::vector<std::string>& log)
        : LPane(SPaneInfo {1, 50, 50, true, true, {}, 0, 0, 0, printout}), h_(h), v_(v), log_(log)
    {
        FinishCreate();
    }
    void CountPanels(std::int32_t& h, std::int32_t& v) override
    {
        h = h_;
        v = v_;
    }
    void PrintPanelSelf(const SPanelSpec& panel) override
    {
        // Panel numbers start at 1 and are logged as horizontal, then vertical.
        log_.push_back(std::to_string(panel.h) + "," + std::to_string(panel.v));
        gDrawContext.PaintRect({10, 10, 20, 20});
    }

private:
    std::int32_t h_;
    std::int32_t v_;
    std::vector<std::string>& log_;
};

struct PrintFixture : ::testing::Test {
    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();
    platform::PrintRecord record;
    // Collects over all jobs of a test, so a test that prints twice clears it in between.
    std::vector<std::string> panels;

    PrintFixture()
    {
        record.printer = printer;
        record.documentName = "Sky";
    }

    std::vector<std::string> PrintWithGrid(std::int32_t h, std::int32_t v)
    {
        LPrintout printout(&record);
        new PanelPane(&printout, h, v, panels);
        printout.DoPrintJob();
        // If the job throws, this line isn't reached, but the panels printed so far remain in the
        // member for the test to check.
        return panels;
    }
};

TEST_F(PrintFixture, PanelFromPageNumbersRowsOrColumnsFirst)
{
    LPrintout printout(&record);
    new PanelPane(&printout, 2, 3, panels);
    std::int32_t h = 0;
    std::int32_t v = 0;
    printout.CountPanels(h, v);
    ASSERT_EQ(std::make_pair(h, v), std::make_pair(2, 3));
    // With 2 columns and 3 rows, page 3 is the first panel of the second row, (1, 2), when rows go
    // first. Going down the columns it is still in the first column, at (1, 3).
    const std::vector<std::pair<std::int32_t, std::int32_t>> rows {{1, 1}, {2, 1}, {1, 2}};
    const std::vector<std::pair<std::int32_t, std::int32_t>> columns {{1, 1}, {1, 2}, {1, 3}};
    for (std::int32_t page = 1; page <= 3; ++page) {
        SPrintPanel panel;
        printout.SetAttributes(0);
        printout.PanelFromPage(page, panel);
        EXPECT_EQ(std::make_pair(panel.panel.h, panel.panel.v), rows[static_cast<std::size_t>(page - 1)]) << page;
        EXPECT_EQ(panel.page, page);
        printout.SetAttributes(LPrintout::kPanelsDownColumns);
        printout.PanelFromPage(page, panel);
        EXPECT_EQ(std::make_pair(panel.panel.h, panel.panel.v), columns[static_cast<std::size_t>(page - 1)]) << page;
    }
}

TEST_F(PrintFixture, PrintRangeIsCutToThePrintout)
{
    struct Case {
        bool pageRange;
        std::int32_t from;
        std::int32_t to;
        std::int32_t firstPage;
        std::int32_t lastPage;
    };
    // The 2 by 3 grid has 6 pages, and both ends of the range are cut to 1..6: 5-9 becomes 5-6,
    // 9-12 becomes 6-6 and 0-2 becomes 1-2. Without pageRange the numbers in the record are
    // ignored and all 6 pages print.
    const Case cases[] {
        {true, 5, 9, 5, 6},
        {true, 9, 12, 6, 6},
        {false, 5, 9, 1, 6},
        {true, 0, 2, 1, 2},
    };
    for (const Case& c : cases) {
        record.pageRange = c.pageRange;
        record.firstPage = c.from;
        record.lastPage = c.to;
        LPrintout printout(&record);
        new PanelPane(&printout, 2, 3, panels);
        SPrintPanel first;
        SPrintPanel last;
        std::int32_t copies = 0;
        printout.GetPrintRange(first, last, copies);
        EXPECT_EQ(first.page, c.firstPage) << c.from << "-" << c.to;
        EXPECT_EQ(last.page, c.lastPage) << c.from << "-" << c.to;
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(PrintFixture, PrintsEveryPanelOnItsOwnPageAndDrawsOnThePrinterPage)
{
    EXPECT_EQ(PrintWithGrid(2, 3), (std::vector<std::string> {"1,1", "2,1", "1,2", "2,2", "1,3", "2,3"}));
    EXPECT_EQ(printer->pagesStarted, 6);
    EXPECT_EQ(printer->log, (std::vector<std::string> {"begin Sky", "end"}));
    // PanelPane's square covers 10..20, so 15 lies inside it and 25 outside. This shows that
    // drawing went to the printer's page at its own coordinates.
    EXPECT_EQ(printer->page.PixelAt(15, 15), platform::MakeDeviceColour(0, 0, 0));
    EXPECT_EQ(printer->page.PixelAt(25, 25), platform::MakeDeviceColour(0xFF, 0xFF, 0xFF));
    // Nothing is left pointing at the finished job's page.
    EXPECT_EQ(gDrawContext.GetDC(), nullptr);
}

TEST_F(PrintFixture, PrintoutWithoutSubpanesPrintsOnePage)
{
    LPrintout printout(&record);
    printout.DoPrintJob();
    // With no pane to ask for a panel count, the job still prints a single page.
    EXPECT_EQ(printer->pagesStarted, 1);
    // The printing port stays, without the finished job's page device.
    ASSERT_NE(printout.GetToolboxPort(), nullptr);
    EXPECT_EQ(printout.GetToolboxPort()->device, nullptr);
}

TEST_F(PrintFixture, CopiesAreMadeOnce)
{
    record.copies = 2;
    printer->makesCopies = true;
    // A printer that makes copies itself is told the number and gets the pages once. Otherwise the
    // printout repeats the whole set, 1,1 2,1 1,1 2,1, and sets the printer's count to 1 so that
    // copies aren't multiplied.
    EXPECT_EQ(PrintWithGrid(2, 1), (std::vector<std::string> {"1,1", "2,1"}));
    EXPECT_EQ(printer->copyCount, 2);

    panels.clear();
    printer->makesCopies = false;
    EXPECT_EQ(PrintWithGrid(2, 1), (std::vector<std::string> {"1,1", "2,1", "1,1", "2,1"}));
    EXPECT_EQ(printer->copyCount, 1);
}

TEST_F(PrintFixture, FailedPageAbortsTheJob)
{
    printer->failStartOfPage = 2;
    EXPECT_EQ(CodeOf([&] { PrintWithGrid(2, 2); }), platform::kCodeAssertion);
    // The start of page 2 fails before its panel is drawn, so only the first panel is logged, and
    // the job ends with abort instead of end.
    EXPECT_EQ(panels, std::vector<std::string> {"1,1"});
    EXPECT_EQ(printer->log, (std::vector<std::string> {"begin Sky", "abort"}));
    EXPECT_EQ(gDrawContext.GetDC(), nullptr);
}

// A pane whose drawing fails on its second panel.
class FailingPane final : public LPane {
public:
    explicit FailingPane(LView* printout) : LPane(SPaneInfo {3, 50, 50, true, true, {}, 0, 0, 0, printout})
    {
        FinishCreate();
    }
    void CountPanels(std::int32_t& h, std::int32_t& v) override
    {
        h = 2;
        v = 1;
    }
    void PrintPanelSelf(const SPanelSpec& panel) override
    {
        // Throwing on the second panel means that one page is already finished when the error
        // comes.
        if (panel.h == 2) {
            platform::ThrowCode(platform::kErrOutOfMemory);
        }
    }
};

TEST_F(PrintFixture, AFailedPageEndOrDrawingAbortsTheJobAndPassesTheErrorOn)
{
    printer->failEndOfPage = 2;
    EXPECT_EQ(CodeOf([&] { PrintWithGrid(2, 2); }), platform::kCodeAssertion);
    // Here page 2 is drawn before its end fails, so both panels are logged, unlike after a failed
    // start.
    EXPECT_EQ(panels, (std::vector<std::string> {"1,1", "2,1"}));
    EXPECT_EQ(printer->log, (std::vector<std::string> {"begin Sky", "abort"}));
    EXPECT_EQ(gDrawContext.GetDC(), nullptr);

    // A new printer starts with an empty log and with its page counts at 0, so the first job's
    // failure doesn't mix with this one.
    auto other = std::make_shared<FakePrinter>();
    record.printer = other;
    LPrintout printout(&record);
    new FailingPane(&printout);
    // The pane's own error code must come out unchanged, not replaced by a general printing error.
    EXPECT_EQ(CodeOf([&] { printout.DoPrintJob(); }), platform::kErrOutOfMemory);
    EXPECT_EQ(other->pagesStarted, 2);
    EXPECT_EQ(other->log, (std::vector<std::string> {"begin Sky", "abort"}));
    EXPECT_EQ(gDrawContext.GetDC(), nullptr);
}

TEST_F(PrintFixture, JobThatCannotStartThrows)
{
    printer->canBegin = false;
    EXPECT_EQ(CodeOf([&] { PrintWithGrid(1, 1); }), platform::kCodePrintJobFailed);
    // A refused start throws before any panel is printed.
    EXPECT_TRUE(panels.empty());

    LPrintout withoutRecord(nullptr);
    EXPECT_THROW(withoutRecord.DoPrintJob(), platform::CodeException);
}

TEST_F(PrintFixture, FrameAndImageArePrintableArea)
{
    LPrintout printout(&record);
    SDimension16 frame;
    printout.GetFrameSize(frame);
    SDimension32 image;
    printout.GetImageSize(image);
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.height, 100);
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    // The printout raised the resolution from the fake's initial 72, choosing 600 for a longer
    // side of 11 inches.
    EXPECT_EQ(printer->resolution, 600);
}

TEST(PrintResolution, KeepsPagesUnderTenThousandPixels)
{
    // The resolution is 600 unless the longer side would then reach ten thousand pixels: 16.54 *
    // 600 = 9924 still fits. For 46.81 inches it is 10000 / 46.81 cut to 213, which gives about
    // 9970 pixels. A side of 0 gives the default too.
    const std::pair<double, std::int32_t> cases[] {
        {11.0, 600},     // Letter
        {11.69, 600},    // A4
        {16.54, 600},    // A3
        {46.81, 213},    // A0
        {0.0, 600},
    };
    for (const auto& [inches, dpi] : cases) {
        EXPECT_EQ(platform::PrintResolutionFor(inches), dpi) << inches;
    }
}

// A view twice as wide and high as the page, painted in its top-left.
class BigView final : public LView {
public:
    // Frame equal to the page and image twice that size in both directions make the view need 2 by
    // 2 panels.
    BigView(LView* printout, std::int16_t width, std::int16_t height)
        : LView(SPaneInfo {2, width, height, true, true, {}, 0, 0, 0, printout}, SViewInfo {2 * width, 2 * height, 0, 0, 1, 1, 0})
    {
        FinishCreate();
    }
    int draws = 0;
    void DrawSelf() override
    {
        ++draws;
        gDrawContext.PaintRect({0, 0, 100, 100});
    }
};

int PrintBigViewToPdf(const std::string& path, std::int32_t copies, QPageSize::PageSizeId paper)
{
    platform::PrintRecord record;
    record.printer = platform::MakePdfPrinter(path);
    // The paper is chosen before the printout is built, because the printout takes its frame from
    // the printer's printable area.
    platform::QtPrinterOf(*record.printer).setPageSize(QPageSize(paper));
    record.copies = copies;
    record.documentName = "Panels";
    LPrintout printout(&record);
    SDimension16 page;
    printout.GetFrameSize(page);
    EXPECT_LT(page.width, 10000);
    EXPECT_LT(page.height, 10000);
    auto* view = new BigView(&printout, page.width, page.height);
    printout.DoPrintJob();
    // The view draws once per panel, and the four panels are repeated for every copy because the
    // PDF printer makes none itself.
    EXPECT_EQ(view->draws, 4 * copies);
    return PdfPageCount(path);
}

TEST(PrintToPdf, ViewOfTwoByTwoPanelsPrintsFourPagesAndCopiesByPage)
{
    ScratchFolder folder;
    EXPECT_EQ(PrintBigViewToPdf((folder.Path() / "one.pdf").string(), 1, QPageSize::A4), 4);
    // The 8 pages expected next depend on this: if the printer made copies itself, the printout
    // would draw the set only once.
    ASSERT_FALSE(platform::MakePdfPrinter("x.pdf")->MakesCopies());
    EXPECT_EQ(PrintBigViewToPdf((folder.Path() / "two.pdf").string(), 2, QPageSize::A4), 8);
    // On A0 the lower resolution keeps the page under the pixel limit without changing the number
    // of panels.
    EXPECT_EQ(PrintBigViewToPdf((folder.Path() / "a0.pdf").string(), 1, QPageSize::A0), 4);
}

TEST(PrintToPdf, PageSetupAndPrintShareOnePrinter)
{
    EXPECT_EQ(platform::SharedPrinter().get(), platform::SharedPrinter().get());
}

TEST(PrintToPdf, UnwritableFileMakesThePrintJobThrow)
{
    platform::PrintRecord record;
    // The folder in this path doesn't exist, so the file can't be opened and the job must report
    // that by throwing.
    record.printer = platform::MakePdfPrinter("/nonexistent-folder/x.pdf");
    LPrintout printout(&record);
    EXPECT_THROW(printout.DoPrintJob(), platform::CodeException);
}

} // namespace
