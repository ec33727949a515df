#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/worker_pool.h"

namespace {

// Every task runs once, however many threads share them, and Run returns
// only when all have ended.
TEST(WorkerPoolTest, EveryTaskRunsOnceBeforeRunReturns)
{
    struct Case {
        int threads;
        std::size_t tasks;
    };
    for (const Case c : {Case{1, 5}, Case{4, 1}, Case{4, 3}, Case{4, 200}, Case{8, 1000}}) {
        platform::WorkerPool pool(c.threads);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::atomic<int>> runs(c.tasks);
            pool.Run(c.tasks, [&](std::size_t index) { runs[index].fetch_add(1); });
            for (std::size_t index = 0; index < c.tasks; ++index) {
                EXPECT_EQ(runs[index].load(), 1) << c.threads << " threads, task " << index;
            }
        }
    }
}

TEST(WorkerPoolTest, ThreadsAreLimitedAndOneThreadRunsOnTheCaller)
{
    EXPECT_EQ(platform::WorkerPool(0).Threads(), 1);
    EXPECT_EQ(platform::WorkerPool(3).Threads(), 3);
    EXPECT_EQ(platform::WorkerPool(64).Threads(), platform::WorkerPool::kMostThreads);

    platform::WorkerPool single(1);
    std::set<std::thread::id> seen;
    single.Run(10, [&](std::size_t) { seen.insert(std::this_thread::get_id()); });
    EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(WorkerPoolTest, ATaskExceptionReachesTheCallerAfterEveryTaskEnded)
{
    platform::WorkerPool pool(4);
    std::atomic<int> ended = 0;
    EXPECT_THROW(pool.Run(50,
                          [&](std::size_t index) {
                              ended.fetch_add(1);
                              if (index == 7) {
                                  throw std::runtime_error("task 7");
                              }
                          }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 50);
    // The pool still works afterwards.
    std::atomic<int> again = 0;
    pool.Run(20, [&](std::size_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 20);
}

// Started tasks run on the workers while the caller goes on: a Run the
// caller makes meanwhile runs every one of its tasks and returns while a
// started task is still under way, Finish waits for every started task and
// throws what one threw, and a pool that ends with tasks started lets them
// end first.
TEST(WorkerPoolTest, StartedTasksRunWhileTheCallerGoesOnAndFinishWaitsForThem)
{
    platform::WorkerPool pool(4);
    std::vector<std::atomic<int>> runs(100);
    std::atomic<bool> release = false;
    pool.Start(runs.size(), [&](std::size_t index) {
        while (index == 0 && !release.load()) {
            std::this_thread::yield();
        }
        runs[index].fetch_add(1);
    });
    EXPECT_TRUE(pool.Started());
    for (int round = 0; round < 3; ++round) {
        std::vector<std::atomic<int>> meanwhile(50);
        pool.Run(meanwhile.size(), [&](std::size_t index) { meanwhile[index].fetch_add(1); });
        for (std::size_t index = 0; index < meanwhile.size(); ++index) {
            EXPECT_EQ(meanwhile[index].load(), 1) << "round " << round << ", task " << index;
        }
    }
    EXPECT_EQ(runs[0].load(), 0);
    release = true;
    pool.Finish();
    EXPECT_FALSE(pool.Started());
    for (std::size_t index = 0; index < runs.size(); ++index) {
        EXPECT_EQ(runs[index].load(), 1) << "task " << index;
    }

    std::atomic<int> ended = 0;
    pool.Start(30, [&](std::size_t index) {
        ended.fetch_add(1);
        if (index == 3) {
            throw std::runtime_error("task 3");
        }
    });
    EXPECT_THROW(pool.Finish(), std::runtime_error);
    EXPECT_EQ(ended.load(), 30);
    pool.Finish();

    std::atomic<int> late = 0;
    {
        platform::WorkerPool ending(3);
        ending.Start(40, [&](std::size_t) {
            std::this_thread::yield();
            late.fetch_add(1);
        });
    }
    EXPECT_EQ(late.load(), 40);

    // With no worker, the tasks run at once on the caller.
    platform::WorkerPool single(1);
    int direct = 0;
    single.Start(5, [&](std::size_t) { ++direct; });
    EXPECT_EQ(direct, 5);
    EXPECT_FALSE(single.Started());
}

} // namespace
