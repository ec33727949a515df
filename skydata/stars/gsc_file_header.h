#pragma once

#include <cstdint>

#include "skydata/datafolder/data_file_header.h"

// The size of a faint-star region file's header: the grid header, a flag
// byte and a reserved byte.
inline constexpr std::int32_t kGSCFileHeaderSize = 106;

// The header of a faint-star catalogue file (kind 7).
class GSCFileHeader : public TGridFileHeader {
public:
    GSCFileHeader() = default;
    // Reads the header from the stream's mark; a short stream throws 'asrt'.
    explicit GSCFileHeader(LStream& stream);

    // The grid header and two zero bytes.
    void Write(LStream& stream) const override;

    std::uint8_t flags = 0;   // read and not used
};
