#include "engine/core/off_main_thread.h"

#include <atomic>
#include <thread>

#include "engine/core/background_job.h"

namespace engine {

Routine CoRunOffMainThread(std::function<void(std::stop_token)> work) {
    // The flag, not the job count, tells the frames the work is over: it is set before the job
    // ends, so a headless frame that waited for the job always sees it. Declared last, the worker
    // is joined first when the routine is dropped.
    std::atomic<bool> finished{false};
    BackgroundJob job;
    std::jthread worker([&](std::stop_token stop) {
        work(stop);
        finished.store(true, std::memory_order_release);
        job.End();
    });
    // Never in the frame it began, however fast the work: headless runs stay frame-exact.
    co_await NextFrame();
    co_await Until([&finished] { return finished.load(std::memory_order_acquire); });
}

Routine CoRunOffMainThread(std::function<void()> work) {
    std::function<void(std::stop_token)> unstoppable = [&work](std::stop_token) { work(); };
    co_await CoRunOffMainThread(std::move(unstoppable));
}

}  // namespace engine
