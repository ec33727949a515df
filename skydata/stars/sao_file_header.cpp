#include "skydata/stars/sao_file_header.h"

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The table fields and the two bytes after them, read and not used.
constexpr std::int32_t kSAOFieldsSize = kSAOFileHeaderSize - kGridFileHeaderSize;

} // namespace

SAOFileHeader::SAOFileHeader(LStream& stream) : TGridFileHeader(stream)
{
    std::uint8_t bytes[kSAOFieldsSize];
    if (stream.ReadData(bytes, kSAOFieldsSize) != kSAOFieldsSize) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    platform::BigEndianReader reader(bytes, sizeof bytes, platform::kCodeAssertion);
    nameTableOffset = reader.Read32();
    nameTableSize = reader.Read32();
}

void SAOFileHeader::Write(LStream& stream) const
{
    TGridFileHeader::Write(stream);
    stream.WriteInt32(nameTableOffset);
    stream.WriteInt32(nameTableSize);
    stream.WriteInt8(0);
    stream.WriteInt8(0);
}
