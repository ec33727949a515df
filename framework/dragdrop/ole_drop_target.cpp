/*
 * Translates the platform's drag callbacks for one window into calls on the drag receivers. Each
 * private Handle method turns the offer into a data object where it needs one, then forwards to
 * the public virtual method, which a subclass can override. The data object accepted on entry is
 * held in data_ until the drag leaves or drops, and DragOver tracks receivers only while it is
 * held.
 */
#include "framework/dragdrop/ole_drop_target.h"

#include "framework/dragdrop/drag_receiver.h"
#include "framework/panes/pane.h"

LOleDropTarget::LOleDropTarget(LPane* window)
    : window_(window)
    , nativeWindow_(window->GetNativeWindow())
{
    platform::RegisterDropHandler(nativeWindow_, this);
}

LOleDropTarget::~LOleDropTarget()
{
    platform::RevokeDropHandler(nativeWindow_, this);
}

void LOleDropTarget::DragEnter(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                               platform::DropEffect& effect)
{
    // An object made for a foreign drag has no block stored, so it is refused here.
    if (data != nullptr && data->QueryGetData()) {
        data_ = data;
        effect = platform::DropEffect::kCopy;
    } else {
        data_ = nullptr;
        effect = platform::DropEffect::kNone;
    }
    DragOver(keyState, point, effect);
}

void LOleDropTarget::DragOver(std::uint16_t, platform::ToolboxPoint point, platform::DropEffect& effect)
{
    // effect is both input and output: unless it arrives as copy, no receiver is tracked.
    if (data_ == nullptr || effect != platform::DropEffect::kCopy) {
        effect = platform::DropEffect::kNone;
        return;
    }
    TrackDrag(window_->GetToolboxPort(), data_, point);
    effect = GetCurrentDragReceiver() != nullptr ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
}

void LOleDropTarget::DragLeave()
{
    if (data_ != nullptr) {
        ExitDrag(data_);
    }
    data_ = nullptr;
}

void LOleDropTarget::Drop(LOleDataObject* data, std::uint16_t, platform::ToolboxPoint, platform::DropEffect& effect)
{
    // The drop goes to the receiver that the last TrackDrag made current; the drop point is not
    // looked up again.
    effect = DropOnReceiver(data) == platform::kNoError ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
}

LOleDataObject* LOleDropTarget::DataObjectFor(const platform::DragOffer& offer)
{
    if (offer.liveDragObject != nullptr) {
        // Only StartOleDrag makes a live drag, always of an LOleDataObject.
        return static_cast<LOleDataObject*>(offer.liveDragObject);
    }
    // One object serves the whole foreign drag; later offers only replace its file path.
    if (foreignData_ == nullptr) {
        foreignData_ = std::make_unique<LOleDataObject>();
    }
    foreignData_->SetFirstDroppedFile(offer.firstLocalFile);
    return foreignData_.get();
}

void LOleDropTarget::HandleDragEnter(const platform::DragOffer& offer, std::uint16_t keyState,
                                     platform::ToolboxPoint point, platform::DropEffect& effect)
{
    DragEnter(DataObjectFor(offer), keyState, point, effect);
}

void LOleDropTarget::HandleDragOver(std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect)
{
    DragOver(keyState, point, effect);
}

void LOleDropTarget::HandleDragLeave()
{
    DragLeave();
    // Freed after DragLeave, which may still pass the held data to a receiver.
    foreignData_.reset();
}

void LOleDropTarget::HandleDrop(const platform::DragOffer& offer, std::uint16_t keyState, platform::ToolboxPoint point,
                                platform::DropEffect& effect)
{
    Drop(DataObjectFor(offer), keyState, point, effect);
    // The drag is over: its data object goes away with it.
    data_ = nullptr;
    foreignData_.reset();
}
