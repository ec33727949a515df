#pragma once

#include <cstdint>
#include <memory>

#include "framework/dragdrop/ole_data_object.h"
#include "platform/four_cc.h"
#include "platform/regions.h"

// What a pane builds to offer something for dragging: the drag's data
// object and a region for its outline. The pane starts the drag with
// StartOleDrag and deletes the task when that returns.
class LDragTask {
public:
    // Throws 'nilP' when the region or the data object cannot be made.
    explicit LDragTask(platform::FourCC kind);
    virtual ~LDragTask();
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    platform::FourCC GetKind() const { return kind_; }
    LOleDataObject* GetDataObject() const { return dataObject_.get(); }
    platform::RegionHandle GetDragRegion() const { return region_; }

private:
    platform::RegionHandle region_ = nullptr;
    platform::FourCC kind_;
    std::unique_ptr<LOleDataObject> dataObject_;
};

// Stores the flavour and bytes in the data object and runs the drag with the
// copy action until it is dropped or cancelled (Escape, or release over
// nothing); there is no current receiver before and after. True unless the
// drag could not start (a cancelled drag also answers true); false for a
// null data object.
bool StartOleDrag(LOleDataObject* dataObject, LDragTask* task, platform::FourCC flavour, const void* bytes,
                  std::int32_t length);
