/*
 * Drives a print job through a QPrinter and a QPainter, for the system's printers or a PDF file.
 * Resolution and copies are set before BeginJob, which opens the painter and builds the drawing
 * device with the page size of that moment. StartPage and EndPage then bracket the drawing on
 * PageDevice, and EndJob or AbortJob closes the job. A non-null painter_ is the mark of an open
 * job.
 */
#include "platform/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "platform/qt/fonts_qt.h"
#include "platform/qt/printer_device_qt.h"
#include "platform/qt/printer_qt.h"

namespace platform {

// Picks the highest whole resolution, up to 600, that keeps the longer side within 9999 dots. For
// 11 inches 909 would fit, so 600 is returned; for 20 inches 499.95 is rounded down to 499, which
// makes 9980 dots.
std::int32_t PrintResolutionFor(double longerSideInches)
{
    constexpr std::int32_t kBest = 600;
    // Written as a negation so that NaN also takes this branch, along with zero and negative
    // sizes.
    if (!(longerSideInches > 0.0)) {
        return kBest;
    }
    const double fitting = std::floor(9999.0 / longerSideInches);
    // The comparison is made in double, so a huge quotient from a tiny size never reaches the
    // integer cast.
    return fitting >= kBest ? kBest : std::max(1, static_cast<std::int32_t>(fitting));
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinter::~QtPrinter()
{
    AbortJob();
}

double QtPrinter::PrintableLongerSideInches() const
{
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Inch);
    return std::max(area.width(), area.height());
}

void QtPrinter::SetResolution(std::int32_t dotsPerInch)
{
    printer_->setResolution(dotsPerInch);
}

std::int32_t QtPrinter::Resolution() const
{
    return printer_->resolution();
}

std::int32_t QtPrinter::PageWidth() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

std::int32_t QtPrinter::PageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

bool QtPrinter::MakesCopies() const
{
    return printer_->supportsMultipleCopies();
}

void QtPrinter::SetCopyCount(std::int32_t copies)
{
    printer_->setCopyCount(std::max(1, copies));
}

bool QtPrinter::BeginJob(std::string_view documentName)
{
    // A job still open is dropped first, since the printer can serve one painter at a time.
    AbortJob();
    EnsureGuiApplication();
    printer_->setDocName(QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size())));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        return false;
    }
    // The device keeps a reference to the painter and a fixed page size, so a later change of
    // resolution would not reach it.
    device_ = MakePrinterDevice(*painter_, PageWidth(), PageHeight());
    pagesStarted_ = 0;
    return true;
}

bool QtPrinter::StartPage()
{
    if (painter_ == nullptr) {
        return false;
    }
    // Beginning the job opened the first page; each later one follows the
    // page before it.
    const bool started = pagesStarted_ == 0 || printer_->newPage();
    if (started) {
        ++pagesStarted_;
    }
    return started;
}

bool QtPrinter::EndPage()
{
    // Nothing is sent here: the page is finished by the newPage of the next StartPage or by the
    // end of the job.
    return painter_ != nullptr;
}

void QtPrinter::EndJob()
{
    // The device goes before the painter it refers to.
    device_.reset();
    if (painter_ != nullptr) {
        painter_->end();
        painter_.reset();
    }
}

void QtPrinter::AbortJob()
{
    if (painter_ == nullptr) {
        return;
    }
    // The abort must come while the painter is still active; EndJob then only clears up.
    printer_->abort();
    EndJob();
}

DrawDevice* QtPrinter::PageDevice()
{
    return device_.get();
}

std::shared_ptr<Printer> SharedPrinter()
{
    // Kept to the end of the process: the settings must not be torn down
    // after the application object that the printer system depends on.
    static const auto* shared = [] {
        EnsureGuiApplication();
        return new std::shared_ptr<QtPrinter>(std::make_shared<QtPrinter>(std::make_unique<QPrinter>(QPrinter::HighResolution)));
    }();
    return *shared;
}

QPrinter& QtPrinterOf(Printer& printer)
{
    // The cast is not checked, so the printer must be a QtPrinter.
    return static_cast<QtPrinter&>(printer).QtObject();
}

std::shared_ptr<Printer> MakePdfPrinter(const std::string& path)
{
    EnsureGuiApplication();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromUtf8(path.c_str()));
    return std::make_shared<QtPrinter>(std::move(printer));
}

} // namespace platform
