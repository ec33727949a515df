/*
 * Checks who owns a resource's handle and when its contents reach the file. A look-up loads a
 * resource into a handle that belongs to the open file; releasing, detaching, removing or closing
 * ends that tie in different ways. The tests compare handles for identity, count live memory
 * blocks, and use Reopened to see what the file really holds. Handles that belonged to the file
 * are gone after Reopened, so a test must be done with them by then.
 */
#include <cstring>
#include <map>

#include "tests/platform/resource_test_support.h"

using namespace resource_test;
using platform::MakeFourCC;

namespace {

const platform::FourCC kTraits = MakeFourCC("Txtr");

// The caller owns the new handle until AddResource accepts it. The handle points to a pointer to
// the data, so the text is copied to *handle.
platform::Handle NewHandle(const std::string& text)
{
    platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(text.size()));
    std::memcpy(*handle, text.data(), text.size());
    return handle;
}

} // namespace

class ResourceHandles : public ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        WriteResources("Doc.qtr", {Entry(kText, 1, BytesOf("first")), Entry(kText, 2, BytesOf("second"), "Two"),
                                   Entry(kTraits, 128, BytesOf("traits"))});
        file_ = Open("Doc.qtr");
        ASSERT_GT(file_, 0);
    }

    // Closes and reopens the file, answering its resources' texts by id.
    std::map<std::int16_t, std::string> Reopened()
    {
        // Closing writes pending additions and removals, so the texts gathered below come from the
        // disk.
        platform::CloseResourceFile(file_);
        EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
        // The file number is stored again because the old one went with the close, and tests go on
        // using file_ afterwards.
        file_ = Open("Doc.qtr");
        std::vector<platform::ResourceSummary> listed;
        platform::ListResources(file_, listed);
        std::map<std::int16_t, std::string> texts;
        for (const auto& resource : listed) {
            // The key is the id without the type, so resources of different types in this file
            // need different ids, as 1, 2 and 128 are.
            texts[resource.id] = HandleText(platform::LookUpResource(resource.type, resource.id));
        }
        return texts;
    }

    platform::FileRef file_ = 0;
};

TEST_F(ResourceHandles, RepeatedLookUpsGiveTheSameResourceHandle)
{
    platform::Handle first = platform::LookUpResource(kText, 2);
    ASSERT_NE(first, nullptr);
    // Callers may look a resource up again and again without using more memory, but they all share
    // one handle, and so each other's changes to it.
    EXPECT_EQ(platform::LookUpResource(kText, 2), first);
    EXPECT_EQ(platform::LookUpResourceInCurrentFile(kText, 2), first);
    EXPECT_TRUE(platform::IsResourceHandle(first));
    const auto identity = platform::IdentifyResource(first);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->file, file_);
    EXPECT_EQ(identity->type, kText);
    EXPECT_EQ(identity->id, 2);
    EXPECT_FALSE(platform::IdentifyResource(nullptr).has_value());
}

TEST_F(ResourceHandles, LoadingOffGivesAnEmptyHandleThatALaterLookUpFills)
{
    platform::SetResourceLoading(false);
    EXPECT_FALSE(platform::ResourceLoading());
    platform::Handle handle = platform::LookUpResource(kText, 1);
    ASSERT_NE(handle, nullptr);
    // The resource is known but its data was not read, so the size is 0 although the file holds
    // five bytes for it.
    EXPECT_EQ(platform::HandleSize(handle), 0);
    EXPECT_EQ(platform::LookUpResource(kText, 9), nullptr);   // still a presence test
    platform::SetResourceLoading(true);
    // The empty handle is filled in place, so a caller who kept it from the first look-up sees the
    // data as well.
    EXPECT_EQ(platform::LookUpResource(kText, 1), handle);
    EXPECT_EQ(HandleText(handle), "first");
}

TEST_F(ResourceHandles, ReleaseAndDetachKeepTheResourceInItsFile)
{
    // This count is taken before the first look-up, so a return to it shows that the release freed
    // the loaded block.
    const std::int64_t blocks = platform::LiveMemoryBlockCount();
    platform::Handle released = platform::LookUpResource(kText, 1);
    platform::ReleaseResource(released);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_EQ(platform::LiveMemoryBlockCount(), blocks);

    platform::Handle detached = platform::LookUpResource(kText, 2);
    platform::DetachResource(detached);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_FALSE(platform::IsResourceHandle(detached));
    EXPECT_FALSE(platform::IdentifyResource(detached).has_value());
    platform::ReleaseResource(detached);   // no longer a resource: refused, not freed
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotFound);
    // The detached handle is now a plain one of the caller's. The file still has the resource and
    // loads it afresh into another handle.
    EXPECT_NE(platform::LookUpResource(kText, 2), detached);

    // Changing the detached copy changes nothing in the file.
    (*detached)[0] = 'S';
    // Neither a release nor the close disposes of a detached handle, so the test frees it.
    platform::FreeHandle(detached);
    const auto texts = Reopened();
    EXPECT_EQ(texts.at(1), "first");
    EXPECT_EQ(texts.at(2), "second");
}

TEST_F(ResourceHandles, AddPutsAHandleIntoTheCurrentFile)
{
    platform::Handle added = NewHandle("added");
    // From here on the file owns the handle and the test must not free it.
    platform::AddResource(added, kText, 5, "Five");
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_TRUE(platform::IsResourceHandle(added));
    EXPECT_EQ(platform::LookUpResource(kText, 5), added);

    platform::Handle refused = NewHandle("x");
    // One byte more than the 255 a name may have. The case table only views this string, so it has
    // to live as long as the table.
    const std::string longName(256, 'n');
    const struct {
        const char* what;
        platform::Handle handle;
        std::int16_t id;
        std::optional<std::string_view> name;
    } cases[] = {
        {"already a resource", added, 6, std::nullopt},
        {"pair exists", refused, 1, std::nullopt},
        {"null handle", nullptr, 6, std::nullopt},
        {"name too long", refused, 6, std::string_view(longName)},
    };
    // All refusals share one error, so each row has a single reason to fail: id 6 is free, and
    // only the second row uses an id that is taken.
    for (const auto& c : cases) {
        platform::AddResource(c.handle, kText, c.id, c.name);
        EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotAdded) << c.what;
    }
    EXPECT_FALSE(platform::IsResourceHandle(refused));

    // An added resource released before the update is still written.
    platform::Handle releasedEarly = NewHandle("kept");
    platform::AddResource(releasedEarly, kText, 6, std::nullopt);
    // The file on disk does not have this resource yet, so its data must be kept when the handle
    // is released; reading it back from disk would find nothing.
    platform::ReleaseResource(releasedEarly);
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 6)), "kept");

    // No add accepted this handle, so it still belongs to the test.
    platform::FreeHandle(refused);
    const auto texts = Reopened();
    EXPECT_EQ(texts.at(5), "added");
    EXPECT_EQ(texts.at(6), "kept");
    std::vector<platform::ResourceSummary> listed;
    platform::ListResources(file_, listed);
    // The text ids are listed in rising order as 1, 2, 5 and 6, which puts id 5 at index 2.
    EXPECT_EQ(listed[2].id, 5);
    EXPECT_EQ(listed[2].name, std::optional<std::string>("Five"));
}

TEST_F(ResourceHandles, RemoveTakesTheResourceOutAndHandsTheHandleOver)
{
    platform::Handle plain = NewHandle("plain");
    // A handle that is not a resource is refused and stays with the caller, who frees it below.
    platform::RemoveResource(plain);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotRemoved);
    platform::FreeHandle(plain);

    platform::Handle removed = platform::LookUpResource(kText, 2);
    platform::RemoveResource(removed);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_FALSE(platform::IsResourceHandle(removed));
    EXPECT_EQ(platform::LookUpResource(kText, 2), nullptr);
    // The data stays in the handle after the removal, and the caller has to free it, since the
    // close no longer does.
    EXPECT_EQ(HandleText(removed), "second");
    platform::FreeHandle(removed);

    const auto texts = Reopened();
    EXPECT_EQ(texts.count(2), 0u);
    EXPECT_EQ(texts.at(1), "first");
}

TEST_F(ResourceHandles, AResizedResourceIsNeverWrittenBack)
{
    platform::Handle traits = platform::LookUpResource(kTraits, 128);
    ASSERT_TRUE(platform::ResizeHandle(traits, 272));
    // The data pointer is read from the handle again after the resize, because a block that grows
    // may move.
    std::memset(*traits, 'x', 272);
    // Changed contents alone do not count as a change to the file, so without this addition the
    // update would write nothing and the test would prove nothing.
    platform::AddResource(NewHandle("new"), kText, 3, std::nullopt);   // so the update writes
    platform::UpdateResourceFile(file_);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    // The same handle, still resized, after the update.
    EXPECT_EQ(platform::LookUpResource(kTraits, 128), traits);
    EXPECT_EQ(platform::HandleSize(traits), 272);

    const auto texts = Reopened();
    // The six bytes from the file were written again, not the 272 in memory. A program can
    // therefore enlarge a loaded resource for its own use without altering the file.
    EXPECT_EQ(texts.at(128), "traits");
    EXPECT_EQ(texts.at(3), "new");
}

TEST_F(ResourceHandles, CloseDisposesOfTheRemainingHandles)
{
    // The baseline is taken with the file already open, so the difference counts only the handles
    // made below.
    const std::int64_t blocks = platform::LiveMemoryBlockCount();
    platform::LookUpResource(kText, 1);
    platform::LookUpResource(kText, 2);
    platform::AddResource(NewHandle("added"), kText, 4, std::nullopt);
    // Two loaded resources and one added handle make three blocks; adding takes over the given
    // handle and makes no copy of it.
    EXPECT_EQ(platform::LiveMemoryBlockCount(), blocks + 3);
    platform::CloseResourceFile(file_);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    // The close disposes of the added handle too, but only after its data is written, as the
    // look-up after reopening shows.
    EXPECT_EQ(platform::LiveMemoryBlockCount(), blocks);
    file_ = Open("Doc.qtr");
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 4)), "added");
}
