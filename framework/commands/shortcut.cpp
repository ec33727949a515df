#include "framework/commands/shortcut.h"

#include "platform/symbolic_links.h"

platform::ErrorCode ResolveShortcut(const void*, const std::filesystem::path& shortcut, std::filesystem::path& target)
{
    std::filesystem::path resolved;
    const platform::ErrorCode error = platform::ResolveLink(shortcut, resolved);
    if (error == platform::kNoError) {
        target = resolved;
    }
    return error;
}

bool ResolveAliasSpec(platform::FileSpec& spec)
{
    if (!platform::IsSymbolicLink(spec.path)) {
        return true;
    }
    std::filesystem::path target;
    if (ResolveShortcut(nullptr, spec.path, target) != platform::kNoError) {
        return false;
    }
    platform::FileSpec targetSpec;
    if (platform::MakeFileSpec(target, targetSpec) != platform::kNoError) {
        return false;
    }
    spec = targetSpec;
    return true;
}
