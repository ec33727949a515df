/*
 * Checks how open resource files form a chain: which file a look-up starts from, what becomes
 * current when files open and close, and what happens to the number of a closed file. The fixture
 * opens an older and a newer file that share text id 1, so the text that comes back tells which
 * file answered. The current file and the last error are state shared by all the platform calls,
 * so each error is read straight after the call it belongs to.
 */
#include <functional>

#include "tests/platform/resource_test_support.h"

using namespace resource_test;
using platform::MakeFourCC;

class ResourceChain : public ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        // Id 1 is in both files, id 2 only in the older one and id 3 only in the newer one, so the
        // tests can see hiding, falling back and a missing resource.
        WriteResources("Older.qtr", {Entry(kText, 1, BytesOf("older 1")), Entry(kText, 2, BytesOf("older 2"))});
        WriteResources("Newer.qtr", {Entry(kText, 1, BytesOf("newer 1")), Entry(kText, 3, BytesOf("newer 3"))});
        older_ = Open("Older.qtr");
        // The file opened last becomes the current one, so this order puts the newer file in
        // front.
        newer_ = Open("Newer.qtr");
        ASSERT_GT(older_, 0);
        ASSERT_GT(newer_, 0);
    }

    platform::FileRef older_ = 0;
    platform::FileRef newer_ = 0;
};

TEST_F(ResourceChain, LookUpRunsFromTheCurrentFileBack)
{
    EXPECT_NE(older_, newer_);
    EXPECT_EQ(platform::CurrentResourceFile(), newer_);
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 1)), "newer 1");
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 2)), "older 2");
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    // The same id 2 was just found through the chain; this call stops at the current file and
    // fails instead of going on to the older one.
    EXPECT_EQ(platform::LookUpResourceInCurrentFile(kText, 2), nullptr);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotFound);
    EXPECT_EQ(HandleText(platform::LookUpResourceInCurrentFile(kText, 3)), "newer 3");

    // Switching to the older file hides the newer one, and restoring undoes it.
    const platform::FileRef saved = platform::CurrentResourceFile();
    platform::UseResourceFile(older_);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 1)), "older 1");
    EXPECT_EQ(platform::LookUpResource(kText, 3), nullptr);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotFound);
    platform::UseResourceFile(saved);
    EXPECT_EQ(HandleText(platform::LookUpResource(kText, 3)), "newer 3");
}

TEST_F(ResourceChain, ClosingTheCurrentFileMakesTheNewestStillOpenCurrent)
{
    WriteResources("Third.qtr", {});
    const platform::FileRef third = Open("Third.qtr");
    platform::UseResourceFile(newer_);
    platform::CloseResourceFile(third);   // not current: the current file stays
    EXPECT_EQ(platform::CurrentResourceFile(), newer_);
    platform::UseResourceFile(older_);
    // This time the closed file is the current one, so the newer file, the only one left, takes
    // over.
    platform::CloseResourceFile(older_);
    EXPECT_EQ(platform::CurrentResourceFile(), newer_);
    platform::CloseResourceFile(newer_);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    EXPECT_EQ(platform::CurrentResourceFile(), 0);
    EXPECT_EQ(platform::LookUpResource(kText, 1), nullptr);
    // With no file open the error says that there is no file, not that the resource is missing.
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceFileNotFound);
}

TEST_F(ResourceChain, OpeningAnOpenFileAnswersItsNumberAndUpgradesIt)
{
    platform::CloseResourceFile(older_);
    // Opened with 1 the file can only be read, so the add below is refused.
    older_ = Open("Older.qtr", 1);
    Open("Newer.qtr");
    // A refused add leaves the handle with the caller, which is why the same handle can be added
    // again after the upgrade.
    platform::Handle handle = platform::AllocateHandle(1);
    platform::UseResourceFile(older_);
    platform::AddResource(handle, kText, 7, std::nullopt);
    EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceNotAdded);

    // Through a link, and asking for writing this time.
    std::filesystem::create_symlink(PathOf("Older.qtr"), PathOf("Link.qtr"));
    platform::UseResourceFile(newer_);
    // The link leads to a file that is already open, so its existing number comes back, now with
    // writing allowed, and the file becomes current.
    EXPECT_EQ(Open("Link.qtr", 3), older_);
    EXPECT_EQ(platform::CurrentResourceFile(), older_);
    platform::AddResource(handle, kText, 7, std::nullopt);
    EXPECT_EQ(platform::LastResourceError(), platform::kNoError);
    platform::CloseResourceFile(older_);
    // Closing writes the added resource. The write must reach the file behind the link and leave
    // the link itself in place, which the look-up of id 7 under the real name confirms.
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("Link.qtr")));
    Open("Older.qtr");
    EXPECT_NE(platform::LookUpResourceInCurrentFile(kText, 7), nullptr);
}

TEST_F(ResourceChain, StaleReferenceNumbersNameNoFile)
{
    platform::CloseResourceFile(older_);
    std::vector<platform::ResourceSummary> listed;
    // Each entry uses the number of the closed file, except the last, which passes 0, the value
    // that stands for no current file.
    const struct {
        const char* call;
        std::function<void()> run;
    } calls[] = {
        {"use", [&] { platform::UseResourceFile(older_); }},
        {"update", [&] { platform::UpdateResourceFile(older_); }},
        {"close", [&] { platform::CloseResourceFile(older_); }},
        {"list", [&] { platform::ListResources(older_, listed); }},
        {"zero", [&] { platform::UseResourceFile(0); }},
    };
    for (const auto& c : calls) {
        platform::SetResourceLoading(true);
        c.run();
        EXPECT_EQ(platform::LastResourceError(), platform::kErrResourceFileNotFound) << c.call;
    }
    EXPECT_EQ(platform::ResourceFilePath(older_), nullptr);
    // None of the failed calls may move the current file.
    EXPECT_EQ(platform::CurrentResourceFile(), newer_);

    // A number handed out again later names the new file only.
    WriteResources("Later.qtr", {Entry(kText, 9, BytesOf("later"))});
    const platform::FileRef later = Open("Later.qtr");
    // The new file gets a number of its own, so a caller that still holds the old one does not
    // reach it by mistake.
    EXPECT_NE(later, older_);
}
