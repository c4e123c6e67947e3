/*
 * Runs posted jobs one at a time on a single thread that sleeps until a job or the stop flag
 * arrives. Posting and stopping change the shared state under the mutex, then wake it. The
 * destructor drops queued jobs but joins the thread, so it waits for a running one.
 */
#include "engine/assets/load_queue.h"

#include <SDL.h>

#include <exception>
#include <optional>
#include <string>

#include "engine/core/logger.h"

namespace engine {

LoadQueue& LoadQueue::Instance() {
    static LoadQueue queue;
    return queue;
}

LoadQueue::LoadQueue() : thread_([this] { Run(); }) {}

LoadQueue::~LoadQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void LoadQueue::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), BackgroundJob()});
    }
    wake_.notify_one();
}

void LoadQueue::Run() {
    for (;;) {
        // Scoped to one round, so the job's in-flight mark ends before the next wait.
        std::optional<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job.emplace(std::move(jobs_.front()));
            jobs_.pop_front();
        }
        try {
            job->work();
        } catch (const std::exception& e) {
            Logger::Error(std::string("background load failed: ") + e.what());
        }
    }
    SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread is not SDL's own
}

}  // namespace engine
