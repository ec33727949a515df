#pragma once

#include <cstdint>

#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"

// One file: its specification, its data fork and its resource fork. A file's
// resources live in the file itself when it is a resource file, else in a
// companion named like it with ".qtr" or ".#RES" added; the platform decides
// which one opens. Every failure is thrown as its error number.
class LFile {
public:
    static constexpr platform::FileRef kClosed = -1;

    LFile() = default;
    explicit LFile(const platform::FileSpec& spec);
    LFile(const LFile&) = delete;
    LFile& operator=(const LFile&) = delete;

    // Closes the data fork, then the resource fork, never throwing.
    virtual ~LFile();

    // Closes both forks, then takes the new specification. A write error of
    // the closed data fork is thrown afterwards.
    virtual void SetSpecifier(const platform::FileSpec& spec);

    // Creates the empty data file and its empty resource companion (a name
    // that already marks a companion is created as the resource file itself).
    // The creator, type and script are accepted for the callers' sake: types
    // follow from names. When the companion cannot be made, the new data file
    // is removed again.
    virtual void CreateNewFile(platform::FourCC creator, platform::FourCC fileType, std::int16_t script);
    // Creates the empty data file alone.
    virtual void CreateNewDataFile(platform::FourCC creator, platform::FourCC fileType, std::int16_t script);

    // Refuses a resource companion with the file-not-found error, so that
    // one is never read or written as data.
    virtual platform::FileRef OpenDataFork(std::int8_t permission);
    // Closes the data fork and throws the first write error since it was
    // opened; the reference is closed all the same.
    virtual void CloseDataFork();
    // The whole data fork in a new handle that the caller owns.
    virtual platform::Handle ReadDataFork();
    // Replaces the whole data fork with the bytes (the old contents survive a
    // failure); the open reference stays usable afterwards.
    virtual std::int32_t WriteDataFork(const void* buffer, std::int32_t count);

    virtual platform::FileRef OpenResourceFork(std::int8_t permission);
    virtual void CloseResourceFork();

    const platform::FileSpec& Specifier() const { return spec_; }
    platform::FileRef GetDataForkRefNum() const { return dataForkRefNum_; }
    platform::FileRef GetResourceForkRefNum() const { return resourceForkRefNum_; }

private:
    platform::ErrorCode CloseDataForkQuietly();

    platform::FileSpec spec_;
    platform::FileRef dataForkRefNum_ = kClosed;
    platform::FileRef resourceForkRefNum_ = kClosed;
};
