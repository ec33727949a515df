#pragma once

#include <atomic>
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
// pool and sleep on a condition until a Run hands them tasks. The drawing of
// one frame hands over several batches in quick succession, and waking a
// sleeping thread costs far more than a small batch's work, so a worker
// watches for the next batch for a moment (kWatchMicroseconds) after its
// last task before it sleeps: an idle pool neither spins nor wakes up.
class WorkerPool {
public:
    // The most threads a drawing uses, the calling thread included.
    static constexpr int kMostThreads = 8;
    // How long a worker watches for a new batch after its last task.
    static constexpr int kWatchMicroseconds = 500;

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
    // are under way, the workers take these tasks first.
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
    // The tasks of one Run or Start. Guarded by mutex_.
    struct Batch {
        const std::function<void(std::size_t)>* task = nullptr;
        std::size_t count = 0;
        std::size_t next = 0;
        std::size_t running = 0;
        std::exception_ptr failure;

        bool HasWaiting() const { return task != nullptr && next < count; }
        bool Ended() const { return next == count && running == 0; }
    };

    void WorkerLoop();
    // Returns when a batch after the one seen is handed over, or when the
    // watch has lasted kWatchMicroseconds.
    void WatchForBatch(std::size_t seen) const;
    // The batch a worker takes its next task from: the Run's first, as its
    // caller waits for it; null when no task waits.
    Batch* BatchWithWaitingTask();
    // Runs the task at the index of the batch, taken with the lock held,
    // and notes its end; returns with the lock held again.
    void RunTaskOf(Batch& batch, std::size_t index, std::unique_lock<std::mutex>& lock);
    // Takes the batch's tasks on the calling thread until none waits.
    void TakeTasksOf(Batch& batch);
    // Hands the task to the workers as the batch.
    void HandOver(Batch& batch, std::size_t count, const std::function<void(std::size_t)>* task);
    // Waits until every task of the batch has returned, then throws the
    // first exception one threw.
    void WaitForBatch(Batch& batch);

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
    Batch runBatch_;
    Batch startedBatch_;
    std::size_t generation_ = 0;
    // The workers asleep on wake_.
    int sleepers_ = 0;
    bool stopping_ = false;
    // generation_, for the workers that watch for a batch without the lock.
    std::atomic<std::size_t> watchedGeneration_ = 0;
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
