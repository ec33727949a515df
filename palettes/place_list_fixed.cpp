/*
 * Adapts the shared list to points in free space: a position goes from the location into a
 * SpacePointRecord when a place is added, and back when one is chosen. SetUp must come first,
 * since until then there is no space location to move.
 */
#include "palettes/place_list_fixed.h"

#include "astro/core/vector3.h"
#include "astro/space_location.h"
#include "framework/controls/control.h"

TFixedPlaceList::TFixedPlaceList(LStream& stream) : THierarchicalList(stream) {}

void TFixedPlaceList::SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton)
{
    THierarchicalList::SetUp(location, addButton, removeButton);
    space_ = dynamic_cast<TSpaceLocation*>(location);
    LoadList();
    // Comes after the base's SetUp, which disables both buttons and would undo it.
    if (addButton != nullptr) {
        addButton->Enable();
    }
}

void TFixedPlaceList::ApplyRecord(const PlaceRecord& record)
{
    const auto* point = dynamic_cast<const SpacePointRecord*>(&record);
    if (space_ != nullptr && point != nullptr) {
        space_->SetPosition(Vector3 {point->x, point->y, point->z});
    }
}

std::unique_ptr<PlaceRecord> TFixedPlaceList::MakeRecordFromLocation(std::int16_t level)
{
    // Without a location the record has an empty name and the point 0, 0, 0.
    auto record = std::make_unique<SpacePointRecord>();
    record->SetLevel(level);
    if (Location() != nullptr) {
        record->SetName(Location()->GetName());
        Vector3 position;
        Location()->GetPosition(position, 0.0);
        record->x = position.x;
        record->y = position.y;
        record->z = position.z;
    }
    return record;
}

std::unique_ptr<PlaceRecord> TFixedPlaceList::MakeNewRecord() const
{
    return std::make_unique<SpacePointRecord>();
}
