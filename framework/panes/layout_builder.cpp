#include "framework/panes/layout_reader.h"

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/panes/pane.h"
#include "framework/io/resource_holder.h"
#include "framework/panes/view.h"
#include "platform/code_exception.h"
#include "platform/memory.h"

namespace {

constexpr platform::FourCC kLayoutType = platform::MakeFourCC("PPob");
constexpr platform::FourCC kListenerListType = platform::MakeFourCC("RidL");

[[noreturn]] void ThrowBadData()
{
    platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeAssertion));
}

std::uint32_t BigEndianAt(const unsigned char* bytes, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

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
    gDefaultAttachmentHost = nullptr;
    LRegistrable* root = nullptr;
    try {
        ReanimateResourceInto(kLayoutType, layoutId, root);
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
        ThrowBadData();
    }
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
    const std::size_t size = static_cast<std::size_t>(platform::HandleSize(handle));
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    if (size < 2) {
        ThrowBadData();
    }
    const std::uint32_t count = BigEndianAt(bytes, 2);
    if (2 + static_cast<std::size_t>(count) * 4 > size) {
        ThrowBadData();
    }
    for (std::uint32_t i = 0; view != nullptr && i < count; ++i) {
        const auto id = static_cast<std::int32_t>(BigEndianAt(bytes + 2 + i * 4, 4));
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id))) {
            broadcaster->AddListener(listener);
        }
    }
}
