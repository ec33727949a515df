#pragma once

#include <cstdint>

#include "skydata/datafolder/data_file_header.h"

// The size of the bright-star catalogue's header: the grid header, the
// name table's offset and size, a flag byte and a reserved byte.
inline constexpr std::int32_t kSAOFileHeaderSize = 114;

// The header of a bright-star catalogue file (kind 0).
class SAOFileHeader : public TGridFileHeader {
public:
    SAOFileHeader() = default;
    // Reads the header from the stream's mark; a short stream throws 'asrt'.
    explicit SAOFileHeader(LStream& stream);

    // The grid header, the two table fields and two zero bytes.
    void Write(LStream& stream) const override;

    std::uint32_t nameTableOffset = 0;   // from the file's start
    std::uint32_t nameTableSize = 0;     // 0: no table
};
