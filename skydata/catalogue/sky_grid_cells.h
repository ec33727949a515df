/*
 * Lets a catalogue walk over a TSkyGrid by passing both of its questions on to the grid.
 */
#pragma once

#include "graphics/sky_grid.h"
#include "skydata/catalogue/cell_visitor.h"

// A view's sky grid as its catalogue walks it.
class TSkyGridCells : public TCellVisibility {
public:
    explicit TSkyGridCells(TSkyGrid& grid) : grid_(grid) {}

    TCellRect VisibleBounds() const override
    {
        const Rect16& bounds = grid_.GetVisibleBounds();
        // Filled by position in the order top, left, bottom, right.
        return TCellRect{bounds.top, bounds.left, bounds.bottom, bounds.right};
    }
    bool TakeVisibleCell(std::int32_t column, std::int32_t row) override
    {
        return grid_.TakeVisibleCell(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    }

private:
    // Held by reference, so the grid must outlive this object.
    TSkyGrid& grid_;
};
