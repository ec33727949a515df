#pragma once

#include <cstdint>
#include <memory>

#include "framework/dragdrop/ole_data_object.h"
#include "platform/drag_drop.h"
#include "platform/native_window.h"
#include "platform/toolbox_geometry.h"

class LPane;

// A window's drop target: turns the drags over the window into the
// receiver protocol (drag_receiver.h). Only data in the private format,
// that is the data object of this process's own live drag, is considered;
// drags from elsewhere are refused unless a subclass takes them (their data
// object offers FirstDroppedFile).
//
// keyState holds the Shift, Alt and Control modifier bits; points are
// global. effect comes in as what the drag allows and goes out as the
// answer.
class LOleDropTarget : private platform::DropHandler {
public:
    // Serves window (its native window and port are read through the pane
    // operations) and registers with its native window.
    explicit LOleDropTarget(LPane* window);
    ~LOleDropTarget() override;
    LOleDropTarget(const LOleDropTarget&) = delete;
    LOleDropTarget& operator=(const LOleDropTarget&) = delete;

    // Holds data when it is in the private format (effect copy), else holds
    // nothing (effect none); then DragOver.
    virtual void DragEnter(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                           platform::DropEffect& effect);
    // With data held and copying allowed: TrackDrag in the window's port;
    // copy when a receiver is now current. Otherwise none.
    virtual void DragOver(std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect);
    // ExitDrag with the data held; nothing held afterwards.
    virtual void DragLeave();
    // DropOnReceiver: copy when it answered 0, else none.
    virtual void Drop(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                      platform::DropEffect& effect);

    LPane* GetWindow() const { return window_; }
    LOleDataObject* GetHeldDataObject() const { return data_; }

private:
    void HandleDragEnter(const platform::DragOffer& offer, std::uint16_t keyState, platform::ToolboxPoint point,
                         platform::DropEffect& effect) override;
    void HandleDragOver(std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect) override;
    void HandleDragLeave() override;
    void HandleDrop(const platform::DragOffer& offer, std::uint16_t keyState, platform::ToolboxPoint point,
                    platform::DropEffect& effect) override;
    // The live drag's own data object, or one standing for a drag from
    // elsewhere (kept until the drag leaves or drops).
    LOleDataObject* DataObjectFor(const platform::DragOffer& offer);

    LPane* window_;
    platform::NativeWindow* nativeWindow_;
    LOleDataObject* data_ = nullptr;
    std::unique_ptr<LOleDataObject> foreignData_;
};
