#pragma once

#include <cstdint>
#include <memory>

#include "skydata/layers/sky_object_selection.h"

// The base of the selections that tests make up: the derived class gives
// the direction (and whatever else it needs); copies are made with its copy
// constructor, the identity code is 0 and a selection is only the same as
// itself.
template <typename Derived>
class TestSelection : public TSkyObjectSelection {
public:
    explicit TestSelection(std::int16_t objectKind = 0, std::int32_t objectLayerId = 0,
                           std::int32_t order = kDefaultSelectionDrawOrder)
        : TSkyObjectSelection(objectKind, objectLayerId, order)
    {
    }

    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::uint32_t GetIdentityCode() const override { return 0; }
    bool IsSame(const TSkyObjectSelection& other) const override { return &other == this; }
};
