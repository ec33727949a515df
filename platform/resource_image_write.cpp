/*
 * Encodes the whole image in memory first, so entries the encoder refuses give their error before
 * ReplaceFileWith is called for the path.
 */
#include "platform/file_replacement.h"
#include "platform/resource_image.h"

namespace platform {

ErrorCode WriteResourceFile(const std::filesystem::path& path, const std::vector<ResourceEntry>& entries)
{
    std::vector<std::uint8_t> bytes;
    if (const ErrorCode error = EncodeResourceFile(entries, bytes); error != kNoError) {
        return error;
    }
    return ReplaceFileWith(path, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

} // namespace platform
