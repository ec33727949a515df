/*
 * Lets a file be used as a stream by sending each stream operation to the data fork's reference.
 * The file's own position serves as the marker, so moving it through the same reference moves the
 * stream too.
 */
#include "framework/io/file_stream.h"

#include "platform/code_exception.h"
#include "platform/file_access.h"

LFileStream::LFileStream(const platform::FileSpec& spec)
    : LFile(spec)
{
}

LFileStream::~LFileStream() = default;

void LFileStream::SetMarker(std::int32_t offset, platform::PositionMode mode)
{
    platform::ThrowIfError(platform::SetFilePosition(GetDataForkRefNum(), mode, offset));
}

std::int32_t LFileStream::GetMarker() const
{
    std::int32_t position = 0;
    platform::ThrowIfError(platform::GetFilePosition(GetDataForkRefNum(), position));
    return position;
}

void LFileStream::SetLength(std::int32_t length)
{
    platform::ThrowIfError(platform::SetEndOfFile(GetDataForkRefNum(), length));
    // The base class learns the new length only after the file has accepted it; a failure throws
    // before this.
    LStream::SetLength(length);
}

std::int32_t LFileStream::GetLength() const
{
    std::int32_t length = 0;
    platform::ThrowIfError(platform::GetEndOfFile(GetDataForkRefNum(), length));
    return length;
}

platform::ErrorCode LFileStream::PutBytes(const void* buffer, std::int32_t& count)
{
    return platform::WriteFile(GetDataForkRefNum(), count, buffer);
}

platform::ErrorCode LFileStream::GetBytes(void* buffer, std::int32_t& count)
{
    // The count goes in as the bytes wanted and comes back as the bytes read.
    return platform::ReadFile(GetDataForkRefNum(), count, buffer);
}
