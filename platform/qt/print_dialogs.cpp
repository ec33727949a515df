#include "platform/print_dialogs.h"

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/qt/fonts_qt.h"
#include "platform/qt/printer_qt.h"

namespace platform {

namespace {

// Qt's own print and page-setup dialogs on the shared printer settings.
class SystemPrintDialogs final : public PrintDialogs {
public:
    bool RunPrintDialog(PrintRecord& record) override
    {
        EnsureGuiApplication();
        const std::shared_ptr<Printer> shared = SharedPrinter();
        QPrinter& printer = QtPrinterOf(*shared);
        // Pages count from 1 and the range may not run backwards: first 5 with last 3 becomes 5 to
        // 5, and 0 to 0 becomes 1 to 1.
        printer.setFromTo(std::max(1, record.firstPage), std::max(std::max(1, record.firstPage), record.lastPage));
        printer.setPrintRange(record.pageRange ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setCopyCount(std::max(1, record.copies));
        QPrintDialog dialog(&printer);
        dialog.setMinMax(1, 9999);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) {
            // Cancelling leaves the record as it was, though the shared printer keeps the values
            // set above.
            return false;
        }
        record.pageRange = printer.printRange() == QPrinter::PageRange;
        // When the whole document is chosen, the record keeps its former first and last page.
        if (record.pageRange) {
            record.firstPage = printer.fromPage();
            record.lastPage = printer.toPage();
        }
        record.copies = std::max(1, printer.copyCount());
        record.printer = shared;
        return true;
    }

    bool RunPageSetupDialog() override
    {
        EnsureGuiApplication();
        QPageSetupDialog dialog(&QtPrinterOf(*SharedPrinter()));
        return dialog.exec() == QDialog::Accepted;
    }

    bool PrinterAvailable() override
    {
        EnsureGuiApplication();
        return !QPrinterInfo::availablePrinters().isEmpty();
    }
};

PrintDialogs* gTestDialogs = nullptr;

} // namespace

PrintDialogs& CurrentPrintDialogs()
{
    static SystemPrintDialogs system;
    return gTestDialogs != nullptr ? *gTestDialogs : system;
}

void SetPrintDialogs(PrintDialogs* dialogs)
{
    // The pointer is not owned: the object must live until it is replaced. Null brings the system
    // dialogs back.
    gTestDialogs = dialogs;
}

bool ScriptedPrintDialogs::RunPrintDialog(PrintRecord& record)
{
    ++printRuns_;
    // A run with no answer left counts as cancelled, but it is still counted in printRuns_.
    if (printAnswers_.empty()) {
        return false;
    }
    const PrintAnswer answer = printAnswers_.front();
    printAnswers_.pop_front();
    if (!answer.confirmed) {
        return false;
    }
    record.firstPage = answer.firstPage;
    record.lastPage = answer.lastPage;
    record.pageRange = answer.pageRange;
    record.copies = answer.copies;
    return true;
}

bool ScriptedPrintDialogs::RunPageSetupDialog()
{
    if (pageSetupAnswers_.empty()) {
        return false;
    }
    const bool confirmed = pageSetupAnswers_.front();
    pageSetupAnswers_.pop_front();
    return confirmed;
}

} // namespace platform
