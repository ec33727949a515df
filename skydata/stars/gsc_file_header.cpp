#include "skydata/stars/gsc_file_header.h"

#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The flag byte and the reserved byte after the grid header.
constexpr std::int32_t kGSCFieldsSize = kGSCFileHeaderSize - kGridFileHeaderSize;

} // namespace

GSCFileHeader::GSCFileHeader(LStream& stream) : TGridFileHeader(stream)
{
    std::uint8_t bytes[kGSCFieldsSize];
    if (stream.ReadData(bytes, kGSCFieldsSize) != kGSCFieldsSize) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    flags = bytes[0];
}

void GSCFileHeader::Write(LStream& stream) const
{
    TGridFileHeader::Write(stream);
    stream.WriteInt8(0);
    stream.WriteInt8(0);
}
