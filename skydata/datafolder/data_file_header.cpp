/*
 * Reads and writes the fixed-size headers of catalogue data files. Reading takes the whole block
 * from the stream at once and picks the fields from memory; writing builds the bytes in memory and
 * sends them as one block. The grid header is the common 86 bytes followed by 18 of its own, so
 * both classes share ReadFields and WriteFields. The order of fields must stay the same in the
 * reading and writing methods.
 */
#include "skydata/datafolder/data_file_header.h"

#include <array>

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// One length byte and up to 63 characters. The fields before the name take 22 bytes, and 22 + 64
// gives the 86 of the common header.
constexpr std::size_t kNameBlockSize = 64;

template <std::size_t Size>
std::array<std::uint8_t, Size> ReadHeaderBytes(LStream& stream)
{
    std::array<std::uint8_t, Size> bytes{};
    if (stream.ReadData(bytes.data(), static_cast<std::int32_t>(Size)) != static_cast<std::int32_t>(Size)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return bytes;
}

} // namespace

TDataFileHeader::TDataFileHeader(LStream& stream)
{
    ReadFields(ReadHeaderBytes<kDataFileHeaderSize>(stream).data());
}

void TDataFileHeader::ReadFields(const std::uint8_t* bytes)
{
    platform::BigEndianReader reader(bytes, kDataFileHeaderSize, platform::kCodeAssertion);
    kind = reader.Read8();
    // Steps over the reserved byte, so that format is read from offset 2.
    reader.Read8();
    format = reader.Read32();
    brightest = reader.ReadInt16();
    faintest = reader.ReadInt16();
    rows = reader.ReadInt16();
    columns = reader.ReadInt16();
    wholeIndexOffset = reader.Read32();
    wholeIndexSize = reader.Read32();
    const std::size_t length = reader.Read8();
    // The length byte can say up to 255, but more than 63 would run past the name block.
    if (length > kMaxDataFileNameLength) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    name = reader.ReadText(length);
}

void TDataFileHeader::WriteFields(std::uint8_t* bytes) const
{
    platform::BigEndianWriter writer;
    writer.Put8(kind);
    writer.Put8(0);
    writer.Put32(format);
    writer.Put16(static_cast<std::uint16_t>(brightest));
    writer.Put16(static_cast<std::uint16_t>(faintest));
    writer.Put16(static_cast<std::uint16_t>(rows));
    writer.Put16(static_cast<std::uint16_t>(columns));
    writer.Put32(wholeIndexOffset);
    writer.Put32(wholeIndexSize);
    const std::size_t length = name.size() > kMaxDataFileNameLength ? kMaxDataFileNameLength : name.size();
    writer.PutPString(std::string_view(name).substr(0, length));
    // Pads the name block to its full size: a name of 10 characters takes 11 bytes with its
    // length, and 53 zeros follow.
    writer.PutZeros(kNameBlockSize - 1 - length);
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), bytes);
}

void TDataFileHeader::Write(LStream& stream) const
{
    std::array<std::uint8_t, kDataFileHeaderSize> bytes{};
    WriteFields(bytes.data());
    stream.WriteBlock(bytes.data(), kDataFileHeaderSize);
}

TGridFileHeader::TGridFileHeader(LStream& stream)
{
    // The base class is default-constructed here, because its stream constructor would already
    // consume the first 86 bytes.
    const auto bytes = ReadHeaderBytes<kGridFileHeaderSize>(stream);
    ReadFields(bytes.data());
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);
    reader.Seek(kDataFileHeaderSize);
    rowsPerChunk = reader.ReadInt16();
    columnsPerChunk = reader.ReadInt16();
    capRows = reader.ReadInt16();
    chunkRows = reader.ReadInt16();
    chunkColumns = reader.ReadInt16();
    chunkTableOffset = reader.Read32();
    chunkTableSize = reader.Read32();
}

void TGridFileHeader::Write(LStream& stream) const
{
    std::array<std::uint8_t, kGridFileHeaderSize> bytes{};
    WriteFields(bytes.data());
    platform::BigEndianWriter writer;
    writer.Put16(static_cast<std::uint16_t>(rowsPerChunk));
    writer.Put16(static_cast<std::uint16_t>(columnsPerChunk));
    writer.Put16(static_cast<std::uint16_t>(capRows));
    writer.Put16(static_cast<std::uint16_t>(chunkRows));
    writer.Put16(static_cast<std::uint16_t>(chunkColumns));
    writer.Put32(chunkTableOffset);
    writer.Put32(chunkTableSize);
    // The extension starts at offset 86; five 16-bit and two 32-bit fields make 18 bytes and end
    // at 104.
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), bytes.begin() + kDataFileHeaderSize);
    stream.WriteBlock(bytes.data(), kGridFileHeaderSize);
}
