#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skydata/catalogue/cell_visitor.h"

// Every cell of a catalogue's grid visible, each taken once: a walk over
// the whole catalogue, for checks of a whole file and for tests.
class EveryCellVisibility : public TCellVisibility {
public:
    EveryCellVisibility(std::int32_t rows, std::int32_t columns)
        : rows_(rows), columns_(columns), taken_(static_cast<std::size_t>(rows * columns), false)
    {
    }
    TCellRect VisibleBounds() const override { return TCellRect{0, 0, rows_, columns_}; }
    bool TakeVisibleCell(std::int32_t column, std::int32_t row) override
    {
        const auto cell = static_cast<std::size_t>(row * columns_ + column % columns_);
        const bool taken = !taken_[cell];
        taken_[cell] = true;
        return taken;
    }

private:
    std::int32_t rows_;
    std::int32_t columns_;
    std::vector<bool> taken_;
};
