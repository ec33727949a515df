/*
 * Reads and writes the fixed-size header of a custom catalogue file. The base class handles the
 * grid part; the constructor then fetches the remaining bytes in one read and decodes them field
 * by field, and Write emits the same fields in the same order. Nothing in the bytes tells the
 * fields apart, so a change to one direction must be matched in the other and in
 * kCustomDataHeaderSize.
 */
#include "skydata/custom/custom_data_header.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// What is left for this class after the grid header. The fields decoded below take 2174 bytes: 12
// up to the magnitude, 256 of description, 256 each of prefixes and titles, 54 of colours, 1312 of
// symbol names and 28 at the end.
constexpr std::size_t kCustomFieldsSize = kCustomDataHeaderSize - kGridFileHeaderSize;
constexpr std::size_t kShortTextBlock = kCustomShortTextLength + 1;
constexpr std::size_t kDescriptionBlock = kCustomDescriptionLength + 1;
constexpr int kReservedValues = 3;

// A length byte and its characters in a block of the given size; a length
// beyond the block's room is cut to it.
std::string ReadCustomText(platform::BigEndianReader& reader, std::size_t blockSize)
{
    const std::uint8_t* block = reader.Take(blockSize);
    if (block == nullptr) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // The block is consumed whole whatever its length byte says, so the next field stays aligned.
    // A length byte of 200 in a 32-byte block gives 31 characters.
    const std::size_t length = std::min<std::size_t>(block[0], blockSize - 1);
    return std::string(reinterpret_cast<const char*>(block + 1), length);
}

void WriteCustomText(platform::BigEndianWriter& writer, const std::string& text, std::size_t blockSize)
{
    // Length byte, characters and padding add up to blockSize: 5 characters in a 32-byte block are
    // followed by 26 zeros, and 40 characters are cut to 31 with no padding.
    const std::size_t length = std::min(text.size(), blockSize - 1);
    writer.Put8(static_cast<std::uint32_t>(length));
    writer.PutBytes(std::string_view(text).substr(0, length));
    writer.PutZeros(blockSize - 1 - length);
}

} // namespace

TCustomDataHeader::TCustomDataHeader(LStream& stream) : TGridFileHeader(stream)
{
    std::vector<std::uint8_t> bytes(kCustomFieldsSize);
    // A short stream is caught here, before a single field is decoded.
    if (stream.ReadData(bytes.data(), static_cast<std::int32_t>(kCustomFieldsSize)) !=
        static_cast<std::int32_t>(kCustomFieldsSize)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    platform::BigEndianReader reader(bytes.data(), bytes.size(), platform::kCodeAssertion);
    flag = reader.Read8();
    reader.Read8();
    layerId = reader.ReadInt32();
    layerSubId = reader.ReadInt32();
    defaultMagnitude = reader.ReadInt16();
    description = ReadCustomText(reader, kDescriptionBlock);
    for (std::string& prefix : prefixes) {
        prefix = ReadCustomText(reader, kShortTextBlock);
    }
    for (std::string& title : fieldTitles) {
        title = ReadCustomText(reader, kShortTextBlock);
    }
    for (TRGBColour& colour : colours) {
        colour.red = reader.Read16();
        colour.green = reader.Read16();
        colour.blue = reader.Read16();
    }
    for (std::string& symbol : symbolNames) {
        symbol = ReadCustomText(reader, kShortTextBlock);
    }
    for (int reserved = 0; reserved < kReservedValues; ++reserved) {
        reader.Read32();
    }
    nameTableSize = reader.Read32();
    nameTableOffset = reader.Read32();
    symbolScale = reader.ReadDouble();
    // The sum is made in 64 bits because both values come from the file: offset 0xFFFFFFF0 plus
    // size 0x20 would wrap to 0x10 in 32 bits and pass the test.
    if (reader.Failed() || !std::isfinite(symbolScale) ||
        std::int64_t{nameTableOffset} + nameTableSize > stream.GetLength()) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

void TCustomDataHeader::Write(LStream& stream) const
{
    TGridFileHeader::Write(stream);
    platform::BigEndianWriter writer;
    writer.Put8(flag != 0 ? 1 : 0);
    writer.Put8(0);
    writer.Put32(static_cast<std::uint32_t>(layerId));
    writer.Put32(static_cast<std::uint32_t>(layerSubId));
    writer.Put16(static_cast<std::uint16_t>(defaultMagnitude));
    WriteCustomText(writer, description, kDescriptionBlock);
    for (const std::string& prefix : prefixes) {
        WriteCustomText(writer, prefix, kShortTextBlock);
    }
    for (const std::string& title : fieldTitles) {
        WriteCustomText(writer, title, kShortTextBlock);
    }
    for (const TRGBColour& colour : colours) {
        writer.Put16(colour.red);
        writer.Put16(colour.green);
        writer.Put16(colour.blue);
    }
    for (const std::string& symbol : symbolNames) {
        WriteCustomText(writer, symbol, kShortTextBlock);
    }
    writer.PutZeros(kReservedValues * sizeof(std::uint32_t));
    writer.Put32(nameTableSize);
    writer.Put32(nameTableOffset);
    writer.PutDouble(symbolScale);
    stream.WriteBlock(writer.Bytes().data(), static_cast<std::int32_t>(writer.Bytes().size()));
}
