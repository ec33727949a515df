#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/error_codes.h"
#include "platform/four_cc.h"

// The data of a drag: one four-character flavour and its bytes, kept in
// this process (the drag itself carries only a token, drag_drop.h), and,
// for a drag from elsewhere, the first local file it offers.
class LOleDataObject {
public:
    LOleDataObject() = default;
    virtual ~LOleDataObject() = default;
    LOleDataObject(const LOleDataObject&) = delete;
    LOleDataObject& operator=(const LOleDataObject&) = delete;

    // Stores the flavour and a copy of the bytes in place of the old ones.
    // False (nothing kept) when length is negative, bytes is null with a
    // positive length, or the copy cannot be allocated.
    bool SetFlavorData(platform::FourCC flavour, const void* bytes, std::int32_t length);
    // Another flavour than the stored one: kErrNoSuchFlavour. Otherwise
    // copies as many bytes as both the data and the buffer hold, sets length
    // to that count and answers 0. A null buffer with a positive length is
    // kErrBadParameter.
    platform::ErrorCode GetFlavorData(platform::FourCC flavour, void* buffer, std::int32_t& length) const;
    // Whether the object holds data in the private format: a block was
    // stored. A drag from elsewhere never does.
    bool QueryGetData() const { return hasBlock_; }
    platform::FourCC GetFlavor() const { return flavour_; }

    // The first local file that a drag from elsewhere offers (its URL list).
    const std::optional<std::filesystem::path>& FirstDroppedFile() const { return firstDroppedFile_; }
    void SetFirstDroppedFile(std::optional<std::filesystem::path> path) { firstDroppedFile_ = std::move(path); }

private:
    platform::FourCC flavour_ = 0;
    std::vector<std::uint8_t> block_;
    bool hasBlock_ = false;
    std::optional<std::filesystem::path> firstDroppedFile_;
};
