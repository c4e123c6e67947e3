// Work running off the main thread whose result the frame loop will see (a package load, a
// file write, a network transfer). The headless frame loop waits for every job in flight before
// it advances the virtual clock, so a script sees background results after the same number of
// frames however fast or loaded the machine is.
#pragma once

#include <atomic>

namespace engine {

class BackgroundJob {
public:
    // Begins a job; make it on the thread that queues the work, before queueing it.
    BackgroundJob();
    // Ends the job if End() has not.
    ~BackgroundJob();
    BackgroundJob(BackgroundJob&& other) noexcept;
    BackgroundJob& operator=(BackgroundJob&& other) noexcept;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Any thread, once the result is handed over (posted, stored); later calls do nothing.
    void End();

    static int InFlight();
    // Blocks until no job is in flight or `maxSeconds` of real time have passed; false then.
    static bool WaitForNone(double maxSeconds);

private:
    std::atomic<bool> running_{true};
};

}  // namespace engine
