#include "skyview/sky_view.h"

void TSkyView::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                 LPascalString255& name)
{
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
}

bool TSkyView::ObeyCommand(std::int32_t command, void* param)
{
    return LCommander::ObeyCommand(command, param);
}

bool TSkyView::HandleKeyPress(const platform::ToolboxEvent& event)
{
    return LCommander::HandleKeyPress(event);
}
