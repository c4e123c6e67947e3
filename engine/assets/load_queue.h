// One background thread that runs loading jobs in the order they came, so package reads and
// decoding never hold up the frame loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class LoadQueue {
public:
    static LoadQueue& Instance();
    // Callable from any thread.
    void Post(std::function<void()> job);

private:
    LoadQueue();
    ~LoadQueue();  // jobs not yet started are dropped
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
