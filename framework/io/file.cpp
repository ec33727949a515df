/*
 * Manages one file's data fork and resource fork through two references, each kClosed while its
 * fork is not open. Opening stores the reference, the data fork's read and write work on it, and
 * closing resets it, so closing twice does no harm. Platform error codes become exceptions here,
 * except in the quiet close that the destructor relies on.
 */
#include "framework/io/file.h"

#include "framework/io/file_types.h"
#include "platform/code_exception.h"
#include "platform/resource_manager.h"

LFile::LFile(const platform::FileSpec& spec)
    : spec_(spec)
{
}

LFile::~LFile()
{
    CloseDataForkQuietly();
    CloseResourceFork();
}

void LFile::SetSpecifier(const platform::FileSpec& spec)
{
    // The error is held back so that the resource fork is closed and the new specification stored
    // even when closing the data fork fails.
    const platform::ErrorCode closeError = CloseDataForkQuietly();
    CloseResourceFork();
    spec_ = spec;
    platform::ThrowIfError(closeError);
}

void LFile::CreateNewFile(platform::FourCC, platform::FourCC, std::int16_t)
{
    if (IsCompanionName(spec_.name)) {
        platform::ThrowIfError(platform::CreateResourceFile(spec_));
        return;
    }
    platform::ThrowIfError(platform::CreateFile(spec_));
    // The error is kept in a local, so the exception reports why the companion failed and not how
    // the deletion went.
    if (const platform::ErrorCode error = platform::CreateResourceFile(spec_); error != platform::kNoError) {
        platform::DeleteFile(spec_);
        platform::ThrowCode(error);
    }
}

void LFile::CreateNewDataFile(platform::FourCC, platform::FourCC, std::int16_t)
{
    platform::ThrowIfError(platform::CreateFile(spec_));
}

platform::FileRef LFile::OpenDataFork(std::int8_t permission)
{
    if (IsCompanionName(spec_.name)) {
        platform::ThrowCode(platform::kErrFileNotFound);
    }
    platform::FileRef ref = kClosed;
    const platform::ErrorCode error = platform::OpenFile(spec_, permission, ref);
    if (error != platform::kNoError) {
        dataForkRefNum_ = kClosed;
        platform::ThrowCode(error);
    }
    dataForkRefNum_ = ref;
    return ref;
}

void LFile::CloseDataFork()
{
    platform::ThrowIfError(CloseDataForkQuietly());
}

platform::ErrorCode LFile::CloseDataForkQuietly()
{
    if (dataForkRefNum_ == kClosed) {
        return platform::kNoError;
    }
    const platform::FileRef ref = dataForkRefNum_;
    // Cleared before the close, so the object counts as closed even when CloseFile reports an
    // error, and the same reference is not closed a second time.
    dataForkRefNum_ = kClosed;
    return platform::CloseFile(ref);
}

platform::Handle LFile::ReadDataFork()
{
    std::int32_t length = 0;
    platform::ThrowIfError(platform::GetEndOfFile(dataForkRefNum_, length));
    // The owner frees the handle if a later step throws; Release passes it to the caller only
    // after a complete read.
    platform::MemoryHandleOwner data(platform::AllocateHandle(length));
    if (data.Get() == nullptr) {
        platform::ThrowMemoryError();
    }
    platform::ErrorCode error = platform::SetFilePosition(dataForkRefNum_, platform::PositionMode::FromStart, 0);
    // An empty fork skips the read and yields a handle of length 0.
    if (error == platform::kNoError && length > 0) {
        std::int32_t count = length;
        error = platform::ReadFile(dataForkRefNum_, count, *data.Get());
    }
    platform::ThrowIfError(error);
    return data.Release();
}

std::int32_t LFile::WriteDataFork(const void* buffer, std::int32_t count)
{
    if (count < 0) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    platform::ThrowIfError(platform::ReplaceOpenFile(dataForkRefNum_, buffer, count));
    return count;
}

platform::FileRef LFile::OpenResourceFork(std::int8_t permission)
{
    const platform::FileRef ref = platform::OpenResourceFile(spec_, permission);
    if (ref == kClosed) {
        const platform::ErrorCode error = platform::LastResourceError();
        // The open can fail without a recorded resource error; file-not-found then stands in, so
        // that a real error number is thrown.
        platform::ThrowCode(error != platform::kNoError ? error : platform::kErrFileNotFound);
    }
    resourceForkRefNum_ = ref;
    return ref;
}

void LFile::CloseResourceFork()
{
    if (resourceForkRefNum_ == kClosed) {
        return;
    }
    platform::CloseResourceFile(resourceForkRefNum_);
    resourceForkRefNum_ = kClosed;
}
