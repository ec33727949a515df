/*
 * Opens the program's resource file, tries out the menu resources and sets the window icon from
 * it. The file object comes first, since the lookups search the resources that are open. The menu
 * checks turn a missing resource or a CodeException into a message text, which the caller shows
 * before it gives up. A missing icon, by contrast, stops nothing.
 */
#include "app/program/program_resources.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/accelerators.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/menu_model.h"
#include "platform/protected_folders.h"
#include "platform/window_icon.h"

const char* const kStartupFailureCaption = "Orvanta";
const char* const kMissingResourceFileText =
    "Orvanta was unable to locate the file OVData.qtr in the Orvanta Data Folder, and hence cannot go on. "
    "Try re-installing";

namespace {

constexpr const char* kMenuBarName = "OVMenus";
constexpr const char* kAcceleratorsName = "OVAccelerators";
constexpr platform::FourCC kAcceleratorsType = platform::MakeFourCC("ACCL");
constexpr platform::FourCC kWindowIconType = platform::MakeFourCC("wICN");
constexpr std::int16_t kLargeIconId = 128;
constexpr std::int16_t kSmallIconId = 150;

std::string DamagedMenuText(const char* name)
{
    return std::string("The resource \"") + name
           + "\" in OVData.qtr is missing or damaged, and hence Orvanta cannot go on. Try re-installing";
}

bool MenuBarReadable()
{
    // A trial load: the tree is only compared with null, and a CodeException counts as unreadable
    // just as null does.
    try {
        return platform::LoadMenuTree(kMenuBarName) != nullptr;
    } catch (const platform::CodeException&) {
        return false;
    }
}

bool AcceleratorsReadable()
{
    const platform::Handle handle = platform::LookUpNamedResource(kAcceleratorsType, kAcceleratorsName);
    if (handle == nullptr) {
        return false;
    }
    try {
        // The size is taken inside the try, so a CodeException from it also answers false.
        const std::int32_t size = platform::HandleSize(handle);
        platform::ReadAcceleratorTable(reinterpret_cast<const std::uint8_t*>(*handle), static_cast<std::size_t>(size));
        return true;
    } catch (const platform::CodeException&) {
        return false;
    }
}

std::vector<std::uint8_t> IconBytes(std::int16_t id)
{
    const platform::Handle handle = platform::LookUpResource(kWindowIconType, id);
    if (handle == nullptr) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*handle);
    // Copies the bytes out, so the result no longer depends on the handle.
    return std::vector<std::uint8_t>(bytes, bytes + platform::HandleSize(handle));
}

} // namespace

ProgramResourceFile::ProgramResourceFile(const std::filesystem::path& dataFolder)
{
    platform::FileSpec spec;
    spec.path = dataFolder / kFileName;
    spec.name = kFileName;
    fileRef_ = platform::OpenResourceFile(spec, 1);
    if (fileRef_ > 0) {
        // Set only after a successful open; a failed one leaves the global alone, and the
        // destructor's same test then closes nothing.
        gResourceFileRef = fileRef_;
        platform::ProtectFolder(dataFolder);
    }
}

ProgramResourceFile::~ProgramResourceFile()
{
    if (fileRef_ > 0) {
        platform::CloseResourceFile(fileRef_);
        gResourceFileRef = -1;
    }
}

std::optional<std::string> CheckMenuResources()
{
    // The menu bar is tested first, so when both resources are damaged the message names only
    // "OVMenus".
    if (!MenuBarReadable()) {
        return DamagedMenuText(kMenuBarName);
    }
    if (!AcceleratorsReadable()) {
        return DamagedMenuText(kAcceleratorsName);
    }
    return std::nullopt;
}

void SetProgramIconFromResources()
{
    // Both vectors are named locals because the spans passed below only point into them.
    const std::vector<std::uint8_t> large = IconBytes(kLargeIconId);
    const std::vector<std::uint8_t> small = IconBytes(kSmallIconId);
    platform::SetProgramWindowIcon(std::span<const std::uint8_t>(large), std::span<const std::uint8_t>(small));
}
