/*
 * Keeps the registry of drop receivers and moves one drag through it. TrackDrag searches the
 * registry with FindDragReceiver on each mouse position and sends DragEntered, DragWithin and
 * DragLeft as the result changes. The receiver it settles on is remembered in a file-wide pointer,
 * which DropOnReceiver later uses without searching again. ExitDrag ends the sequence when the
 * drag goes away without a drop.
 */
#include "framework/dragdrop/drag_receiver.h"

#include <algorithm>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/panes/view.h"

namespace {

struct RegistryEntry {
    LDragReceiver* receiver;
    DragReceiverKind kind;
};

std::vector<RegistryEntry>& Registry()
{
    // Built on the first call, so a receiver constructed during static initialisation still finds
    // a ready registry.
    static std::vector<RegistryEntry> registry;
    return registry;
}

// Not owned; the receiver's destructor clears it, so it does not dangle.
LDragReceiver* sCurrentReceiver = nullptr;
// Whether a newly entered receiver draws its highlight; set whenever a
// receiver is left.
bool sHighlightOnEntry = true;

} // namespace

LDragReceiver::LDragReceiver(DragReceiverKind kind)
    : kind_(kind)
{
    Registry().push_back({this, kind});
}

LDragReceiver::~LDragReceiver()
{
    std::erase_if(Registry(), [this](const RegistryEntry& entry) { return entry.receiver == this; });
    if (sCurrentReceiver == this) {
        sCurrentReceiver = nullptr;
    }
}

bool LDragReceiver::PointInReceiver(platform::ToolboxPoint)
{
    return false;
}

void LDragReceiver::FocusReceiver()
{
}

void LDragReceiver::ShowHighlight(LOleDataObject*)
{
}

void LDragReceiver::HideHighlight(LOleDataObject*)
{
}

bool LDragReceiver::IsDragAcceptable(LOleDataObject* drag)
{
    FocusReceiver();
    return ItemIsAcceptable(drag, 0);
}

bool LDragReceiver::ItemIsAcceptable(LOleDataObject*, std::uint32_t)
{
    return false;
}

void LDragReceiver::DragEntered(LOleDataObject* drag, bool highlight)
{
    if (highlight) {
        FocusReceiver();
        highlighted_ = true;
        ShowHighlight(drag);
    }
}

void LDragReceiver::DragLeft(LOleDataObject* drag)
{
    // A receiver entered without highlight has nothing to hide, so ShowHighlight and HideHighlight
    // stay paired.
    if (highlighted_) {
        FocusReceiver();
        highlighted_ = false;
        HideHighlight(drag);
    }
    acceptable_ = false;
}

void LDragReceiver::DragWithin(LOleDataObject*)
{
}

void LDragReceiver::ReceiveDrag(LOleDataObject* drag)
{
    FocusReceiver();
    platform::ToolboxPoint point;
    ReceiveDragItem(drag, 0, 0, point);
}

void LDragReceiver::ReceiveDragItem(LOleDataObject*, platform::FourCC, std::uint32_t, platform::ToolboxPoint&)
{
}

LDragReceiver* FindDragReceiver(DragReceiverKind kind, platform::ToolboxPoint point, LOleDataObject* drag)
{
    // A copy: the receivers' operations may add or remove receivers.
    const std::vector<RegistryEntry> entries = Registry();
    // Newest first: with A, B and C registered in that order and only A and C of the wanted kind,
    // C is asked before A.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Compares addresses only, against the live registry, because a receiver from the copy may
        // have been destroyed by an earlier one's operation.
        const bool stillRegistered = std::any_of(Registry().begin(), Registry().end(),
            [&](const RegistryEntry& live) { return live.receiver == entry->receiver; });
        if (!stillRegistered) {
            continue;
        }
        // Runs before the kind is compared, so receivers of other kinds are focused too.
        entry->receiver->FocusReceiver();
        if (entry->kind == kind && entry->receiver->PointInReceiver(point) && entry->receiver->IsDragAcceptable(drag)) {
            return entry->receiver;
        }
    }
    return nullptr;
}

void TrackDrag(DragReceiverKind kind, LOleDataObject* drag, platform::ToolboxPoint point)
{
    LDragReceiver* const found = FindDragReceiver(kind, point, drag);
    if (found == nullptr) {
        if (sCurrentReceiver != nullptr) {
            sCurrentReceiver->DragLeft(drag);
        }
        sCurrentReceiver = nullptr;
        sHighlightOnEntry = true;
        return;
    }
    found->acceptable_ = true;
    // While the mouse stays over the same receiver this block is skipped and it gets DragWithin
    // alone.
    if (found != sCurrentReceiver) {
        if (sCurrentReceiver != nullptr) {
            sCurrentReceiver->DragLeft(drag);
            sHighlightOnEntry = true;
        }
        // Set before DragEntered, so GetCurrentDragReceiver already names the new receiver inside
        // that call.
        sCurrentReceiver = found;
        found->DragEntered(drag, sHighlightOnEntry);
    }
    found->DragWithin(drag);
}

void ExitDrag(LOleDataObject* drag)
{
    if (sCurrentReceiver != nullptr) {
        sCurrentReceiver->DragLeft(drag);
        sHighlightOnEntry = true;
    }
    sCurrentReceiver = nullptr;
}

platform::ErrorCode DropOnReceiver(LOleDataObject* drag)
{
    if (sCurrentReceiver == nullptr || !sCurrentReceiver->IsAcceptable()) {
        return platform::kErrDragNotAccepted;
    }
    // The port and the view focus come back even when the receiver throws.
    struct PortKeeper {
        // Captured when the keeper is constructed, hence before ReceiveDrag can change the port.
        platform::Port* saved = gDrawContext.GetPort();
        ~PortKeeper()
        {
            gDrawContext.SetPort(saved);
            LView::OutOfFocus(nullptr);
        }
    };
    const PortKeeper keeper;
    LView::OutOfFocus(nullptr);
    sCurrentReceiver->ReceiveDrag(drag);
    return platform::kNoError;
}

LDragReceiver* GetCurrentDragReceiver()
{
    return sCurrentReceiver;
}

void ClearCurrentDragReceiver()
{
    // Unlike ExitDrag, sends no DragLeft, so the receiver's own flags stay as they were.
    sCurrentReceiver = nullptr;
}
