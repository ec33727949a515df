#pragma once

#include "palettes/place_list.h"

class TSpaceLocation;

// The place list of the heliocentric panel: a flat list of fixed points in
// space.
class TFixedPlaceList : public THierarchicalList {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FiLi");
    static constexpr platform::FourCC kVersion = platform::MakeFourCC("Fixe");
    static constexpr std::int16_t kFixedListId = 20000;

    explicit TFixedPlaceList(LStream& stream);

    // The base, then loads the list and enables Add.
    void SetUp(TViewingLocation* location, LControl* addButton, LControl* removeButton) override;

    void ApplyRecord(const PlaceRecord& record) override;
    std::unique_ptr<PlaceRecord> MakeRecordFromLocation(std::int16_t level) override;
    std::unique_ptr<PlaceRecord> MakeNewRecord() const override;
    std::int16_t GetListId() const override { return kFixedListId; }
    platform::FourCC GetListVersion() const override { return kVersion; }

private:
    TSpaceLocation* space_ = nullptr;
};
