/*
 * Builds a pane tree from a layout resource and, as a separate step, connects a listener to
 * controls in a view. CreateObjectsFromPPob sets the construction globals, has the layout read,
 * then finishes the root. LinkListenersToControls looks panes up by id, so the view's panes must
 * already exist.
 */
#include "framework/panes/layout_reader.h"

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/io/layout_presence.h"
#include "framework/panes/pane.h"
#include "framework/io/resource_holder.h"
#include "framework/panes/view.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/memory.h"

namespace {

constexpr platform::FourCC kListenerListType = platform::MakeFourCC("RidL");

// Whether the object is gone with the failed layout: everything except a
// pane built into a view that existed before.
bool DiscardedOnFailure(LRegistrable* root)
{
    const auto* pane = dynamic_cast<LPane*>(root);
    return pane == nullptr || pane->GetSuperView() == nullptr;
}

} // namespace

LPane* CreateObjectsFromPPob(std::int16_t layoutId, LView* superView, LCommander* superCommander)
{
    gDefaultSuperView = superView;
    gDefaultSuperCommander = superCommander;
    // Cleared so that an attachment at the start of this layout cannot join a host left over from
    // an earlier one.
    gDefaultAttachmentHost = nullptr;
    LRegistrable* root = nullptr;
    try {
        // The root comes back by reference because a return value would be lost when reading
        // throws, and the handler needs it for the clean-up.
        ReanimateResourceInto(kLayoutResourceType, layoutId, root);
    } catch (...) {
        // A window or dialog half built would otherwise stay for good.
        if (root != nullptr && DiscardedOnFailure(root)) {
            delete root;
        }
        throw;
    }
    if (root == nullptr) {
        return nullptr;
    }
    auto* pane = dynamic_cast<LPane*>(root);
    if (pane == nullptr) {
        delete root;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // Runs only once the whole layout has been read, so the root's subpanes are already in place.
    pane->FinishCreate();
    if (pane->GetVisibleState() == LPane::kStateOn) {
        pane->Refresh();
    }
    return pane;
}

void LinkListenersToControls(LListener* listener, LView* view, std::int16_t listId)
{
    if (listener == nullptr) {
        return;
    }
    const ResourceHolder resource(kListenerListType, listId, true, false);
    const platform::Handle handle = resource.Get();
    platform::BigEndianReader reader(*handle, static_cast<std::size_t>(platform::HandleSize(handle)),
                                     platform::kCodeAssertion);
    const std::uint16_t count = reader.Read16();
    // A count of 3 needs 12 more bytes. Checking before the loop means a short list throws before
    // the listener has been added anywhere.
    if (!reader.Holds(std::size_t{count} * 4)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // With a null view the list is still loaded and checked, but nothing is linked.
    for (std::uint32_t i = 0; view != nullptr && i < count; ++i) {
        const std::int32_t id = reader.ReadInt32();
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id))) {
            broadcaster->AddListener(listener);
        }
    }
}
