#include "skyview/sky_view.h"

#include "skydata/sky_object_selection.h"

std::unique_ptr<TSkyObjectSelection> TSkyView::HitTest(platform::ToolboxPoint /*localPoint*/,
                                                       std::int16_t& pixelDistance)
{
    pixelDistance = 0x7FFF;
    return nullptr;
}

bool TSkyView::WithinHitRadius(std::int32_t /*bestDistance*/, std::int32_t /*bestMagnitude*/,
                               std::int32_t /*newDistance*/, std::int32_t /*newMagnitude*/) const
{
    return false;
}

void TSkyView::ClickSelf(const MouseDownRecord& record)
{
    LView::ClickSelf(record);
}

void TSkyView::RightClickSelf(const MouseDownRecord& record)
{
    LView::RightClickSelf(record);
}

void TSkyView::AdjustCursorSelf(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event)
{
    LView::AdjustCursorSelf(portPoint, event);
}
