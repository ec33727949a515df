#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/file_stream.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_file_header.h"
#include "tools/datawriter/catalogue_file_writer.h"

inline std::string AsText(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A fixture object's record: its number (32 bits) and its magnitude x 100
// (16 bits), big-endian.
inline constexpr std::int32_t kFixtureRecordSize = 6;

inline std::vector<std::uint8_t> FixtureRecord(std::uint32_t number, std::int16_t magnitude)
{
    const auto m = static_cast<std::uint16_t>(magnitude);
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8),  static_cast<std::uint8_t>(number),
            static_cast<std::uint8_t>(m >> 8),       static_cast<std::uint8_t>(m)};
}

struct FixtureRecordSeen {
    std::uint32_t number = 0;
    std::int16_t magnitude = 0;
};

// Collects the fixture records of every visited cell, one run per visit.
class RecordingVisitor : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        std::vector<FixtureRecordSeen>& run = runs.emplace_back();
        for (std::int32_t at = 0; at + kFixtureRecordSize <= byteCount; at += kFixtureRecordSize) {
            const std::uint8_t* r = records + at;
            run.push_back(FixtureRecordSeen{
                static_cast<std::uint32_t>(r[0]) << 24 | static_cast<std::uint32_t>(r[1]) << 16 |
                    static_cast<std::uint32_t>(r[2]) << 8 | r[3],
                static_cast<std::int16_t>(static_cast<std::uint16_t>(r[4] << 8 | r[5]))});
        }
        bytes += byteCount;
    }

    std::multiset<std::uint32_t> Numbers() const
    {
        std::multiset<std::uint32_t> numbers;
        for (const auto& run : runs) {
            for (const FixtureRecordSeen& record : run) {
                numbers.insert(record.number);
            }
        }
        return numbers;
    }

    std::vector<std::vector<FixtureRecordSeen>> runs;
    std::int64_t bytes = 0;
};

// The visibility grid of a view as a plain set of visible cells in one copy
// of the sky, with the grid's taking rules: a cell is given once, and the
// first and last rows hold one cell at column 0, given whenever the bounds
// reach the pole.
class FakeCellVisibility : public TCellVisibility {
public:
    FakeCellVisibility(std::int32_t rows, std::int32_t columns) : rows_(rows), columns_(columns) {}

    void MarkAll()
    {
        for (std::int32_t row = 0; row < rows_; ++row) {
            for (std::int32_t column = 0; column < columns_; ++column) {
                Mark(column, row);
            }
        }
    }
    // Marks a cell; the bounds grow to hold it at the mask column given.
    void Mark(std::int32_t maskColumn, std::int32_t row)
    {
        visible_.insert({maskColumn % columns_, row});
        if (bounds_.IsEmpty()) {
            bounds_ = TCellRect{row, maskColumn, row + 1, maskColumn + 1};
        } else {
            bounds_.top = std::min(bounds_.top, row);
            bounds_.bottom = std::max(bounds_.bottom, row + 1);
            bounds_.left = std::min(bounds_.left, maskColumn);
            bounds_.right = std::max(bounds_.right, maskColumn + 1);
        }
    }

    TCellRect VisibleBounds() const override { return bounds_; }
    bool TakeVisibleCell(std::int32_t column, std::int32_t row) override
    {
        const std::int32_t cell = column % columns_;
        const bool taken = visible_.erase({cell, row}) > 0;
        if (row == 0 || row == rows_ - 1) {
            if (column > 0) {
                return false;
            }
            const bool reachesPole = row == 0 ? bounds_.top <= 0 : bounds_.bottom >= rows_;
            return reachesPole || taken;
        }
        return taken;
    }

private:
    std::int32_t rows_;
    std::int32_t columns_;
    std::set<std::pair<std::int32_t, std::int32_t>> visible_;
    TCellRect bounds_;
};
