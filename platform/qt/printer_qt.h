#pragma once

#include <QPainter>
#include <QPrinter>

#include <memory>

#include "platform/printer.h"
#include "platform/printer_device.h"

namespace platform {

// A printer over Qt's printer settings: the system's printers, or a PDF file.
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    QPrinter& QtObject() { return *printer_; }

    double PrintableLongerSideInches() const override;
    void SetResolution(std::int32_t dotsPerInch) override;
    std::int32_t Resolution() const override;
    std::int32_t PageWidth() const override;
    std::int32_t PageHeight() const override;
    bool MakesCopies() const override;
    void SetCopyCount(std::int32_t copies) override;
    bool BeginJob(std::string_view documentName) override;
    bool StartPage() override;
    bool EndPage() override;
    void EndJob() override;
    void AbortJob() override;
    DrawDevice* PageDevice() override;

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PrinterDevice> device_;
    int pagesStarted_ = 0;
};

// The Qt settings of a printer made by SharedPrinter or MakePdfPrinter.
QPrinter& QtPrinterOf(Printer& printer);

} // namespace platform
