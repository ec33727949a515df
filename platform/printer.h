#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/draw_device.h"

namespace platform {

// A printer as a print job sees it: its printable area, its resolution, the
// copies it makes and the pages of one job. A job is BeginJob, then for each
// page StartPage and EndPage, then EndJob (or AbortJob when something went
// wrong); PageDevice draws the open page in device pixels, (0, 0) being the
// printable area's top-left.
class Printer {
public:
    virtual ~Printer() = default;

    // The printable area's longer side in inches.
    virtual double PrintableLongerSideInches() const = 0;
    virtual void SetResolution(std::int32_t dotsPerInch) = 0;
    virtual std::int32_t Resolution() const = 0;
    // The printable area in device pixels at the current resolution.
    virtual std::int32_t PageWidth() const = 0;
    virtual std::int32_t PageHeight() const = 0;
    // Whether the printer makes copies of a job itself.
    virtual bool MakesCopies() const = 0;
    virtual void SetCopyCount(std::int32_t copies) = 0;

    // False when the job cannot start (no printer, an unwritable file).
    virtual bool BeginJob(std::string_view documentName) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual void EndJob() = 0;
    // Drops the job and ends its drawing; nothing when no job is open.
    virtual void AbortJob() = 0;
    // Null outside a job.
    virtual DrawDevice* PageDevice() = 0;
};

// The resolution a page prints at: 600 dpi, or less when the printable
// area's longer side would reach 10000 pixels (the printing port's limit).
std::int32_t PrintResolutionFor(double longerSideInches);

// The process-wide printer settings, shared by page setup and print so that
// a page setup carries into the next print.
std::shared_ptr<Printer> SharedPrinter();
// A printer that writes a PDF file of the given path (UTF-8).
std::shared_ptr<Printer> MakePdfPrinter(const std::string& path);

} // namespace platform
