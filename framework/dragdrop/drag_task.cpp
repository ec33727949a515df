/*
 * Builds the data object and region of a drag, and runs the drag itself. StartOleDrag fills the
 * data object first, then blocks in RunCopyDrag until the drag ends.
 */
#include "framework/dragdrop/drag_task.h"

#include "framework/dragdrop/drag_receiver.h"
#include "platform/code_exception.h"
#include "platform/drag_drop.h"
#include "platform/error_codes.h"

LDragTask::LDragTask(platform::FourCC kind)
    : region_(platform::NewRegion())
    , kind_(kind)
{
    platform::ThrowIfNull(region_, platform::kCodeNilObject);
    dataObject_ = std::make_unique<LOleDataObject>();
}

LDragTask::~LDragTask()
{
    platform::DisposeRegion(region_);
}

bool StartOleDrag(LOleDataObject* dataObject, LDragTask*, platform::FourCC flavour, const void* bytes,
                  std::int32_t length)
{
    if (dataObject == nullptr) {
        return false;
    }
    dataObject->SetFlavorData(flavour, bytes, length);
    // TrackDrag sends DragEntered only when the receiver changes, so a leftover current receiver
    // would miss its entry.
    ClearCurrentDragReceiver();
    const bool started = platform::RunCopyDrag(dataObject);
    ClearCurrentDragReceiver();
    return started;
}
