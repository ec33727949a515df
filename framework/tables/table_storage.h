#pragma once

#include <cstdint>

#include "framework/tables/table_cell.h"

class LArray;
class LTableView;

// The data of each cell of a table. The table owns its storage.
class LTableStorage {
public:
    explicit LTableStorage(LTableView* table) : table_(table) {}
    virtual ~LTableStorage() = default;
    LTableStorage(const LTableStorage&) = delete;
    LTableStorage& operator=(const LTableStorage&) = delete;

    virtual void SetCellData(const STableCell& cell, const void* data, std::uint32_t size) = 0;
    // With a null buffer only the size is answered; otherwise the data is
    // copied out and size answers how many bytes.
    virtual void GetCellData(const STableCell& cell, void* buffer, std::uint32_t& size) const = 0;
    virtual bool FindCellWithData(STableCell& cell, const void* data, std::uint32_t size) const = 0;
    virtual void InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data, std::uint32_t size) = 0;
    virtual void InsertCols(std::uint32_t count, TableIndexT afterColumn, const void* data, std::uint32_t size) = 0;
    virtual void RemoveRows(std::uint32_t count, TableIndexT fromRow) = 0;
    virtual void RemoveCols(std::uint32_t count, TableIndexT fromColumn) = 0;
    virtual void GetStorageSize(TableIndexT& rows, TableIndexT& columns) const = 0;

protected:
    LTableView* table_;
};

// The cell data in cell-index order in an array it owns: items of one fixed
// size, or, for item size 0, items of their own sizes.
class LArrayTableStorage : public LTableStorage {
public:
    LArrayTableStorage(LTableView* table, std::uint32_t itemSize);
    ~LArrayTableStorage() override;

    void SetCellData(const STableCell& cell, const void* data, std::uint32_t size) override;
    void GetCellData(const STableCell& cell, void* buffer, std::uint32_t& size) const override;
    bool FindCellWithData(STableCell& cell, const void* data, std::uint32_t size) const override;
    void InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data, std::uint32_t size) override;
    void InsertCols(std::uint32_t count, TableIndexT afterColumn, const void* data, std::uint32_t size) override;
    void RemoveRows(std::uint32_t count, TableIndexT fromRow) override;
    void RemoveCols(std::uint32_t count, TableIndexT fromColumn) override;
    void GetStorageSize(TableIndexT& rows, TableIndexT& columns) const override;

    LArray& GetDataArray() const { return *array_; }

private:
    LArray* array_;
};
