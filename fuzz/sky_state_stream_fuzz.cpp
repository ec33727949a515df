// The sky-state part of a sky document: the first byte picks the document
// version (2 to 20), the rest is the stream. It is read into an existing
// sky, which must either take it whole or keep its own stream byte for byte,
// and then as a new sky. The skies have the background and the local guides
// as layers, the global sky options and an options manager over them; no
// planet data, so a location on a body is refused.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "fuzz/fuzz_sky.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/installed.h"
#include "skyview/sky_state.h"

namespace {

std::string StreamBytes(TSkyState& state)
{
    LHandleStream stream;
    state.Write(stream, kCurrentStreamVersion);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

} // namespace

FUZZ_INITIALISE(sky_state_stream)
{
    fuzz::Initialise();
    fuzz::InitialiseSky();
    return 0;
}

FUZZ_TEST_ONE_INPUT(sky_state_stream)
{
    if (size == 0) {
        return 0;
    }
    const std::int32_t version = fuzz::kOldestDocumentVersion + data[0] % fuzz::kDocumentVersions;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    TSkyState state(nullptr);
    const std::string before = StreamBytes(state);
    try {
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        state.Read(stream, version);
    } catch (const platform::CodeException&) {
        if (StreamBytes(state) != before) {
            std::abort();
        }
    }
    StreamBytes(state);
    try {
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        TSkyState opened(stream, version, nullptr);
        StreamBytes(opened);
    } catch (const platform::CodeException&) {
    }
    return 0;
}
