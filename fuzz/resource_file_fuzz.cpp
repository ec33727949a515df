// The resource-file decoder over any bytes: the index and the whole decode.

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return fuzz::Initialise();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<platform::ResourceLocation> locations;
    platform::DecodeResourceIndex(data, size, locations);
    std::vector<platform::ResourceEntry> entries;
    platform::DecodeResourceFile(data, size, entries);
    return 0;
}
