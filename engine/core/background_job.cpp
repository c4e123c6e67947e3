/*
 * Keeps one process-wide count of jobs in flight, guarded by a mutex, for WaitForNone to sleep on.
 * Construction raises the count, and End, also reached from the destructor and move assignment,
 * lowers it. The running_ flag records which object still owes that decrement, so a move passes
 * the flag on without counting again.
 */
#include "engine/core/background_job.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Jobs {
    std::mutex mutex;
    std::condition_variable idle;
    int inFlight = 0;
};

// Never destroyed: the load queue and the network client end their jobs in their own static
// destructors, which may run after this one would have.
Jobs& TheJobs() {
    static Jobs* jobs = new Jobs;
    return *jobs;
}

void Begin() {
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    ++jobs.inFlight;
}

}  // namespace

BackgroundJob::BackgroundJob() {
    Begin();
}

BackgroundJob::~BackgroundJob() {
    End();
}

BackgroundJob::BackgroundJob(BackgroundJob&& other) noexcept : running_(other.running_.exchange(false)) {}

BackgroundJob& BackgroundJob::operator=(BackgroundJob&& other) noexcept {
    if (this != &other) {
        End();
        running_.store(other.running_.exchange(false));
    }
    return *this;
}

void BackgroundJob::End() {
    // The exchange lets a single caller through even when two threads end the job together, so the
    // count drops once.
    if (!running_.exchange(false)) return;
    Jobs& jobs = TheJobs();
    {
        std::lock_guard lock(jobs.mutex);
        --jobs.inFlight;
    }
    jobs.idle.notify_all();
}

int BackgroundJob::InFlight() {
    Jobs& jobs = TheJobs();
    std::lock_guard lock(jobs.mutex);
    return jobs.inFlight;
}

bool BackgroundJob::WaitForNone(double maxSeconds) {
    Jobs& jobs = TheJobs();
    std::unique_lock lock(jobs.mutex);
    // The predicate is tested before sleeping, so with no jobs this returns true at once.
    return jobs.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                              [&jobs] { return jobs.inFlight == 0; });
}

}  // namespace engine
