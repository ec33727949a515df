/*
 * Lets a drag refer to a live object of this process by number instead of by address. A source
 * gets its serial and its registry entry when constructed and loses the entry when destroyed.
 * StartSourceDrag puts the serial into the drag's data; the receiving side reads it back through
 * DraggedSource, which looks it up and yields null for a source that has gone.
 */
#include "skyview/sky_drag_sources.h"

#include <array>
#include <cstring>
#include <map>

#include "framework/dragdrop/drag_task.h"
#include "framework/dragdrop/ole_data_object.h"
#include "framework/panes/pane.h"

namespace {

// The live sources by serial. Serials start at 1 and only grow.
struct DragSourceRegistry {
    std::map<std::uint32_t, TSkyDragSource*> live;
    std::uint32_t lastSerial = 0;
};

DragSourceRegistry& Registry()
{
    // Built at the first call, so a source constructed during static initialisation finds it
    // ready.
    static DragSourceRegistry registry;
    return registry;
}

constexpr std::int32_t kSerialLength = sizeof(std::uint32_t);

} // namespace

TSkyDragSource::TSkyDragSource()
    : serial_(++Registry().lastSerial)
{
    Registry().live.emplace(serial_, this);
}

TSkyDragSource::~TSkyDragSource()
{
    Registry().live.erase(serial_);
}

TSkyDragSource* FindDragSource(std::uint32_t serial)
{
    const auto& live = Registry().live;
    const auto found = live.find(serial);
    return found == live.end() ? nullptr : found->second;
}

TSkyDragSource* DraggedSource(const LOleDataObject& data, platform::FourCC flavour)
{
    if (!data.QueryGetData()) {
        return nullptr;
    }
    std::array<std::uint8_t, kSerialLength> bytes {};
    std::int32_t length = kSerialLength;
    // length goes in as the room in the buffer and is checked again afterwards: data of another
    // size is no serial.
    if (data.GetFlavorData(flavour, bytes.data(), length) != platform::kNoError || length != kSerialLength) {
        return nullptr;
    }
    std::uint32_t serial = 0;
    std::memcpy(&serial, bytes.data(), bytes.size());
    return FindDragSource(serial);
}

TTimeDragSource* DraggedTimeSource(const LOleDataObject& data)
{
    // The cast passes null through and also turns down a live source of another kind named under
    // this flavour.
    return dynamic_cast<TTimeDragSource*>(DraggedSource(data, kTimeFlavour));
}

TLocationDragSource* DraggedLocationSource(const LOleDataObject& data)
{
    return dynamic_cast<TLocationDragSource*>(DraggedSource(data, kLocationFlavour));
}

TCentreDragSource* DraggedCentreSource(const LOleDataObject& data)
{
    return dynamic_cast<TCentreDragSource*>(DraggedSource(data, kCentreFlavour));
}

bool StartSourceDrag(LPane& pane, platform::FourCC flavour, TSkyDragSource& source)
{
    LDragTask task(flavour);
    platform::ToolboxRect frame {};
    if (pane.CalcPortFrameRect(frame)) {
        platform::SetRectRegion(task.GetDragRegion(), frame);
    }
    const std::uint32_t serial = source.Serial();
    return StartOleDrag(task.GetDataObject(), &task, flavour, &serial, kSerialLength);
}
