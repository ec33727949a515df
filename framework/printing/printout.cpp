/*
 * Runs a print job by drawing a tree of panes onto printer pages, one panel a page. DoPrintJob
 * works out the range, PrintJob opens and closes the job on the printer, and PrintPages makes the
 * port ready and steps through the pages. CountPanels stores the grid that PanelFromPage uses to
 * turn a page number into a panel, so it has to run first, as GetPrintRange sees to. The printing
 * port is opened at the first need and kept until destruction, but its device is attached only
 * while pages print.
 */
#include "framework/printing/printout.h"

#include <algorithm>

#include "framework/drawing/draw_context.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/printer.h"

namespace {

// Stands for an open end when the record names no page range; GetPrintRange cuts it to the number
// of panels.
constexpr std::int32_t kLastPossiblePage = 0x7FFF;

// The printing port's rectangle: large enough for any page at the printing
// resolution, small enough for 16-bit coordinates.
constexpr std::int16_t kPortLimit = 10000;

platform::Printer* PrinterOf(const platform::PrintRecord* record)
{
    return record != nullptr ? record->printer.get() : nullptr;
}

// The drawing target in use before a job, brought back after it.
class DrawTargetKeeper {
public:
    DrawTargetKeeper() : window_(gDrawContext.GetWindow()), device_(gDrawContext.GetDC())
    {
        gDrawContext.GetGWorld(&port_, &worldDevice_);
    }
    ~DrawTargetKeeper()
    {
        gDrawContext.SetGWorld(port_, worldDevice_);
        gDrawContext.SetDC(window_, device_);
    }
    // A copy would bring the old target back a second time, perhaps in the middle of a job.
    DrawTargetKeeper(const DrawTargetKeeper&) = delete;
    DrawTargetKeeper& operator=(const DrawTargetKeeper&) = delete;

private:
    platform::NativeWindow* window_;
    platform::DrawDevice* device_;
    platform::Port* port_ = nullptr;
    platform::DrawDevice* worldDevice_ = nullptr;
};

} // namespace

LPrintout::LPrintout(platform::PrintRecord* record)
{
    LView::SuperShow();
    LView::SuperEnable();
    LView::SuperActivate();
    SetPrintRecord(record);
}

LPrintout::~LPrintout()
{
    ForgetPrintingPort();
}

void LPrintout::SetPrintRecord(platform::PrintRecord* record)
{
    // A null record leaves the earlier record and page size in force.
    if (record == nullptr) {
        return;
    }
    record_ = record;
    platform::Printer* printer = PrinterOf(record);
    if (printer == nullptr) {
        return;
    }
    // The resolution is set before the page is measured, since the printable size in pixels
    // depends on it. The clamp then keeps each side within the 16 bits of a frame size.
    printer->SetResolution(platform::PrintResolutionFor(printer->PrintableLongerSideInches()));
    const auto width = static_cast<std::int16_t>(std::clamp(printer->PageWidth(), 0, 32767));
    const auto height = static_cast<std::int16_t>(std::clamp(printer->PageHeight(), 0, 32767));
    ResizeFrameTo(width, height, false);
    ResizeImageTo(width, height, false);
    PlaceInSuperImageAt(0, 0, false);
}

platform::Port* LPrintout::GetToolboxPort()
{
    return portOpen_ ? &port_ : nullptr;
}

platform::NativeWindow* LPrintout::GetNativeWindow()
{
    return record_ != nullptr ? record_->owner : nullptr;
}

platform::DrawDevice* LPrintout::GetNativeDC()
{
    platform::Printer* printer = PrinterOf(record_);
    return printer != nullptr ? printer->PageDevice() : nullptr;
}

void LPrintout::SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back)
{
    if (fore != nullptr) {
        foreColour_ = *fore;
    }
    if (back != nullptr) {
        backColour_ = *back;
    }
}

void LPrintout::ApplyForeAndBackColors()
{
    gDrawContext.SetForeColor(foreColour_);
    gDrawContext.SetBackColor(backColour_);
}

bool LPrintout::EstablishPort()
{
    // No port exists until PreparePrintingPort has run, so focusing on the printout before a job
    // sets nothing up.
    if (!portOpen_) {
        return false;
    }
    if (gDrawContext.GetPort() != &port_) {
        gDrawContext.SetPort(&port_);
    }
    gDrawContext.FocusOnPane(*this);
    return true;
}

void LPrintout::CountPanels(std::int32_t& h, std::int32_t& v)
{
    h = 1;
    v = 1;
    LPane* pane = nullptr;
    // Each axis takes its own maximum: subpanes of 2 by 1 and 1 by 3 panels make a grid of 2 by 3,
    // six pages. GetItem ends the loop by answering false past the last pane.
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        std::int32_t paneH = 1;
        std::int32_t paneV = 1;
        pane->CountPanels(paneH, paneV);
        h = std::max(h, paneH);
        v = std::max(v, paneV);
    }
    panelsH_ = h;
    panelsV_ = v;
}

// The printout itself does not scroll. Each subpane gets the panel through its own PrintPanel,
// where a view scrolls to it, or prints nothing when it has fewer panels than that.
void LPrintout::PrintPanel(const SPanelSpec& panel, platform::RegionHandle region)
{
    FocusDraw();
    PrintPanelSelf(panel);
    LPane* pane = nullptr;
    for (std::int32_t index = 1; GetSubPanes().GetItem(index, &pane); ++index) {
        pane->PrintPanel(panel, region);
    }
}

void LPrintout::DoPrintJob()
{
    SPrintPanel first;
    SPrintPanel last;
    std::int32_t copies = 1;
    GetPrintRange(first, last, copies);
    PrintJob(first, last, copies);
}

void LPrintout::PrintJob(const SPrintPanel& first, const SPrintPanel& last, std::int32_t copies)
{
    platform::Printer* printer = PrinterOf(record_);
    if (printer == nullptr) {
        platform::ThrowCode(platform::kCodePrintJobFailed);
    }
    // The copies are made once: by the printer when it can, else here.
    const bool printerCopies = printer->MakesCopies();
    // For three copies, a printer that makes copies is told 3 and gets the pages once; another is
    // told 1 and PrintPages runs the whole range three times, so those copies come out collated.
    printer->SetCopyCount(printerCopies ? copies : 1);
    if (!printer->BeginJob(record_->documentName)) {
        platform::ThrowCode(platform::kCodePrintJobFailed);
    }
    try {
        PrintPages(first, last, printerCopies ? 1 : copies);
    } catch (...) {
        // Only a job that has begun is aborted; the two throws above happen before there is one.
        printer->AbortJob();
        throw;
    }
    printer->EndJob();
}

void LPrintout::PanelFromPage(std::int32_t page, SPrintPanel& panel)
{
    panel.page = page;
    const std::int32_t countH = std::max(1, panelsH_);
    const std::int32_t countV = std::max(1, panelsV_);
    // In a grid 2 across and 3 down, page 4 is panel h 2, v 2 when counted across the rows, and h
    // 2, v 1 when counted down the columns.
    if ((attributes_ & kPanelsDownColumns) != 0) {
        panel.panel.h = (page - 1) / countV + 1;
        panel.panel.v = (page - 1) % countV + 1;
    } else {
        panel.panel.h = (page - 1) % countH + 1;
        panel.panel.v = (page - 1) / countH + 1;
    }
}

void LPrintout::GetPrintRange(SPrintPanel& first, SPrintPanel& last, std::int32_t& copies)
{
    std::int32_t from = 1;
    std::int32_t to = kLastPossiblePage;
    copies = 1;
    if (record_ != nullptr) {
        if (record_->pageRange) {
            from = std::max(1, record_->firstPage);
            to = std::max(1, record_->lastPage);
        }
        copies = record_->copies;
    }
    std::int32_t countH = 1;
    std::int32_t countV = 1;
    // This call also refreshes the stored grid that both PanelFromPage calls below rely on.
    CountPanels(countH, countV);
    const std::int64_t total = static_cast<std::int64_t>(countH) * countV;
    if (to > total) {
        to = static_cast<std::int32_t>(total);
    }
    // A range past the end shrinks to the last page: 8 to 9 with six panels becomes 6 to 6. A
    // reversed range such as 4 to 2 becomes 2 to 2.
    if (from > to) {
        from = to;
    }
    PanelFromPage(from, first);
    PanelFromPage(to, last);
}

bool LPrintout::PreparePrintingPort()
{
    platform::DrawDevice* device = GetNativeDC();
    if (device == nullptr) {
        return false;
    }
    if (!portOpen_) {
        // The current port is noted and put back, so that opening this one does not change the
        // drawing target by itself.
        platform::Port* previous = platform::CurrentPort();
        platform::OpenDrawPort(&port_);
        platform::SetCurrentPort(previous);
        portOpen_ = true;
    }
    port_.device = device;
    // The printing port must be made current first, because the origin and size calls name no
    // port. Together they span -10000 to 10000 on both axes.
    gDrawContext.SetGWorld(&port_, device);
    platform::SetPortOrigin(-kPortLimit, -kPortLimit);
    platform::SetPortSize(2 * kPortLimit, 2 * kPortLimit);
    return true;
}

void LPrintout::ForgetPrintingPort()
{
    if (portOpen_) {
        platform::CloseDrawPort(&port_);
        portOpen_ = false;
    }
}

void LPrintout::PrintPages(const SPrintPanel& first, const SPrintPanel& last, std::int32_t copies)
{
    platform::Printer* printer = PrinterOf(record_);
    if (printer == nullptr) {
        return;
    }
    // Brings the earlier drawing target back on every way out, after LeavePrinterPage has run.
    const DrawTargetKeeper keeper;
    try {
        for (std::int32_t copy = 1; copy <= copies; ++copy) {
            if (!PreparePrintingPort()) {
                continue;
            }
            // With no view counted as focused, the first FocusDraw of this copy sets origin and
            // clip afresh on the port just prepared.
            OutOfFocus(nullptr);
            SPrintPanel panel = first;
            // Only the page numbers bound the loop; last.panel is not read.
            while (panel.page <= last.page) {
                if (!printer->StartPage()) {
                    platform::ThrowCode(platform::kCodeAssertion);
                }
                // Views focused on the previous page left the clip at their own revealed
                // rectangles, so each page starts again from the whole port.
                platform::ClipToRect(port_.bounds);
                PrintPanel(panel.panel, nullptr);
                if (!printer->EndPage()) {
                    platform::ThrowCode(platform::kCodeAssertion);
                }
                PanelFromPage(panel.page + 1, panel);
            }
        }
    } catch (...) {
        LeavePrinterPage();
        throw;
    }
    LeavePrinterPage();
}

// The page's device goes with the job: nothing may draw on it afterwards.
void LPrintout::LeavePrinterPage()
{
    // This has to run before PrintJob ends or aborts the job, while GetNativeDC can still name the
    // device to detach. Dropping the focus makes the next view drawn set up its port again.
    OutOfFocus(nullptr);
    gDrawContext.DetachDC(GetNativeDC());
    port_.device = nullptr;
}
