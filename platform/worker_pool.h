#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A small pool of worker threads for work that splits into independent
// tasks, such as the cells of a star catalogue. The threads start with the
// pool and sleep on a condition until a Run hands them tasks: an idle pool
// neither spins nor wakes up.
class WorkerPool {
public:
    // The most threads a drawing uses, the calling thread included.
    static constexpr int kMostThreads = 8;

    // threads is the number of threads that share a Run, the calling thread
    // included, limited to [1, kMostThreads]; with 1 no worker starts.
    explicit WorkerPool(int threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // The threads that share a Run, the calling thread included.
    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls task(0) to task(count - 1), each once, spread over the workers
    // and the calling thread, and returns when every call has returned. The
    // first exception a task throws is thrown again here, once every call
    // has ended. Tasks must not call Run. While tasks handed over by Start
    // are under way, the calling thread runs these tasks itself, one after
    // the other.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

    // Hands task(0) to task(count - 1) to the workers alone and returns at
    // once, so that the calling thread can go on with other work; Finish
    // then waits for them. With no worker the tasks run here and now. A
    // Start while earlier started tasks are under way finishes them first.
    void Start(std::size_t count, std::function<void(std::size_t)> task);
    // Takes the started tasks that no worker has taken yet, and returns
    // when every call has returned; the first exception a task threw is
    // thrown again here. Nothing when no task was started.
    void Finish();
    // Whether started tasks wait for Finish.
    bool Started() const { return started_; }

    // The Runs so far that woke the workers and waited for them, for tests
    // and benchmarks that count a drawing's round trips through the pool.
    std::size_t RoundTrips() const { return roundTrips_; }

private:
    void WorkerLoop();
    // Takes tasks until none is left, and tells Run when the last ended.
    void TakeTasks();
    // Hands the task to the workers (and to TakeTasks).
    void HandOver(std::size_t count, const std::function<void(std::size_t)>* task);
    // Waits until every handed-over task has returned, then throws the
    // first exception one threw.
    void WaitForTasks();

    std::vector<std::thread> workers_;
    // Changed and read by the thread that calls Run.
    std::size_t roundTrips_ = 0;
    // The task handed over by Start, and whether it waits for Finish.
    std::function<void(std::size_t)> startedTask_;
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    // Everything below is guarded by mutex_.
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t taskCount_ = 0;
    std::size_t nextTask_ = 0;
    std::size_t tasksRunning_ = 0;
    std::size_t generation_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
};

// The threads a drawing uses by default: one per CPU the process may run
// on, at most WorkerPool::kMostThreads.
int DefaultDrawingThreads();

// The pool that drawings share, made at its first use with
// DefaultDrawingThreads() threads.
WorkerPool& DrawingWorkers();

// Replaces the drawings' pool by one of the given number of threads (for
// benchmarks and tests that compare thread counts). Not while a Run of the
// pool is under way.
void SetDrawingThreads(int threads);

} // namespace platform
