// One background thread that runs loading jobs in the order they came, so package reads and
// decoding never hold up the frame loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/background_job.h"

namespace engine {

class LoadQueue {
public:
    static LoadQueue& Instance();
    // Callable from any thread. The job counts as background work in flight until it has run
    // (it posts its result to the main thread itself).
    void Post(std::function<void()> job);

private:
    LoadQueue();
    ~LoadQueue();  // jobs not yet started are dropped
    void Run();

    struct Job {
        std::function<void()> work;
        BackgroundJob inFlight;
    };

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
