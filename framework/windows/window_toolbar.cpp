#include "framework/windows/window_toolbar.h"

#include <algorithm>

#include "framework/commands/commander.h"
#include "framework/ports/tool_tip_setting.h"
#include "platform/bitmap.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace {

platform::HostWindow& HostOf(LWindow& window)
{
    platform::HostWindow* host = window.GetHostWindow();
    platform::ThrowIfNull(host, platform::kCodeNilObject);
    return *host;
}

} // namespace

LWindowToolbar::LWindowToolbar(LWindow& window) : toolbar_(HostOf(window))
{
    toolbar_.SetCommandHandler([](std::int32_t command) {
        LCommander::SetUpdateCommandStatus(true);
        if (LCommander* target = LCommander::GetTarget()) {
            std::int32_t parameter = 0;
            target->ProcessCommand(command, &parameter);
        }
    });
    toolbar_.SetToolTipGate(ToolTipsWanted);
}

std::string LWindowToolbar::LoadToolTipText(std::int16_t resourceId)
{
    const platform::Handle handle = platform::LookUpResource(kToolTipResourceType, resourceId);
    const std::int32_t size = handle != nullptr ? platform::HandleSize(handle) : 0;
    if (size < 1) {
        return {};
    }
    // A length byte that claims more than the resource holds gives the bytes
    // it has.
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    const std::int32_t length = std::min<std::int32_t>(bytes[0], size - 1);
    return std::string(reinterpret_cast<const char*>(bytes + 1), static_cast<std::size_t>(length));
}

void LWindowToolbar::LoadImageStrip(std::int16_t resourceId)
{
    toolbar_.SetImageStrip(platform::LoadResourceBitmap(platform::kBitmapResourceType, resourceId));
}
