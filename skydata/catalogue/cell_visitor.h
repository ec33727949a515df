#pragma once

#include <cstdint>

// Receives the records of each visited catalogue cell: a pointer to the
// cell's run of records and its byte count, never 0.
class TCellVisitor {
public:
    virtual ~TCellVisitor() = default;
    virtual void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) = 0;
};

// A rectangle of cells: rows top to bottom and columns left to right, the
// bottom and right edges excluded. Columns up to 3 C - 1 name the same
// columns again (the visibility grid's three copies of the sky).
struct TCellRect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;

    bool IsEmpty() const { return top >= bottom || left >= right; }
    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// What a catalogue asks of the visibility grid of the view it serves.
class TCellVisibility {
public:
    virtual ~TCellVisibility() = default;
    // The visible cells' bounds in mask columns.
    virtual TCellRect VisibleBounds() const = 0;
    // Whether the caller is to visit the cell; clears it in every copy, so a
    // cell is given once however many copies a walk meets.
    virtual bool TakeVisibleCell(std::int32_t column, std::int32_t row) = 0;
};
