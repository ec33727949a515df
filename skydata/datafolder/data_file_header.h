#pragma once

#include <cstdint>
#include <string>

class LStream;

// The header that every catalogue data file begins with, big-endian at
// offset 0, and its grid extension for chunked catalogues.

inline constexpr std::int32_t kDataFileHeaderSize = 86;
inline constexpr std::int32_t kGridFileHeaderSize = 104;
inline constexpr std::uint32_t kCellIndexFormat2000 = 2000;
inline constexpr std::size_t kMaxDataFileNameLength = 63;

class TDataFileHeader {
public:
    TDataFileHeader() = default;
    // Reads the header from the stream's mark; a stream too short for it or
    // a name longer than 63 characters throws 'asrt'.
    explicit TDataFileHeader(LStream& stream);
    virtual ~TDataFileHeader() = default;

    // Writes the header back in the same layout, the reserved byte as 0.
    virtual void Write(LStream& stream) const;

    std::uint8_t kind = 0;
    std::uint32_t format = 0;
    std::int16_t brightest = 0;   // magnitude x 100
    std::int16_t faintest = 0;
    std::int16_t rows = 0;        // R, pole to pole
    std::int16_t columns = 0;     // C, around the sky
    std::uint32_t wholeIndexOffset = 0;
    std::uint32_t wholeIndexSize = 0;
    std::string name;             // Windows-1252, at most 63 characters

protected:
    // Parses the first 86 bytes.
    void ReadFields(const std::uint8_t* bytes);
    void WriteFields(std::uint8_t* bytes) const;
};

class TGridFileHeader : public TDataFileHeader {
public:
    TGridFileHeader() = default;
    explicit TGridFileHeader(LStream& stream);

    void Write(LStream& stream) const override;

    std::int16_t rowsPerChunk = 0;      // H
    std::int16_t columnsPerChunk = 0;   // W
    std::int16_t capRows = 0;           // P
    std::int16_t chunkRows = 0;
    std::int16_t chunkColumns = 0;
    std::uint32_t chunkTableOffset = 0;
    std::uint32_t chunkTableSize = 0;
};
