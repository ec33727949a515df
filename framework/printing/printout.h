#pragma once

#include <cstdint>

#include "framework/panes/view.h"
#include "platform/draw_port.h"
#include "platform/print_record.h"

// A panel of a printout with the page it prints on.
struct SPrintPanel {
    SPanelSpec panel;
    std::int32_t page = 1;
};

// The printed page: a view whose frame and image are the printer's
// printable area. The panes to print are placed in it; content larger than
// a page is cut into panels, a grid of page-sized pieces, and each page of
// the job prints one panel. For the panes inside, it answers the port,
// device and colours to draw with, as a window does on screen.
//
// The caller builds it on a print record with a printer, adds the panes,
// calls DoPrintJob and deletes it.
class LPrintout : public LView {
public:
    static constexpr std::uint32_t kPanelsDownColumns = 0x80000000u;   // number the panels down each column first

    // Visible; sets the printer's resolution for the page and takes the
    // printable size (SetPrintRecord). The record is not owned.
    explicit LPrintout(platform::PrintRecord* record);
    ~LPrintout() override;
    LPrintout(const LPrintout&) = delete;
    LPrintout& operator=(const LPrintout&) = delete;

    // Stores the record (nothing more when null) and, when it has a printer,
    // prints at a resolution that keeps the page under the printing port's
    // 10000 pixels and sizes frame and image to the printable area at
    // (0, 0) of the superview's image.
    void SetPrintRecord(platform::PrintRecord* record);
    platform::PrintRecord* GetPrintRecord() const { return record_; }
    std::uint32_t GetAttributes() const { return attributes_; }
    void SetAttributes(std::uint32_t attributes) { attributes_ = attributes; }

    platform::Port* GetToolboxPort() override;
    platform::NativeWindow* GetNativeWindow() override;
    platform::DrawDevice* GetNativeDC() override;
    void SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back) override;
    void ApplyForeAndBackColors() override;
    bool EstablishPort() override;
    // The largest panel counts of the subpanes, at least 1 by 1; stored.
    void CountPanels(std::int32_t& h, std::int32_t& v) override;
    void PrintPanel(const SPanelSpec& panel, platform::RegionHandle region) override;

    // Prints the record's page range and copies.
    virtual void DoPrintJob();
    // Throws when the printer cannot begin the job. When the printer makes
    // copies itself the pages print once and it copies them; otherwise they
    // print copies times. A failure on the way aborts the job before the
    // exception goes on.
    virtual void PrintJob(const SPrintPanel& first, const SPrintPanel& last, std::int32_t copies);
    virtual void PanelFromPage(std::int32_t page, SPrintPanel& panel);
    virtual void GetPrintRange(SPrintPanel& first, SPrintPanel& last, std::int32_t& copies);
    // Throws 'asrt' when a page fails to start or end.
    virtual void PrintPages(const SPrintPanel& first, const SPrintPanel& last, std::int32_t copies);

private:
    bool PreparePrintingPort();
    void ForgetPrintingPort();
    void LeavePrinterPage();

    std::uint32_t attributes_ = 0;
    std::int32_t panelsH_ = 1;
    std::int32_t panelsV_ = 1;
    TRGBColour foreColour_ {0, 0, 0};
    TRGBColour backColour_ {0xFFFF, 0xFFFF, 0xFFFF};
    platform::PrintRecord* record_ = nullptr;
    platform::Port port_ {};
    bool portOpen_ = false;
};
