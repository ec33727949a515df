/*
 * Stores and tests a file's hidden mark through extended attribute calls.
 */
#include "platform/hidden_mark.h"

#include <sys/xattr.h>

namespace platform {

namespace {
constexpr char kHiddenAttribute[] = "user.orvanta.hidden";
constexpr char kHiddenValue[] = "1";
} // namespace

bool SetHiddenMark(const std::filesystem::path& path)
{
    // Leaves out the terminating zero: one byte is stored.
    return ::setxattr(path.c_str(), kHiddenAttribute, kHiddenValue, sizeof(kHiddenValue) - 1, 0) == 0;
}

bool HasHiddenMark(const std::filesystem::path& path)
{
    // Size 0 only asks for the length, so any value counts, even an empty one.
    return ::getxattr(path.c_str(), kHiddenAttribute, nullptr, 0) >= 0;
}

} // namespace platform
