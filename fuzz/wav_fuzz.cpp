// The WAV check that admits a sound into the resource file.

#include "fuzz/fuzz_support.h"
#include "tools/rescomp/media_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return fuzz::Initialise();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rescomp::WavProblem(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
