#pragma once

#include <cstdint>

// A cell of a table: row and column from 1; (0, 0) stands for no cell.
struct STableCell {
    std::uint32_t row = 0;
    std::uint32_t col = 0;

    bool IsNullCell() const { return row == 0 && col == 0; }

    friend bool operator==(const STableCell&, const STableCell&) = default;
};

using TableIndexT = std::uint32_t;
