/*
 * Collects tasks from any thread under a mutex and runs them in posting order when the frame loop
 * calls Drain. Two vectors trade places, so the lock is held for the swap and not while tasks run.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/logger.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // reused every frame
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> task) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(task));
}

void MainThread::Drain() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (q.pending.empty()) return;
        std::swap(q.pending, q.running);
    }
    // Runs unlocked, so a task may call Post; its new task lands in pending for the next Drain. A
    // task must not call Drain itself, which would swap the vector being walked here.
    for (auto& task : q.running) {
        try {
            task();
        } catch (const std::exception& e) {
            Logger::Error(std::string("Main thread task failed: ") + e.what());
        }
    }
    q.running.clear();
}

bool MainThread::HasPending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return !q.pending.empty();
}

void MainThread::BindToCurrentThread() {
    TheQueue().mainId = std::this_thread::get_id();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == TheQueue().mainId;
}

}  // namespace engine
