// The single-instance channel on the bytes a peer sends: the request is
// collected as the server reads it (never more than it still lacks), then
// parsed as an Open or Print request and judged as the server judges it.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/documents/document_server.h"
#include "fuzz/fuzz_support.h"
#include "platform/instance_channel.h"
#include "platform/instance_request_reader.h"

FUZZ_INITIALISE(instance_request)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(instance_request)
{
    // The server reads in chunks of this size.
    constexpr std::size_t kChunk = 4096;
    const std::string_view sent(reinterpret_cast<const char*>(data), size);
    std::string_view bytes = sent;
    platform::InstanceRequestReader reader;
    while (!bytes.empty() && reader.GetState() == platform::InstanceRequestReader::State::kReading) {
        const std::size_t taken = reader.Take(bytes.substr(0, std::min(reader.Wanted(), kChunk)));
        // A reader that still reads but takes nothing would leave the
        // server reading nothing for ever.
        if (taken == 0) {
            std::abort();
        }
        bytes.remove_prefix(taken);
    }
    if (reader.GetState() != platform::InstanceRequestReader::State::kComplete) {
        return 0;
    }
    // Exactly the count and the request were taken; what followed stays.
    const std::size_t taken = sent.size() - bytes.size();
    if (taken != 4 + reader.Request().size() || reader.Request().size() > platform::kInstanceRequestLimit
        || reader.Request() != sent.substr(4, reader.Request().size())) {
        std::abort();
    }
    std::string path;
    const EDocumentRequest kind = ParseDocumentRequest(reader.Request(), path);
    static_cast<void>(DocumentRequestProblem(kind, path));
    return 0;
}
