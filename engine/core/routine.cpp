/*
 * Runs coroutines step by step from the frame loop, keeping their bookkeeping in reusable slots.
 * Start runs the first step; an awaiter then records in the task where to go on and what it waits
 * for, and ResumeFrame or ResumeEndOfFrame continues it once that has come. Finishing, failing and
 * stopping all lead to Retire, which destroys the coroutine frames and makes old handles stale. A
 * retired slot stays in active_ until Compact moves it to free_, so Start cannot reuse it during a
 * pass.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/logger.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Frame times are exact multiples of 1/60 on the virtual clock, while a float wait (0.3f) is
// not: allow a little less than a frame's worth of error.
constexpr double kWaitEpsilon = 1e-6;

}  // namespace

// The returned handle is resumed next. A nested routine that ended well goes back to its awaiter.
// After a failure the awaiter is not resumed: control returns to Resume, which retires the whole
// chain. Only a root, which has no continuation, marks the task finished.
std::coroutine_handle<> detail::PromiseBase::Finish(PromiseBase& promise) noexcept {
    detail::RoutineTask* task = promise.task;
    if (promise.continuation && !task->failed) return promise.continuation;
    if (!promise.continuation) task->finished = true;
    return std::noop_coroutine();
}

void detail::PromiseBase::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Raises the exception being handled again, just to read its message; one not derived from
        // std::exception keeps the default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Logger::Error("Routine '" + task->name + "' failed: " + what);
    task->failed = true;
}

void detail::RoutineTask::Suspend(std::coroutine_handle<> at, WaitKind kind) {
    resumePoint = at;
    wait = kind;
    waitFrame = Time::FrameCount();
    // A wait begun during the end-of-frame pass is for the next frame's pass: begun in frame 7's,
    // it is due in frame 8's.
    if (kind == WaitKind::EndOfFrame && RoutineScheduler::Main().InEndOfFramePass()) ++waitFrame;
}

void NextFrame::Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) noexcept {
    task->Suspend(at, WaitKind::NextFrame);
}

void Seconds::Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) const noexcept {
    // Counted from the current frame time, not from an earlier deadline, so repeated waits do not
    // make up for overshoot.
    task->waitUntilTime = Time::Now() + seconds;
    task->Suspend(at, WaitKind::Seconds);
}

void EndOfFrame::Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) noexcept {
    task->Suspend(at, WaitKind::EndOfFrame);
}

RoutineScheduler& RoutineScheduler::Main() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Node* owner, std::string name) {
    if (!routine) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // Each task has its own allocation, because promises keep raw pointers to it that must
        // survive growth of slots_.
        slots_.push_back(std::make_unique<detail::RoutineTask>());
    }
    detail::RoutineTask& task = *slots_[slot];
    task.root = routine.Release();
    task.root.promise().task = &task;
    task.resumePoint = task.root;
    // Not owned, but Retire writes to it, so it must stay valid until the routine retires or
    // StopOwnedBy lets go of it.
    task.owner = owner;
    task.name = std::move(name);
    task.running = task.stopped = task.failed = task.finished = false;
    task.live = true;
    if (owner) ++owner->routineCount_;
    active_.push_back(slot);
    // Taken before the first step: a routine that ends at once bumps the generation, and the
    // caller then gets a handle that is already stale.
    RoutineHandle handle{slot, task.generation};
    Resume(task);
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    // stopped is set here when the routine stopped itself during the step; StopTask left the
    // cleanup to this line.
    if (task.finished || task.failed || task.stopped) Retire(task);
}

void RoutineScheduler::Retire(detail::RoutineTask& task) {
    if (!task.live) return;
    // Cleared before the frames are destroyed, so a destructor that calls Stop finds nothing to
    // retire twice.
    task.live = false;
    if (task.owner) --task.owner->routineCount_;
    task.owner = nullptr;
    task.predicate = nullptr;
    task.predicateContext = nullptr;
    // Makes existing handles to this slot stale. On wraparound 0 is skipped, since it means no
    // routine.
    if (++task.generation == 0) task.generation = 1;
    // Last: destroying the frames runs the routine's destructors, which may call back in here.
    std::exchange(task.root, {}).destroy();
}

void RoutineScheduler::StopTask(detail::RoutineTask& task) {
    if (!task.live) return;
    task.stopped = true;
    // A routine that stops itself finishes its current step; its frame goes when it suspends.
    if (!task.running) Retire(task);
}

detail::RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    detail::RoutineTask* task = slots_[handle.slot].get();
    // The generation tells a reused slot's new routine from the one the handle was made for.
    return task->live && task->generation == handle.generation ? task : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (detail::RoutineTask* task = Find(handle)) StopTask(*task);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    detail::RoutineTask* task = Find(handle);
    // A routine that stopped itself counts as ended although its step is still under way.
    return task && !task->stopped;
}

void RoutineScheduler::StopNamed(const Node* owner, std::string_view name) {
    // Walks by index because stopping runs destructors that may start routines and grow active_,
    // which would invalidate iterators.
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::RoutineTask& task = *slots_[active_[i]];
        if (task.live && task.owner == owner && task.name == name) StopTask(task);
    }
}

void RoutineScheduler::StopOwnedBy(Node* owner) {
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::RoutineTask& task = *slots_[active_[i]];
        if (!task.live || task.owner != owner) continue;
        // Let go of the owner now: it may be on its way out while its routine is still running.
        --owner->routineCount_;
        // With no owner left, Retire does not lower the count a second time.
        task.owner = nullptr;
        StopTask(task);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < active_.size(); ++i) StopTask(*slots_[active_[i]]);
    // Does nothing when called from inside a pass, which compacts at its own end.
    Compact();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [this](uint32_t slot) {
        return slots_[slot]->live && !slots_[slot]->stopped;
    }));
}

double RoutineScheduler::NextDueIn(double now) const {
    double due = std::numeric_limits<double>::infinity();
    for (uint32_t slot : active_) {
        const detail::RoutineTask& task = *slots_[slot];
        if (!task.live || task.stopped) continue;
        const bool timed = task.wait == WaitKind::Seconds;
        // Due at 2.5 with now at 2.0 gives 0.5; an overdue wait gives 0, never a negative number.
        due = std::min(due, timed ? std::max(task.waitUntilTime - now, 0.0) : 0.0);
    }
    return due;
}

void RoutineScheduler::ResumeFrame() {
    const uint64_t frame = Time::FrameCount();
    const double now = Time::Now();
    // Routines started during this pass already ran their first step.
    const size_t count = active_.size();
    // Keeps Compact from shifting active_ under the loop if a routine calls StopAll.
    ++passDepth_;
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *slots_[active_[i]];
        if (!task.live || task.stopped || task.running) continue;
        bool ready = false;
        switch (task.wait) {
            case WaitKind::NextFrame:
                ready = frame > task.waitFrame;
                break;
            case WaitKind::Seconds:
                // Seconds(0.3f) is really about 0.30000001, so 18 frames of 1/60 would fall just
                // short and cost a 19th without the epsilon.
                ready = frame > task.waitFrame && now + kWaitEpsilon >= task.waitUntilTime;
                break;
            case WaitKind::Until:
                task.running = true;  // the predicate may stop its own routine
                ready = task.predicate(task.predicateContext);
                task.running = false;
                // A stop from within the predicate only set the flag, because running was true, so
                // the frames are destroyed here, after the call has returned.
                if (task.stopped) {
                    Retire(task);
                    continue;
                }
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (ready) Resume(task);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const uint64_t frame = Time::FrameCount();
    // Read by RoutineTask::Suspend to push new end-of-frame waits to the next frame.
    inEndOfFramePass_ = true;
    ++passDepth_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *slots_[active_[i]];
        if (task.live && !task.stopped && !task.running && task.wait == WaitKind::EndOfFrame &&
            frame >= task.waitFrame) {
            Resume(task);
        }
    }
    inEndOfFramePass_ = false;
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;  // a pass is iterating active_; it compacts when done
    auto end = std::remove_if(active_.begin(), active_.end(), [this](uint32_t slot) {
        if (slots_[slot]->live) return false;
        // Only now can Start hand the slot out again; no entry in active_ refers to it any more.
        free_.push_back(slot);
        return true;
    });
    active_.erase(end, active_.end());
}

}  // namespace engine
