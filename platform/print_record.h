#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class NativeWindow;
class Printer;

// The print settings a document keeps between print jobs: which pages and
// how many copies, the printer they go to, the name the job carries and the
// window that owns the job. The print dialog fills it.
struct PrintRecord {
    std::int32_t firstPage = 1;
    std::int32_t lastPage = 9999;
    // Print only firstPage to lastPage rather than every page.
    bool pageRange = false;
    std::int32_t copies = 1;
    std::shared_ptr<Printer> printer {};
    std::string documentName {};
    NativeWindow* owner = nullptr;
};

} // namespace platform
