#include "skyview/sky_view.h"

void TSkyView::CopyPictureArea() {}

void TSkyView::StartRecording(const platform::ToolboxRect& /*rect*/) {}

void TSkyView::FinishRecording() {}

void TSkyView::DrawRecordingStatus() {}

bool TSkyView::AnyViewRecording()
{
    return false;
}
