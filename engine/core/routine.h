// Stepwise routines as C++20 coroutines:
//
//   Routine Popup::CoShow() {
//       co_await Seconds(0.5f);
//       while (!loaded) co_await NextFrame();
//       co_await CoFadeIn();            // runs another routine, resumes when it ends
//       Result<Texture*> cover = co_await CoLoadCover();  // ... and takes what it returns
//       if (!cover) Logger::Error(cover.error);
//   }
//   node->StartRoutine(CoShow());     // runs at once up to the first co_await
//
//   RoutineOf<Result<Texture*>> Popup::CoLoadCover() { ...; co_return Failure("no cover"); }
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Node;
class RoutineScheduler;

namespace detail {
struct RoutineTask;

// What every routine's promise holds, whatever it returns.
struct PromiseBase {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> finished) noexcept {
            return Finish(finished.promise());
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception();

    // Where a routine goes when it ends: back to the one awaiting it, or nowhere.
    static std::coroutine_handle<> Finish(PromiseBase& finished) noexcept;
};

// co_await child: runs it at once inside the awaiting routine.
template <class ChildPromise>
struct NestedAwaiterOf {
    using ChildHandle = std::coroutine_handle<ChildPromise>;
    ChildHandle child;
    explicit NestedAwaiterOf(ChildHandle h) : child(h) {}
    NestedAwaiterOf(NestedAwaiterOf&& o) noexcept : child(std::exchange(o.child, {})) {}
    ~NestedAwaiterOf() {
        if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        child.promise().task = parent.promise().task;
        child.promise().continuation = parent;
        return child;
    }
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type : detail::PromiseBase {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        void return_void() {}
    };

    struct NestedAwaiter : detail::NestedAwaiterOf<promise_type> {
        using NestedAwaiterOf::NestedAwaiterOf;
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

// A routine that hands a value to the routine awaiting it: `T v = co_await CoFind();`. It runs
// only awaited (start a plain Routine at the top); stopped or failed, its awaiter never resumes.
template <class T>
class RoutineOf {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        RoutineOf get_return_object() { return RoutineOf(Handle::from_promise(*this)); }
        template <class V>
        void return_value(V&& v) {
            value.emplace(std::forward<V>(v));
        }
    };

    struct NestedAwaiter : detail::NestedAwaiterOf<promise_type> {
        using detail::NestedAwaiterOf<promise_type>::NestedAwaiterOf;
        T await_resume() {
            // Ready at once only when the routine was empty or already done.
            auto& value = this->child ? this->child.promise().value : empty;
            return value ? std::move(*value) : T{};
        }
        std::optional<T> empty;
    };

    RoutineOf(RoutineOf&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    RoutineOf& operator=(RoutineOf&&) = delete;
    ~RoutineOf() {
        if (handle_) handle_.destroy();
    }
    NestedAwaiter operator co_await() && { return NestedAwaiter(std::exchange(handle_, {})); }

private:
    explicit RoutineOf(Handle h) : handle_(h) {}
    Handle handle_;
};

// What work that waits across frames ends with: a value, or the text of why there is none.
struct Failure {
    std::string error;
};

template <class T = std::monostate>
struct Result {
    std::optional<T> value;
    std::string error;  // empty on success

    Result() : value(T{}) {}
    Result(T v) : value(std::move(v)) {}
    Result(Failure f) : error(std::move(f.error)) {
        if (error.empty()) error = "failed";
    }
    explicit operator bool() const { return error.empty(); }
    const T& operator*() const { return *value; }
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
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        Suspend(detail::TaskOf(h), h);
    }
    void await_resume() const noexcept {}
    static void Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) noexcept;
};

// co_await Seconds(s): resumes on the first frame at which s seconds of frame time have passed
// (never the same frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        Suspend(detail::TaskOf(h), h);
    }
    void await_resume() const noexcept {}
    void Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) const noexcept;
};

// co_await EndOfFrame(): resumes after this frame is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        Suspend(detail::TaskOf(h), h);
    }
    void await_resume() const noexcept {}
    static void Suspend(detail::RoutineTask* task, std::coroutine_handle<> at) noexcept;
};

// co_await Until(predicate): goes on at once if it already holds, else checks it once a frame.
template <class F>
struct UntilAwaiter {
    F predicate;
    bool await_ready() { return static_cast<bool>(predicate()); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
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
    // Seconds of frame time until a routine is due at `now`: 0 for one that waits a frame, the
    // end of a frame or a condition; infinity when none waits.
    double NextDueIn(double now) const;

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
