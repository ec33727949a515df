#include "platform/worker_pool.h"

#include <algorithm>
#include <memory>

#include "platform/cpu_affinity.h"

namespace platform {

WorkerPool::WorkerPool(int threads)
{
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
        TakeTasks();
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return nextTask_ == taskCount_ && tasksRunning_ == 0; });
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
    if (workers_.empty() || count == 1 || started_) {
        for (std::size_t index = 0; index < count; ++index) {
            task(index);
        }
        return;
    }
    HandOver(count, &task);
    TakeTasks();
    WaitForTasks();
}

void WorkerPool::Start(std::size_t count, std::function<void(std::size_t)> task)
{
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
    startedTask_ = std::move(task);
    started_ = true;
    HandOver(count, &startedTask_);
}

void WorkerPool::Finish()
{
    if (!started_) {
        return;
    }
    started_ = false;
    TakeTasks();
    WaitForTasks();
}

void WorkerPool::HandOver(std::size_t count, const std::function<void(std::size_t)>* task)
{
    ++roundTrips_;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        task_ = task;
        taskCount_ = count;
        nextTask_ = 0;
        tasksRunning_ = 0;
        failure_ = nullptr;
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::WaitForTasks()
{
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return nextTask_ == taskCount_ && tasksRunning_ == 0; });
    task_ = nullptr;
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        lock.unlock();
        std::rethrow_exception(failure);
    }
}

void WorkerPool::TakeTasks()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (task_ != nullptr && nextTask_ < taskCount_) {
        const std::size_t index = nextTask_++;
        const std::function<void(std::size_t)>& task = *task_;
        ++tasksRunning_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            task(index);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        --tasksRunning_;
        if (failure && !failure_) {
            failure_ = failure;
        }
    }
    if (nextTask_ == taskCount_ && tasksRunning_ == 0) {
        finished_.notify_all();
    }
}

void WorkerPool::WorkerLoop()
{
    std::size_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this, seen] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
        }
        TakeTasks();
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
    pool.reset();
    pool = std::make_unique<WorkerPool>(threads);
}

} // namespace platform
