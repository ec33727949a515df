#pragma once

#include "palettes/place_list.h"

class TPlanetSurfaceLocation;

// The place list of a surface panel: the places on the body the location
// stands on, kept under the body's picture id. On the Earth the places form
// a tree of regions, countries and cities, filled from the program's city
// table until the database holds the Earth's list; elsewhere a flat list.
// A body whose picture id is the fixed list's keeps its places in memory
// only, so that the two lists never share an item.
class TPlaceNameList : public THierarchicalList {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("NaLi");
    static constexpr platform::FourCC kVersion = platform::MakeFourCC("City");
    // The Earth's list, and the city table resource it starts from.
    static constexpr std::int16_t kEarthListId = 10300;
    static constexpr std::int16_t kCityTableId = 10300;

    explicit TPlaceNameList(LStream& stream);

    // The base, then loads the list and syncs the buttons.
    void SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton) override;
    // The location moved to another body: it takes the body's name, and
    // the list that body's places.
    void BodyChanged();

    // Longitude (keeping the zone), latitude, elevation, on the Earth the
    // zone offset, and the scenery.
    void ApplyRecord(const PlaceRecord& record) override;
    std::unique_ptr<PlaceRecord> MakeRecordFromLocation(std::int16_t level) override;
    std::unique_ptr<PlaceRecord> MakeNewRecord() const override;
    // The body's picture id; 0 without a body record.
    std::int16_t GetListId() const override;
    platform::FourCC GetListVersion() const override { return kVersion; }

protected:
    bool StoresList() const override;
    void SeedMissingList(PlaceRecords& records) const override;

private:
    TPlanetSurfaceLocation* surface_ = nullptr;
};
