/*
 * Gives a test resources that exist just while it runs. FixtureResourceFile opens a temporary file
 * on construction, copies bytes into it on request and closes it on destruction; ResourceBytes
 * builds those bytes by chained calls.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"

// A resource file of the test's own, newest in the resource chain while it
// lives; resources added to it are found before the program's.
class FixtureResourceFile {
public:
    FixtureResourceFile() { EXPECT_EQ(platform::OpenTemporaryResourceFile(file_), platform::kNoError); }
    FixtureResourceFile(const FixtureResourceFile&) = delete;
    FixtureResourceFile& operator=(const FixtureResourceFile&) = delete;
    ~FixtureResourceFile() { platform::CloseTemporaryResourceFile(file_); }

    void Add(platform::FourCC type, std::int16_t id, const std::string& bytes)
    {
        platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
        if (!bytes.empty()) {
            std::memcpy(*handle, bytes.data(), bytes.size());
        }
        // AddResource names no file, so this one is made current first, in case another was
        // selected since it was opened.
        platform::UseResourceFile(file_);
        platform::AddResource(handle, type, id, std::nullopt);
    }

private:
    platform::FileRef file_ = 0;
};

// Big-endian bytes of a resource, field by field.
class ResourceBytes {
public:
    // Keeps the low 16 bits, high byte first: 2 gives 00 02, and -1 gives FF FF.
    ResourceBytes& Short(std::int32_t value)
    {
        bytes_ += static_cast<char>((value >> 8) & 0xFF);
        bytes_ += static_cast<char>(value & 0xFF);
        return *this;
    }
    ResourceBytes& Long(std::uint32_t value)
    {
        Short(static_cast<std::int32_t>(value >> 16));
        return Short(static_cast<std::int32_t>(value & 0xFFFF));
    }
    ResourceBytes& Tag(const char* tag)
    {
        // Four bytes are read whatever the tag holds, so it must point to at least four.
        bytes_.append(tag, 4);
        return *this;
    }
    ResourceBytes& Text(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};
