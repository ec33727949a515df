/*
 * Writes two small resource files, opens them as a chain, and checks how Pascal strings are filled
 * from string resources and how ResourceHolder finds, releases and reports resources. The fixture
 * creates the files in a fresh folder for each test and afterwards closes whatever is still open
 * before deleting them. Which file is current decides what a look-up can see, so the order of
 * opening and the later calls that switch or close files matter to the results.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/resource_holder.h"
#include "platform/code_exception.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"

using platform::MakeFourCC;

namespace {

const platform::FourCC kList = MakeFourCC("STR#");
const platform::FourCC kString = MakeFourCC("STR ");
const platform::FourCC kData = MakeFourCC("DATA");

// Takes a std::string and not a C string because the data may contain zero bytes; a literal with
// such bytes needs an explicit length, as in the list below.
platform::ResourceEntry Entry(platform::FourCC type, std::int16_t id, const std::string& bytes)
{
    platform::ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.data.assign(bytes.begin(), bytes.end());
    return entry;
}

// Two small resource files, the program's and a newer document's, open in
// that order; the document is current.
class ResourceTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        std::string pattern =
            (std::filesystem::path(cache != nullptr ? cache : "/tmp") / "resource-texts-XXXXXX").native();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        const std::string item255(255, 'w');
        // The list starts with a two-byte count of 3, followed by strings that each have a length
        // byte: "First", an empty one and one of 255 characters, the longest a length byte can
        // state. In 200 the length byte 0x0D is 13: six characters of "Orion ", the byte 0xD2 and
        // six of "Hunter". 202 has no bytes at all, not even a length.
        Write("Program.qtr", {
            Entry(kList, 10063, std::string("\0\3", 2) + "\5First" + '\0' + '\xFF' + item255),
            Entry(kString, 200, "\x0DOrion \xD2" "Hunter"),
            Entry(kString, 201, "\x40short"),   // claims 64 bytes, holds 5
            Entry(kString, 202, ""),
            Entry(kData, 1, "program"),
        });
        Write("Document.qtr", {Entry(kData, 2, "document")});
        program_ = Open("Program.qtr");
        document_ = Open("Document.qtr");
        // A failed assertion inside Write leaves only Write, and Open returns a value and so
        // cannot use ASSERT macros itself. Checking both references here stops the test before it
        // runs without its files.
        ASSERT_GT(program_, 0);
        ASSERT_GT(document_, 0);
    }

    void TearDown() override
    {
        // Each close makes another file current, or 0 when none is left. A test that has closed
        // both files itself skips the loop.
        while (platform::CurrentResourceFile() != 0) {
            platform::CloseResourceFile(platform::CurrentResourceFile());
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Write(const std::string& name, const std::vector<platform::ResourceEntry>& entries)
    {
        ASSERT_EQ(platform::WriteResourceFile(folder_ / name, entries), platform::kNoError);
    }

    platform::FileRef Open(const std::string& name)
    {
        platform::FileSpec spec;
        spec.path = folder_ / name;
        return platform::OpenResourceFile(spec, 1);
    }

    std::filesystem::path folder_;
    platform::FileRef program_ = 0;
    platform::FileRef document_ = 0;
};

std::string TextOf(const LPascalString& text)
{
    return std::string(text.Text());
}

} // namespace

TEST_F(ResourceTexts, StringsFromListsAndStringResources)
{
    // A positive index picks a string from the 'STR#' list with that id, counting from 1. Zero or
    // a negative index reads the 'STR ' resource instead, which is why 200 gives the same text for
    // 0 and -5. Whatever cannot be found gives an empty string and no error.
    const struct {
        std::int16_t id;
        std::int16_t index;
        std::string expected;
    } cases[] = {
        {10063, 1, "First"},
        {10063, 2, ""},
        {10063, 3, std::string(255, 'w')},
        {10063, 4, ""},                       // past the count
        {10063, -1, ""},                      // no 'STR ' 10063
        {200, 0, "Orion \xD2Hunter"},          // the resource's bytes, unconverted
        {200, -5, "Orion \xD2Hunter"},
        {201, 0, "short"},                    // only the bytes it has
        {202, 0, ""},
        {999, 1, ""},
        {999, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf(LPascalString255(c.id, c.index)), c.expected) << c.id << "/" << c.index;
        // Starts with other text to show that a failed look-up empties the string and does not
        // leave the old contents.
        LPascalString255 assigned("previous text");
        EXPECT_EQ(TextOf(assigned.AssignFromResource(c.id, c.index)), c.expected) << c.id << "/" << c.index;
    }

    // A smaller string keeps what fits.
    unsigned char storage[6] = {};
    // Six bytes of storage are one length byte and five characters, so 255 characters are cut to
    // "wwwww" and the 13 of resource 200 to "Orion".
    LPascalString small(sizeof storage, storage);
    EXPECT_EQ(TextOf(small.AssignIndexedString(10063, 3)), "wwwww");
    EXPECT_EQ(TextOf(small.AssignStringResource(200)), "Orion");
    EXPECT_EQ(storage[0], 5);
}

TEST_F(ResourceTexts, ResourceHolderSearchesTheChainOrTheCurrentFile)
{
    {
        // The third argument asks for an exception when nothing is found, the fourth limits the
        // search to the current file. The document is current, so resource 1 of the program is
        // reached through the chain but not with the limit.
        const ResourceHolder chain(kData, 1, true, false);
        ASSERT_NE(chain.Get(), nullptr);
        EXPECT_EQ(std::string(*chain.Get(), 7), "program");
        EXPECT_TRUE(platform::IsResourceHandle(chain.Get()));

        const ResourceHolder current(kData, 1, false, true);
        EXPECT_EQ(current.Get(), nullptr);
        const ResourceHolder document(kData, 2, false, true);
        EXPECT_NE(document.Get(), nullptr);
    }
    // Released when the holder went: a new look-up makes a new handle, and
    // nothing is left behind for the close.
    const std::int64_t blocks = platform::LiveMemoryBlockCount();
    {
        const ResourceHolder again(kData, 1, true, false);
        EXPECT_EQ(platform::LiveMemoryBlockCount(), blocks + 1);
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), blocks);

    try {
        const ResourceHolder missing(kData, 1, true, true);
        FAIL() << "a missing resource must throw when asked";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), platform::kErrResourceNotFound);
    }
    // The search runs from the current file to those opened before it. With the program current,
    // its own resource 1 is found even with the limit, while resource 2 of the newer document is
    // out of reach even for the chain.
    platform::UseResourceFile(program_);
    EXPECT_NO_THROW(ResourceHolder(kData, 1, true, true));
    EXPECT_THROW(ResourceHolder(kData, 2, true, false), platform::CodeException);

    // With no resource file open the resource error itself is thrown.
    platform::CloseResourceFile(document_);
    platform::CloseResourceFile(program_);
    try {
        const ResourceHolder none(kData, 1, true, false);
        FAIL() << "no file is open";
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), platform::kErrResourceFileNotFound);
    }
}
