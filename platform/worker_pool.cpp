/*
 * Spreads indexed tasks over worker threads and the calling thread, and keeps the one pool that
 * drawings share. HandOver publishes a batch and raises generation_, which tells watching and
 * sleeping workers that there is work. Every thread then takes indices one at a time under mutex_
 * and runs the task unlocked. Run and Start use separate batches, so a Run can take place between
 * a Start and its Finish.
 */
#include "platform/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/cpu_affinity.h"

namespace platform {

WorkerPool::WorkerPool(int threads)
{
    // The caller counts as one thread: 8 gives 7 workers, while 1 or less gives none.
    const int workers = std::clamp(threads, 1, kMostThreads) - 1;
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

WorkerPool::~WorkerPool()
{
    if (started_) {
        // Started tasks refer to their caller's data: they end before the
        // pool does, whatever they threw.
        started_ = false;
        TakeTasksOf(startedBatch_);
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits directly instead of through WaitForBatch, which would rethrow a task's exception
        // out of the destructor.
        finished_.wait(lock, [this] { return startedBatch_.Ended(); });
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task)
{
    if (count == 0) {
        return;
    }
    if (workers_.empty() || count == 1) {
        for (std::size_t index = 0; index < count; ++index) {
            task(index);
        }
        return;
    }
    HandOver(runBatch_, count, &task);
    TakeTasksOf(runBatch_);
    WaitForBatch(runBatch_);
}

void WorkerPool::Start(std::size_t count, std::function<void(std::size_t)> task)
{
    // startedTask_ and startedBatch_ are about to be reused, so earlier tasks must end first. If
    // one of them threw, the exception leaves here and the new tasks do not start.
    Finish();
    if (count == 0) {
        return;
    }
    if (workers_.empty()) {
        for (std::size_t index = 0; index < count; ++index) {
            task(index);
        }
        return;
    }
    // Kept in a member because the batch holds only a pointer, which must stay valid after Start
    // returns.
    startedTask_ = std::move(task);
    started_ = true;
    HandOver(startedBatch_, count, &startedTask_);
}

void WorkerPool::Finish()
{
    if (!started_) {
        return;
    }
    // Cleared before the wait, which may throw, so that neither a second Finish nor the destructor
    // handles this batch again.
    started_ = false;
    TakeTasksOf(startedBatch_);
    WaitForBatch(startedBatch_);
}

void WorkerPool::HandOver(Batch& batch, std::size_t count, const std::function<void(std::size_t)>* task)
{
    ++roundTrips_;
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        batch.task = task;
        batch.count = count;
        batch.next = 0;
        batch.running = 0;
        batch.failure = nullptr;
        ++generation_;
        watchedGeneration_.store(generation_, std::memory_order_release);
        // A worker that is still watching is not counted here and needs no notification: it
        // compares generation_ under the lock before it sleeps.
        wake = sleepers_ > 0;
    }
    if (wake) {
        wake_.notify_all();
    }
}

void WorkerPool::WaitForBatch(Batch& batch)
{
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&batch] { return batch.Ended(); });
    batch.task = nullptr;
    if (batch.failure) {
        std::exception_ptr failure = batch.failure;
        batch.failure = nullptr;
        lock.unlock();
        std::rethrow_exception(failure);
    }
}

WorkerPool::Batch* WorkerPool::BatchWithWaitingTask()
{
    if (runBatch_.HasWaiting()) {
        return &runBatch_;
    }
    if (startedBatch_.HasWaiting()) {
        return &startedBatch_;
    }
    return nullptr;
}

void WorkerPool::RunTaskOf(Batch& batch, std::size_t index, std::unique_lock<std::mutex>& lock)
{
    const std::function<void(std::size_t)>& task = *batch.task;
    // Counted before the lock is released; otherwise the batch could look ended while its last
    // task still runs.
    ++batch.running;
    lock.unlock();
    std::exception_ptr failure;
    try {
        task(index);
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    --batch.running;
    // Only the first failure is kept, and the remaining tasks still run.
    if (failure && !batch.failure) {
        batch.failure = failure;
    }
    if (batch.Ended()) {
        finished_.notify_all();
    }
}

void WorkerPool::TakeTasksOf(Batch& batch)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (batch.HasWaiting()) {
        RunTaskOf(batch, batch.next++, lock);
    }
}

void WorkerPool::WorkerLoop()
{
    std::size_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!stopping_ && generation_ == seen) {
            lock.unlock();
            WatchForBatch(seen);
            lock.lock();
        }
        ++sleepers_;
        wake_.wait(lock, [this, seen] { return stopping_ || generation_ != seen; });
        --sleepers_;
        if (stopping_) {
            return;
        }
        // Noted before the tasks are taken, so a batch handed over meanwhile leaves generation_
        // different and causes another pass.
        seen = generation_;
        // The batch is chosen afresh for each task, so a Run that arrives midway goes ahead of the
        // started tasks still waiting.
        while (Batch* batch = BatchWithWaitingTask()) {
            RunTaskOf(*batch, batch->next++, lock);
        }
    }
}

void WorkerPool::WatchForBatch(std::size_t seen) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchMicroseconds);
    while (watchedGeneration_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

int DefaultDrawingThreads()
{
    return std::clamp(AllowedCpuCount(), 1, WorkerPool::kMostThreads);
}

namespace {

std::unique_ptr<WorkerPool>& DrawingPoolSlot()
{
    static std::unique_ptr<WorkerPool> pool;
    return pool;
}

} // namespace

WorkerPool& DrawingWorkers()
{
    std::unique_ptr<WorkerPool>& pool = DrawingPoolSlot();
    if (!pool) {
        pool = std::make_unique<WorkerPool>(DefaultDrawingThreads());
    }
    return *pool;
}

void SetDrawingThreads(int threads)
{
    std::unique_ptr<WorkerPool>& pool = DrawingPoolSlot();
    // The old workers are joined before the new ones start. References from an earlier
    // DrawingWorkers call end here.
    pool.reset();
    pool = std::make_unique<WorkerPool>(threads);
}

} // namespace platform
