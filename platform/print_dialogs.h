#pragma once

#include <deque>

#include "platform/print_record.h"

namespace platform {

// The print and page-setup dialogs. Both work on the shared printer
// settings (SharedPrinter), so a page setup carries into the next print.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Page range, copies and printer; on OK fills the record (its printer
    // becomes the shared one) and answers true.
    virtual bool RunPrintDialog(PrintRecord& record) = 0;
    // Paper and margins of the shared printer; true on OK.
    virtual bool RunPageSetupDialog() = 0;
    // Whether any printer is set up to print to; stand-ins answer yes.
    virtual bool PrinterAvailable() { return true; }
};

// The dialogs in use: the system's own unless a test set others. Setting
// null brings back the system's.
PrintDialogs& CurrentPrintDialogs();
void SetPrintDialogs(PrintDialogs* dialogs);

// Answers queued by a test. A print answer that is confirmed copies its
// page range and copies into the record; with no answer queued a dialog is
// cancelled.
class ScriptedPrintDialogs final : public PrintDialogs {
public:
    struct PrintAnswer {
        bool confirmed = true;
        std::int32_t firstPage = 1;
        std::int32_t lastPage = 9999;
        bool pageRange = false;
        std::int32_t copies = 1;
    };

    void QueuePrintAnswer(const PrintAnswer& answer) { printAnswers_.push_back(answer); }
    void QueuePageSetupAnswer(bool confirmed) { pageSetupAnswers_.push_back(confirmed); }
    void SetPrinterAvailable(bool available) { printerAvailable_ = available; }
    int PrintDialogsRun() const { return printRuns_; }

    bool RunPrintDialog(PrintRecord& record) override;
    bool RunPageSetupDialog() override;
    bool PrinterAvailable() override { return printerAvailable_; }

private:
    std::deque<PrintAnswer> printAnswers_;
    std::deque<bool> pageSetupAnswers_;
    int printRuns_ = 0;
    bool printerAvailable_ = true;
};

} // namespace platform
