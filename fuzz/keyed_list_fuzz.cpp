// Keyed lists read from one stream of these bytes, then walked, searched and
// written back.

#include <memory>

#include "framework/core/array.h"
#include "framework/io/handle_stream.h"
#include "framework/io/keyed_list.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"

// Drives a TKeyedList through reading, lookup by key and item number, and writing, with one stream
// as its only source; a CodeException at any of these steps just ends the input.
FUZZ_INITIALISE(keyed_list)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(keyed_list)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    LStream* source = &stream;
    LArray sources(sizeof(LStream*));
    // The array's elements are pointers, so it is given the address of source, not of stream.
    sources.InsertAt(1, kArrayIndexLast, &source);
    try {
        TKeyedList list(sources);
        bool found = true;
        // Key indexes start at 0, item numbers at 1. Once found comes back false, the item loop is
        // skipped and this loop ends.
        for (std::int32_t index = 0; found; ++index) {
            const std::uint32_t key = list.GetKeyAt(index, found);
            for (std::int32_t n = 1; found && n <= list.CountItems(key); ++n) {
                std::uint32_t length = 0;
                LStream* itemStream = nullptr;
                list.FindItem(key, n, length, itemStream);
            }
        }
        LHandleStream out;
        list.WriteTo(out);
    } catch (const platform::CodeException&) {
    }
    return 0;
}
