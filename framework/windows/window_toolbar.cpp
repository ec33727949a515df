#include "framework/windows/window_toolbar.h"

#include "framework/commands/commander.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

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
}
