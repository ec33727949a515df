/*
 * Ties a place list to the body under a surface location. The body's picture id picks the list, so
 * SetUp and a change of body both reload it before syncing with the location. Choosing a place
 * copies a city record into the location; adding one copies the location into a new record.
 */
#include "palettes/place_list_surface.h"

#include <span>

#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body_record.h"
#include "framework/io/resource_holder.h"
#include "palettes/place_list_fixed.h"
#include "platform/memory.h"

TPlaceNameList::TPlaceNameList(LStream& stream) : THierarchicalList(stream) {}

void TPlaceNameList::SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton)
{
    THierarchicalList::SetUp(location, addButton, removeButton);
    // Must be set before LoadList, which depends on GetListId: with surface_ null the id is 0 and
    // nothing is stored.
    surface_ = dynamic_cast<TPlanetSurfaceLocation*>(location);
    LoadList();
    SyncWithLocation();
}

void TPlaceNameList::BodyChanged()
{
    if (surface_ != nullptr && surface_->GetBodyRecord() != nullptr) {
        surface_->SetName(surface_->GetBodyRecord()->GetName());
    }
    LoadList();
    SyncWithLocation();
}

void TPlaceNameList::ApplyRecord(const PlaceRecord& record)
{
    const auto* city = dynamic_cast<const CityRecord*>(&record);
    if (surface_ == nullptr || city == nullptr) {
        return;
    }
    surface_->SetLongitude(city->longitude, false);
    surface_->SetLatitude(city->latitude);
    surface_->SetElevation(city->elevation);
    // On other bodies the location's zone offset is left alone; MakeRecordFromLocation stores 0
    // for them.
    if (surface_->IsOnEarth()) {
        surface_->SetZoneOffset(city->zoneOffset);
    }
    surface_->SetSceneryId(city->sceneryId);
}

std::unique_ptr<PlaceRecord> TPlaceNameList::MakeRecordFromLocation(std::int16_t level)
{
    auto record = std::make_unique<CityRecord>();
    record->SetLevel(level);
    if (surface_ != nullptr) {
        record->SetName(surface_->GetName());
        SphericalPosition position;
        surface_->GetSurfacePosition(position);
        record->longitude = position.longitude;
        record->latitude = position.latitude;
        record->zoneOffset = surface_->IsOnEarth() ? surface_->GetZoneOffset() : 0;
        record->elevation = surface_->GetElevation();
        record->sceneryId = surface_->GetSceneryId();
    }
    return record;
}

std::unique_ptr<PlaceRecord> TPlaceNameList::MakeNewRecord() const
{
    return std::make_unique<CityRecord>();
}

std::int16_t TPlaceNameList::GetListId() const
{
    const TSolarBodyRecord* record = surface_ != nullptr ? surface_->GetBodyRecord() : nullptr;
    return record != nullptr ? static_cast<std::int16_t>(record->GetPictureId()) : 0;
}

// Id 0 (no body record) and negative ids stay in memory, as does the fixed list's 20000; the
// Earth's 10300 is stored.
bool TPlaceNameList::StoresList() const
{
    const std::int16_t listId = GetListId();
    return listId > 0 && listId != TFixedPlaceList::kFixedListId;
}

void TPlaceNameList::SeedMissingList(PlaceRecords& records) const
{
    if (GetListId() != kEarthListId) {
        return;
    }
    // The table shares type and id with the Earth's database item but has another layout, a 16-bit
    // count and no version, hence ReadCityTable. That call copies what it keeps, so no record
    // points into the resource once holder is gone.
    const ResourceHolder holder(THierarchicalList::kItemType, kCityTableId, false, false);
    const platform::Handle table = holder.Get();
    if (table == nullptr || *table == nullptr) {
        return;
    }
    ReadCityTable({reinterpret_cast<const std::uint8_t*>(*table), static_cast<std::size_t>(platform::HandleSize(table))},
                  records);
}
