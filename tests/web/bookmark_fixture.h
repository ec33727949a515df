#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "skydata/datafolder/data_subfolder.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"

// The web server of the tests' bookmark texts.
inline constexpr const char* kBookmarkTestServer = "http://bookmarks.test";

// An environment variable set to a value for the life of the object.
class BookmarkScopedVariable {
public:
    BookmarkScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    BookmarkScopedVariable(const BookmarkScopedVariable&) = delete;
    BookmarkScopedVariable& operator=(const BookmarkScopedVariable&) = delete;
    ~BookmarkScopedVariable()
    {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Fresh user folders: XDG_CONFIG_HOME and XDG_DATA_HOME under a scratch
// folder for the life of the object.
class BookmarkUserFolders {
public:
    const std::filesystem::path& Path() const { return scratch_.Path(); }
    std::filesystem::path UserFolder() const { return scratch_ / "config" / "orvanta"; }
    std::filesystem::path UserBookmarks() const { return UserFolder() / "User Bookmarks"; }
    std::filesystem::path PersonalFile() const { return UserBookmarks() / "Personal Bookmarks"; }
    std::filesystem::path BackupFile() const { return UserBookmarks() / "Personal Bookmarks.bak"; }
    std::filesystem::path Libraries() const { return UserFolder() / "Bookmark Libraries"; }
    std::filesystem::path PrefsFolder() const { return UserFolder() / "Prefs"; }

private:
    const ScratchFolder scratch_;
    const BookmarkScopedVariable config_ {"XDG_CONFIG_HOME", (scratch_ / "config").string()};
    const BookmarkScopedVariable data_ {"XDG_DATA_HOME", (scratch_ / "data").string()};
};

// The bookmark texts (STR# 10062) of the program's resource file with the
// test server in its four address items, in a resource file of their own at
// the front of the resource chain for the life of the object. The program's
// resource file must be open when it is made.
class BookmarkServerTexts {
public:
    explicit BookmarkServerTexts(const std::filesystem::path& folder, const std::string& server = kBookmarkTestServer)
    {
        constexpr int kItems = 46;
        std::vector<std::uint8_t> texts {0, kItems};
        for (int item = 1; item <= kItems; ++item) {
            std::string text = platform::IndexedString(kOrbilinkTextsList, static_cast<std::int16_t>(item));
            if (item == 36 || item == 39 || item == 43 || item == 46) {
                text = server.empty() ? std::string() : server + AddressPath(item);
            }
            texts.push_back(static_cast<std::uint8_t>(text.size()));
            texts.insert(texts.end(), text.begin(), text.end());
        }
        const std::filesystem::path path = folder / "Bookmark server texts.qtr";
        EXPECT_EQ(platform::WriteResourceFile(path, {{platform::MakeFourCC("STR#"), kOrbilinkTextsList, std::nullopt,
                                                      0, texts}}),
                  platform::kNoError);
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    BookmarkServerTexts(const BookmarkServerTexts&) = delete;
    BookmarkServerTexts& operator=(const BookmarkServerTexts&) = delete;
    ~BookmarkServerTexts()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

private:
    static std::string AddressPath(int item)
    {
        switch (item) {
        case 36: return "/cgi-local/dss.cgi?r=_r_&d=_d_&h=_h_&w=_w_&u=_u_&v=_v_&p=_p_";
        case 39: return "/cgi-local/orbilink.cgi?key=_k_&name=_n_&groupid=_g_&u=_u_&v=_v_&p=_p_";
        case 43: return "/upgradeavailable";
        default: return "/";
        }
    }

    platform::FileRef file_ = 0;
};

// Bytes of bookmark records and 'KeyL' files, written out literally.
inline void AppendBigEndian32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline void AppendLittleEndian(std::string& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A stored bookmark record: kind, flags, version and group little-endian,
// the two length-prefixed strings, then the address without terminator.
inline std::string BookmarkRecord(const std::string& kind, const std::string& name, const std::string& title,
                                  const std::string& data, std::int32_t group = 9000, std::int16_t flags = 1,
                                  std::int16_t version = 1)
{
    std::string bytes(kind.rbegin(), kind.rend());
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(flags), 2);
    AppendLittleEndian(bytes, static_cast<std::uint16_t>(version), 2);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(group), 4);
    bytes.push_back(static_cast<char>(name.size()));
    bytes += name;
    bytes.push_back(static_cast<char>(title.size()));
    bytes += title;
    bytes += data;
    return bytes;
}

inline std::string UrlRecord(const std::string& name, const std::string& title, const std::string& address,
                             std::int32_t group = 9000, std::int16_t flags = 1, std::int16_t version = 1)
{
    return BookmarkRecord("URLe", name, title, address, group, flags, version);
}

// A key with its entries' bytes.
using KeyListEntries = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;

// The bytes of a 'KeyL' stream holding the keys' entries in order.
inline std::string KeyListBytes(const KeyListEntries& keys)
{
    std::string bytes = "KeyL";
    AppendBigEndian32(bytes, 0);
    AppendBigEndian32(bytes, static_cast<std::uint32_t>(keys.size()));
    for (const auto& [key, entries] : keys) {
        AppendBigEndian32(bytes, key);
        AppendBigEndian32(bytes, static_cast<std::uint32_t>(entries.size()));
        for (const std::string& entry : entries) {
            AppendBigEndian32(bytes, static_cast<std::uint32_t>(entry.size()));
            bytes += entry;
        }
    }
    return bytes;
}

// Writes a 'KeyL' file (and the folders on its way).
inline std::filesystem::path WriteKeyListFile(const std::filesystem::path& path, const KeyListEntries& keys)
{
    std::filesystem::create_directories(path.parent_path());
    WriteWholeFile(path, KeyListBytes(keys));
    return path;
}

// Fresh user folders, the program's texts and the test server's texts.
class BookmarkFixture : public ::testing::Test {
protected:
    const BookmarkUserFolders folders_;
    const ProgramResources resources_;
    const BookmarkServerTexts serverTexts_ {folders_.Path()};
};
