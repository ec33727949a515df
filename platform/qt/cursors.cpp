#include "platform/cursors.h"

#include <QCursor>
#include <QPixmap>

#include <map>
#include <memory>

#include "platform/big_endian_reader.h"
#include "platform/bitmap.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/qt/host_window_peer_qt.h"
#include "platform/qt/host_window_qt.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace platform {

struct CursorShape {
    QCursor cursor;
    DevicePoint hotSpot;
};

namespace {

constexpr std::int32_t kHotSpotBytes = 4;

CursorHandle gCurrent = nullptr;

std::map<std::int16_t, std::unique_ptr<CursorShape>>& Loaded()
{
    static std::map<std::int16_t, std::unique_ptr<CursorShape>> cursors;
    return cursors;
}

std::unique_ptr<CursorShape> ReadCursor(std::int16_t id)
{
    Handle handle = LookUpResource(kCursorResourceType, id);
    if (handle == nullptr || *handle == nullptr || HandleSize(handle) <= kHotSpotBytes) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*handle);
    BigEndianReader hotSpot(bytes, kHotSpotBytes);
    const std::int16_t v = hotSpot.ReadInt16();
    const std::int16_t h = hotSpot.ReadInt16();
    const Bitmap image = DecodeImageData(bytes + kHotSpotBytes, static_cast<std::size_t>(HandleSize(handle) - kHotSpotBytes));
    if (image.IsNull()) {
        return nullptr;
    }
    EnsureWidgetApplication();
    auto shape = std::make_unique<CursorShape>();
    shape->hotSpot = {h, v};
    shape->cursor = QCursor(QPixmap::fromImage(QtImageOf(image)), h, v);
    return shape;
}

void Apply(HostWindow* window, const QCursor& cursor)
{
    if (window != nullptr) {
        ClientWidgetOf(*window)->setCursor(cursor);
    }
}

} // namespace

CursorHandle GetCursorResource(std::int16_t id)
{
    auto& loaded = Loaded();
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return found->second.get();
    }
    std::unique_ptr<CursorShape> shape = ReadCursor(id);
    if (shape == nullptr) {
        return nullptr;
    }
    return loaded.emplace(id, std::move(shape)).first->second.get();
}

DevicePoint CursorHotSpot(CursorHandle cursor)
{
    return cursor != nullptr ? cursor->hotSpot : DevicePoint {};
}

void SetCursor(CursorHandle cursor)
{
    gCurrent = cursor;
    const QCursor& shape = CurrentQtCursor();
    Apply(HostUnderMouse(), shape);
    if (HostTakingMouseDown() != HostUnderMouse()) {
        Apply(HostTakingMouseDown(), shape);
    }
}

void InitCursor()
{
    SetCursor(nullptr);
}

CursorHandle CurrentCursor()
{
    return gCurrent;
}

const QCursor& CurrentQtCursor()
{
    static const QCursor arrow(Qt::ArrowCursor);
    return gCurrent != nullptr ? gCurrent->cursor : arrow;
}

} // namespace platform
