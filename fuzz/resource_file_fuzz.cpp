// The resource-file decoder over any bytes: the index and the whole decode.

#include "fuzz/fuzz_support.h"

FUZZ_INITIALISE(resource_file)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(resource_file)
{
    std::vector<platform::ResourceLocation> locations;
    platform::DecodeResourceIndex(data, size, locations);
    std::vector<platform::ResourceEntry> entries;
    platform::DecodeResourceFile(data, size, entries);
    return 0;
}
