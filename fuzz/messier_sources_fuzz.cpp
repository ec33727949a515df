// The Messier step's readers of outside files, chosen by the first byte:
// the deep-sky catalogue's stream, the same behind gzip, the lenient JSON of
// the image list with its photographs, and the picture-id table.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/databuild/deep_sky_stream.h"
#include "tools/databuild/lenient_json.h"
#include "tools/databuild/messier_sources.h"
#include "tools/datawriter/picture_id_table.h"

FUZZ_INITIALISE(messier_sources)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(messier_sources)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr std::size_t kFuzzInflateLimit = 1 << 20;
    try {
        switch (data[0] % 4) {
        case 0:
            ReadDeepSkyStream(data + 1, size - 1);
            break;
        case 1: {
            const std::vector<std::uint8_t> stream = InflateGzip(std::string(text), kFuzzInflateLimit);
            ReadDeepSkyStream(stream.data(), stream.size());
            break;
        }
        case 2:
            MessierPhotographsOf(ParseLenientJson(text, "list"), "list");
            break;
        default:
            datawriter::PictureIdTable::Parse(text, "table");
            break;
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
