#pragma once

#include <cstdint>

namespace platform {

// The print settings a document keeps between print jobs: which pages and
// how many copies. The print command fills it before printing; the printer
// settings join it when printing is built.
struct PrintRecord {
    std::int32_t firstPage = 1;
    std::int32_t lastPage = 9999;
    // Print only firstPage to lastPage rather than every page.
    bool pageRange = false;
    std::int32_t copies = 1;
};

} // namespace platform
