// Stepwise routines as C++20 coroutines:
//
//   Routine Popup::CoShow() {
//       co_await Seconds(0.5f);
//       while (!loaded) co_await NextFrame();
//       co_await CoFadeIn();            // runs another routine, resumes when it ends
//   }
//   node->StartRoutine(CoShow());     // runs at once up to the first co_await
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Node;
class RoutineScheduler;

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // co_await anotherRoutine: runs it at once inside the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        explicit NestedAwaiter(Handle h) : child(h) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    NestedAwaiter operator co_await() && { return NestedAwaiter(std::exchange(handle_, {})); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Identifies one started routine; stale handles are harmless.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, EndOfFrame, Until };

namespace detail {

struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost routine, suspended at a wait
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;
    double waitUntilTime = 0;
    bool (*predicate)(void*) = nullptr;
    void* predicateContext = nullptr;
    Node* owner = nullptr;
    std::string name;
    uint32_t generation = 1;
    bool running = false;
    bool stopped = false;
    bool failed = false;
    bool finished = false;
    bool live = false;

    void Suspend(std::coroutine_handle<> at, WaitKind kind);
};

template <class H>
RoutineTask* TaskOf(H h) {
    return h.promise().task;
}

}  // namespace detail

// co_await NextFrame(): resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Seconds(s): resumes on the first frame at which s seconds of frame time have passed
// (never the same frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await Until(predicate): goes on at once if it already holds, else checks it once a frame.
template <class F>
struct UntilAwaiter {
    F predicate;
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Routine::Handle h) {
        detail::RoutineTask* task = detail::TaskOf(h);
        task->predicate = [](void* self) {
            return static_cast<bool>(static_cast<UntilAwaiter*>(self)->predicate());
        };
        task->predicateContext = this;
        task->Suspend(h, WaitKind::Until);
    }
    void await_resume() const noexcept {}
};

template <class F>
UntilAwaiter<std::decay_t<F>> Until(F&& predicate) {
    return {std::forward<F>(predicate)};
}

// Runs the routines. The frame loop calls ResumeFrame after Update and ResumeEndOfFrame after
// drawing. Bookkeeping is pooled: no heap use per frame.
class RoutineScheduler {
public:
    static RoutineScheduler& Main();

    RoutineHandle Start(Routine routine, Node* owner = nullptr, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopNamed(const Node* owner, std::string_view name);
    void StopOwnedBy(Node* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    void ResumeFrame();
    void ResumeEndOfFrame();
    bool InEndOfFramePass() const { return inEndOfFramePass_; }

private:
    void Resume(detail::RoutineTask& task);
    void Retire(detail::RoutineTask& task);
    void StopTask(detail::RoutineTask& task);
    void Compact();
    detail::RoutineTask* Find(RoutineHandle handle) const;

    std::vector<std::unique_ptr<detail::RoutineTask>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    bool inEndOfFramePass_ = false;
    int passDepth_ = 0;
};

}  // namespace engine
