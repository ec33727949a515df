#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "app/item_file.h"
#include "framework/io/stream.h"
#include "platform/file_spec.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr platform::FourCC kKillItemType = platform::MakeFourCC("FROM");
constexpr std::int32_t kKillItemCount = 200;
constexpr std::int32_t kKillItemSize = 10000;   // 200 items: 2 MB
constexpr int kKillMoments = 20;
// The longest wait for the child's first whole rewrite before the last kill.
constexpr int kKillLastRewriteWaitMs = 60000;

// Item `index` as generation `generation` writes it: the generation first,
// then bytes that differ by generation and item.
std::string KillItemBytes(std::uint32_t generation, std::int32_t index)
{
    std::string bytes(static_cast<std::size_t>(kKillItemSize), '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<char>(generation * 31 + static_cast<std::uint32_t>(index) * 7 + k);
    }
    for (int shift = 0; shift < 4; ++shift) {
        bytes[static_cast<std::size_t>(shift)] = static_cast<char>(generation >> (24 - 8 * shift));
    }
    return bytes;
}

platform::FileSpec KillSpec(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    return spec;
}

std::string KillReadItem(TItemFile& file, std::int32_t index)
{
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = file.FindItem(kKillItemType, index, offset, length);
    if (stream == nullptr) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    stream->ReadBlock(bytes.data(), length);
    return bytes;
}

std::uint32_t KillGeneration(const std::string& item)
{
    std::uint32_t generation = 0;
    for (std::size_t k = 0; k < 4 && k < item.size(); ++k) {
        generation = (generation << 8) | static_cast<unsigned char>(item[k]);
    }
    return generation;
}

// Rewrites the whole file as the next generation.
void KillRewrite(const std::filesystem::path& path)
{
    TItemFile file(KillSpec(path));
    const std::uint32_t next = KillGeneration(KillReadItem(file, 0)) + 1;
    for (std::int32_t index = 0; index < kKillItemCount; ++index) {
        const std::string bytes = KillItemBytes(next, index);
        file.GetItemStream(kKillItemType, index)->WriteBlock(bytes.data(), kKillItemSize);
    }
    file.Save();
}

// The generation the file holds, when every item is whole and of that one
// generation; -1 otherwise.
std::int64_t KillWholeGeneration(const std::filesystem::path& path)
{
    TItemFile file(KillSpec(path));
    file.DiscardChanges();
    if (file.Directory().size() != kKillItemCount) {
        return -1;
    }
    const std::uint32_t generation = KillGeneration(KillReadItem(file, 0));
    for (std::int32_t index = 0; index < kKillItemCount; ++index) {
        if (KillReadItem(file, index) != KillItemBytes(generation, index)) {
            return -1;
        }
    }
    return generation;
}

// A process that rewrites the file in a loop, killed at twenty moments spread
// over two rewrites: after each kill the file is whole, either the generation it
// held or a later one. The last kill also waits for the child to finish one
// rewrite, which it reports through a pipe: on a busy machine the child can run
// slower than the rewrite timed here.
TEST(ItemFileKill, AKilledRewriteLeavesTheOldOrTheNewFileWhole)
{
    ScratchFolder scratch;
    const std::filesystem::path path = scratch / "Location Database";
    {
        TItemFile file(KillSpec(path));
        for (std::int32_t index = 0; index < kKillItemCount; ++index) {
            const std::string bytes = KillItemBytes(0, index);
            file.GetItemStream(kKillItemType, index)->WriteBlock(bytes.data(), kKillItemSize);
        }
    }
    std::int64_t generation = KillWholeGeneration(path);
    ASSERT_EQ(generation, 0);
    // One rewrite here gives its duration; the kills are spread over two.
    const auto started = std::chrono::steady_clock::now();
    KillRewrite(path);
    const auto rewriteTime = std::chrono::steady_clock::now() - started;
    generation = KillWholeGeneration(path);
    ASSERT_EQ(generation, 1);

    for (int moment = 0; moment < kKillMoments; ++moment) {
        SCOPED_TRACE(moment);
        int rewritten[2];
        ASSERT_EQ(::pipe(rewritten), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(rewritten[0]);
            const char done = 1;
            for (;;) {
                KillRewrite(path);
                if (::write(rewritten[1], &done, 1) < 0) {
                    ::_exit(1);
                }
            }
        }
        ::close(rewritten[1]);
        std::this_thread::sleep_for(rewriteTime * 2 * (moment + 1) / kKillMoments);
        if (moment == kKillMoments - 1) {
            pollfd reported {rewritten[0], POLLIN, 0};
            EXPECT_EQ(::poll(&reported, 1, kKillLastRewriteWaitMs), 1);
        }
        ::kill(child, SIGKILL);
        ::close(rewritten[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));

        const std::int64_t found = KillWholeGeneration(path);
        ASSERT_GE(found, generation);
        generation = found;
    }
    EXPECT_GT(generation, 1);
}

} // namespace
