/*
 * Turns Messier records into bytes as they are set, and joins them into the data file only when
 * asked. SetObject may be called in any order, since each record goes to the slot of its number,
 * but Bytes needs every slot filled. Pictures are gathered separately and go to the companion
 * file.
 */
#include "tools/datawriter/messier_file_writer.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "platform/big_endian_writer.h"
#include "platform/bitmap.h"
#include "platform/file_replacement.h"
#include "platform/resource_image.h"

namespace datawriter {
namespace {

void PutDirection(platform::BigEndianWriter& out, const std::array<std::int32_t, 3>& direction)
{
    for (const std::int32_t component : direction) {
        out.Put32(static_cast<std::uint32_t>(component));
    }
}

} // namespace

// The puts must add up to 84 bytes, the size by which Bytes tells a set record from an empty slot:
// 12 for the centre, 48 for the corners, 18 from the nominal size to the distance, and 6 zeros.
std::vector<std::uint8_t> MessierRecordBytes(const MessierRecord& record)
{
    platform::BigEndianWriter out;
    PutDirection(out, record.centre);
    for (const auto& corner : record.corners) {
        PutDirection(out, corner);
    }
    out.Put32(static_cast<std::uint32_t>(record.nominalSize));
    out.Put8(record.type);
    out.Put8(static_cast<std::uint8_t>(record.designation));
    out.Put16(static_cast<std::uint16_t>(record.number));
    out.Put16(static_cast<std::uint16_t>(record.magnitude));
    out.Put16(static_cast<std::uint16_t>(record.designationNumber));
    out.Put16(static_cast<std::uint16_t>(record.pictureId));
    // The float's bit pattern is stored, not its value as an integer: 1000.0 becomes 0x447A0000.
    out.Put32(std::bit_cast<std::uint32_t>(record.distance));
    for (int i = 0; i < 6; ++i) {
        out.Put8(0);
    }
    return out.Bytes();
}

void MessierFileWriter::SetObject(const MessierRecord& record)
{
    if (record.number < 1 || record.number > kMessierObjectCount) {
        throw std::runtime_error("Messier number " + std::to_string(record.number) + " outside 1 to 110");
    }
    // A second call for the same number replaces the earlier record.
    records_[static_cast<std::size_t>(record.number - 1)] = MessierRecordBytes(record);
}

void MessierFileWriter::AttachPicture(CompanionPicture picture)
{
    pictures_.push_back(std::move(picture));
}

std::vector<std::uint8_t> MessierFileWriter::Bytes() const
{
    std::vector<std::uint8_t> bytes{kMessierFileKind};
    bytes.reserve(kMessierFileSize);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].size() != kMessierRecordSize) {
            throw std::runtime_error("Messier object " + std::to_string(i + 1) + " has no record");
        }
        bytes.insert(bytes.end(), records_[i].begin(), records_[i].end());
    }
    return bytes;
}

std::vector<std::uint8_t> MessierFileWriter::CompanionBytes() const
{
    return EncodeCompanionPictures(pictures_);
}

void MessierFileWriter::WriteTo(const std::filesystem::path& path) const
{
    // Bytes() runs before the replacement starts, so an unset object throws with neither file
    // touched.
    ReplaceWholeFile(path, Bytes());
    if (!pictures_.empty()) {
        ReplaceWholeFile(CompanionPath(path), CompanionBytes());
    }
}

} // namespace datawriter
