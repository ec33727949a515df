/*
 * Decodes the resource file built from the fixture folder and compares its payloads byte for byte
 * with values put together by hand. Expect assembles those values in stream order, high byte
 * first, while BuiltFixture decodes the file and finds entries by type and id. The last test
 * compiles the same folder in memory and holds the result against the built file, so the builder
 * and the compiler called here must agree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resource_image.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::FourCC;
using platform::MakeFourCC;

// A file that can't be opened yields no bytes instead of an error, so callers have to notice an
// empty result themselves.
Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds expected bytes from numbers (one byte each) and texts.
class Expect {
public:
    // Keeps the low eight bits of each number, which lets characters and values such as 0xFF be
    // mixed. Like the other writers it returns the builder itself, so a chain of calls reads in
    // the order of the bytes.
    Expect& U8(std::initializer_list<int> values)
    {
        for (const int v : values) {
            bytes_.push_back(static_cast<std::uint8_t>(v));
        }
        return *this;
    }
    // High byte first: 0x1234 becomes 12 34. Negative numbers come out in two's complement, so -1
    // and 0xFFFF give the same bytes.
    Expect& U16(std::initializer_list<int> values)
    {
        for (const int v : values) {
            U8({(v >> 8) & 0xFF, v & 0xFF});
        }
        return *this;
    }
    Expect& U32(std::initializer_list<std::uint32_t> values)
    {
        for (const std::uint32_t v : values) {
            // The upper half goes first, so 0xFFFFFFFE becomes FF FF FF FE.
            U16({static_cast<int>(v >> 16), static_cast<int>(v & 0xFFFF)});
        }
        return *this;
    }
    Expect& Text(const std::string& text)
    {
        // Copies by the string's own length and adds no terminator, so zero bytes inside the text
        // are kept.
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // A length byte, then the text: "One" becomes 3, 'O', 'n', 'e'. The text may have at most 255
    // characters, since the length is cut to one byte.
    Expect& PString(const std::string& text) { return U8({static_cast<int>(text.size())}).Text(text); }
    Expect& Append(const Bytes& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Refers into the builder, which is a temporary in these tests. The result must be used or
    // copied within the same statement.
    const Bytes& Get() const { return bytes_; }

private:
    Bytes bytes_;
};

rescomp::Schema FixtureSchema()
{
    return rescomp::Schema::Load({ORVANTA_RESCOMP_SCHEMA, ORVANTA_RESCOMP_TEST_SCHEMA});
}

// GoogleTest creates a new fixture object for each test, so the file is decoded afresh every time
// and tests share no entries.
class BuiltFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Bytes file = ReadFileBytes(ORVANTA_RESCOMP_FIXTURE_FILE);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-filled list.
        ASSERT_EQ(platform::DecodeResourceFile(file.data(), file.size(), entries_), platform::kNoError);
    }

    // Returns null if there is no such entry. The pointer leads into entries_ and is valid as long
    // as that list isn't changed.
    const platform::ResourceEntry* Find(FourCC type, std::int16_t id) const
    {
        for (const platform::ResourceEntry& entry : entries_) {
            if (entry.type == type && entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Returns a copy of the payload. A missing entry fails the expectation and gives empty bytes,
    // so the caller's comparison can go on without a null pointer.
    Bytes Data(FourCC type, std::int16_t id) const
    {
        const platform::ResourceEntry* entry = Find(type, id);
        EXPECT_NE(entry, nullptr);
        return entry != nullptr ? entry->data : Bytes{};
    }

    std::vector<platform::ResourceEntry> entries_;
};

TEST_F(BuiltFixture, StringsAreWindows1252LengthPrefixedWithNulsKept)
{
    // A 16-bit count, then the strings one after another. \xE9 is é as a single Windows-1252 byte,
    // and the last string needs its explicit length of 3 to keep the NUL in the middle.
    EXPECT_EQ(Data(MakeFourCC("STR#"), 128),
            Expect().U16({4}).PString("One").PString("Caf\xE9").PString("").PString(std::string("A\0B", 3)).Get());
    EXPECT_EQ(Find(MakeFourCC("STR#"), 128)->name, std::optional<std::string>("Fixture list"));
    EXPECT_EQ(Data(MakeFourCC("STR "), 128), Expect().PString("Hello \x80").Get());
    // Having no name is told apart from having one, hence the optional.
    EXPECT_FALSE(Find(MakeFourCC("STR "), 128)->name.has_value());
    EXPECT_EQ(Data(MakeFourCC("wSTR"), 129), Expect().PString("w").Get());
}

TEST_F(BuiltFixture, MenuWithCommandsGetsItsCommandList)
{
    // The payload repeats the menu's id, then holds the title, a count of 3 and the items, each a
    // text followed by two bytes; the second of these carries the letter, 'O' for Open. \x85 is
    // the one-byte ellipsis.
    EXPECT_EQ(Data(MakeFourCC("MENU"), 129), Expect()
                                                     .U16({129})
                                                     .PString("File")
                                                     .U16({3})
                                                     .PString("Open\x85").U8({0, 'O'})
                                                     .PString("-").U8({0, 0})
                                                     .PString("Quit").U8({3, 0})
                                                     .Get());
    // Stored under the menu's own id, with one 32-bit number per item so that positions match: the
    // "-" item still takes a slot, as 0. 0xFFFFFFFE is -2.
    EXPECT_EQ(Data(MakeFourCC("Mcmd"), 129), Expect().U16({3}).U32({1001, 0, 0xFFFFFFFE}).Get());
    EXPECT_EQ(Data(MakeFourCC("MENU"), 130),
            Expect().U16({130}).PString("Edit").U16({1}).PString("Undo").U8({0, 'Z'}).Get());
    // MENU 130 must have no such list at all, not one filled with zeros.
    EXPECT_EQ(Find(MakeFourCC("Mcmd"), 130), nullptr);
}

TEST_F(BuiltFixture, RecordsFollowTheSchema)
{
    EXPECT_EQ(Data(MakeFourCC("Txtr"), 130),
            Expect().U16({12, 1, 0xFFFF, 0, 0xFFFF, 0, 0x1234, 0xFFFF}).PString("Times").Get());
    EXPECT_EQ(Data(MakeFourCC("Txtr"), 131), Expect().U16({9, 0, 0, 0, 0, 0, 0, 1}).PString("").Get());
    // Mixed widths follow each other without alignment gaps. The pair 0x3FF00000 and 0 is the
    // eight-byte double 1.0, high half first.
    EXPECT_EQ(Data(MakeFourCC("Tall"), 1), Expect()
                                                   .U8({0xFF, 200})
                                                   .U16({0xFFFF})
                                                   .U32({0xFFFFFFFE, 0xFFFFFFFF})
                                                   .Text("abcd")
                                                   .U32({0x3FF00000, 0})
                                                   .U8({2, 'a', 'b', 0})
                                                   .U16({0xFFFF, 2})
                                                   .U8({1, 2, 3, 1})
                                                   .Get());
}

TEST_F(BuiltFixture, PicturesIconsCursorsAndSoundsCarryTheirFiles)
{
    const std::filesystem::path folder = ORVANTA_RESCOMP_FIXTURE_DIR;
    const Bytes frame = ReadFileBytes(folder / "images/frame.png");
    const Bytes pointer = ReadFileBytes(folder / "images/pointer.png");
    // Without this an unreadable image would leave the expected bytes empty and make the
    // comparisons below say little.
    ASSERT_FALSE(frame.empty());
    // A picture has five 16-bit numbers, ten bytes, ahead of the unchanged PNG, and a cursor has
    // two. The wICN and snd payloads are the files themselves.
    EXPECT_EQ(Data(MakeFourCC("PICT"), 200), Expect().U16({0, 0, 0, 2, 3}).Append(frame).Get());
    EXPECT_EQ(Data(MakeFourCC("CURS"), 201), Expect().U16({1, 0}).Append(pointer).Get());
    EXPECT_EQ(Data(MakeFourCC("wICN"), 202), pointer);
    EXPECT_EQ(Data(MakeFourCC("snd "), 300), ReadFileBytes(folder / "sounds/click.wav"));
}

TEST_F(BuiltFixture, LayoutMatchesTheObjectStreamByHand)
{
    // The length after "objd" counts the class id and the fields but neither the tag nor itself.
    // For the root the fields are 4 + 8 + 1 + 5 + 4 + 4 = 26 bytes, giving 30. "begs" and "ends"
    // enclose the children, and "dopl" names the class to create ahead of a record written as
    // another class. 0x3F800000 and 0x3F000000 are the floats 1.0 and 0.5.
    const Bytes expected = Expect()
                                   .U16({2})
                                   // root: Tsub, 4 + 26 bytes
                                   .Text("objd").U32({30}).Text("Tsub")
                                   .Text("wind").U16({0, 0, 100, 200}).U8({1}).PString("Main")
                                   .U32({0x3F800000}).U8({0, 0, 0, 0})
                                   .Text("begs")
                                   // Tbas, 4 + 13 bytes
                                   .Text("objd").U32({17}).Text("Tbas")
                                   .Text("okay").U16({10, 20, 30, 40}).U8({0})
                                   // a Tsub record created as Tbas, 4 + 22 bytes
                                   .Text("dopl").Text("Tbas")
                                   .Text("objd").U32({26}).Text("Tsub")
                                   .U32({7}).U16({1, 2, 3, 4}).U8({1}).PString("")
                                   .U32({0x3F000000}).U8({'a', 'b', 0, 0})
                                   .Text("ends")
                                   .Text("end.")
                                   .Get();
    EXPECT_EQ(Data(MakeFourCC("PPob"), 400), expected);
    EXPECT_EQ(Find(MakeFourCC("PPob"), 400)->name, std::optional<std::string>("Test layout"));
    // Shares the layout's id and lists the ids of the two children, "okay" and 7; the root's
    // "wind" is not in it.
    EXPECT_EQ(Data(MakeFourCC("RidL"), 400), Expect().U16({2}).Text("okay").U32({7}).Get());
}

TEST(Rescomp, SameSourcesGiveTheSameBytesAsTheBuild)
{
    const rescomp::Schema schema = FixtureSchema();
    Bytes first;
    Bytes second;
    // Each pass uses a new compiler, so equal results show that the output depends on the sources
    // and not on one particular run.
    for (Bytes* bytes : {&first, &second}) {
        rescomp::Compiler compiler(schema);
        compiler.AddFolder(ORVANTA_RESCOMP_FIXTURE_DIR);
        ASSERT_TRUE(compiler.Errors().empty()) << rescomp::FormatError(compiler.Errors().front());
        ASSERT_EQ(platform::EncodeResourceFile(compiler.Entries(), *bytes), platform::kNoError);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, ReadFileBytes(ORVANTA_RESCOMP_FIXTURE_FILE));
}

} // namespace
