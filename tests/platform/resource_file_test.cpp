/*
 * Checks resource files on disk: creating, opening, listing, updating and closing them, and
 * refusing those that are damaged, too large or write-protected. Added and removed resources stay
 * in memory until an update or a close writes the file anew, so the tests compare the bytes on
 * disk, or reopen the file, to see what was really stored. Opening a data file leads to a
 * companion file beside it, and several tests settle which file is chosen and which error is given
 * when none fits.
 */
#include <sys/stat.h>

#include <functional>

#include "tests/platform/resource_test_support.h"

using namespace resource_test;
using platform::MakeFourCC;

namespace {


// Two types, three resources, and names on only some of them. The damage cases further down change
// bytes at positions that follow from this content, so a change here shifts them.
std::vector<platform::ResourceEntry> SmallFile()
{
    return {Entry(kText, 1, BytesOf("one"), "First"), Entry(kText, 2, BytesOf("two")),
            Entry(kList, -7, {0, 1, 1, 'x'}, "List")};
}

// Tells whether a file was replaced. A new file that takes over the name has another inode, while
// a file left alone or rewritten in place keeps its own.
ino_t InodeOf(const std::filesystem::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

} // namespace

class ResourceFile : public ResourceFileTest {};

TEST_F(ResourceFile, AddedResourcesSurviveReopening)
{
    ASSERT_EQ(platform::CreateResourceFile(SpecOf(PathOf("Doc"))), platform::kNoError);
    // The name Doc marks no resource file, so the file is created as Doc.qtr, and Open finds it
    // under the short name too.
    EXPECT_TRUE(std::filesystem::exists(PathOf("Doc.qtr")));
    const platform::FileRef ref = Open("Doc");
    ASSERT_GT(ref, 0);
    // The list starts with one element, so the test also proves that listing clears what was there
    // before.
    std::vector<platform::ResourceSummary> listed{{}};
    EXPECT_EQ(platform::ListResources(ref, listed), platform::kNoError);
    EXPECT_TRUE(listed.empty());

    // These cases sit at the edges: the lowest and highest id, the highest type code, empty data,
    // data with zero bytes, a name byte outside ASCII, an empty name as opposed to none, and a
    // name of 255 bytes, the longest allowed.
    const struct {
        platform::FourCC type;
        std::int16_t id;
        std::string bytes;
        std::optional<std::string> name;
    } added[] = {
        {kText, 300, "three hundred", "Three\xE9"},
        {kText, -32768, "", std::nullopt},
        {kList, 5, std::string("\0\1\2ab", 5), ""},
        {0xFFFFFFFFu, 32767, std::string(1000, 'z'), std::string(255, 'n')},
    };
    for (const auto& resource : added) {
        platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(resource.bytes.size()));
        std::copy(resource.bytes.begin(), resource.bytes.end(), *handle);
        platform::AddResource(handle, resource.type, resource.id,
                              resource.name ? std::optional<std::string_view>(*resource.name) : std::nullopt);
        EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    }
    // The close both writes the four additions and disposes of their handles, so the texts checked
    // below come from the disk.
    platform::CloseResourceFile(ref);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_EQ(platform::CurrentResourceFile(), 0);

    const platform::FileRef again = Open("Doc", 1);
    ASSERT_GT(again, 0);
    EXPECT_EQ(platform::ListResources(again, listed), platform::kNoError);
    ASSERT_EQ(listed.size(), 4u);
    // The listing is in order of type and then of signed id, not in the order of adding: the list
    // resource, text -32768, text 300, and last the type with all bits set.
    EXPECT_EQ(listed[0].type, kList);
    EXPECT_EQ(listed[1].id, -32768);
    EXPECT_EQ(listed[2].id, 300);
    EXPECT_EQ(listed[2].name, std::optional<std::string>("Three\xE9"));
    EXPECT_EQ(listed[3].size, 1000u);
    for (const auto& resource : added) {
        EXPECT_EQ(HandleText(platform::LookUpResource(resource.type, resource.id)), resource.bytes);
    }
}

TEST_F(ResourceFile, WhatDoesNotFitIsRefusedAndTheOldFileStays)
{
    WriteResources("Big.qtr", SmallFile());
    const std::string before = ReadWholeFile(PathOf("Big.qtr"));
    const platform::FileRef ref = Open("Big.qtr");
    ASSERT_GT(ref, 0);

    // 16 MiB of data cannot be addressed with 24-bit offsets.
    platform::Handle huge = platform::AllocateHandle(1 << 24);
    // The add itself is accepted; the size is only found to be too large when the update encodes
    // the whole file.
    platform::AddResource(huge, kText, 3, std::nullopt);
    platform::UpdateResourceFile(ref);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotAdded);
    EXPECT_EQ(ReadWholeFile(PathOf("Big.qtr")), before);
    // Removing gives the handle back to the caller, who must free it. It also takes the oversized
    // data out, so that the next refusal comes from the map alone.
    platform::RemoveResource(huge);
    platform::FreeHandle(huge);

    // A map whose name list would start beyond 64 KiB.
    for (int id = 100; id < 100 + 5460; ++id) {
        platform::AddResource(platform::AllocateHandle(0), kText, static_cast<std::int16_t>(id), std::nullopt);
    }
    platform::UpdateResourceFile(ref);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotAdded);
    EXPECT_EQ(ReadWholeFile(PathOf("Big.qtr")), before);
    // New contents are prepared in a file whose name starts with a dot, so a refused update must
    // also clear that file away.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_NE(entry.path().filename().native().front(), '.') << "a replacement was left behind";
    }

    // The direct writer refuses the same way.
    std::vector<platform::ResourceEntry> entries = SmallFile();
    entries.push_back(Entry(kText, 9, Bytes(1 << 24)));
    EXPECT_EQ(platform::WriteResourceFile(PathOf("Big.qtr"), entries), platform::kErrResourceNotAdded);
    EXPECT_EQ(ReadWholeFile(PathOf("Big.qtr")), before);
}

TEST_F(ResourceFile, DamagedAndForeignFilesAreRefusedOrPassedOver)
{
    Bytes valid;
    ASSERT_EQ(platform::EncodeResourceFile(SmallFile(), valid), platform::kNoError);
    const std::string good(valid.begin(), valid.end());
    // The map's position is stored big-endian in bytes 4 to 7. This file is so small that the last
    // two bytes are enough.
    const std::size_t map = (std::size_t{valid[6]} << 8) | valid[7];
    std::string elf = ReadWholeFile("/bin/true");
    ASSERT_EQ(elf.substr(1, 3), "ELF");

    // Every case starts from a fresh copy of the good file, so each one has exactly one kind of
    // damage.
    const auto damaged = [&](const std::function<void(std::string&)>& change) {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    // Cases up to twice.qtr break one rule each. Byte 11 makes the data run two bytes into the
    // map, and byte 15 claims a map of 10 bytes, shorter than its fixed part. Types are counted
    // less one, so 9 claims ten of them. The 0x7F at byte 16 gives the first resource a length of
    // almost 2 GiB. The last change turns text id 2 into a second id 1.
    const struct {
        const char* name;
        std::string bytes;
        // The name decides how unreadable content is reported. Under a resource file name it is
        // damaged; under another name it is taken for a data file without a companion, so nothing
        // is found. Content that still looks like a resource file is damaged under either kind of
        // name.
        platform::ErrorCode expected;
    } cases[] = {
        {"header.qtr", good.substr(0, 12), platform::kErrResourceFileDamaged},
        {"past-end.qtr", good.substr(0, good.size() - 1), platform::kErrResourceFileDamaged},
        {"overlap.qtr", damaged([&](std::string& b) { b[11] = static_cast<char>(map - 16 + 2); }),
         platform::kErrResourceFileDamaged},
        {"short-map.qtr", damaged([](std::string& b) { b[15] = 10; }), platform::kErrResourceFileDamaged},
        {"types.qtr", damaged([&](std::string& b) { b[map + 29] = 9; }), platform::kErrResourceFileDamaged},
        {"refs.qtr", damaged([&](std::string& b) { b[map + 28 + 2 + 6] = 0x7F; }), platform::kErrResourceFileDamaged},
        {"name.qtr", damaged([&](std::string& b) { b[map + 28 + 2 + 16 + 2] = 0x40; }),
         platform::kErrResourceFileDamaged},
        {"length.qtr", damaged([](std::string& b) { b[16] = 0x7F; }), platform::kErrResourceFileDamaged},
        {"twice.qtr", damaged([&](std::string& b) { b[map + 28 + 2 + 16 + 24 + 1] = 1; }),
         platform::kErrResourceFileDamaged},
        {"empty", "", platform::kErrFileNotFound},
        {"empty.qtr", "", platform::kErrResourceFileDamaged},
        {"stars.txt", "Sirius -1.46\nCanopus -0.74\n", platform::kErrFileNotFound},
        {"stars.#res", "Sirius -1.46\nCanopus -0.74\n", platform::kErrResourceFileDamaged},
        {"true", elf, platform::kErrFileNotFound},
        {"true.QTR", elf, platform::kErrResourceFileDamaged},
        // A damaged resource file under a name of its own is still damaged.
        {"plain-damaged", damaged([](std::string& b) { b[16] = 0x7F; }), platform::kErrResourceFileDamaged},
    };
    // The files stay in the folder from case to case, so the order counts: empty must be opened
    // before empty.qtr exists, or that file would be taken as its companion.
    for (const auto& c : cases) {
        WriteWholeFile(PathOf(c.name), c.bytes);
        EXPECT_EQ(Open(c.name), -1) << c.name;
        EXPECT_EQ(platform::LastResourceError(), c.expected) << c.name;
        EXPECT_EQ(platform::CurrentResourceFile(), 0) << c.name;
    }

    // The executable, or a damaged file, with a valid companion: the companion.
    WriteResources("true.qtr", SmallFile());
    WriteResources("plain-damaged.qtr", SmallFile());
    EXPECT_GT(Open("true"), 0);
    // The path is compared in canonical form, since the one that was opened has its links
    // resolved.
    EXPECT_EQ(*platform::ResourceFilePath(platform::CurrentResourceFile()), std::filesystem::canonical(PathOf("true.qtr")));
    EXPECT_GT(Open("plain-damaged"), 0);
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 1)), "one");
}

TEST_F(ResourceFile, CompanionRules)
{
    // The file itself when it is a resource file.
    WriteResources("Sky.ovf.QTR", SmallFile());
    // The ending is recognised in capitals too, so no further companion is looked for.
    EXPECT_GT(Open("Sky.ovf.QTR"), 0);
    EXPECT_EQ(platform::ResourceFilePath(platform::CurrentResourceFile())->filename(), "Sky.ovf.QTR");

    // A data file: its ".qtr" companion first, then ".#RES".
    WriteWholeFile(PathOf("Stars"), "data");
    WriteResources("Stars.#RES", {Entry(kText, 1, BytesOf("res"))});
    EXPECT_GT(Open("Stars"), 0);
    EXPECT_EQ(platform::ResourceFilePath(platform::CurrentResourceFile())->filename(), "Stars.#RES");
    WriteResources("Stars.qtr", {Entry(kText, 1, BytesOf("qtr"))});
    // Stars.#RES is still open and still there, but the .qtr file now comes first.
    EXPECT_GT(Open("Stars"), 0);
    EXPECT_EQ(platform::ResourceFilePath(platform::CurrentResourceFile())->filename(), "Stars.qtr");
    EXPECT_EQ(ReadWholeFile(PathOf("Stars")), "data");

    // The companion that is found decides: a damaged ".qtr" hides ".#RES".
    WriteWholeFile(PathOf("Moon"), "data");
    WriteWholeFile(PathOf("Moon.qtr"), "not resources");
    WriteResources("Moon.#RES", SmallFile());
    // There is no falling back to the next companion, so damage is reported instead of being
    // covered up by other contents.
    EXPECT_EQ(Open("Moon"), -1);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceFileDamaged);

    // Nothing there, or no folder.
    EXPECT_EQ(Open("Nothing"), -1);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrFileNotFound);
    EXPECT_EQ(Open("No folder/Nothing"), -1);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrFolderNotFound);
    // Stars has a valid companion, so only the permission value 4 can be the reason for the
    // refusal.
    EXPECT_EQ(Open("Stars", 4), -1);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrBadParameter);
}

TEST_F(ResourceFile, CreationMakesACompanionAndNeverTurnsADataFileIntoOne)
{
    WriteWholeFile(PathOf("Mars.pln"), "planet data");
    ASSERT_EQ(platform::CreateResourceFile(SpecOf(PathOf("Mars.pln"))), platform::kNoError);
    EXPECT_EQ(ReadWholeFile(PathOf("Mars.pln")), "planet data");
    // Decoding has to remove this one element, which shows that the new companion is a valid file
    // without resources.
    std::vector<platform::ResourceEntry> entries(1);
    const std::string companion = ReadWholeFile(PathOf("Mars.pln.qtr"));
    EXPECT_EQ(platform::DecodeResourceFile(reinterpret_cast<const std::uint8_t*>(companion.data()), companion.size(),
                                           entries),
              platform::kNoError);
    EXPECT_TRUE(entries.empty());
    // The companion from the first call is in the way now; creating never empties an existing
    // file.
    EXPECT_EQ(platform::CreateResourceFile(SpecOf(PathOf("Mars.pln"))), platform::kErrDuplicateName);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrDuplicateName);

    // A name that already marks a companion is created itself.
    EXPECT_EQ(platform::CreateResourceFile(SpecOf(PathOf("Extra.#Res"))), platform::kNoError);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Extra.#Res.qtr")));
    // A file with nothing in it at all would be refused as damaged, so opening this one shows that
    // creation wrote a proper empty resource file.
    EXPECT_GT(Open("Extra.#Res"), 0);

    // An existing data file with such a name is left alone.
    WriteWholeFile(PathOf("notes.qtr"), "notes");
    EXPECT_EQ(platform::CreateResourceFile(SpecOf(PathOf("notes.qtr"))), platform::kErrDuplicateName);
    EXPECT_EQ(ReadWholeFile(PathOf("notes.qtr")), "notes");
    EXPECT_EQ(platform::CreateResourceFile(SpecOf(PathOf("none/x"))), platform::kErrFolderNotFound);
}

TEST_F(ResourceFile, UpdateReplacesTheFileOnlyWhenSomethingChanged)
{
    WriteResources("Doc.qtr", SmallFile());
    const ino_t before = InodeOf(PathOf("Doc.qtr"));
    const platform::FileRef ref = Open("Doc.qtr");
    // Loading a resource is not a change, so the update that follows must leave the file
    // untouched.
    ASSERT_NE(platform::LookUpResource(kText, 1), nullptr);
    platform::UpdateResourceFile(ref);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_EQ(InodeOf(PathOf("Doc.qtr")), before);

    platform::AddResource(platform::AllocateHandle(2), kText, 3, std::nullopt);
    platform::UpdateResourceFile(ref);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    // The whole file is written anew and put in place of the old one, hence the other inode.
    EXPECT_NE(InodeOf(PathOf("Doc.qtr")), before);
}

TEST_F(ResourceFile, ProtectedFolderOpensForReadingOnly)
{
    WriteResources("Shipped.qtr", SmallFile());
    const std::string before = ReadWholeFile(PathOf("Shipped.qtr"));
    platform::ProtectFolder(folder_);
    // Asking for writing with 3 fails outright in a protected folder, while 0 below settles for
    // reading.
    EXPECT_EQ(Open("Shipped.qtr", 3), -1);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrWriteProtected);
    const platform::FileRef ref = Open("Shipped.qtr", 0);
    ASSERT_GT(ref, 0);
    platform::Handle handle = platform::AllocateHandle(1);
    platform::AddResource(handle, kText, 9, std::nullopt);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotAdded);
    // The add was refused, so the handle never passed to the file and the test has to free it.
    platform::FreeHandle(handle);
    // The resource itself is found, so the error can only come from the file being open for
    // reading.
    platform::RemoveResource(platform::LookUpResource(kText, 1));
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotRemoved);
    EXPECT_EQ(platform::CreateResourceFile(SpecOf(PathOf("New"))), platform::kErrWriteProtected);
    platform::CloseResourceFile(ref);
    EXPECT_EQ(ReadWholeFile(PathOf("Shipped.qtr")), before);
}

TEST_F(ResourceFile, ProtectedFolderServesEveryResourceOfItsFiles)
{
    WriteResources("Shipped.qtr", SmallFile());
    platform::ProtectFolder(folder_);
    const platform::FileRef ref = Open("Shipped.qtr", 1);
    ASSERT_GT(ref, 0);
    std::vector<platform::ResourceSummary> listed;
    EXPECT_EQ(platform::ListResources(ref, listed), platform::kNoError);
    ASSERT_EQ(listed.size(), SmallFile().size());
    // Each resource is looked up by the type and id it was written with, and its bytes are
    // compared in full, so protection may not hide or alter one.
    for (const platform::ResourceEntry& entry : SmallFile()) {
        const std::string bytes(entry.data.begin(), entry.data.end());
        EXPECT_EQ(HandleText(platform::LookUpResource(entry.type, entry.id)), bytes);
    }
    platform::CloseResourceFile(ref);
}
