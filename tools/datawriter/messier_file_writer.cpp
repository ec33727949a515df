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
    const std::vector<platform::ResourceEntry> entries = CompanionPictureEntries(pictures_);
    std::vector<std::uint8_t> bytes;
    const platform::ErrorCode error = platform::EncodeResourceFile(entries, bytes);
    if (error != platform::kNoError) {
        throw std::runtime_error("cannot encode the pictures (error " + std::to_string(error) + ")");
    }
    return bytes;
}

void MessierFileWriter::WriteTo(const std::filesystem::path& path) const
{
    const std::vector<std::uint8_t> bytes = Bytes();
    if (platform::ReplaceFileWith(path, bytes.data(), static_cast<std::int64_t>(bytes.size())) != platform::kNoError) {
        throw std::runtime_error("cannot write " + path.string());
    }
    if (pictures_.empty()) {
        return;
    }
    const std::vector<std::uint8_t> companion = CompanionBytes();
    std::filesystem::path companionPath = path;
    companionPath += ".qtr";
    if (platform::ReplaceFileWith(companionPath, companion.data(), static_cast<std::int64_t>(companion.size())) !=
        platform::kNoError) {
        throw std::runtime_error("cannot write " + companionPath.string());
    }
}

} // namespace datawriter
